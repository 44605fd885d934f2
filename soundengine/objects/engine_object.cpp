/*
 * Connects engine objects through links that sit on two singly linked lists at once: the source's
 * outputs and the consumer's inputs, each with its own next word in the link. An object may
 * redirect either list to another object, so list operations first resolve the object that really
 * keeps it. LinkEngineObjects allocates a link and pushes it on both lists; UnlinkEngineObjects
 * takes it off and frees it.
 */
#include "soundengine/objects/engine_object.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/engine_texts.h"

#include <array>

namespace korvend::soundengine {

// The root class has no operations of its own: every derived constructor
// stores its own table over it.
GuestClassTable<1> kEngineObjectRootTable{"kEngineObjectRootTable", {nullptr}};

namespace {

constexpr uint32_t kEngineLinkAlignment = 4;
constexpr uint32_t kSlotCleanUp = 3;
constexpr uint32_t kSlotDelete = 0;

GuestClassTable<1> kEngineStaticObjectTable{"kEngineStaticObjectTable", {nullptr}};
ImageConstant<std::array<be_u32, 4>> kEngineStaticRecord{"kEngineStaticRecord", {}};

EngineObject& Object(uint32_t object) { return *GuestRecord<EngineObject>(object); }
EngineLink& Link(uint32_t link) { return *GuestRecord<EngineLink>(link); }

// Follows the redirect word to the object that keeps the list.
uint32_t Resolve(uint32_t object, be_u32 EngineObject::*redirect) {
  // With A redirecting to B and B to nothing, the walk returns B. The hop limit ends a cycle,
  // which is reported and answered with the object reached by then.
  for (uint32_t hops = 0; hops < kMaxRedirectHops; ++hops) {
    const uint32_t next = Object(object).*redirect;
    if (next == 0u) return object;
    object = next;
  }
  ReportEngineErrorWithValue(kReportError, kTextRedirectCycle.address(), object);
  return object;
}

// The member pointers choose the list, so one body serves inputs and outputs. A link that isn't on
// the list changes nothing.
void RemoveLink(uint32_t object, uint32_t link, be_u32 EngineObject::*redirect, be_u32 EngineObject::*list,
                be_u32 EngineLink::*next) {
  if (link == 0u) return;
  EngineObject& keeper = Object(Resolve(object, redirect));
  if (keeper.*list == 0u) return;
  if (keeper.*list == link) {
    keeper.*list = Link(link).*next;
    return;
  }
  for (uint32_t at = keeper.*list; at != 0u; at = Link(at).*next) {
    // Taking B out of A, B, C stops at A, whose next word is B, and points it at C. The head has
    // no predecessor and is handled above.
    if (Link(at).*next == link) {
      Link(at).*next = Link(link).*next;
      return;
    }
  }
}

}  // namespace

GuestGlobal<be_u32> gEngineStaticObject{"gEngineStaticObject"};

// Sets the table word only. The redirect and list words must be set up before linking, since
// Resolve reads them.
uint32_t ConstructEngineObjectBase(uint32_t object) {
  Object(object).table = kEngineObjectRootTable.address();
  return object;
}

uint32_t AllocEngineLink(uint32_t allocator) {
  const uint32_t link =
      AllocZeroedFromAllocator(sizeof(EngineLink), allocator, kTagEngineLink.address(), kEngineLinkAlignment);
  if (link == 0u) ReportEngineErrorByCode(kReportError, kTextLinkNoMemory.address(), kEngineErrorMemory);
  return link;
}

// Returns 0 with both lists unchanged when there is no consumer or no memory. The link comes from
// the source's allocator.
uint32_t LinkEngineObjects(uint32_t source, uint32_t consumer) {
  if (consumer == 0u) return 0;
  const uint32_t link = AllocEngineLink(Object(source).allocator);
  if (link == 0u) return 0;
  PushTargetLink(source, link);
  PushHeldLink(consumer, link);
  return link;
}

void UnlinkEngineObjects(uint32_t source, uint32_t consumer, uint32_t link) {
  if (link == 0u) return;
  RemoveTargetLink(source, link);
  if (consumer != 0u) RemoveHeldLink(consumer, link);
  // Freed last, since removal still reads the link's next words.
  FreeTaggedBlock(link, sizeof(EngineLink));
}

void PushHeldLink(uint32_t object, uint32_t link) {
  EngineObject& keeper = Object(Resolve(object, &EngineObject::inputsRedirect));
  // On an empty list the next word isn't written, so it must arrive as 0, as it does from
  // AllocEngineLink's zeroed block.
  if (keeper.inputs != 0u) Link(link).nextInput = keeper.inputs;
  keeper.inputs = link;
}

void RemoveHeldLink(uint32_t object, uint32_t link) {
  RemoveLink(object, link, &EngineObject::inputsRedirect, &EngineObject::inputs, &EngineLink::nextInput);
}

uint32_t PushTargetLink(uint32_t object, uint32_t link) {
  const uint32_t keeper = Resolve(object, &EngineObject::outputsRedirect);
  EngineObject& k = Object(keeper);
  if (k.outputs != 0u) Link(link).nextOutput = k.outputs;
  k.outputs = link;
  // Records the keeper, not the object passed in: if S redirects to K, the link's source is K.
  Link(link).source = keeper;
  return keeper;
}

void RemoveTargetLink(uint32_t object, uint32_t link) {
  RemoveLink(object, link, &EngineObject::outputsRedirect, &EngineObject::outputs, &EngineLink::nextOutput);
}

// Counts the keeper's whole list, including links pushed through other objects that redirect to
// it.
uint32_t CountTargetLinks(uint32_t object) {
  uint32_t count = 0;
  for (uint32_t at = Object(Resolve(object, &EngineObject::outputsRedirect)).outputs; at != 0u;
       at = Link(at).nextOutput) {
    ++count;
  }
  return count;
}

// Moves no links: those already on the object's own list stay there while later calls go to the
// other's. A 0 makes the object keep its own list again.
void SetTargetListRedirect(uint32_t object, uint32_t other) { Object(object).outputsRedirect = other; }

// Clean-up needs the live object, so it precedes the delete. The class table must reach slot 3,
// which the one-entry root table doesn't.
void ShutdownAndDeleteObject(uint32_t object) {
  CallVirtual<void>(object, kSlotCleanUp);
  CallVirtual<void>(object, kSlotDelete, 1u);
}

// Returns the address of the static record, not of the object whose table word it sets.
uint32_t InitEngineStaticObject() {
  *gEngineStaticObject = kEngineStaticObjectTable.address();
  return kEngineStaticRecord.address();
}

uint32_t EngineObjectRootTable() { return kEngineObjectRootTable.address(); }

std::span<const GuestFunctionDef> EngineObjectGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ConstructEngineObjectBase), GUEST_FUNCTION(AllocEngineLink),
      GUEST_FUNCTION(LinkEngineObjects),         GUEST_FUNCTION(UnlinkEngineObjects),
      GUEST_FUNCTION(PushHeldLink),              GUEST_FUNCTION(RemoveHeldLink),
      GUEST_FUNCTION(PushTargetLink),            GUEST_FUNCTION(RemoveTargetLink),
      GUEST_FUNCTION(CountTargetLinks),          GUEST_FUNCTION(SetTargetListRedirect),
      GUEST_FUNCTION(ShutdownAndDeleteObject),   GUEST_FUNCTION(InitEngineStaticObject),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineObjectGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kEngineObjectRootTable, &kEngineStaticObjectTable,
                                             &kEngineStaticRecord, &gEngineStaticObject};
  return globals;
}

}  // namespace korvend::soundengine
