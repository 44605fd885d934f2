#pragma once
// The layout set-up routines that also make effect objects: ten per tile on
// a five-by-two lane grid (all of them, or with two lanes thinned at
// random), or three per tile with their lifts and pending bytes plus one
// for the whole layer. Each takes the layer's guest address.

#include <cstdint>

namespace korvend::object_pool {

inline constexpr int32_t kLaneObjects = 10;
inline constexpr int32_t kLanes = 5;
inline constexpr int32_t kScalarLaneDescriptor = 2;
inline constexpr int32_t kTileObjectDescriptor = 4;
inline constexpr int32_t kTileObjectDescriptorSpecial = 5;
inline constexpr uint32_t kScalarEffectLayerKey = 0x00180001;
inline constexpr uint32_t kSparseEffectLayerKey = 0x00180002;

void InitScalarEffectLayer(uint32_t layer);
void InitSparseEffectLayer(uint32_t layer);
void InitTileObjectsLayer(uint32_t layer);

}  // namespace korvend::object_pool
