#pragma once
// A group voice's update step and the state operations the voice group's
// passes call: due timed events, the sample sound's status mapped onto the
// voice's state, start, stop and halt requests, the loop mode, the id and
// key predicates and the accessors. Stop, halt and mode take the voice
// context's inner bracket themselves; the others rely on their caller.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Timed event kinds of a group voice.
inline constexpr uint32_t kGroupEventLevelStep = 1;
inline constexpr uint32_t kGroupEventDelayedStart = 2;

void UpdateGroupVoice(uint32_t voice);
void StartGroupVoice(uint32_t voice);
void RequestGroupVoiceStop(uint32_t voice);
void RequestGroupVoiceHalt(uint32_t voice);
void HaltGroupVoiceSound(uint32_t voice);
void SetGroupVoiceSoundMode(uint32_t voice, uint32_t loopWord);
// -1 matches any id.
uint32_t MatchGroupVoiceIds(uint32_t voice, int32_t first, int32_t second, int32_t third);
uint32_t MatchGroupVoiceKey(uint32_t voice, int32_t key);
// The delayed copy, which must exist, takes the loop byte.
void SetDelayedParamFlag(uint32_t voice, uint32_t byte);

// The accessors below the name need the voice's sample sound.
uint32_t GetGroupVoiceFirstId(uint32_t voice);
uint32_t GetGroupVoiceName(uint32_t voice);
int32_t GetGroupVoiceIntParam(uint32_t voice);
uint32_t GetGroupVoiceSoundWord(uint32_t voice);
float GetGroupVoiceSoundFloat(uint32_t voice);
float QueryGroupVoiceReader(uint32_t voice);
uint32_t GetGroupVoiceStateWord80(uint32_t voice);
uint32_t GetGroupVoiceStateWord100(uint32_t voice);
// The bank's slot 11, or 0 without a bank.
uint32_t CallBankSlotEleven(uint32_t voice);

std::span<const GuestFunctionDef> GroupVoiceUpdateGuestFunctions();

}  // namespace korvend::soundengine
