#include "game/audio/audio_front_end.h"

#include "platform/runtime/logging.h"

namespace korvend::audio {

void AudioFrontEndInit() {
  VELA_LOG("audio", spdlog::level::debug, "Audio front end: no sound engine or stream library to start yet");
}

void AudioFrontEndShutdown() {
  VELA_LOG("audio", spdlog::level::debug, "Audio front end: no stream thread or voices to stop");
}

}  // namespace korvend::audio
