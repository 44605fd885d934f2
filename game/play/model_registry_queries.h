#pragma once
// What other subsystems ask the model registry about a registered model: its
// definition flag, bounding sphere, matrix and entry time.
//
// Built only as far as today's callers need: the registry itself does not
// exist yet, so the answers come from a small table of stand-in entries that
// whoever places models (today only tests) fills with SetModelRegistryEntry.
// Each stand-in keeps its sphere already placed in the world and one matrix.
// A key is found by its upper 24 bits; an unknown key answers 0 (zero level
// for the time).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kModelDefinitionBrightFlag = 0x40000000;
inline constexpr int kModelRegistryStandInCount = 8;

struct ModelRegistryStandIn {
  be_u32 key;               // 0 = free
  be_u32 definition_flags;  // the first word of the model's definition
  be_f32 sphere[4];         // world centre, radius
  be_f32 matrix[16];        // row-major, translation in elements 3, 7 and 11
  be_f32 entry_time;
};
KORVEND_RECORD_SIZE(ModelRegistryStandIn, 92);
KORVEND_FIELD_AT(ModelRegistryStandIn, definition_flags, 4);
KORVEND_FIELD_AT(ModelRegistryStandIn, sphere, 8);
KORVEND_FIELD_AT(ModelRegistryStandIn, matrix, 24);
KORVEND_FIELD_AT(ModelRegistryStandIn, entry_time, 88);

using ModelRegistryStandIns = std::array<ModelRegistryStandIn, kModelRegistryStandInCount>;
extern GuestGlobal<ModelRegistryStandIns> gModelRegistryStandIns;
// Where a sphere goes when the caller gives no destination.
extern GuestGlobal<std::array<be_f32, 4>> gModelSphereBuffer;  // 0x84A3F270

// Fills the entry of `entry.key` (or a free one); false when the key is 0
// or every entry is taken.
bool SetModelRegistryEntry(const ModelRegistryStandIn& entry);
void ClearModelRegistryEntries();

// 1 when the model's definition has kModelDefinitionBrightFlag.
uint32_t GetModelDefinitionFlag(uint32_t key);
// Writes the sphere (centre, radius) to `destination`, or to
// gModelSphereBuffer when it is 0; answers where it wrote.
uint32_t GetModelBoundingSphere(uint32_t key, GuestPtr<be_f32> destination);
// The address of the model's matrix; part 0 only (the stand-ins have no
// parts). Copies the 16 floats to `destination` when it is not 0.
uint32_t GetModelMatrix(uint32_t key, int32_t part, GuestPtr<be_f32> destination);
float GetModelEntryTime(uint32_t key);

}  // namespace korvend::play
