#pragma once
// A sound instance's playback: start and commit hand a committed copy of
// its parameter block to the definition's template, stop asks the voice
// group to end the instance's voices, and the aggregate state follows the
// voices' states through four counters. The status queries ask the live
// voices first and fall back to the template.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// StopEx modes.
inline constexpr uint32_t kStopModeRelease = 0;
inline constexpr uint32_t kStopModeHalt = 1;

void StartSoundInstance(uint32_t instance, uint32_t resultOut);
void CommitSoundInstance(uint32_t instance, uint32_t resultOut);
void StopSoundInstanceEx(uint32_t instance, uint32_t mode, uint32_t resultOut);
void StopSoundInstance(uint32_t instance, uint32_t resultOut);
uint32_t GetSoundInstanceState(uint32_t instance, uint32_t resultOut);
uint32_t GetPlaybackStatus(uint32_t instance, uint32_t resultOut);
float GetLivePlaybackFloat(uint32_t instance, uint32_t resultOut);
// out1 and out2 are guest addresses of words.
void GetLivePlaybackPair(uint32_t instance, uint32_t out1, uint32_t out2, uint32_t resultOut);
void GetPlaybackPair(uint32_t instance, uint32_t out1, uint32_t out2);
void GetStartInfo(uint32_t instance, uint32_t out1, uint32_t out2);

// Called by the voice group under the context's lock: one voice leaves
// oldState and enters newState (0: none); then the state is recomputed.
void MoveItemBetweenStateCounts(uint32_t instance, uint32_t oldState, uint32_t newState);
void UpdateInstanceState(uint32_t instance);

std::span<const GuestFunctionDef> InstanceStateGuestFunctions();

}  // namespace korvend::soundengine
