#include "game/audio/sound_levels.h"

#include <algorithm>

namespace korvend::audio {
namespace {

float gLevelA = 0.0f;

}  // namespace

void SetSoundLevelA(float level) { gLevelA = std::min(level, kSoundLevelLimit); }

float GetSoundLevelA() { return gLevelA; }

}  // namespace korvend::audio
