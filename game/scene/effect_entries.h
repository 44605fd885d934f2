#pragma once
// The records both forms of the flag-0x400 feature read: the instance's
// effect entry table (up to 12 entries, entry i owning the instance's slot
// +240 + 4i) and a model key table (8-byte elements chosen by the owner's
// key index +160).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::scene {

inline constexpr int32_t kEffectEntryCapacity = 12;
inline constexpr uint32_t kEffectEntryEnd = 0xFFFFFFFF;
// Entry flag (+0) of the second form: place the object at the instance's
// local point instead of the entry's own position.
inline constexpr uint32_t kEffectEntryAtLocalPoint = 0x1;

struct InstanceEffectEntry {
  be_u32 flags;  // kEffectEntryEnd ends the table
  be_u32 kind;   // 0..7; each form serves its own kinds and skips the rest
  be_f32 position[3];
  be_f32 direction[3];
};
KORVEND_RECORD_SIZE(InstanceEffectEntry, 32);
KORVEND_FIELD_AT(InstanceEffectEntry, kind, 4);
KORVEND_FIELD_AT(InstanceEffectEntry, position, 8);
KORVEND_FIELD_AT(InstanceEffectEntry, direction, 20);

inline constexpr int32_t kNoModelKey = -1;

struct ModelKeyEntry {
  be_i32 key;     // kNoModelKey for none
  be_u32 enable;  // first form: non-zero enables the spawn group and kinds 6/7
};
KORVEND_RECORD_SIZE(ModelKeyEntry, 8);
KORVEND_FIELD_AT(ModelKeyEntry, enable, 4);

// Element `index` of a model key table (kModelKeyTableCount elements: the
// owner's index is checked, never trusted); outside them, or for a null
// table, the element {kNoModelKey, 0}, logged with the index.
ModelKeyEntry FindModelKeyEntry(GuestPtr<ModelKeyEntry> table, int32_t index);

// (x, y, z, zero) divided by the length of (x, y, z), plus the normalisation
// addend in all four lanes.
std::array<float, 4> NormaliseEntryVector(float x, float y, float z);
// The direction from `from` to `to` in the frame of `inverse` (a 4x4 matrix,
// upper 3x3 only), normalised and times the direction scale.
std::array<float, 3> LocalEntryDirection(const be_f32* inverse, const be_f32* from, const be_f32* to);

}  // namespace korvend::scene
