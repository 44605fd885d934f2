#pragma once
// The layout set-up routines a layout entry names: each installs the
// layer's callbacks and settings, fills every tile of the grid from its
// tables by its own rule and then sets the layer's key-registry key. Each
// takes the layer's guest address.

#include <cstdint>

namespace korvend::object_pool {

void InitUniqueWeightedLayer(uint32_t layer);
void InitUniqueWeightedLayerAlt(uint32_t layer);
void InitCycleElevenFadeLayer(uint32_t layer);
void InitCycleElevenLayer(uint32_t layer);
void InitBandFadeLayer(uint32_t layer);
void InitRowTableFadeLayer(uint32_t layer);
void InitCycleEightLayer(uint32_t layer);
void InitIndexPickLayer(uint32_t layer);
void InitClassPickLayer(uint32_t layer);
void InitRowTableEffectLayer(uint32_t layer);
void InitRowTableScrollLayer(uint32_t layer);
void InitMirrorMapLayer(uint32_t layer);
void InitFourRowMapLayer(uint32_t layer);
void InitRingMapLayer(uint32_t layer);
void InitFiveColumnMapLayer(uint32_t layer);
void InitCycleTwelveLayer(uint32_t layer);
void InitCycleThirteenLayer(uint32_t layer);
void InitFourColumnMapLayer(uint32_t layer);
void InitBuiltinMapLayer(uint32_t layer);
void InitUniformLayer(uint32_t layer);
void InitUniformLayerAlt(uint32_t layer);

// The unique pick gives up after this many rolls.
inline constexpr int32_t kUniquePickRollLimit = 1000;

}  // namespace korvend::object_pool
