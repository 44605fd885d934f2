#include "game/audio/sound_player.h"

#include "game/audio/cue_requests.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_slots.h"
#include "game/math/image_constants_math.h"
#include "platform/runtime/logging.h"

namespace korvend::audio {

uint32_t PlayUiSound(uint32_t cue) {
  SoundPlayer& player = *gSoundPlayer;
  const uint32_t refusing = uint32_t{player.flags} & kSoundRefusing;
  player.flags = uint32_t{player.flags} & ~uint32_t{kSoundRefusing};
  const uint32_t voice =
      PlaySoundCue(gSoundPlayer.address(), static_cast<int32_t>(cue), 0, kCuePersistent, *math::kOne);
  player.flags = (uint32_t{player.flags} & ~uint32_t{kSoundRefusing}) | refusing;
  return voice != 0u ? 1u : 0u;
}

void ShutdownSoundPlayer() {
  ShutdownSoundSlots();
  for (const EffectSlot& slot : gSoundPlayer->slots) ReleaseSoundObject(slot.object);
  ReleaseSoundRoot();
}

}  // namespace korvend::audio
