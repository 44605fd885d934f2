#pragma once
// The sound player's task, its sound-table load, its refusal bits, the
// default music stream and stopping cues, as far as the start-up load and
// showcase tasks need them.
//
// Built only as far as today's callers need: there is no sound engine, no
// effect slot and no sound-table file yet, so nothing plays, the table's
// load is in place as soon as it starts (whoever holds it sets its state
// back to loading) and a started stream or stop request is only kept.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::audio {

inline constexpr uint32_t kSoundRefusing = 0x20000000;
inline constexpr uint32_t kSoundLiftRefusal = 0x10000000;
inline constexpr uint32_t kSoundBlocked = 0x80000000;

enum SoundTableState : uint8_t { kSoundTableAbsent = 0, kSoundTableLoading = 1, kSoundTableLoaded = 2 };

struct SoundPlayerState {
  be_u32 flags;
  uint8_t busy[2];
  uint8_t table;  // SoundTableState of the sound-table file's request
  uint8_t pad_7;
  be_i32 music_stream;     // track of the last stream started, -1 none
  be_u32 music_starts;     // streams started
  be_u32 last_stopped;     // cue id of the last StopSoundById
  be_u32 stop_requests;    // StopSoundById calls
};
KORVEND_RECORD_SIZE(SoundPlayerState, 24);
KORVEND_FIELD_AT(SoundPlayerState, busy, 4);
KORVEND_FIELD_AT(SoundPlayerState, table, 6);
KORVEND_FIELD_AT(SoundPlayerState, music_stream, 8);
KORVEND_FIELD_AT(SoundPlayerState, last_stopped, 16);

extern GuestGlobal<SoundPlayerState> gSoundPlayerState;

// Task 18: no work area, group 14, runs while paused.
void CreateSoundPlayerTask();
// Task 18's update: a lift request clears both refusal bits.
void SoundPlayerUpdate(uint32_t work);
// Resets the player and starts the sound-table load.
void InitSoundPlayer();
// 1 while a busy byte is set or the sound table is absent or loading.
uint32_t IsSoundPlayerLoading();
// Non-zero refuses new sounds at once; 0 lifts the refusal at task 18's next
// update. Answers the refusing bit before the call.
uint32_t SetSoundPlayerRequestBit(uint32_t on);
// Starts the music stream with the track unless the player is blocked or
// refusing; 1 when started.
uint32_t StartDefaultMusicStream(int32_t track);
// Stops every effect slot playing the cue; answers how many were stopped.
uint32_t StopSoundById(uint32_t cue);

}  // namespace korvend::audio
