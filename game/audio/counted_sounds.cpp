#include "game/audio/counted_sounds.h"

#include <cstddef>
#include <map>

namespace korvend::audio {
namespace {

constexpr size_t kKeptCalls = 256;

std::vector<CountedSoundCall> gCalls;
uint32_t gAnswer = 0;
std::map<uint32_t, uint32_t> gAnswersByCue;

uint32_t AnswerFor(uint32_t cue) {
  const auto it = gAnswersByCue.find(cue);
  return it != gAnswersByCue.end() ? it->second : gAnswer;
}

void Keep(const CountedSoundCall& call) {
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back(call);
}

}  // namespace

uint32_t PlaySoundCounted(uint32_t cue, float volume) {
  Keep({true, cue, volume});
  return AnswerFor(cue);
}

uint32_t PlaySoundPlain(uint32_t cue) {
  Keep({true, cue, 1.0f, true});
  return AnswerFor(cue);
}

void SetObjectSoundVolume(uint32_t entry, float volume) { Keep({false, entry, volume}); }

const std::vector<CountedSoundCall>& CountedSoundCalls() { return gCalls; }
void SetCountedSoundAnswer(uint32_t entry) { gAnswer = entry; }
void SetCountedSoundAnswerFor(uint32_t cue, uint32_t entry) { gAnswersByCue[cue] = entry; }
void ClearCountedSounds() {
  gCalls.clear();
  gAnswer = 0;
  gAnswersByCue.clear();
}

}  // namespace korvend::audio
