#pragma once
// The effect objects' links as the model instances release them: detaching
// a linked object from its slot, marking a handle's instance record used
// (or releasing it), and setting its record's pair words.
//
// Built only as far as today's callers need: the instance records do not
// exist yet, so an object's record index (+40) names one of four placed
// stand-in records, and every call is kept, the last 256 in order, for
// whoever checks what was released.

#include "game/effects/effect_manager_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvend::effects {

// Set on an object whose instance record was marked used.
inline constexpr uint32_t kEffectInstanceUsed = 0x08000000;

// The fields of an object's instance record these calls touch.
struct EffectInstanceRecord {
  uint8_t pad_0[12028];
  be_f32 position[3];  // +12028
  uint8_t pad_12040[68];
  be_f32 factor;       // +12108
  be_u32 pair[2];
  uint8_t pad_12120[12];
  uint8_t pending;
  uint8_t taken;
  uint8_t pad_12134[6];
  be_u32 used;
};
KORVEND_RECORD_SIZE(EffectInstanceRecord, 12144);
KORVEND_FIELD_AT(EffectInstanceRecord, position, 12028);
KORVEND_FIELD_AT(EffectInstanceRecord, factor, 12108);
KORVEND_FIELD_AT(EffectInstanceRecord, pair, 12112);
KORVEND_FIELD_AT(EffectInstanceRecord, pending, 12132);
KORVEND_FIELD_AT(EffectInstanceRecord, taken, 12133);
KORVEND_FIELD_AT(EffectInstanceRecord, used, 12140);

inline constexpr int32_t kEffectInstanceRecordCount = 4;
extern GuestGlobal<std::array<EffectInstanceRecord, kEffectInstanceRecordCount>> gEffectInstanceRecords;

// Empties the slot word at slot_address when it holds an object: the object
// loses its live bit and is marked detached (the next purge removes it).
void DetachLinkedObject(uint32_t slot_address);
// With release set, detaches the handle's object (the caller's word is left
// alone) and answers 1; otherwise marks its instance record used and answers
// 1, or 0 when it has none. 0 for a null handle.
int32_t MarkInstanceUsed(uint32_t handle, int32_t release);
// Stores a and b as the pair words of the handle's instance record.
void SetInstancePair(uint32_t handle, uint32_t a, uint32_t b);
// The handle's instance record, or null for a null handle or one without.
EffectInstanceRecord* FindInstanceRecord(uint32_t handle);

struct LinkedObjectCall {
  enum class Kind { kDetach, kMarkUsed, kSetPair };
  Kind kind = Kind::kDetach;
  uint32_t address = 0;  // slot address (detach) or handle
  uint32_t a = 0;        // detached object, release flag, or the pair's first word
  uint32_t b = 0;
  bool operator==(const LinkedObjectCall&) const = default;
};
// Oldest first.
std::vector<LinkedObjectCall> GetLinkedObjectCalls();
void ClearLinkedObjectCalls();

}  // namespace korvend::effects
