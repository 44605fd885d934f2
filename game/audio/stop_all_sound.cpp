#include "game/audio/stop_all_sound.h"

#include "game/audio/sound_player_record.h"
#include "game/audio/sound_slots.h"

namespace korvend::audio {
namespace {

uint32_t gStopAllSoundCount = 0;
constexpr uint32_t kPauseBits = kSoundPaused | kSoundSilenceRequest | kSoundRestoreRequest;

}  // namespace

void StopAllSound(int32_t /*argument*/) {
  ++gStopAllSoundCount;
  SoundPlayer& player = *gSoundPlayer;
  if (player.music_slot != -1) {
    StopSoundSlot(player.music_slot);
    player.music_slot = -1;
  }
  StopAllSoundSlots();
  player.flags = (uint32_t{player.flags} & ~kPauseBits) | kSoundRestoreRequest;
}

uint32_t StopAllSoundCount() { return gStopAllSoundCount; }

void ClearStopAllSoundCount() { gStopAllSoundCount = 0; }

}  // namespace korvend::audio
