#pragma once
// The reverb's per-sample kernel: pre-delay, five all-passes in series,
// nine damped combs on the same diffused input, and a fixed mix of the comb
// outputs into A and B; outputs A, B, -B, -A. Every step is rounded to
// single precision with the fused steps in a fixed order, so the output is
// fixed sample for sample.

#include "generated/default/be.h"
#include "soundengine/dsp/delay_buffer.h"

#include <cstdint>

namespace korvend::soundengine {

struct ReverbNode;

inline constexpr uint32_t kReverbPlaneCount = 4;

void ProcessReverbFrame(ReverbNode& state, float x, be_f32& a, be_f32& b, be_f32& c, be_f32& d);
// The kernel over `frames` frames of four planes; the input is plane 0's
// sample when `present`, else silence (the tail keeps ringing).
void ProcessReverbFrames(ReverbNode& state, be_f32* const planes[kReverbPlaneCount], uint32_t frames, bool present);
// Feeds u plus the damped, scaled delayed sample back into the comb;
// answers the delayed sample.
float DampedCombStep(ReverbComb& comb, float u);

}  // namespace korvend::soundengine
