/*
 * Keeps one reference-counted manager whose circular list holds the started services, and turns
 * start and stop calls into requests stored on those services. A start takes a node from a fixed
 * pool, commits its request at once and links the node at the tail. A stop only marks the service
 * and its descendants, and a later ApplyRequestedState acts on the mark. The pool map and the list
 * are separate records, so whoever clears one has to clear the other.
 */
#include "game/core/service_manager.h"

#include "game/memory/memory_api.h"
#include "game/core/service_list.h"
#include "platform/runtime/logging.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace korvend::core {

GuestGlobal<be_u32> gServiceManagerRefs{"ServiceManagerRefs", PinnedAt{0x825B4ED0}};
GuestGlobal<GuestPtr<ServiceManager>> gServiceManager{"ServiceManager", PinnedAt{0x825B4ED4}};

namespace {

void LinkSentinelToItself(ServiceManager& manager) {
  GuestPtr<ServiceNode> sentinel = GuestPtrTo(&manager.sentinel);
  manager.sentinel.next = sentinel;
  manager.sentinel.previous = sentinel;
}

// The old tail is read before the links change. In an empty list that tail is the sentinel itself,
// so `last.next` also sets the sentinel's next and needs no special case.
void AppendNode(ServiceManager& manager, uint32_t node_address, uint32_t service) {
  ServiceNode& node = *GuestRecord<ServiceNode>(node_address);
  ServiceNode& last = *manager.sentinel.previous;
  node.service = service;
  node.next = GuestPtrTo(&manager.sentinel);
  node.previous = GuestPtrTo(&last);
  last.next = GuestPtr<ServiceNode>(node_address);
  manager.sentinel.previous = GuestPtr<ServiceNode>(node_address);
  ++manager.count;
}

template <typename Test>
bool AnyListedService(Test&& test) {
  ServiceManager* manager = FindServiceManager();
  if (!manager) return false;
  for (ServiceNode* node = manager->sentinel.next.get(); node != &manager->sentinel; node = node->next.get()) {
    if (test(uint32_t{node->service})) return true;
  }
  return false;
}

std::string_view NameOf(const ServiceObject& svc) { return {svc.name, strnlen(svc.name, sizeof(svc.name))}; }

}  // namespace

uint32_t AcquireServiceManager(uint32_t holder) {
  CreateServiceManager();
  return holder;
}

void CreateServiceManager() {
  // Only the step from 0 to 1 builds the manager; later calls just count, so two acquires need two
  // releases before it goes.
  if (*gServiceManagerRefs == 0u) {
    uint32_t address = OperatorNew(sizeof(ServiceManager));
    ServiceManager& manager = *GuestRecord<ServiceManager>(address);
    manager.class_table = kServiceManagerClass.address();
    LinkSentinelToItself(manager);
    manager.sentinel.service = 0;
    manager.list = GuestPtrTo(&manager.sentinel);
    manager.count = 0;
    manager.occupancy[0] = 0;
    manager.occupancy[1] = 0;
    manager.current = 0;
    manager.draw_pass = 0;
    *gServiceManager = GuestPtr<ServiceManager>(address);
  }
  ++*gServiceManagerRefs;
}

void ReleaseServiceManager(uint32_t /*holder*/) {
  if (--*gServiceManagerRefs != 0u) return;
  if (uint32_t manager = gServiceManager->address()) DestroyServiceManagerBase(manager, 1);
  *gServiceManager = GuestPtr<ServiceManager>();
}

void ResetServiceNodePool(uint32_t manager) {
  ServiceManager& m = *GuestRecord<ServiceManager>(manager);
  m.occupancy[0] = 0;
  m.occupancy[1] = 0;
}

uint32_t AllocServiceNode(uint32_t manager) {
  ServiceManager& m = *GuestRecord<ServiceManager>(manager);
  int32_t index = FindNextFreeBit(GuestPtrTo(&m.occupancy[0]).address(), 0);
  if (index < 0) return 0;
  // Index 37 lands in word 1, bit 5.
  m.occupancy[index / 32] |= 1u << (index % 32);
  return GuestPtrTo(&m.pool[index]).address();
}

void FreeServiceNode(uint32_t manager, uint32_t node) {
  ServiceManager& m = *GuestRecord<ServiceManager>(manager);
  uint32_t offset = node - GuestPtrTo(&m.pool[0]).address();
  // The subtraction is unsigned, so an address below the pool wraps to a large offset and this one
  // test turns away both sides of the 64 x 12 = 768 bytes.
  if (offset >= sizeof(m.pool)) return;
  uint32_t index = offset / sizeof(ServiceNode);
  m.occupancy[index / 32] &= ~(1u << (index % 32));
}

// Frees the memory when bit 0 of `flags` is set, which ReleaseServiceManager does by passing 1.
// Services still listed are not stopped first.
void DestroyServiceManagerBase(uint32_t manager, uint32_t flags) {
  *GuestRecord<be_u32>(manager) = kServiceManagerBaseClass.address();
  if (flags & 1) OperatorDelete(manager);
}

bool IsServiceTransitionAllowed(int32_t state, int32_t request) {
  switch (request) {
    case kServiceRequestStart: return true;
    case kServiceRequestStop: return state != kServiceInactive;
    case kServiceRequestPause: return state == kServiceActive || state == kServiceSuspended;
    case kServiceRequestSuspend: return state == kServiceActive || state == kServicePaused;
    case kServiceRequestResume: return state == kServicePaused || state == kServiceSuspended;
    default: return false;
  }
}

