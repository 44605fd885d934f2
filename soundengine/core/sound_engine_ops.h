#pragma once
// The sound engine's public operations: each clears the caller's result
// word, takes the core's first lock (which a render pass holds throughout),
// changes or reads one setting and leaves the lock.

#include <cstdint>

namespace korvend::soundengine {

void SetSoundEngineRenderHook(uint32_t engine, uint32_t hook);
void RestoreReverbDefaults(uint32_t engine, uint32_t resultOut);
void SetReverbPreDelay(uint32_t engine, float value, uint32_t resultOut);
void UpdateReverb(uint32_t engine, uint32_t resultOut);
void SetReverbCombTimes(uint32_t engine, float scale, float spread, uint32_t resultOut);
void SetReverbCombBands(uint32_t engine, float scaleA, float scaleB, float spreadA, float spreadB,
                        uint32_t resultOut);
void SetReverbDecayTime(uint32_t engine, float value, uint32_t resultOut);
void SetDelayTime(uint32_t engine, float value, uint32_t resultOut);
void SetDelayParameter(uint32_t engine, float value, uint32_t resultOut);
void SetMixerOption(uint32_t engine, uint32_t value, uint32_t resultOut);
uint32_t GetMixerOption(uint32_t engine, uint32_t resultOut);
void SetOutputChannels(uint32_t engine, uint32_t count, uint32_t resultOut);
uint32_t GetOutputChannels(uint32_t engine, uint32_t resultOut);
uint32_t AttachOutputInsert(uint32_t engine, uint32_t insert, uint32_t resultOut);
void DetachOutputInsert(uint32_t engine, uint32_t insert, uint32_t resultOut);

}  // namespace korvend::soundengine
