#pragma once
// Questions about a voice group's voices: whether a sound object's voices
// still play, how many voices sound, and values of the first, the n-th
// (oldest first) or the largest-ratio voice matching the ids (-1 matches
// any). Nothing changes a voice or a list; the walks run inside the voice
// context's outer bracket, which the update pass holds too.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// 1 when a voice of the sound object's context is Starting to HaltRequested
// on the active list, or Delayed or DelayedSoundCreated on the pending one.
uint32_t IsContextVoiceActive(uint32_t group, uint32_t curveTarget, int32_t callerId);
// Active voices whose sample sound reports a status other than 0.
uint32_t CountSoundingVoices(uint32_t group);
// The newest matching active voice, or 0.
uint32_t FindFirstMatchingVoice(uint32_t group, int32_t first, int32_t second, int32_t third);
// The matching active voice of index n counted from the oldest, or 0.
uint32_t GetNthMatchingVoice(uint32_t group, int32_t first, int32_t second, int32_t third, uint32_t n);
// The reader value of the n-th voice of first id `id`, or the neutral value.
float GetNthVoiceSoundValue(uint32_t group, int32_t id, uint32_t n);
// The outputs are guest addresses of words. Without a matching voice the
// outputs take 0 (and 1 for the second output of the word 100 query) and
// the answers are 0.
uint32_t GetFirstVoiceWord80(uint32_t group, int32_t first, int32_t second, uint32_t out);
void GetFirstVoiceWord100AndValue(uint32_t group, int32_t first, int32_t second, uint32_t out1, uint32_t out2);
uint32_t GetFirstVoiceWord80AndValue(uint32_t group, int32_t first, int32_t second, uint32_t out1, uint32_t out2);
// Among the matching voices, oldest first, the bank word and converted
// sound float whose ratio is largest (a NaN ratio never wins, a tie keeps
// the older voice); 0 and 1 when none is above the neutral value.
void FindLargestVoiceRatio(uint32_t group, int32_t first, int32_t second, uint32_t out1, uint32_t out2);

std::span<const GuestFunctionDef> GroupQueryGuestFunctions();

}  // namespace korvend::soundengine
