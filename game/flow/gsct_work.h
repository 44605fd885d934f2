#pragma once
// The work area of task 'GSCT', the decision screen: its phase and frame
// count, the player values it reacts to, and its eleven object slots.

#include "game/flow/sequence_object_slot.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::flow {

inline constexpr int32_t kGsctSlotCount = 11;

enum GsctPhase : uint32_t {
  kGsctIntro = 0,
  kGsctWaiting = 1,  // for the decision
  kGsctDecided = 2,  // final
};

struct GsctWork {
  be_u32 phase;
  be_i32 frame_count;  // restarts at 0 when the decision is made
  be_u32 variant;      // 0 or 1
  be_u32 category;
  be_i32 counter;
  std::array<SequenceObjectSlot, kGsctSlotCount> slots;
};
KORVEND_RECORD_SIZE(GsctWork, 240);
KORVEND_FIELD_AT(GsctWork, phase, 0);
KORVEND_FIELD_AT(GsctWork, frame_count, 4);
KORVEND_FIELD_AT(GsctWork, variant, 8);
KORVEND_FIELD_AT(GsctWork, category, 12);
KORVEND_FIELD_AT(GsctWork, counter, 16);
KORVEND_FIELD_AT(GsctWork, slots, 20);

}  // namespace korvend::flow
