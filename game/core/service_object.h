#pragma once
// The service base class: long-lived objects (screens, the front-end manager,
// the pause menu, platform requests) that the service manager steps once per
// frame through their init, run and finish phases. Derived classes put their
// own fields from +76 on and their own class tables in place of the base one.

#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

// Steps run tier 0, 1, 2 (finishing services 2, 1, 0); draws 0, 1, 2.
enum ServiceTier : int32_t { kServiceTierFirst = 0, kServiceTierDefault = 1, kServiceTierLast = 2 };

enum ServicePhase : int32_t {
  kServiceNotStarted = 0,
  kServiceInit = 1,
  kServiceRun = 2,
  kServiceFinish = 3,
  kServiceFinished = 4,
};

enum ServiceState : int32_t {
  kServiceInactive = 0,
  kServiceActive = 1,
  kServicePaused = 2,     // drawn, not stepped
  kServiceSuspended = 3,  // neither drawn nor stepped
};

enum ServiceRequest : int32_t {
  kServiceRequestNone = 0,
  kServiceRequestStart = 1,
  kServiceRequestStop = 2,
  kServiceRequestPause = 3,
  kServiceRequestSuspend = 4,
  kServiceRequestResume = 5,
};

constexpr uint32_t kServiceNameCapacity = 32;  // 31 characters and the terminator

struct ServiceObject {
  be_u32 class_table;
  be_i32 tier;
  be_u32 parent;  // guest address of the parent service, 0 for none
  be_i32 phase;
  be_i32 state;
  be_i32 requested_state;
  be_i32 pending_phase;  // becomes the phase at the next commit
  be_i32 pending_state;  // becomes the state at the next commit
  uint8_t restart;       // a finished service starts again instead of ending
  uint8_t step_mode;     // selection of StepServicesPass
  char name[kServiceNameCapacity];
  uint8_t pad_42[2];
  be_u32 step_time_us;  // this frame's steps
  be_u32 draw_time_us;  // the last Draw call
};
KORVEND_RECORD_SIZE(ServiceObject, 76);
KORVEND_FIELD_AT(ServiceObject, class_table, 0);
KORVEND_FIELD_AT(ServiceObject, tier, 4);
KORVEND_FIELD_AT(ServiceObject, parent, 8);
KORVEND_FIELD_AT(ServiceObject, phase, 12);
KORVEND_FIELD_AT(ServiceObject, state, 16);
KORVEND_FIELD_AT(ServiceObject, requested_state, 20);
KORVEND_FIELD_AT(ServiceObject, pending_phase, 24);
KORVEND_FIELD_AT(ServiceObject, pending_state, 28);
KORVEND_FIELD_AT(ServiceObject, restart, 32);
KORVEND_FIELD_AT(ServiceObject, step_mode, 33);
KORVEND_FIELD_AT(ServiceObject, name, 34);
KORVEND_FIELD_AT(ServiceObject, step_time_us, 68);
KORVEND_FIELD_AT(ServiceObject, draw_time_us, 72);

// Virtual slots of every service class (byte offset 4 x slot). Screens add
// their input handlers after these.
enum ServiceSlot : uint32_t {
  kServiceDestroySlot = 0,     // (this, flags): deleting destructor
  kServiceStepInitSlot = 1,    // (this) -> bool: init done
  kServiceStepRunSlot = 2,     // (this) -> bool: run done, the service wants to finish
  kServiceStepFinishSlot = 3,  // (this) -> bool: finish done
  kServiceDrawSlot = 4,        // (this)
  kServicePostDrawSlot = 5,    // (this)
};
constexpr uint32_t kServiceClassSlotCount = 6;

// The root class under services and screens: its table holds only the
// deleting destructor.
extern GuestClassTable<1> kBaseObjectClass;
// The service base class: steps that report done at once, draws that draw nothing.
extern GuestClassTable<kServiceClassSlotCount> kServiceObjectClass;

// Base constructor: base table, every word cleared, tier 1, the default name.
void ConstructService(uint32_t service);

// The last step of every service and screen destructor: the root's table.
void DestructBaseObject(uint32_t object);
// The root's deleting destructor; frees the object when flags bit 0 is set.
void DestroyBaseObject(uint32_t object, uint32_t flags);

// The base class's steps and draws.
bool ServiceStepDone(uint32_t service);
void ServiceDrawNothing(uint32_t service);

// Copies min(length, capacity - 1) bytes and a terminator; a length of -1
// (no terminator found) is capped the same way.
void CopyBoundedString(uint32_t destination, uint32_t source, uint32_t capacity, int32_t length);

// Stores a name constant (guest address) as the service's name, cut to 31
// characters.
void SetServiceName(uint32_t service, uint32_t name);

}  // namespace korvend::core
