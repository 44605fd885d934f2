#pragma once
// The sound effects' master level that the settings apply: the sound
// player's effects volume, which every active slot takes again at once. The
// music and stream levels are the music operations' (music_control.h).

namespace korvend::audio {

// The highest level the player takes; a higher one is clamped to it.
constexpr float kSoundLevelLimit = 1.0f;

// Clamps the level to 0..1 and re-levels every active slot from its first
// voice's requested volume.
void SetSoundLevelA(float level);
float GetSoundLevelA();

}  // namespace korvend::audio
