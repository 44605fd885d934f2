#include "game/audio/sound_player.h"

#include "game/audio/sound_slots.h"
#include "platform/runtime/logging.h"

namespace korvend::audio {

void PlayUiSound(uint32_t cue) {
  VELA_LOG("audio", spdlog::level::debug, "Interface sound 0x{:X} not played: no sound player yet", cue);
}

void ShutdownSoundPlayer() {
  VELA_LOG("audio", spdlog::level::debug, "ShutdownSoundPlayer: the sound slots shut down; no cue bank to release yet");
  ShutdownSoundSlots();
}

}  // namespace korvend::audio
