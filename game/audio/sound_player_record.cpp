/*
 * Defines the shared sound player object, with the level clamp and the refusal test that go with
 * it.
 */
#include "game/audio/sound_player_record.h"

#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::audio {

GuestGlobal<SoundPlayer> gSoundPlayer{"SoundPlayer", PinnedAt{0x84AE3960}};

float ClampSoundLevel(float level) {
  const float full = *math::kOne;
  const float silent = *math::kZero;
  if (level >= full) return full;
  if (level < silent && std::signbit(level)) return silent;
  // A NaN fails both comparisons above and comes back unchanged.
  return level;
}

bool SoundPlayerRefuses() { return (uint32_t{gSoundPlayer->flags} & (kSoundBlocked | kSoundRefusing)) != 0; }

}  // namespace korvend::audio
