#pragma once
// The engine's circular sample delay: a power-of-two ring of floats, read
// `delay` samples behind its write position and wrapped with one AND, and
// the reverb's comb and all-pass records built on it.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/dsp/filter_coefficients.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The ring's byte size must fit a 32-bit word: a larger ring is refused
// like an allocation failure.
inline constexpr uint32_t kMaxDelayCapacity = 1u << 29;

struct DelayBuffer {
  be_u32 table;
  be_u32 buffer;  // tagged block of capacity floats, 0 when none
  be_u32 capacity;
  be_u32 delay;
  be_u32 position;  // the most recently written sample
  be_u32 mask;
  be_u32 minCapacity;  // also a quarter of the ring's alignment
  be_f32 feedbackGain;
};
KORVEND_RECORD_SIZE(DelayBuffer, 32);

struct ReverbComb {
  DelayBuffer line;  // feedbackGain: the comb's gain
  FilterCoefficients filter;
};
KORVEND_RECORD_SIZE(ReverbComb, 180);

struct ReverbAllpass {
  DelayBuffer line;  // feedbackGain: the all-pass coefficient
  be_f32 coefficientComplement;
};
KORVEND_RECORD_SIZE(ReverbAllpass, 36);

void ConstructDelayBuffer(DelayBuffer& line);
void ConstructReverbComb(ReverbComb& comb);
void ConstructReverbAllpass(ReverbAllpass& allpass);
// A zeroed ring of the smallest power of two above delay (at least
// minCapacity), replacing the old one; 1, or 0 reported with code -3.
uint32_t AllocateDelayBuffer(uint32_t line, uint32_t allocator, int32_t kind, uint32_t delay);
// Reinstalls the class table and frees the ring.
void ReleaseDelayRing(DelayBuffer& line);
uint32_t DeleteDelayBuffer(uint32_t line, uint32_t flags);
uint32_t DeleteReverbComb(uint32_t comb, uint32_t flags);
// A sample count computed in floats: saturated to 64 bits (NaN gives the
// smallest value), its low 32 bits.
uint32_t SaturatedLow32(float samples);

std::span<const GuestFunctionDef> DelayBufferGuestFunctions();
std::span<GuestGlobalBase* const> DelayBufferGuestGlobals();

}  // namespace korvend::soundengine
