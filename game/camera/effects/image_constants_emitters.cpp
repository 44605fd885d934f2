/*
 * Gives both emitter kinds the same slot routines and one config record each. A kind number
 * indexes the routine table and the address table alike. EmitterConfigOf goes from the kind
 * through the address table to the record, so that table and the record array have to keep the
 * same order.
 */
#include "game/camera/effects/image_constants_emitters.h"

#include "game/camera/effects/emitter_slot_motion.h"
#include "game/camera/effects/emitter_slots.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"

namespace korvend::camera {
namespace {

std::array<RoutineRow, kEmitterKindCount> BuildRoutines() {
  // The braces zero the rows; the loop sets three words and leaves the fourth 0.
  std::array<RoutineRow, kEmitterKindCount> rows{};
  for (RoutineRow& row : rows) {
    row.start = GuestAddressOf<&ClaimEmitterSlotForward>();
    row.update = GuestAddressOf<&UpdateEmitterSlot>();
    row.draw = GuestAddressOf<&DrawEmitterSlot>();
  }
  return rows;
}

std::array<be_u32, kEmitterKindCount> BuildConfigAddresses() {
  // Kind 1's address is the array's start plus one record size, which holds because array elements
  // are adjacent. A third kind needs its own entry here, or its address stays 0.
  return {be_u32{EmitterKindConfigRecords.address()},
          be_u32{EmitterKindConfigRecords.address() + static_cast<uint32_t>(sizeof(EmitterKindConfig))}};
}

constexpr be_f32 F(float v) { return be_f32{v}; }

}  // namespace

BuiltImageTable<std::array<RoutineRow, kEmitterKindCount>> EmitterKindRoutines{"EmitterKindRoutines", BuildRoutines};
BuiltImageTable<std::array<be_u32, kEmitterKindCount>> EmitterKindConfigs{"EmitterKindConfigs",
                                                                          BuildConfigAddresses};

// Kind 0: a short warp that grows and turns, releasing itself; kind 1: a
// steady one its owner ends, with the plain sprite over it.
ImageConstant<std::array<EmitterKindConfig, kEmitterKindCount>> EmitterKindConfigRecords{
    "EmitterKindConfigRecords",
    {{
        {F(30.0f), {F(1.0f), F(1.0f), F(1.0f)}, {F(0.05f), F(0.05f), F(0.0f)}, F(0.5f), be_u32{1u},
         be_i32{0x150004}, {F(0.0f), F(0.0f), F(0.0f)}, {F(0.0f), F(0.0f), F(0.05f)}, be_i32{-1}},
        {F(60.0f), {F(1.5f), F(1.5f), F(1.0f)}, {F(0.0f), F(0.0f), F(0.0f)}, F(0.25f), be_u32{0u},
         be_i32{0x150005}, {F(0.0f), F(0.0f), F(0.0f)}, {F(0.0f), F(0.0f), F(0.02f)}, be_i32{0x150006}},
    }}};

ImageConstant<core::ImageText<16>> EmitterTableTag{"EmitterTableTag", core::MakeImageText<16>("EmitterSlots")};

const EmitterKindConfig* EmitterConfigOf(int32_t kind) {
  // The range test comes before the indexing, since a negative kind would turn into a huge index.
  if (kind < 0 || kind >= kEmitterKindCount) return nullptr;
  return GuestRecord<EmitterKindConfig>((*EmitterKindConfigs)[kind]);
}

}  // namespace korvend::camera
