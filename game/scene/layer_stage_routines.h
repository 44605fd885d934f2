#pragma once
// The scene layer's stage routines: start, frame and end routines of the
// modes that switch the layer's entries, re-initialise their model
// instances, keep sprite package 7 and link slots for their effects, follow
// the view with an effect, run a timed schedule of effect objects and set
// the layer view's clip range. Each takes the layer's work record.

#include "game/stage/scene_layer/scene_layer_accessors.h"

#include <cstdint>

namespace korvend::scene {

using LayerWorkPtr = GuestPtr<stage::SceneLayerWork>;

// The sprite package the link-slot modes keep, and task 11's preset for them.
inline constexpr int32_t kLayerLinkSlotPackage = 7;
inline constexpr int32_t kLayerLinkSlotPreset = 23;

void ApplyLayerViewClipRange(LayerWorkPtr work);
void ExitPlacedObjectsLayer(LayerWorkPtr work);
void RestartLayerInstance2(LayerWorkPtr work);
void RestartLayerInstances012(LayerWorkPtr work);
void ShowLayerEntries012(LayerWorkPtr work);
void RestartLayerInstance22(LayerWorkPtr work);
void ShowLayerEntry22(LayerWorkPtr work);
// Entry 7 while the course row is below 7, else entry 6.
void ShowLayerEntryByGameValue(LayerWorkPtr work);
void SetSceneLayerMarker(LayerWorkPtr work);
void ExitLayerSceneObject(LayerWorkPtr work);
void UpdateLayerDistanceBands(LayerWorkPtr work);
void InitLayerLinkSlots13(LayerWorkPtr work);
void ExitLayerLinkSlots13(LayerWorkPtr work);
void InitLayerLinkSlots6(LayerWorkPtr work);
void ExitLayerLinkSlots6(LayerWorkPtr work);

// Column 0..4 of the stage value table's first row with the key; 0 when no
// row holds it or the column is outside 0..4 (logged).
uint32_t LookupStageValueTable(int32_t key, int32_t column);

}  // namespace korvend::scene
