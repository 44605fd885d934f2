#pragma once
// The sound player's task and set-up, its refusal bits and stopping cues by
// id.
//
// The set-up resets the sound player record, its voice pool and music state,
// makes the sound root and one engine voice per effect slot, starts the
// loads of the cue banks and the sound data file (sound_banks.h) and the
// sound slots; task 18 looks after the effect slots, ticks the sound slots,
// starts the frame's cue requests and steps the sound engine. The music
// operations, among them the default music stream, are in music_control.h,
// included here for the start-up tasks that use both.

#include "game/audio/music_control.h"

#include <cstdint>

namespace korvend::audio {

// Task 18: no work area, group 14, runs while paused.
void CreateSoundPlayerTask();
// Task 18's update: the unblock and lift requests clear their bits; a
// catch-up pass only starts the pending cues, a normal pass looks after the
// effect slots, ticks the sound slots, starts the pending cues and steps the
// sound engine.
void SoundPlayerUpdate(uint32_t work);
// Clears the record, gives it no music slot and full volumes, a full voice
// pool and the sound root, starts the loads of cue banks 1 and 0, makes the
// effect slots' voices, requests the sound data file, starts the sound slots
// and applies the game options' volumes.
void InitSoundPlayer();
// Non-zero refuses new sounds at once; 0 lifts the refusal at task 18's next
// update. Answers the refusing bit before the call.
uint32_t SetSoundPlayerRequestBit(uint32_t on);
// Stops every effect slot playing the cue and drops its pending requests;
// answers how many slots were stopped.
uint32_t StopSoundById(uint32_t cue);

}  // namespace korvend::audio
