#pragma once
// Task 8's work area and its eight objective slots. An objective is started
// with a key (kind in the high half, a parameter in the low half) and a
// float; the kind's installer gives the slot four handlers that drive it
// through its phases to a result, while the update pass runs its clock, its
// overlay-effect script and its marker.

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::objectives {

inline constexpr uint32_t kObjectiveSlotTaskId = 8;
inline constexpr int32_t kObjectiveSlotTaskGroup = 10;
inline constexpr int32_t kObjectiveSlotCount = 8;

// Bits of ObjectiveSlot::flags.
inline constexpr uint32_t kSlotInUse = 0x80000000u;
inline constexpr uint32_t kSlotInitDone = 0x40000000u;
inline constexpr uint32_t kSlotFinishRequest = 0x20000000u;
inline constexpr uint32_t kSlotPerPassFlags = 0x18000000u;
inline constexpr uint32_t kSlotHandlerFinished = 0x04000000u;
inline constexpr uint32_t kSlotMarkerOff = 0x02000000u;
inline constexpr uint32_t kSlotMarkerAlt = 0x01000000u;
inline constexpr uint32_t kSlotMarkerAltShown = 0x00800000u;
inline constexpr uint32_t kSlotElapsedTakenOver = 0x00400000u;

// ObjectiveSlot::runState.
inline constexpr int32_t kRunInitPending = 0;
inline constexpr int32_t kRunRunning = 2;
inline constexpr int32_t kRunFinished = 3;

// Phase thresholds the core reads: below kPhaseUnderWay the objective is not
// yet under way; from it the marker shows and the slot counts as active;
// above it the time runs. kPhaseFinal is every family's last phase.
inline constexpr int32_t kPhaseUnderWay = 10;
inline constexpr int32_t kPhaseFinal = -1;

// resultValue: the grade of the result.
inline constexpr int32_t kResultNone = 0;
inline constexpr int32_t kResultFailed = 1;
inline constexpr int32_t kResultCleared = 2;
inline constexpr int32_t kResultTopGrade = 3;

// ObjectiveKey: the kind in the high 16 bits, a parameter in the low 16.
inline constexpr uint32_t KindOfKey(uint32_t key) { return key >> 16; }
inline constexpr uint32_t ParamOfKey(uint32_t key) { return key & 0xFFFFu; }

struct ObjectiveSlot {
  be_u32 flags;
  be_i32 index;
  be_u32 owner;  // the ObjectiveSlotTaskWork
  be_i32 resultState;  // -1 none, 0 failed, 1 cleared
  be_i32 key;          // -1 while free
  be_i32 param;
  be_i32 kind;
  be_u32 initHandler;
  be_u32 updateHandler;
  be_u32 exitHandler;
  be_u32 drawHandler;
  be_i32 runState;
  be_f32 startValue;
  be_f32 elapsed;
  be_f32 rate;
  be_i32 elapsedWhole;
  be_i32 rateWhole;
  be_i32 count;
  be_i32 frameCount;
  be_i32 phase;
  scene::SceneObjectHandle marker;
  be_i32 markerState;
  be_i32 resultValue;
  be_i32 progress;
  be_i32 previousProgress;
  be_i32 scriptEffectId;  // -1 none
  be_u32 script;          // the current ObjectiveScriptEntry, 0 none
  be_u32 handlerData;     // the family's buffer from the game heap
};
KORVEND_RECORD_SIZE(ObjectiveSlot, 112);
KORVEND_FIELD_AT(ObjectiveSlot, key, 16);
KORVEND_FIELD_AT(ObjectiveSlot, runState, 44);
KORVEND_FIELD_AT(ObjectiveSlot, phase, 76);
KORVEND_FIELD_AT(ObjectiveSlot, marker, 80);
KORVEND_FIELD_AT(ObjectiveSlot, handlerData, 108);

struct ObjectiveSlotTaskWork {
  uint8_t enabled;
  uint8_t forceFlag;
  uint8_t pad_2[2];
  be_i32 activeCount;
  ObjectiveSlot slots[kObjectiveSlotCount];
  be_i32 countdown;
  be_u32 status;  // the status word of the last in-use slot rebuilt
  be_i32 statusElapsed;
  be_u32 externalStatus;  // another source's status word; nothing here writes it
  be_i32 externalElapsed;
  uint8_t spare[228];
};
KORVEND_RECORD_SIZE(ObjectiveSlotTaskWork, 1152);
KORVEND_FIELD_AT(ObjectiveSlotTaskWork, activeCount, 4);
KORVEND_FIELD_AT(ObjectiveSlotTaskWork, slots, 8);
KORVEND_FIELD_AT(ObjectiveSlotTaskWork, countdown, 904);
KORVEND_FIELD_AT(ObjectiveSlotTaskWork, status, 908);
KORVEND_FIELD_AT(ObjectiveSlotTaskWork, externalElapsed, 920);

// One step of a slot's overlay-effect script; the entry whose word is -1
// ends it.
struct ObjectiveScriptEntry {
  be_i32 word;
  be_i32 effectId;
};
KORVEND_RECORD_SIZE(ObjectiveScriptEntry, 8);
inline constexpr int32_t kScriptEnd = -1;

// Bits of the status word (task 8's `status`; `externalStatus` alike).
inline constexpr uint32_t kStatusInUse = 0x1;
inline constexpr uint32_t kStatusUnderWay = 0x2;
inline constexpr uint32_t kStatusCleared = 0x4;
inline constexpr uint32_t kStatusFailed = 0x8;
inline constexpr uint32_t kStatusTopGrade = 0x10;
inline constexpr uint32_t kStatusTargetLost = 0x20;
inline constexpr uint32_t kStatusPlayerMarked = 0x40;

using ObjectiveSlotPtr = GuestPtr<ObjectiveSlot>;

}  // namespace korvend::objectives
