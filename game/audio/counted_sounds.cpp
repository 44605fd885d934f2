#include "game/audio/counted_sounds.h"

#include <cstddef>

namespace korvend::audio {
namespace {

constexpr size_t kKeptCalls = 256;

std::vector<CountedSoundCall> gCalls;
uint32_t gAnswer = 0;

void Keep(const CountedSoundCall& call) {
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back(call);
}

}  // namespace

uint32_t PlaySoundCounted(uint32_t cue, float volume) {
  Keep({true, cue, volume});
  return gAnswer;
}

void SetObjectSoundVolume(uint32_t entry, float volume) { Keep({false, entry, volume}); }

const std::vector<CountedSoundCall>& CountedSoundCalls() { return gCalls; }
void SetCountedSoundAnswer(uint32_t entry) { gAnswer = entry; }
void ClearCountedSounds() {
  gCalls.clear();
  gAnswer = 0;
}

}  // namespace korvend::audio
