#pragma once
// The sound effects' master level that the settings apply.
//
// Built only as far as the settings need: the effect slots do not play yet,
// so the level is kept for them and reaches no voice. The music and stream
// levels are the music operations' (music_control.h).

namespace korvend::audio {

// The highest level the player takes; a higher one is clamped to it.
constexpr float kSoundLevelLimit = 1.0f;

void SetSoundLevelA(float level);
float GetSoundLevelA();

}  // namespace korvend::audio
