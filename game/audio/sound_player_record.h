#pragma once
// The sound player record: the one object through which game code plays
// cues and music. It holds the pending cue requests, the music slot and the
// three stream volumes, the cue banks, the 66 effect slots and the voice
// pool. The music operations use the flags, the music slot and the volumes;
// the cue path and the banks are filled in by the sound player's life cycle.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::audio {

enum SoundPlayerFlags : uint32_t {
  kSoundBlocked = 0x80000000,
  kSoundUnblockRequest = 0x40000000,
  kSoundRefusing = 0x20000000,
  kSoundLiftRefusal = 0x10000000,
  kSoundStartingPersistent = 0x08000000,
  kSoundPaused = 0x04000000,
  kSoundSilenceRequest = 0x02000000,
  kSoundRestoreRequest = 0x01000000,
};

// One pending cue request, from the call that wrote it to the next pass of
// the sound player's task.
struct CueRequest {
  be_i32 cue;
  be_f32 volume;
  uint8_t pad_08[4];
  uint8_t dropped;
  uint8_t pad_0d[3];
  be_u32 voices;  // the first CueVoice of the request's chain
};
KORVEND_RECORD_SIZE(CueRequest, 20);
KORVEND_FIELD_AT(CueRequest, volume, 4);
KORVEND_FIELD_AT(CueRequest, dropped, 12);
KORVEND_FIELD_AT(CueRequest, voices, 16);

// A caller's share of a cue.
struct CueVoice {
  uint8_t in_use;
  uint8_t pad_01[3];
  be_u32 started;
  be_i32 hold_count;
  be_i32 cue;
  be_f32 volume;
  be_u32 index;
  be_u32 mode;
  be_u32 slot;  // the EffectSlot of a started chain's first voice, else 0
  be_u32 next;  // the chain's next voice, also the free list's link
  be_f32 levels[4];
};
KORVEND_RECORD_SIZE(CueVoice, 52);
KORVEND_FIELD_AT(CueVoice, started, 4);
KORVEND_FIELD_AT(CueVoice, hold_count, 8);
KORVEND_FIELD_AT(CueVoice, cue, 12);
KORVEND_FIELD_AT(CueVoice, index, 20);
KORVEND_FIELD_AT(CueVoice, slot, 28);
KORVEND_FIELD_AT(CueVoice, next, 32);
KORVEND_FIELD_AT(CueVoice, levels, 36);

// One of the 66 cue channels, each owning one engine voice object.
struct EffectSlot {
  be_u32 object;
  be_f32 levels[8];
  uint8_t active;
  uint8_t stopped;
  uint8_t pad_26[2];
  be_i32 last_state;  // 0 and 3 mean ended
  be_i32 cue;
  be_i32 number;
  be_i32 countdown;  // frames until the slot is stopped, -1 none
  be_f32 volume;     // the master volume applied, restored after a pause
  uint8_t persistent;
  uint8_t pad_3d[3];
  be_u32 chained;
  be_u32 chain;  // the first CueVoice attached, 0 none
};
KORVEND_RECORD_SIZE(EffectSlot, 72);
KORVEND_FIELD_AT(EffectSlot, levels, 4);
KORVEND_FIELD_AT(EffectSlot, active, 36);
KORVEND_FIELD_AT(EffectSlot, stopped, 37);
KORVEND_FIELD_AT(EffectSlot, last_state, 40);
KORVEND_FIELD_AT(EffectSlot, cue, 44);
KORVEND_FIELD_AT(EffectSlot, number, 48);
KORVEND_FIELD_AT(EffectSlot, countdown, 52);
KORVEND_FIELD_AT(EffectSlot, volume, 56);
KORVEND_FIELD_AT(EffectSlot, persistent, 60);
KORVEND_FIELD_AT(EffectSlot, chained, 64);
KORVEND_FIELD_AT(EffectSlot, chain, 68);

// A cue bank: the engine's bank object, its load request and the load's
// pending and created bytes.
struct SoundBankEntry {
  be_u32 bank;
  uint8_t request[88];
  uint8_t pending;
  uint8_t created;
  uint8_t pad_5e[2];
};
KORVEND_RECORD_SIZE(SoundBankEntry, 96);
KORVEND_FIELD_AT(SoundBankEntry, pending, 92);
KORVEND_FIELD_AT(SoundBankEntry, created, 93);

constexpr uint32_t kCueRequestCount = 166;
constexpr uint32_t kSoundBankCount = 4;
constexpr uint32_t kEffectSlotCount = 66;
constexpr uint32_t kCueVoiceCount = 256;

struct SoundPlayer {
  uint8_t pad_0000[4];
  be_u32 flags;
  CueRequest requests[kCueRequestCount];
  be_i32 request_count;
  be_i32 music_slot;  // the sound slot of the music, -1 none
  be_i32 word_3336;   // -1 from the set-up, read by nothing
  be_f32 music_volume;
  be_f32 music_option_volume;
  be_f32 stream_volume;
  SoundBankEntry banks[kSoundBankCount];
  EffectSlot slots[kEffectSlotCount];
  be_u32 started_count;
  CueVoice voices[kCueVoiceCount];
  be_u32 free_voices;
  be_u32 last_voice;
  be_i32 voices_in_use;
  uint8_t pad_5538[4];
  be_f32 effects_volume;
  be_u32 data_file_request;
  uint8_t pad_5544[16];
  be_f32 level_weight_a;
  be_f32 level_weight_b;
};
KORVEND_RECORD_SIZE(SoundPlayer, 21852);
KORVEND_FIELD_AT(SoundPlayer, flags, 4);
KORVEND_FIELD_AT(SoundPlayer, requests, 8);
KORVEND_FIELD_AT(SoundPlayer, request_count, 3328);
KORVEND_FIELD_AT(SoundPlayer, music_slot, 3332);
KORVEND_FIELD_AT(SoundPlayer, word_3336, 3336);
KORVEND_FIELD_AT(SoundPlayer, music_volume, 3340);
KORVEND_FIELD_AT(SoundPlayer, music_option_volume, 3344);
KORVEND_FIELD_AT(SoundPlayer, stream_volume, 3348);
KORVEND_FIELD_AT(SoundPlayer, banks, 3352);
KORVEND_FIELD_AT(SoundPlayer, slots, 3736);
KORVEND_FIELD_AT(SoundPlayer, started_count, 8488);
KORVEND_FIELD_AT(SoundPlayer, voices, 8492);
KORVEND_FIELD_AT(SoundPlayer, free_voices, 21804);
KORVEND_FIELD_AT(SoundPlayer, last_voice, 21808);
KORVEND_FIELD_AT(SoundPlayer, voices_in_use, 21812);
KORVEND_FIELD_AT(SoundPlayer, effects_volume, 21820);
KORVEND_FIELD_AT(SoundPlayer, data_file_request, 21824);
KORVEND_FIELD_AT(SoundPlayer, level_weight_a, 21844);
KORVEND_FIELD_AT(SoundPlayer, level_weight_b, 21848);

extern GuestGlobal<SoundPlayer> gSoundPlayer;  // 0x84AE3960

// A volume or level held to SilentLevel..FullLevel: at or above the full
// level it is the full level; below the silent level it is the silent level
// only when it is negative (the test is one of the sign).
float ClampSoundLevel(float level);
// True while the blocked or the refusing bit stops new sounds.
bool SoundPlayerRefuses();

}  // namespace korvend::audio
