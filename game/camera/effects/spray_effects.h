#pragma once
// What the actor pool asks of the effect spawn routines: a spray effect at
// a placement record {point address, direction address, 0, 0}.
//
// Built only as far as that caller needs: the spray effects do not exist
// yet, so a spawn makes nothing (0) and is kept (the last 256, with the
// point and direction it was given) for the tests to read.

#include <array>
#include <cstdint>
#include <vector>

namespace korvend::camera {

uint32_t SpawnSprayEffect(int32_t effect_id, uint32_t placement);

struct SprayEffectCall {
  int32_t effect_id;
  std::array<float, 3> point;
  std::array<float, 3> direction;
};
const std::vector<SprayEffectCall>& SprayEffectCalls();
void ClearSprayEffectCalls();

}  // namespace korvend::camera
