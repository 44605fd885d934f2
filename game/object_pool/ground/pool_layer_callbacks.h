#pragma once
// The per-frame layer callbacks the layout set-up routines install; each
// takes the layer's guest address.
//
// Least forms: every update callback but UpdateLayerScrollOnly (complete as
// it is) only scrolls the grid so far, without refilling fresh tiles or
// driving tile objects.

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

}  // namespace korvend::object_pool
