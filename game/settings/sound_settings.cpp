/*
 * Turns block A's whole-number sound words into scaled levels for the sound player. Resets, loads,
 * setter calls and soundtrack changes end in the same apply step, which rereads the block and the
 * soundtrack flag.
 */
#include "game/settings/sound_settings.h"

#include "game/audio/music_control.h"
#include "game/audio/sound_levels.h"
#include "game/core/system_state.h"
#include "game/math/image_constants_math.h"
#include "game/settings/image_constants_settings.h"

namespace korvend::settings {
namespace {

float LevelOf(const be_i32& word) { return static_cast<float>(word.get()) * kSoundLevelScale->get(); }

// The soundtrack's own level is the image's zero word.
float SoundtrackLevel() { return math::kZero->get(); }

}  // namespace

GuestPtr<SoundLevels> GetSoundLevels() { return GuestPtrTo(&gSettingsBlockA->sound); }

void SetSoundSettings(GuestPtr<SoundLevels> src) {
  gSettingsBlockA->sound = *src;
  ApplySoundSettings();
}

uint32_t IsFirstSoundWordClear() {
  return core::IsSystemStateReady() != 0 && gSettingsBlockA->sound.first.get() == 0u ? 1u : 0u;
}

void ApplySoundSettings() {
  const SoundLevels& levels = gSettingsBlockA->sound;
  audio::SetSoundLevelA(LevelOf(levels.level1));
  // Only level B is replaced; the stored level2 stays as it was and returns once the flag is 0
  // again.
  audio::SetSoundLevelB(gSettingsState->soundtrack_flag != 0 ? SoundtrackLevel() : LevelOf(levels.level2));
  audio::SetSoundLevelC(LevelOf(levels.level3));
}

}  // namespace korvend::settings
