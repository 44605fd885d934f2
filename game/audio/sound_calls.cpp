#include "game/audio/sound_calls.h"

#include "platform/runtime/logging.h"

namespace korvend::audio {
namespace {

std::vector<SoundCall> gSoundCalls;
int32_t gStreamPositionAnswer = 0;

}  // namespace

void PlaySound(uint32_t cue) {
  gSoundCalls.push_back({SoundCall::Kind::kSound, cue});
  VELA_LOG("audio", spdlog::level::debug, "Sound cue 0x{:X} not played: no sound player yet", cue);
}

void PlayMusic(int32_t track) {
  gSoundCalls.push_back({SoundCall::Kind::kMusic, static_cast<uint32_t>(track)});
  VELA_LOG("audio", spdlog::level::debug, "Music 0x{:X} not played: no stream player yet", static_cast<uint32_t>(track));
}

int32_t QueryStreamPosition(int32_t track) {
  VELA_LOG("audio", spdlog::level::debug, "Stream position of 0x{:X}: {} frames (no stream player yet)",
           static_cast<uint32_t>(track), gStreamPositionAnswer);
  return gStreamPositionAnswer;
}

void SetStreamPositionAnswer(int32_t frames) { gStreamPositionAnswer = frames; }

const std::vector<SoundCall>& GetSoundCalls() { return gSoundCalls; }

void ClearSoundCalls() { gSoundCalls.clear(); }

}  // namespace korvend::audio
