#pragma once
// The one service manager: the list of running services, their per-frame
// steps in three tiers, and the draw and post-draw passes around the game's
// frame handler. State changes are requests that the next UpdateServices
// applies, so a service never changes state in the middle of another's step.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

constexpr uint32_t kServiceNodeCount = 64;

struct ServiceNode {
  GuestPtr<ServiceNode> next;
  GuestPtr<ServiceNode> previous;
  be_u32 service;  // guest address of the listed service; 0 in the sentinel
};
KORVEND_RECORD_SIZE(ServiceNode, 12);
KORVEND_FIELD_AT(ServiceNode, next, 0);
KORVEND_FIELD_AT(ServiceNode, previous, 4);
KORVEND_FIELD_AT(ServiceNode, service, 8);

struct ServiceManager {
  be_u32 class_table;
  ServiceNode sentinel;  // of the circular list, in start order
  GuestPtr<ServiceNode> list;
  be_u32 count;
  ServiceNode pool[kServiceNodeCount];
  be_u32 occupancy[2];  // bit i (word i / 32, bit i % 32) set: pool node i in use
  be_u32 current;       // the service being stepped, 0 outside a step
  uint8_t draw_pass;    // set while DrawServices runs
  uint8_t pad_325[3];
};
KORVEND_RECORD_SIZE(ServiceManager, 808);
KORVEND_FIELD_AT(ServiceManager, class_table, 0);
KORVEND_FIELD_AT(ServiceManager, sentinel, 4);
KORVEND_FIELD_AT(ServiceManager, list, 16);
KORVEND_FIELD_AT(ServiceManager, count, 20);
KORVEND_FIELD_AT(ServiceManager, pool, 24);
KORVEND_FIELD_AT(ServiceManager, occupancy, 792);
KORVEND_FIELD_AT(ServiceManager, current, 800);
KORVEND_FIELD_AT(ServiceManager, draw_pass, 804);

enum ServiceManagerSlot : uint32_t {
  kManagerResetPoolSlot = 0,  // (this)
  kManagerAllocNodeSlot = 1,  // (this) -> node, 0 when all are in use
  kManagerFreeNodeSlot = 2,   // (this, node)
};
constexpr uint32_t kServiceManagerClassSlotCount = 3;

extern GuestClassTable<kServiceManagerClassSlotCount> kServiceManagerClass;
// The manager's base class: only its deleting destructor.
extern GuestClassTable<1> kServiceManagerBaseClass;
extern GuestGlobal<be_u32> gServiceManagerRefs;                // 0x825B4ED0
extern GuestGlobal<GuestPtr<ServiceManager>> gServiceManager;  // 0x825B4ED4

// Every module that owns services holds a reference while it lives (the
// holder's address is only passed along); the first reference creates the
// manager, the last release destroys it.
uint32_t AcquireServiceManager(uint32_t holder);
void CreateServiceManager();  // takes a reference without a holder
void ReleaseServiceManager(uint32_t holder);

// The manager's virtual operations.
void ResetServiceNodePool(uint32_t manager);
uint32_t AllocServiceNode(uint32_t manager);
void FreeServiceNode(uint32_t manager, uint32_t node);
// The base class's deleting destructor.
void DestroyServiceManagerBase(uint32_t manager, uint32_t flags);

// Starts lead to phase 1, state 1 at once; the first step comes with the next
// UpdateServices. A start is refused for a listed service, during the draw
// pass, without a manager, and when all 64 nodes are in use (logged).
bool StartServiceCore(uint32_t service, uint32_t parent, uint32_t name, int32_t tier);
// The parent is the service being stepped right now (0 outside a step).
bool StartService(uint32_t service, uint32_t name);
bool StartServiceInTier(uint32_t service, uint32_t name, int32_t tier);
bool StartChildService(uint32_t service, uint32_t parent, uint32_t name);

// Requests stop for the service and every listed descendant; false when the
// service is not listed or may not stop now.
bool StopService(uint32_t service);
// Stores the request for the service after doing so for its listed
// descendants (for requests other than none and start).
void RequestStateRecursive(uint32_t service, int32_t request);

bool IsServiceListed(uint32_t service);
// Listed and not yet finished.
bool IsServiceBusy(uint32_t service);
bool CanEnterServiceState(uint32_t service, int32_t request);

// Commits the service's pending phase and state after applying its request
// when the phase and the state allow it.
void ApplyRequestedState(uint32_t service);
// Runs the step of the current phase; a phase that reports done chains into
// the next one within the same call.
void StepService(uint32_t service);
// Steps tiers 0, 1, 2 except finishing services, selecting by the mode byte:
// clear selects when `only_flagged` is false, set when `count` is positive.
void StepServicesPass(int32_t count, bool only_flagged);

// Takes the finished services off the list, as every UpdateServices does.
void PurgeFinishedServices();
// Once per frame: apply requests, step finishing services (tiers 2, 1, 0),
// purge finished ones, step the others (tiers 0, 1, 2).
void UpdateServices();
// Around the game's frame handler, tiers 0, 1, 2.
void DrawServices();
void PostDrawServices();

// Shutdown: stop everything, pump UpdateServices while any service is
// finishing, then clear the list.
void StopAllServices();
bool AnyServiceFinishing();
void ClearServiceList();

// First clear bit at or after `start` in the 64-bit map of two words at
// `map`, or -1.
int32_t FindNextFreeBit(uint32_t map, uint32_t start);

}  // namespace korvend::core
