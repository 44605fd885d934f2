/*
 * Logs effect calls in a fixed ring and hands out objects of the effect object pool. A creator
 * fills a call record with the copy helpers, puts its result in and records it, so the log shows
 * what was asked and what was answered. The call count alone says which ring entries are valid.
 */
#include "game/play/effect_calls.h"

#include "game/play/linked_objects.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::play {
namespace {

// A ring of the last calls: placing objects happens on every update of every
// instance, so the log must cost nothing to keep.
constexpr size_t kCallLogLimit = 256;
std::array<EffectCall, kCallLogLimit> gCalls;
size_t gCallCount = 0;  // every call since the last clear
int32_t gRefusals = 0;
// Where the search for a free object starts: the one after the last taken.
int32_t gNextObject = 0;

}  // namespace

std::vector<EffectCall> GetEffectCalls() {
  std::vector<EffectCall> calls;
  size_t first = gCallCount > kCallLogLimit ? gCallCount - kCallLogLimit : 0;
  // After 300 calls first is 44, so entries 44 to 255 are read before 0 to 43, which keeps the
  // oldest first.
  for (size_t i = first; i < gCallCount; ++i) calls.push_back(gCalls[i % kCallLogLimit]);
  return calls;
}

// Old ring entries stay in memory but no longer count. Pool objects keep their linked flag, so the
// next search starts at object 0 and still skips those in use.
void ClearEffectCalls() {
  gCallCount = 0;
  gRefusals = 0;
  gNextObject = 0;
}

void RefuseEffectCreations(int32_t count) { gRefusals = count; }

void RecordEffectCall(const EffectCall& call) { gCalls[gCallCount++ % kCallLogLimit] = call; }

uint32_t TakeEffectObject(uint32_t state_type) {
  // Each pending refusal uses up one request and leaves the pool untouched.
  if (gRefusals > 0) {
    --gRefusals;
    return 0;
  }
  auto& pool = *gEffectObjectPool;
  for (int32_t n = 0; n < kEffectObjectPoolSize; ++n) {
    // The search wraps round once from the object after the last taken, so a freed object is not
    // reused at once while others further on are free.
    int32_t index = (gNextObject + n) % kEffectObjectPoolSize;
    EffectObject& object = pool[index];
    if ((object.flags & kEffectObjectLinked) != 0) continue;
    std::memset(static_cast<void*>(&object), 0, sizeof(object));
    object.flags = kEffectObjectLinked;
    object.state_type = state_type;
    object.instance_record = -1;
    // Elements 0, 5, 10 and 15 are the diagonal, so the cleared matrix becomes the identity.
    for (int32_t i = 0; i < 4; ++i) object.matrix[i * 5] = 1.0f;
    gNextObject = (index + 1) % kEffectObjectPoolSize;
    return GuestPtrTo(&object).address();
  }
  return 0;
}

bool IsPooledEffectObject(uint32_t address) {
  const uint32_t first = GuestPtrTo(gEffectObjectPool->data()).address();
  // The first test keeps the unsigned subtraction from wrapping below the pool. An address within
  // an object counts as well as its start.
  return address >= first && address - first < sizeof(EffectObject) * kEffectObjectPoolSize;
}

void CopyVec3(std::array<float, 3>& to, uint32_t address) {
  if (address == 0) return;
  const be_f32* from = GuestRecord<be_f32>(address);
  for (size_t i = 0; i < to.size(); ++i) to[i] = from[i];
}

void CopyMatrix(std::array<float, 16>& to, uint32_t address) {
  if (address == 0) return;
  const be_f32* from = GuestRecord<be_f32>(address);
  for (size_t i = 0; i < to.size(); ++i) to[i] = from[i];
}

void CopyWords(std::array<uint32_t, 8>& to, uint32_t address, int32_t count) {
  if (address == 0) return;
  const be_u32* from = GuestRecord<be_u32>(address);
  // The count is capped at the eight words the array holds.
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(to.size()); ++i) to[i] = from[i];
}

}  // namespace korvend::play