bool CanEnterServiceState(uint32_t service, int32_t request) {
  ServiceManager* manager = FindServiceManager();
  // Without a manager only the transition table decides, so a start has to look for the manager
  // itself.
  if (manager && manager->draw_pass) return false;
  return IsServiceTransitionAllowed(ServiceAt(service).state, request);
}

bool StartServiceCore(uint32_t service, uint32_t parent, uint32_t name, int32_t tier) {
  ServiceObject& svc = ServiceAt(service);
  svc.requested_state = kServiceRequestNone;
  if (IsServiceListed(service) || !CanEnterServiceState(service, kServiceRequestStart)) return false;
  svc.tier = tier;
  svc.parent = parent;
  svc.phase = kServiceNotStarted;
  svc.state = kServiceInactive;
  svc.pending_phase = kServiceNotStarted;
  svc.pending_state = kServiceInactive;
  if (name != service + offsetof(ServiceObject, name)) SetServiceName(service, name);

  // The node comes first so that a service that cannot be listed is left
  // not started instead of waiting in phase 1 for steps that never come.
  ServiceManager* manager = FindServiceManager();
  uint32_t node = manager ? CallVirtual<uint32_t>(GuestPtrTo(manager).address(), kManagerAllocNodeSlot) : 0u;
  if (node == 0) {
    VELA_LOG("core", spdlog::level::err, "service {} not started: {}", NameOf(svc),
             manager ? "all 64 service nodes are in use" : "no service manager");
    return false;
  }
  svc.requested_state = kServiceRequestStart;
  // Phase and state were just reset and the draw pass is ruled out above, so nothing makes the
  // request wait and this commit gives phase 1, state 1.
  ApplyRequestedState(service);
  // Joining at the tail means that a start made inside a list walk is still reached by that walk.
  AppendNode(*manager, node, service);
  return true;
}

bool StartService(uint32_t service, uint32_t name) { return StartServiceInTier(service, name, kServiceTierDefault); }

bool StartServiceInTier(uint32_t service, uint32_t name, int32_t tier) {
  ServiceManager* manager = FindServiceManager();
  return StartServiceCore(service, manager ? uint32_t{manager->current} : 0u, name, tier);
}

bool StartChildService(uint32_t service, uint32_t parent, uint32_t name) {
  return StartServiceCore(service, parent, name, kServiceTierDefault);
}

bool StopService(uint32_t service) {
  if (!IsServiceListed(service) || !CanEnterServiceState(service, kServiceRequestStop)) return false;
  // Descendants get the request unchecked; ApplyRequestedState tests the transition when it takes
  // it. No node is unlinked, so StopAllServices may call this from its own walk.
  ForEachListedService(*FindServiceManager(), [service](uint32_t child) {
    if (ServiceAt(child).parent == service) RequestStateRecursive(child, kServiceRequestStop);
  });
  ServiceAt(service).requested_state = kServiceRequestStop;
  return true;
}

// Each level walks the whole list for services that name this one as parent, so parent links must
// not form a cycle or the recursion would not end.
void RequestStateRecursive(uint32_t service, int32_t request) {
  ServiceManager* manager = FindServiceManager();
  if (manager && request != kServiceRequestNone && request != kServiceRequestStart) {
    ForEachListedService(*manager, [service, request](uint32_t child) {
      if (ServiceAt(child).parent == service) RequestStateRecursive(child, request);
    });
  }
  ServiceAt(service).requested_state = request;
}

bool IsServiceListed(uint32_t service) {
  return AnyListedService([service](uint32_t listed) { return listed == service; });
}

// A service whose finish step is done still counts as busy until the next commit makes its state
// inactive.
bool IsServiceBusy(uint32_t service) {
  const ServiceObject& svc = ServiceAt(service);
  return IsServiceListed(service) && (svc.phase == kServiceNotStarted || svc.state != kServiceInactive);
}

void StopAllServices() {
  if (ServiceManager* manager = FindServiceManager()) ForEachListedService(*manager, StopService);
}

bool AnyServiceFinishing() {
  return AnyListedService([](uint32_t listed) { return ServiceAt(listed).phase == kServiceFinish; });
}

void ClearServiceList() {
  ServiceManager* manager = FindServiceManager();
  if (!manager) return;
  // This marks the nodes free while the list still runs through them, so the relinking must follow
  // before another start takes one. The services keep their phase and state.
  CallVirtual(GuestPtrTo(manager).address(), kManagerResetPoolSlot);
  LinkSentinelToItself(*manager);
  manager->count = 0;
}

int32_t FindNextFreeBit(uint32_t map, uint32_t start) {
  if (start >= 64) return -1;
  const be_u32* words = GuestRecord<const be_u32>(map);
  uint32_t word = start / 32;
  // Bits below `start` count as used, so the run of ones ends at the first free bit in range. With
  // start 5 and the word 0x3F, the mask is 0x1F and the result 6.
  uint32_t used = words[word] | ((1u << (start % 32)) - 1u);
  if (used != ~0u) return static_cast<int32_t>(word * 32 + std::countr_one(used));
  // A full first word leads to the second, searched from its bit 0: a second word of 7 gives 32 +
  // 3 = 35.
  if (word == 0 && words[1] != ~0u) return static_cast<int32_t>(32 + std::countr_one(uint32_t{words[1]}));
  return -1;
}

}  // namespace korvend::core
