#include "game/effects/effect_calls.h"

#include "game/effects/effect_object_access.h"
#include "game/effects/linked_objects.h"
#include "game/math/image_constants_math.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace korvend::effects {
namespace {

// A ring of the last calls: placing objects happens on every update of every
// instance, so the log must cost nothing to keep.
constexpr size_t kCallLogLimit = 256;
struct alignas(64) CallSlot {
  EffectCallNote note;
};
std::array<CallSlot, kCallLogLimit> gCalls;
size_t gCallCount = 0;  // every call since the last clear
int32_t gRefusals = 0;

template <size_t N>
void CopyGuest(uint32_t (&to)[N], uint32_t address) {
  std::memcpy(to, GuestRecord<uint8_t>(address), sizeof(to));
}

template <typename T, size_t N>
void Widen(std::array<T, N>& to, const uint32_t (&from)[N]) {
  for (size_t i = 0; i < N; ++i) to[i] = std::bit_cast<T>(ByteSwap(from[i]));
}

}  // namespace

std::vector<EffectCall> GetEffectCalls() {
  std::vector<EffectCall> calls;
  size_t first = gCallCount > kCallLogLimit ? gCallCount - kCallLogLimit : 0;
  for (size_t i = first; i < gCallCount; ++i) calls.push_back(gCalls[i % kCallLogLimit].note.Call());
  return calls;
}

void ClearEffectCalls() {
  gCallCount = 0;
  gRefusals = 0;
}

void RefuseEffectCreations(int32_t count) { gRefusals = count; }

uint32_t NewEffectObject(uint32_t type) {
  if (gRefusals > 0) {
    --gRefusals;
    return 0;
  }
  const uint32_t object = AllocDefaultEffectObject();
  if (object == 0u) return 0;
  PlacedEffectObject& o = *GuestRecord<PlacedEffectObject>(object);
  o.type = type;
  o.record_index = -1;
  std::memcpy(o.matrix, math::IdentityMatrix->data(), sizeof(o.matrix));
  return object;
}

void EffectCallNote::CopyPosition(uint32_t address) {
  if (address == 0u) return;
  CopyGuest(position_, address);
  copied_ |= kPosition;
}

void EffectCallNote::CopySecond(uint32_t address) {
  if (address == 0u) return;
  CopyGuest(second_, address);
  copied_ |= kSecond;
}

void EffectCallNote::CopyThird(uint32_t address) {
  if (address == 0u) return;
  CopyGuest(third_, address);
  copied_ |= kThird;
}

void EffectCallNote::CopyMatrix(uint32_t address) {
  if (address == 0u) return;
  CopyGuest(matrix_, address);
  copied_ |= kMatrix;
}

void EffectCallNote::CopyBlock(uint32_t address, int32_t count) {
  if (address == 0u || count <= 0) return;
  block_words_ = static_cast<uint8_t>(std::min<int32_t>(count, 8));
  const uint8_t* from = GuestRecord<uint8_t>(address);
  for (uint8_t i = 0; i < block_words_; ++i) std::memcpy(&block_[i], from + 4 * i, 4);
}

// Only the words and the copies made go into the ring's slot.
void EffectCallNote::Record() const {
  EffectCallNote& slot = gCalls[gCallCount++ % kCallLogLimit].note;
  slot.kind_ = kind_;
  slot.copied_ = copied_;
  slot.block_words_ = block_words_;
  slot.result_ = result_;
  slot.factor_ = factor_;
  slot.word_ = word_;
  slot.args_ = args_;
  slot.source_ = source_;
  if ((copied_ & kPosition) != 0u) std::memcpy(static_cast<void*>(slot.position_), position_, sizeof(position_));
  if ((copied_ & kSecond) != 0u) std::memcpy(static_cast<void*>(slot.second_), second_, sizeof(second_));
  if ((copied_ & kThird) != 0u) std::memcpy(static_cast<void*>(slot.third_), third_, sizeof(third_));
  if ((copied_ & kMatrix) != 0u) std::memcpy(static_cast<void*>(slot.matrix_), matrix_, sizeof(matrix_));
  for (uint8_t i = 0; i < block_words_; ++i) slot.block_[i] = block_[i];
}

EffectCall EffectCallNote::Call() const {
  EffectCall call{.kind = static_cast<EffectCallKind>(kind_), .args = args_, .result = result_, .source = source_, .factor = factor_, .word = word_};
  if ((copied_ & kPosition) != 0u) Widen(call.position, position_);
  if ((copied_ & kSecond) != 0u) Widen(call.second, second_);
  if ((copied_ & kThird) != 0u) Widen(call.third, third_);
  if ((copied_ & kMatrix) != 0u) Widen(call.matrix, matrix_);
  for (size_t i = 0; i < block_words_; ++i) call.block[i] = ByteSwap(block_[i]);
  return call;
}

}  // namespace korvend::effects
