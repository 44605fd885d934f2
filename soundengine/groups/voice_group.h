#pragma once
// The voice group: the group voices started in one owner's name. Started
// voices are on the active list, voices that wait for their start delay
// (Delayed) on the pending list; new voices go to a list's front, so the
// active list's last node is its oldest voice. The owner's update pass
// advances every voice, starts pending voices once their delayed sound
// exists and disposes of voices that have ended. The voice context's outer
// bracket (slots 1/2) and inner bracket (slots 3/4) keep the game's thread
// and the update pass apart; the update pass holds both.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Steal mode 1: a stolen voice is taken off the list and waited for, and a
// HaltRequested voice still counts toward the instance limit.
inline constexpr uint32_t kStealModeAsynchronous = 0;
inline constexpr uint32_t kStealModeSynchronous = 1;

struct VoiceGroup {
  be_u32 owner;          // SoundContext: +4 allocator, +52 this group, +60 voice context
  EngineList active;     // GroupVoice::node
  EngineList pending;    // GroupVoice::node, Delayed voices
  be_u32 eventCallback;  // callback record of the instance limit's events
  be_u32 stealMode;
};
KORVEND_RECORD_SIZE(VoiceGroup, 36);
KORVEND_FIELD_AT(VoiceGroup, active, 4);
KORVEND_FIELD_AT(VoiceGroup, pending, 16);
KORVEND_FIELD_AT(VoiceGroup, eventCallback, 28);
KORVEND_FIELD_AT(VoiceGroup, stealMode, 32);

inline constexpr uint32_t kVoiceGroupActiveList = 4;
inline constexpr uint32_t kVoiceGroupPendingList = 16;

// The group, or 0 reported with code -3.
uint32_t CreateVoiceGroup(uint32_t owner);
// Disposes of the active voices and destroys the pending ones, then frees
// the group.
void DestroyVoiceGroup(uint32_t group);
// 1 when a voice was created (pending when Delayed, else started and
// active); 0 when the instance limit refused the sound or creation failed.
uint32_t StartSoundInGroup(uint32_t group, uint32_t curveTarget, uint32_t callerId);
// The caller holds both brackets.
void UpdateVoiceGroup(uint32_t group);

// The voice context's brackets, entered outer then inner and left inner
// then outer.
void EnterGroupOuterBracket(uint32_t group);
void LeaveGroupOuterBracket(uint32_t group);
void EnterGroupBrackets(uint32_t group);
void LeaveGroupBrackets(uint32_t group);

std::span<const GuestFunctionDef> VoiceGroupGuestFunctions();

}  // namespace korvend::soundengine
