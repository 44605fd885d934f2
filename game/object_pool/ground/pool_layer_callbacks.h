#pragma once
// The per-frame layer callbacks the layout set-up routines install; each
// takes the layer's guest address, scrolls the grid and then does its
// layout kind's tile work: row splits, refills of the tiles that wrapped
// in, the depth fades, the tile-object drives and the layer's effect
// objects.

#include <cstdint>

namespace korvend::object_pool {

void UpdateLayerScrollOnly(uint32_t layer);
void UpdateLayerRefillUniqueSplit(uint32_t layer);
void UpdateLayerRefillUnique(uint32_t layer);
void UpdateLayerFadeSplit(uint32_t layer);
void UpdateLayerSplitSeven(uint32_t layer);
void UpdateLayerFade(uint32_t layer);
void UpdateLayerAnchoredFade(uint32_t layer);
void UpdateLayerRefillByIndex(uint32_t layer);
void UpdateLayerRefillByClass(uint32_t layer);
void UpdateLayerFixedEffect(uint32_t layer);
void UpdateLayerPlacedEffect(uint32_t layer);
void UpdateLayerSplitThree(uint32_t layer);
void UpdateLayerAnchoredRings(uint32_t layer);
void UpdateLayerAnchoredEffect(uint32_t layer);
void UpdateLayerScalarEffect(uint32_t layer);
void UpdateLayerTileObjects(uint32_t layer);

// The application mode in which UpdateLayerRefillUniqueSplit refills.
inline constexpr int32_t kUniqueRefillAppMode = 7;

}  // namespace korvend::object_pool
