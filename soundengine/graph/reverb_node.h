#pragma once
// The effect graph's reverberator: channel 0 in, four channels out, through
// a pre-delay line, five all-pass diffusers and nine damped feedback combs,
// all sized from the times (milliseconds) in its parameter area.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/dsp/delay_buffer.h"
#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/graph/render_block.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kReverbOutputChannels = 4;

struct alignas(16) ReverbNode {
  EngineNode header;
  ReverbComb combs[kReverbCombCount];
  ReverbAllpass allpasses[kReverbAllpassCount];
  ReverbAllpass preDelayLine;  // its complement is the input gain
  be_f32 rate;
  be_f32 preDelayTime;
  be_f32 combFilterA[kReverbCombCount];  // low band edges
  be_f32 combFilterB[kReverbCombCount];  // high band edges
  be_f32 combGain[kReverbCombCount];
  be_f32 combTime[kReverbCombCount];
  be_f32 allpassCoefficient[kReverbAllpassCount];
  be_f32 allpassTime[kReverbAllpassCount];
  be_f32 decayTime;
  be_u32 ready;
};
KORVEND_RECORD_SIZE(ReverbNode, 2064);
KORVEND_FIELD_AT(ReverbNode, combs, 28);
// The kernel addresses the all-pass and pre-delay records from their
// buffer word: +1652 and +1832.
KORVEND_FIELD_AT(ReverbNode, allpasses, 1648);
KORVEND_FIELD_AT(ReverbNode, preDelayLine, 1828);
KORVEND_FIELD_AT(ReverbNode, rate, 1864);
KORVEND_FIELD_AT(ReverbNode, ready, 2060);

// The node, also when its delay lines could not be set up (ready 0); 0
// when there is no memory for it.
uint32_t CreateReverbNode(uint32_t allocator, uint32_t name);
// The combs' gains from their times and the decay time, then the buffers;
// 1, or 0 (reported, ready 0).
uint32_t UpdateReverbGains(uint32_t node);
uint32_t SetupReverbBuffers(uint32_t node);
void ProcessReverbBlock(uint32_t node, uint32_t block);
uint32_t DeleteReverbNode(uint32_t node, uint32_t flags);

void LoadReverbDefaults(ReverbNode& node);
void ComputeCombTimes(ReverbNode& node, float scale, float spread);
void ComputeCombBands(ReverbNode& node, float scaleA, float scaleB, float spreadA, float spreadB);

// The samples of a time at the node's rate.
uint32_t ReverbSampleLength(const ReverbNode& node, float time);
// Lengths of 6 and more step up past odd divisors 3, 5, 7, ... (after the
// first step the search resumes at 5).
uint32_t OddDivisorLength(uint32_t length);

std::span<const GuestFunctionDef> ReverbNodeGuestFunctions();
std::span<GuestGlobalBase* const> ReverbNodeGuestGlobals();

}  // namespace korvend::soundengine
