#include "game/audio/sound_levels.h"

#include "game/audio/cue_voices.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_player_record.h"

namespace korvend::audio {

void SetSoundLevelA(float level) {
  SoundPlayer& player = *gSoundPlayer;
  player.effects_volume = ClampSoundLevel(level);
  // The requested volume, not the slot's effective one: that already holds
  // the old effects volume, which would compound.
  for (const EffectSlot& slot : player.slots) {
    if (slot.active != 0u && slot.chain != 0u) ApplyObjectSoundVolume(slot.chain, VoiceAt(slot.chain).volume);
  }
}

float GetSoundLevelA() { return gSoundPlayer->effects_volume; }

}  // namespace korvend::audio
