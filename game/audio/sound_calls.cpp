#include "game/audio/sound_calls.h"

#include "generated/default/guest_string.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <map>
#include <string>

namespace korvend::audio {
namespace {

std::vector<SoundCall> gSoundCalls;
int32_t gStreamPositionAnswer = 0;
float gMusicVolume = 1.0f;
int32_t gMusicCategoryAnswer = -1;

constexpr size_t kKeptEntryCalls = 256;
constexpr int32_t kLargestRate = 1000;
std::vector<SoundEntryCall> gSoundEntryCalls;

void KeepEntryCall(const SoundEntryCall& call) {
  if (gSoundEntryCalls.size() == kKeptEntryCalls) gSoundEntryCalls.erase(gSoundEntryCalls.begin());
  gSoundEntryCalls.push_back(call);
}

}  // namespace

void PlaySound(uint32_t cue) {
  gSoundCalls.push_back({SoundCall::Kind::kSound, cue});
  VELA_LOG("audio", spdlog::level::debug, "Sound cue 0x{:X} not played: no sound player yet", cue);
}

void PlayMusic(int32_t track) {
  gSoundCalls.push_back({SoundCall::Kind::kMusic, static_cast<uint32_t>(track)});
  VELA_LOG("audio", spdlog::level::debug, "Music 0x{:X} not played: no stream player yet", static_cast<uint32_t>(track));
}

int32_t SwitchMusic(int32_t stream) {
  gSoundCalls.push_back({SoundCall::Kind::kSwitchMusic, static_cast<uint32_t>(stream)});
  return 1;
}

uint32_t QueryStreamsState() { return 0; }

int32_t QueryStreamPosition(int32_t track) {
  VELA_LOG("audio", spdlog::level::debug, "Stream position of 0x{:X}: {} frames (no stream player yet)",
           static_cast<uint32_t>(track), gStreamPositionAnswer);
  return gStreamPositionAnswer;
}

void SetStreamPositionAnswer(int32_t frames) { gStreamPositionAnswer = frames; }

void StopMusic(int32_t frames) {
  gSoundCalls.push_back({SoundCall::Kind::kStopMusic, static_cast<uint32_t>(frames)});
}

void RestartMusic(int32_t id) {
  gSoundCalls.push_back({SoundCall::Kind::kRestartMusic, static_cast<uint32_t>(id)});
  VELA_LOG("audio", spdlog::level::debug, "Music {} not restarted: no stream player yet", id);
}

void CrossfadeMusic(int32_t track, int32_t out_a, int32_t out_b, int32_t in_a, int32_t in_b) {
  gSoundCalls.push_back({SoundCall::Kind::kCrossfadeMusic, static_cast<uint32_t>(track)});
  VELA_LOG("audio", spdlog::level::debug, "Music {} not faded in ({}, {} / {}, {}): no stream player yet", track, out_a,
           out_b, in_a, in_b);
}

int32_t GetMusicCategory() { return gMusicCategoryAnswer; }
void SetMusicCategoryAnswer(int32_t track) { gMusicCategoryAnswer = track; }

void SetMusicVolume(float volume) { gMusicVolume = std::clamp(volume, 0.0f, 1.0f); }
float GetMusicVolume() { return gMusicVolume; }

void StopAllSoundEffectsForward(int32_t argument) {
  gSoundCalls.push_back({SoundCall::Kind::kStopEffects, static_cast<uint32_t>(argument)});
}

void SetSoundPlayerState(uint32_t on) { gSoundCalls.push_back({SoundCall::Kind::kPlayerState, on != 0u ? 1u : 0u}); }

const std::vector<SoundCall>& GetSoundCalls() { return gSoundCalls; }

void ClearSoundCalls() { gSoundCalls.clear(); }

namespace {
std::map<std::string, int32_t, std::less<>> gSoundDataCues;
std::vector<int32_t> gFixedLevelSounds;
}  // namespace

int32_t FindSoundDataCue(uint32_t name) {
  if (name == 0u) return -1;
  const auto found = gSoundDataCues.find(ReadGuestString(name));
  return found != gSoundDataCues.end() ? found->second : -1;
}

void SetSoundDataCue(const char* name, int32_t cue) { gSoundDataCues[name] = cue; }

int32_t ParseMusicCode(uint32_t code) {
  if (code == 0u) return -1;
  uint32_t b[7];
  for (uint32_t i = 0; i < 7; ++i) b[i] = *vela::GuestMemory::HostAddress(code + i);
  const uint32_t first = (10u * b[1] + b[2] - 16u) & 0xFFu;
  const uint32_t second = (100u * b[4] + 10u * b[5] + b[6] + 48u) & 0xFFu;
  return static_cast<int32_t>((b[0] << 24) | (first << 16) | (b[3] << 8) | second);
}

void PlaySoundFixedLevels(int32_t id) {
  if (id == -1) return;
  gFixedLevelSounds.push_back(id);
  VELA_LOG("audio", spdlog::level::debug, "Sound cue 0x{:X} not played: no sound player yet", static_cast<uint32_t>(id));
}

const std::vector<int32_t>& GetFixedLevelSounds() { return gFixedLevelSounds; }
void ClearFixedLevelSounds() { gFixedLevelSounds.clear(); }

uint32_t SetObjectSoundParameter(uint32_t entry, int32_t rate) {
  KeepEntryCall({false, entry, std::min(rate, kLargestRate), 0.0f, 0.0f});
  return 0;
}

uint32_t SetObjectSoundPan(uint32_t entry, float x, float z) {
  KeepEntryCall({true, entry, 0, x, z});
  return 0;
}

const std::vector<SoundEntryCall>& GetSoundEntryCalls() { return gSoundEntryCalls; }
void ClearSoundEntryCalls() { gSoundEntryCalls.clear(); }

namespace {
constexpr size_t kKeptCueCalls = 256;
std::vector<CueCall> gCueCalls;
uint8_t gTryAnswer = 0;
void KeepCue(const CueCall& call) {
  if (gCueCalls.size() == kKeptCueCalls) gCueCalls.erase(gCueCalls.begin());
  gCueCalls.push_back(call);
}
}  // namespace

uint8_t TryPlaySound(int32_t cue, float volume) {
  KeepCue({cue, volume});
  return gTryAnswer;
}

const std::vector<CueCall>& GetCueCalls() { return gCueCalls; }
void SetTryPlayAnswer(uint8_t answer) { gTryAnswer = answer; }
void ClearCueCalls() {
  gCueCalls.clear();
  gTryAnswer = 0;
}

}  // namespace korvend::audio
