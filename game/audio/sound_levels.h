#pragma once
// The sound player's three mix levels that the settings apply.
//
// Built only as far as the settings need: the sound player does not exist
// yet, so the levels are kept for it and reach no voice.

namespace korvend::audio {

// The highest level the player takes; a higher one is clamped to it.
constexpr float kSoundLevelLimit = 1.0f;

struct SoundPlayerLevels {
  float a;
  float b;  // also the music level
  float c;
};

void SetSoundLevelA(float level);
void SetSoundLevelB(float level);
void SetSoundLevelC(float level);
const SoundPlayerLevels& GetSoundPlayerLevels();

}  // namespace korvend::audio
