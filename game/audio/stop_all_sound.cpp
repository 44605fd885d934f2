#include "game/audio/stop_all_sound.h"

#include "platform/runtime/logging.h"

namespace korvend::audio {
namespace {

uint32_t gStopAllSoundCount = 0;

}  // namespace

void StopAllSound(int32_t argument) {
  ++gStopAllSoundCount;
  VELA_LOG("audio", spdlog::level::debug, "StopAllSound({}): no stream or effect voices to stop yet", argument);
}

uint32_t StopAllSoundCount() { return gStopAllSoundCount; }

void ClearStopAllSoundCount() { gStopAllSoundCount = 0; }

}  // namespace korvend::audio
