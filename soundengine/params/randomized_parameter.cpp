/*
 * Creates, reads and destroys the variables that curve sets are driven by, and attaches those a
 * table needs to a manager. AttachCurveSetVariables looks each one up by name and creates, links
 * and names it if it is missing. Reads go through GetParameterValue, which either returns the
 * stored current value or has the randomize slot draw a new one around the base value. Many calls
 * go through the class table at the start of the record, so the table must be set before a
 * variable is handed out.
 */
#include "soundengine/params/randomized_parameter.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/groups/callback_records.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/curve_table_texts.h"
#include "soundengine/params/params_constants.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kParameterAlignment = 4;
constexpr int32_t kParameterAllocatorKind = 2;

// The position in this list is the slot number, so the order must match the kVariableSlot
// constants: slots 10 and 11 share the empty operation, and the destructor comes last, at 16.
GuestClassTable<kVariableSlotCount> kRandomizedParameterClass{
    "kRandomizedParameterClass",
    {GuestSlot<&DisposeRandomizedParameter>(), GuestSlot<&SetParameterIndex>(), GuestSlot<&IsParameterActive>(),
     GuestSlot<&SetParameterKnown>(), GuestSlot<&IsParameterPinned>(), GuestSlot<&SetParameterChanged>(),
     GuestSlot<&IsParameterKnown>(), GuestSlot<&SetBaseValue>(), GuestSlot<&GetCurrentValue>(),
     GuestSlot<&SetVariationMapping>(), GuestSlot<&EmptyParameterOperation>(),
     GuestSlot<&EmptyParameterOperation>(), GuestSlot<&SetParameterName>(), GuestSlot<&GetParameterName>(),
     GuestSlot<&RandomizeParameter>(), GuestSlot<&GetParameterValue>(), GuestSlot<&DestroyRandomizedParameter>()}};

RandomizedParameter& Parameter(uint32_t parameter) { return *GuestRecord<RandomizedParameter>(parameter); }

// Any nonzero value sets the bit, and the other bits of the flag word are kept.
void SetFlag(uint32_t parameter, uint32_t bit, uint32_t on) {
  RandomizedParameter& p = Parameter(parameter);
  p.flags = on != 0u ? (p.flags | bit) : (p.flags & ~bit);
}

// New variables come from the allocator of the manager's context.
uint32_t ManagerAllocator(uint32_t manager) {
  return GuestRecord<SoundContext>(GuestRecord<SoundInstance>(manager)->context)->allocator;
}

// The table's entry at the index; 0 for an empty entry and for a table
// without entries.
uint32_t TableEntry(uint32_t table, uint32_t index) {
  const uint32_t entries = GuestRecord<CurveSetTable>(table)->entries;
  return entries == 0u ? 0u : uint32_t{GuestRecord<be_u32>(entries)[index]};
}

}  // namespace

