#include "game/effects/effect_calls.h"

#include "game/effects/effect_object_access.h"
#include "game/effects/linked_objects.h"
#include "game/math/image_constants_math.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::effects {
namespace {

// A ring of the last calls: placing objects happens on every update of every
// instance, so the log must cost nothing to keep.
constexpr size_t kCallLogLimit = 256;
std::array<EffectCall, kCallLogLimit> gCalls;
size_t gCallCount = 0;  // every call since the last clear
int32_t gRefusals = 0;

}  // namespace

std::vector<EffectCall> GetEffectCalls() {
  std::vector<EffectCall> calls;
  size_t first = gCallCount > kCallLogLimit ? gCallCount - kCallLogLimit : 0;
  for (size_t i = first; i < gCallCount; ++i) calls.push_back(gCalls[i % kCallLogLimit]);
  return calls;
}

void ClearEffectCalls() {
  gCallCount = 0;
  gRefusals = 0;
}

void RefuseEffectCreations(int32_t count) { gRefusals = count; }

void RecordEffectCall(const EffectCall& call) { gCalls[gCallCount++ % kCallLogLimit] = call; }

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
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(to.size()); ++i) to[i] = from[i];
}

}  // namespace korvend::effects
