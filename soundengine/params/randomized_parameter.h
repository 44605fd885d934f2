#pragma once
// Randomized parameters: the named controlling variables that curve sets
// read, kept on a sound manager's variable list. A variable holds a base
// value and a current value that each read may draw at random around the
// base, within a half-width that grows with the reader's amount and never
// beyond [K0, K1]. AttachCurveSetVariables makes sure that every variable
// a table's sets read exists on the manager.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slots of the variable's class.
inline constexpr uint32_t kVariableSlotDispose = 0;
inline constexpr uint32_t kVariableSlotSetIndex = 1;
inline constexpr uint32_t kVariableSlotIsActive = 2;
inline constexpr uint32_t kVariableSlotSetKnown = 3;
inline constexpr uint32_t kVariableSlotIsPinned = 4;
inline constexpr uint32_t kVariableSlotSetChanged = 5;
inline constexpr uint32_t kVariableSlotIsKnown = 6;
inline constexpr uint32_t kVariableSlotSetBaseValue = 7;
inline constexpr uint32_t kVariableSlotCurrentValue = 8;
inline constexpr uint32_t kVariableSlotSetMapping = 9;
inline constexpr uint32_t kVariableSlotEmptyA = 10;
inline constexpr uint32_t kVariableSlotEmptyB = 11;
inline constexpr uint32_t kVariableSlotSetName = 12;
inline constexpr uint32_t kVariableSlotGetName = 13;
inline constexpr uint32_t kVariableSlotRandomize = 14;
inline constexpr uint32_t kVariableSlotValue = 15;
inline constexpr uint32_t kVariableSlotDestroy = 16;
inline constexpr uint32_t kVariableSlotCount = 17;

// Bits of the flag word.
inline constexpr uint32_t kVariableFlagKnown = 1u << 0;
inline constexpr uint32_t kVariableFlagChanged = 1u << 1;

struct RandomizedParameter {
  be_u32 table;
  EngineListNode node;  // on the manager's variable list
  be_i32 index;         // the row-slot index: active above 0
  be_u32 name;          // the variable's name text, the curve sets' name
  be_u32 flags;         // kVariableFlag…
  be_f32 variationOffset;
  be_f32 variationScale;
  be_f32 baseValue;
  be_f32 currentValue;  // the last value read
  be_u32 pinned;        // the word SetWordAtForty sets
  be_u32 randomizeOnRead;
};
KORVEND_RECORD_SIZE(RandomizedParameter, 48);
KORVEND_FIELD_AT(RandomizedParameter, node, 4);
KORVEND_FIELD_AT(RandomizedParameter, index, 12);
KORVEND_FIELD_AT(RandomizedParameter, name, 16);
KORVEND_FIELD_AT(RandomizedParameter, flags, 20);
KORVEND_FIELD_AT(RandomizedParameter, variationOffset, 24);
KORVEND_FIELD_AT(RandomizedParameter, variationScale, 28);
KORVEND_FIELD_AT(RandomizedParameter, baseValue, 32);
KORVEND_FIELD_AT(RandomizedParameter, currentValue, 36);
KORVEND_FIELD_AT(RandomizedParameter, pinned, 40);
KORVEND_FIELD_AT(RandomizedParameter, randomizeOnRead, 44);

// Creation (on no list; callers link it) and destruction (unlinks nothing).
uint32_t CreateRandomizedParameter(uint32_t allocator, float value);
uint32_t DestroyRandomizedParameter(uint32_t parameter, uint32_t flags);
// Every variable that a set of the table reads exists on the manager's list
// afterwards and has been told it is known (slot 3 with 1).
void AttachCurveSetVariables(uint32_t table, uint32_t manager);

// The variable's operations (slots 0-16).
void DisposeRandomizedParameter(uint32_t parameter);
void SetParameterIndex(uint32_t parameter, int32_t index);
uint32_t IsParameterActive(uint32_t parameter);
void SetParameterKnown(uint32_t parameter, uint32_t known);
uint32_t IsParameterPinned(uint32_t parameter);
void SetParameterChanged(uint32_t parameter, uint32_t changed);
uint32_t IsParameterKnown(uint32_t parameter);
void SetBaseValue(uint32_t parameter, float value);
float GetCurrentValue(uint32_t parameter);
void SetVariationMapping(uint32_t parameter, float offset, float scale);
void SetParameterName(uint32_t parameter, uint32_t name);
uint32_t GetParameterName(uint32_t parameter);
float RandomizeParameter(uint32_t parameter, float amount);
float GetParameterValue(uint32_t parameter, uint32_t unused, uint32_t force, float amount);

// Plain field accessors. GetVariationScale is also the reader of a stream
// queue's rate, the float at the same place.
float GetVariationOffset(uint32_t parameter);
float GetVariationScale(uint32_t record);
float GetBaseValue(uint32_t parameter);
uint32_t GetRandomizeOnRead(uint32_t parameter);
void SetRandomizeOnRead(uint32_t parameter, uint32_t randomize);
void SetWordAtForty(uint32_t parameter, uint32_t value);

// Calls the object's slot 16 (the variables' deleting destructor) with
// flags 1; 0 does nothing.
void DeleteObjectIfPresent(uint32_t object);
// The variables' operation that has no work.
void EmptyParameterOperation(uint32_t parameter);

std::span<const GuestFunctionDef> RandomizedParameterGuestFunctions();
std::span<GuestGlobalBase* const> RandomizedParameterGuestGlobals();

}  // namespace korvend::soundengine
