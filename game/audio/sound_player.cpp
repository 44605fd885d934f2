/*
 * Plays interface cues past the refusing bit and takes the whole player down, both on the shared
 * player record.
 */
#include "game/audio/sound_player.h"

#include "game/audio/cue_requests.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"
#include "game/audio/sound_slots.h"
#include "game/data/load_request.h"
#include "game/math/image_constants_math.h"
#include "platform/runtime/logging.h"

namespace korvend::audio {

uint32_t PlayUiSound(uint32_t cue) {
  SoundPlayer& player = *gSoundPlayer;
  const uint32_t refusing = uint32_t{player.flags} & kSoundRefusing;
  // Cleared only around the call, so that PlaySoundCue accepts the cue while other sounds are
  // refused.
  player.flags = uint32_t{player.flags} & ~uint32_t{kSoundRefusing};
  const uint32_t voice =
      PlaySoundCue(gSoundPlayer.address(), static_cast<int32_t>(cue), 0, kCuePersistent, *math::kOne);
  // Puts back the refusing bit alone; any other flag keeps the value it has after the call.
  player.flags = (uint32_t{player.flags} & ~uint32_t{kSoundRefusing}) | refusing;
  VELA_LOG("audio", spdlog::level::debug, "Interface sound 0x{:X} {}", cue, voice != 0u ? "requested" : "refused");
  return voice != 0u ? 1u : 0u;
}

void ShutdownSoundPlayer() {
  VELA_LOG("audio", spdlog::level::debug, "ShutdownSoundPlayer: the sound slots, the effect voices, the banks, the root and the data file");
  ShutdownSoundSlots();
  SoundPlayer& player = *gSoundPlayer;
  // Voices go before the banks whose cues they are bound to, and the banks before the root that
  // DetachSoundBank needs.
  for (const EffectSlot& slot : player.slots) ReleaseSoundObject(slot.object);
  for (const uint32_t bank : {1u, 0u}) {
    SoundBankEntry& entry = player.banks[bank];
    if (entry.created == 0) continue;
    DetachSoundBank(entry.bank);
    // Marks the bank as gone, so a second pass would skip it.
    entry.created = 0;
  }
  ReleaseSoundRoot();
  data::DestroyLoadRequest(player.data_file_request);
}

}  // namespace korvend::audio
