#include "game/camera/effects/spray_effects.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

namespace korvend::camera {
namespace {

constexpr size_t kKeptCalls = 256;

std::vector<SprayEffectCall> gCalls;

std::array<float, 3> ReadVector(uint32_t address) {
  std::array<float, 3> v{};
  if (address == 0u) return v;
  const be_f32* p = GuestRecord<be_f32>(address);
  for (size_t i = 0; i < 3; ++i) v[i] = p[i];
  return v;
}

}  // namespace

uint32_t SpawnSprayEffect(int32_t effect_id, uint32_t placement) {
  SprayEffectCall call{effect_id, {}, {}};
  if (placement != 0u) {
    const be_u32* words = GuestRecord<be_u32>(placement);
    call.point = ReadVector(words[0]);
    call.direction = ReadVector(words[1]);
  }
  if (gCalls.size() == kKeptCalls) gCalls.erase(gCalls.begin());
  gCalls.push_back(call);
  return 0;
}

const std::vector<SprayEffectCall>& SprayEffectCalls() { return gCalls; }
void ClearSprayEffectCalls() { gCalls.clear(); }

}  // namespace korvend::camera
