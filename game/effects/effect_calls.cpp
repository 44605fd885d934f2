#include "game/effects/effect_calls.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace korvend::effects {
namespace {

// A ring of the last calls: placing objects happens on every update of every
// instance, so the log must cost nothing to keep. The slots' words are one
// aligned copy each; the rare copies sit apart and are touched only by the
// calls that make them.
constexpr size_t kCallLogLimit = 256;
struct alignas(64) WordSlot {
  EffectCallNote::Words words;
};
std::array<WordSlot, kCallLogLimit> gCallWords;
std::array<EffectCallNote::RareCopies, kCallLogLimit> gCallRareCopies;
size_t gCallCount = 0;  // every call since the last clear

template <typename T, size_t N>
void Widen(std::array<T, N>& to, const uint32_t (&from)[N]) {
  for (size_t i = 0; i < N; ++i) to[i] = std::bit_cast<T>(ByteSwap(from[i]));
}

}  // namespace

constinit int32_t gEffectCallWatches = 0;

EffectCallWatch::EffectCallWatch() { ++gEffectCallWatches; }

EffectCallWatch::~EffectCallWatch() {
  if (--gEffectCallWatches == 0) gCallCount = 0;
}

std::vector<EffectCall> GetEffectCalls() {
  std::vector<EffectCall> calls;
  size_t first = gCallCount > kCallLogLimit ? gCallCount - kCallLogLimit : 0;
  for (size_t i = first; i < gCallCount; ++i) calls.push_back(EffectCallNote(gCallWords[i % kCallLogLimit].words, gCallRareCopies[i % kCallLogLimit]).Call());
  return calls;
}

void ClearEffectCalls() { gCallCount = 0; }

// The words go as one block, set or not: the reader goes by the marks.
void EffectCallNote::Record() const {
  if (!EffectCallsWatched()) return;
  const size_t slot = gCallCount++ % kCallLogLimit;
  std::memcpy(static_cast<void*>(&gCallWords[slot].words), &words_, sizeof(words_));
  if ((words_.copied & kThird) != 0u) std::memcpy(gCallRareCopies[slot].third, rare_.third, sizeof(rare_.third));
  if ((words_.copied & kMatrix) != 0u) std::memcpy(gCallRareCopies[slot].matrix, rare_.matrix, sizeof(rare_.matrix));
}

EffectCall EffectCallNote::Call() const {
  const Words& w = words_;
  EffectCall call{.kind = static_cast<EffectCallKind>(w.kind), .result = w.result, .factor = w.factor, .word = w.word};
  std::copy_n(w.args.begin(), w.arg_count, call.args.begin());
  if ((w.copied & kSource) != 0u) call.source = w.source;
  if ((w.copied & kPosition) != 0u) Widen(call.position, w.position);
  if ((w.copied & kSecond) != 0u) Widen(call.second, w.second);
  for (size_t i = 0; i < w.block_words; ++i) call.block[i] = ByteSwap(w.block[i]);
  if ((w.copied & kThird) != 0u) Widen(call.third, rare_.third);
  if ((w.copied & kMatrix) != 0u) Widen(call.matrix, rare_.matrix);
  return call;
}

}  // namespace korvend::effects
