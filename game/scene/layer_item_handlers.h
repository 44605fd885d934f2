#pragma once
// The scene layer's mode handlers that work on the layer's items: they switch
// the model instances the entries carry to a variant, or to a type and
// variant saved in block B of the save image, and show or disable entries.
// Missing entry objects and items are skipped.

#include "game/stage/scene_layer/scene_layer_accessors.h"

namespace korvend::scene {

void PrepareLayerItems012(GuestPtr<stage::SceneLayerWork> work);
void PrepareLayerItem0Variant3(GuestPtr<stage::SceneLayerWork> work);
void PrepareLayerItem0Variant1(GuestPtr<stage::SceneLayerWork> work);
void PrepareLayerItem1Variant2(GuestPtr<stage::SceneLayerWork> work);
void ShowLayerItems41To43(GuestPtr<stage::SceneLayerWork> work);
void PrepareSavedChoiceItems3(GuestPtr<stage::SceneLayerWork> work);
void PrepareSavedChoiceItems6(GuestPtr<stage::SceneLayerWork> work);
// Disables entry 6 while game value C is below 7, else entry 5.
void DisableLayerEntryByGameValue(GuestPtr<stage::SceneLayerWork> work);

}  // namespace korvend::scene
