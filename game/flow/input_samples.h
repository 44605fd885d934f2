#pragma once
// The game state's input samples: every task pass the root task gathers the
// input sources' output blocks here, and the pad records are built from
// them. Beside them two auxiliary tables that are cleared every pass and a
// key source, which nothing on this console fills.

#include "game/tasks/pad_input_sample.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

inline constexpr int kInputSampleCount = 4;
inline constexpr int kKeySourceKeyCount = 256;

struct GameInputSamples {
  tasks::PadInputSample aux_a[kInputSampleCount];
  tasks::PadInputSample aux_b[kInputSampleCount];
  tasks::PadInputSample sources[kInputSampleCount];  // sample i from input source i
  be_u32 frames;                                      // passes that gathered samples
  uint8_t key_source[kKeySourceKeyCount + 1];         // the keys, then a flag byte
  uint8_t pad_885[3];
};
KORVEND_RECORD_SIZE(GameInputSamples, 888);

extern GuestGlobal<GameInputSamples> gGameInputSamples;

// Clears the three tables, copies the input sources' blocks into the third
// (sources 2 and 3 do not exist, so samples 2 and 3 stay zero) and counts.
void FillInputSamples();

// Sample i (0..3) of the table filled from the input sources.
GuestPtr<tasks::PadInputSample> GetInputSample(int32_t i);
// Sample i (0..3) of an auxiliary table; copied into out when out is not null.
GuestPtr<tasks::PadInputSample> GetAuxInputSampleA(int32_t i, GuestPtr<tasks::PadInputSample> out);
GuestPtr<tasks::PadInputSample> GetAuxInputSampleB(int32_t i, GuestPtr<tasks::PadInputSample> out);
// The 256 key bytes followed by the flag byte.
GuestPtr<uint8_t> GetKeySource();

}  // namespace korvend::flow
