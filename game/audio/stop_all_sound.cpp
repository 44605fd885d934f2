#include "game/audio/stop_all_sound.h"

#include "game/audio/cue_voices.h"
#include "game/audio/effect_stops.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_slots.h"

namespace korvend::audio {
namespace {

constexpr uint32_t kPauseBits = kSoundPaused | kSoundSilenceRequest | kSoundRestoreRequest;

}  // namespace

void StopAllSound(int32_t argument) {
  SoundPlayer& player = *gSoundPlayer;
  const uint32_t record = gSoundPlayer.address();
  // The pool is reset below: requests still pending would then name free
  // voices, so they go first.
  for (int32_t i = 0; i < player.request_count; ++i) ReleaseVoiceChain(record, player.requests[i].voices);
  player.request_count = 0;
  StopAllSoundEffects(record, argument);
  if (player.music_slot != -1) {
    StopSoundSlot(player.music_slot);
    player.music_slot = -1;
  }
  StopAllSoundSlots();
  ResetVoicePool(record);
  player.flags = (uint32_t{player.flags} & ~kPauseBits) | kSoundRestoreRequest;
}

}  // namespace korvend::audio
