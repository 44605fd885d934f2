#pragma once
// Driving a streamed voice: the envelope, pitch, filter, start delay, pause
// and loop settings; start, release and fade-out; the loop position; and the
// two units whose work is a state decision, the start delay and the pause.

#include "generated/default/guest_call.h"

#include <cstdint>

namespace korvend::soundengine {

// Stores the six values; each time t (ms) becomes trunc((t x rate) x Kt)
// frames at the source rate, saturated, its low 32 bits.
void SetVoiceEnvelope(uint32_t voice, float delay, float attack, float hold, float decay, float release,
                      float sustain);
// Pitch in semitones, clamped; the factor base^(q x scale) times the rate
// ratio goes to the resampler.
void SetVoicePitch(uint32_t voice, float pitch);
// Stores r; a ratio not above the lowest (or NaN) or above the highest is
// reported (value 128) and clamped.
void SetResamplerRatio(uint32_t resampler, float ratio);
// Fmin x (Fmax / Fmin)^x, clamped to [Fmin, Fmax].
float MapCutoffExponential(float x);
// (0, 1) opens the filter; any other pair is mapped to two cutoffs.
void SetVoiceFilter(uint32_t voice, float first, float second);
void SetVoiceStartDelay(uint32_t voice, float milliseconds);
void SetVoicePaused(uint32_t voice, uint32_t paused);
uint32_t GetVoicePaused(uint32_t voice);
void SetVoiceLoopModeOnce(uint32_t voice, uint32_t mode);
// The decoder's header callback (the voice is its context).
void AddVoiceLoopPoint(uint32_t voice, uint32_t frames);
uint32_t WrapVoicePosition(uint32_t voice);
uint32_t GetVoiceReadPosition(uint32_t voice);
// Restarts the decoder only from idle or finished; starts the envelope and
// arms the start delay when its duration is positive.
void StartVoice(uint32_t voice);
void ReleaseVoice(uint32_t voice);
void StopVoiceWithFade(uint32_t voice);
void SetVoiceStatePlaying(uint32_t voice);
// The reader's before-read callback: the owner's callback, then the
// decoder's slot 1 with the block's frame count.
void NotifyVoiceData(uint32_t voice, uint32_t block);
// While active: one silent channel, the source not pulled.
void ProcessDelayUnit(uint32_t unit, uint32_t block);
// While paused: no channel, the source not pulled.
void ProcessPauseUnit(uint32_t unit, uint32_t block);

}  // namespace korvend::soundengine
