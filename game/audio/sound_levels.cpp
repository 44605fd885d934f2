#include "game/audio/sound_levels.h"

#include <algorithm>

namespace korvend::audio {
namespace {

SoundPlayerLevels gLevels{};

float Clamp(float level) { return std::min(level, kSoundLevelLimit); }

}  // namespace

void SetSoundLevelA(float level) { gLevels.a = Clamp(level); }

void SetSoundLevelB(float level) { gLevels.b = Clamp(level); }

void SetSoundLevelC(float level) { gLevels.c = Clamp(level); }

const SoundPlayerLevels& GetSoundPlayerLevels() { return gLevels; }

}  // namespace korvend::audio
