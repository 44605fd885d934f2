#pragma once
// Spray effects: an object at a position pointing along a direction (and
// placed by a matrix when given one) that starts up to five children from
// its kind's record: a jet of particles along the direction, a head just
// ahead, a tail at an offset and two cones of particles thrown around the
// transformed direction. Every frame it ends once its children have or it
// is no longer before the viewer; without a matrix it drifts against game
// point A and hands the drift to the children, with one it re-places them
// and throws its cones anew. Counts beyond the room (16 jet, 48 cone
// particles) are clamped, logged once per record.
//
// The actor pool's spawns are kept (the last 256, with the point and
// direction given) for the tests to read, and the spawns into a handle go
// to the effect calls, as EF6's creators do.

#include "game/camera/effects/spray_records.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvend::camera {

// descriptor: a SprayDescriptor; the object, or 0.
uint32_t SpawnSprayEffect(int32_t spray_kind, uint32_t descriptor);
// As SpawnSprayEffect, the object's address also stored in the word at
// `handle`, which the release clears when the spray ends by itself;
// answers 0 when no object could be had or the handle is 0 (logged).
uint32_t SpawnSprayEffectIntoHandle(int32_t spray_kind, uint32_t descriptor, uint32_t handle);
uint32_t StartSprayEffect(uint32_t object);
void UpdateSprayEffect(uint32_t object);
void ReleaseSprayEffect(uint32_t object);

// Fills the shared entries with the cone's particles around the object's
// transformed direction, with the size pair at `pair` (scaled by distance
// when the object asks) and `word` in each entry.
void EmitSprayCone(uint32_t object, const SprayEffectConfig& c, uint32_t pair, uint32_t word);

// A record's counts within the shared arrays' room.
struct SprayCounts {
  int32_t jet, cone;
};
SprayCounts ClampedSprayCounts(const SprayEffectConfig& c);

struct SprayEffectCall {
  int32_t effect_id;
  std::array<float, 3> point;
  std::array<float, 3> direction;
};
const std::vector<SprayEffectCall>& SprayEffectCalls();
void ClearSprayEffectCalls();

}  // namespace korvend::camera