uint32_t CreateRandomizedParameter(uint32_t allocator, float value) {
  const uint32_t parameter = AllocTaggedBlock(sizeof(RandomizedParameter), allocator, kParameterAllocatorKind,
                                              kTagRandomizedParameter.address(), kParameterAlignment);
  if (parameter == 0u) {
    ReportEngineErrorByCode(kReportError, kTextRandomizedParameterNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  RandomizedParameter& p = Parameter(parameter);
  p.node = EngineListNode{};
  p.index = 0;
  p.name = 0u;
  p.flags = 0u;
  // Until SetVariationMapping is called, the half-width is K1 * amount + K0.
  p.variationOffset = *kParamAdditiveNeutral;
  p.variationScale = *kParamMultiplicativeNeutral;
  p.baseValue = value;
  // Starts at the base value, so GetCurrentValue has an answer before the first draw.
  p.currentValue = value;
  p.randomizeOnRead = 1u;
  p.table = kRandomizedParameterClass.address();
  return parameter;
}

// Only bit 0 of the flags frees the block; the address is returned either way and must not be used
// as a record after a free. A variable still on a list has to be taken off first, or the list
// would keep a node in freed memory.
uint32_t DestroyRandomizedParameter(uint32_t parameter, uint32_t flags) {
  Parameter(parameter).table = kRandomizedParameterClass.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(parameter, sizeof(RandomizedParameter));
  return parameter;
}

void AttachCurveSetVariables(uint32_t table, uint32_t manager) {
  // Covers the whole capacity, because empty entries are possible and are skipped one by one.
  for (uint32_t i = 0; i < GuestRecord<CurveSetTable>(table)->capacity; ++i) {
    const uint32_t entry = TableEntry(table, i);
    if (entry == 0u) continue;
    uint32_t variable = FindInstanceVariable(manager, CallVirtual<uint32_t>(entry, kCurveSetReferenceSlotName));
    if (variable == 0u) {
      variable = CreateRandomizedParameter(ManagerAllocator(manager), *kParamAdditiveNeutral);
      if (variable == 0u) {
        // Creation has already reported the lack of memory; this second report names the
        // consequence. Entries handled so far keep their variables, while the remaining ones are
        // left unattached.
        ReportEngineError(kReportError, kTextCurveSetVariableNotCreated.address());
        return;
      }
      // The list links the embedded nodes, not the records, hence both offsets. Linking and naming
      // happen before the next entry is looked up, so a later entry with the same name can find
      // this variable instead of getting a second one.
      PushListFront(manager + offsetof(SoundInstance, variables), variable + offsetof(RandomizedParameter, node));
      CallVirtual<void>(variable, kVariableSlotSetName, CallVirtual<uint32_t>(entry, kCurveSetReferenceSlotName));
    }
    // Reached for variables that were found as well as for new ones.
    CallVirtual<void>(variable, kVariableSlotSetKnown, 1u);
  }
}

// Goes through the destroy slot rather than calling DestroyRandomizedParameter, so an object with
// another class table gets its own destructor.
void DisposeRandomizedParameter(uint32_t parameter) {
  CallVirtual<uint32_t>(parameter, kVariableSlotDestroy, 1u);
}

void SetParameterIndex(uint32_t parameter, int32_t index) { Parameter(parameter).index = index; }

// A new variable has index 0 and therefore counts as inactive, as does one with a negative index.
uint32_t IsParameterActive(uint32_t parameter) { return Parameter(parameter).index > 0 ? 1u : 0u; }

void SetParameterKnown(uint32_t parameter, uint32_t known) { SetFlag(parameter, kVariableFlagKnown, known); }

uint32_t IsParameterPinned(uint32_t parameter) { return Parameter(parameter).pinned != 0u ? 1u : 0u; }

void SetParameterChanged(uint32_t parameter, uint32_t changed) { SetFlag(parameter, kVariableFlagChanged, changed); }

// The known flag is bit 0, so the masked word is already 0 or 1.
uint32_t IsParameterKnown(uint32_t parameter) { return Parameter(parameter).flags & kVariableFlagKnown; }

// Leaves currentValue alone: GetCurrentValue keeps giving the old value until the next draw.
void SetBaseValue(uint32_t parameter, float value) { Parameter(parameter).baseValue = value; }

float GetCurrentValue(uint32_t parameter) { return Parameter(parameter).currentValue; }

void SetVariationMapping(uint32_t parameter, float offset, float scale) {
  RandomizedParameter& p = Parameter(parameter);
  p.variationOffset = offset;
  p.variationScale = scale;
}

// Stores the address, not a copy of the text, so the text must stay in place for as long as the
// name is read.
void SetParameterName(uint32_t parameter, uint32_t name) { Parameter(parameter).name = name; }

uint32_t GetParameterName(uint32_t parameter) { return Parameter(parameter).name; }

float RandomizeParameter(uint32_t parameter, float amount) {
  RandomizedParameter& p = Parameter(parameter);
  const float low = *kParamAdditiveNeutral;
  const float high = *kParamMultiplicativeNeutral;
  const float base = p.baseValue;
  // The half-width of the draw: scale 0.5, amount 0.4 and offset 0.1 give 0.5 * 0.4 + 0.1 = 0.3.
  const float v = std::fmaf(p.variationScale, amount, p.variationOffset);
  p.currentValue = base;
  // A half-width at or below K0, or NaN, means no variation: the base value is returned as it is,
  // not limited to [K0, K1], and no random number is used up.
  if (!(v > low)) return base;
  const float below = base - v;
  const float above = base + v;
  // Each bound is limited on its own, so near an edge the interval becomes lopsided instead of
  // shifting. Base 0.5 with half-width 0.2 draws from 0.3 to 0.7 as long as both lie within [K0,
  // K1].
  const float lo = below > low ? below : low;
  const float hi = above < high ? above : high;
  const CallbackRecord& source = *GuestRecord<CallbackRecord>(GetRandomSource());
  // The record's context word is both the argument of the random function and the divisor of its
  // result: a result of 0 gives lo, and one equal to the word gives hi, up to rounding.
  const uint32_t largest = source.context;
  const int32_t r = CallGuest<int32_t>(uint32_t{source.function}, largest);
  const float fraction = static_cast<float>(r) / static_cast<float>(largest);
  const float current = std::fmaf(fraction, hi - lo, lo);
  p.currentValue = current;
  return current;
}

float GetParameterValue(uint32_t parameter, uint32_t, uint32_t force, float amount) {
  RandomizedParameter& p = Parameter(parameter);
  // The stored value is reused only if the variable does not randomize on read and the caller does
  // not force a draw. New variables have randomizeOnRead at 1, so each read draws again.
  if (force == 0u && p.randomizeOnRead == 0u) return p.currentValue;
  const float current = CallVirtual<float>(parameter, kVariableSlotRandomize, amount);
  // Stored here too, so the value is kept whichever function the randomize slot holds.
  p.currentValue = current;
  return current;
}

float GetVariationOffset(uint32_t parameter) { return Parameter(parameter).variationOffset; }

// Reads the float at byte 28 of whatever record it is given, so moving variationScale would also
// change what the stream queue's reader gets.
float GetVariationScale(uint32_t record) { return Parameter(record).variationScale; }

float GetBaseValue(uint32_t parameter) { return Parameter(parameter).baseValue; }

uint32_t GetRandomizeOnRead(uint32_t parameter) { return Parameter(parameter).randomizeOnRead; }

void SetRandomizeOnRead(uint32_t parameter, uint32_t randomize) { Parameter(parameter).randomizeOnRead = randomize; }

// Byte 40 is the pinned field. The word is stored whole, and IsParameterPinned reduces it to 0 or
// 1.
void SetWordAtForty(uint32_t parameter, uint32_t value) { Parameter(parameter).pinned = value; }

void DeleteObjectIfPresent(uint32_t object) {
  if (object != 0u) CallVirtual<uint32_t>(object, kVariableSlotDestroy, 1u);
}

void EmptyParameterOperation(uint32_t) {}

std::span<const GuestFunctionDef> RandomizedParameterGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateRandomizedParameter),  GUEST_FUNCTION(DestroyRandomizedParameter),
      GUEST_FUNCTION(AttachCurveSetVariables),    GUEST_FUNCTION(DisposeRandomizedParameter),
      GUEST_FUNCTION(SetParameterIndex),          GUEST_FUNCTION(IsParameterActive),
      GUEST_FUNCTION(SetParameterKnown),          GUEST_FUNCTION(IsParameterPinned),
      GUEST_FUNCTION(SetParameterChanged),        GUEST_FUNCTION(IsParameterKnown),
      GUEST_FUNCTION(SetBaseValue),               GUEST_FUNCTION(GetCurrentValue),
      GUEST_FUNCTION(SetVariationMapping),        GUEST_FUNCTION(SetParameterName),
      GUEST_FUNCTION(GetParameterName),           GUEST_FUNCTION(RandomizeParameter),
      GUEST_FUNCTION(GetParameterValue),          GUEST_FUNCTION(GetVariationOffset),
      GUEST_FUNCTION(GetVariationScale),          GUEST_FUNCTION(GetBaseValue),
      GUEST_FUNCTION(GetRandomizeOnRead),         GUEST_FUNCTION(SetRandomizeOnRead),
      GUEST_FUNCTION(SetWordAtForty),             GUEST_FUNCTION(DeleteObjectIfPresent),
      GUEST_FUNCTION(EmptyParameterOperation),
  };
  return functions;
}

std::span<GuestGlobalBase* const> RandomizedParameterGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kRandomizedParameterClass};
  return globals;
}

}  // namespace korvend::soundengine
