#pragma once
// The 52-byte input sample: what an input source writes once per frame and
// what the pad records are built from.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::tasks {

inline constexpr int kPadSampleIntegerCount = 8;
inline constexpr int kPadSampleValueCount = 8;

struct PadInputSample {
  be_u32 action_bits;
  be_i16 integers[kPadSampleIntegerCount];  // never written by the input sources
  be_f32 values[kPadSampleValueCount];      // analogue values 0..7
};
KORVEND_RECORD_SIZE(PadInputSample, 52);
KORVEND_FIELD_AT(PadInputSample, action_bits, 0);
KORVEND_FIELD_AT(PadInputSample, integers, 4);
KORVEND_FIELD_AT(PadInputSample, values, 20);

}  // namespace korvend::tasks
