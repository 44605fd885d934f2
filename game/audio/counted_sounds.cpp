#include "game/audio/counted_sounds.h"

#include "game/audio/cue_requests.h"
#include "game/audio/cue_voices.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_player_record.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_pointer.h"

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

// A held voice: the holder releases it.
uint32_t PlayHeld(uint32_t cue, float volume) {
  const uint32_t voice = PlaySoundCue(gSoundPlayer.address(), static_cast<int32_t>(cue), 0, 0, volume);
  if (voice != 0u) VoiceAt(voice).hold_count = VoiceAt(voice).hold_count + 1;
  const uint32_t answer = AnswerFor(cue);
  return answer != 0u ? answer : voice;
}

void Keep(const CountedSoundCall& call) {
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back(call);
}

}  // namespace

uint32_t PlaySoundCounted(uint32_t cue, float volume) {
  Keep({true, cue, volume});
  return PlayHeld(cue, volume);
}

uint32_t PlaySoundPlain(uint32_t cue) {
  Keep({true, cue, 1.0f, true});
  return PlayHeld(cue, *math::kOne);
}

uint32_t SetObjectSoundVolume(uint32_t entry, float volume) {
  Keep({false, entry, volume});
  return ApplyObjectSoundVolume(entry, volume);
}

const std::vector<CountedSoundCall>& CountedSoundCalls() { return gCalls; }
void SetCountedSoundAnswer(uint32_t entry) { gAnswer = entry; }
void SetCountedSoundAnswerFor(uint32_t cue, uint32_t entry) { gAnswersByCue[cue] = entry; }
void ClearCountedSounds() {
  gCalls.clear();
  gAnswer = 0;
  gAnswersByCue.clear();
}

}  // namespace korvend::audio
