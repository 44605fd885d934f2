#pragma once
// The scene layer's mode handlers that create, drive, draw and remove the
// mode's own scene object (in a 4-byte mode buffer), its task-11 object and
// the slot bank, and the link-slot buffers of the timed-effect modes. Each
// takes the layer's work record; a start handler whose buffer could not be
// had skips every step that needs it.

#include "game/stage/scene_layer/scene_layer_accessors.h"

#include <cstdint>

namespace korvend::scene {

using LayerWorkPtr = GuestPtr<stage::SceneLayerWork>;

// Start handlers.
void StartLayerObjectWithBank(LayerWorkPtr work);
void StartLayerObjectWithEffects(LayerWorkPtr work);
void StartLayerAnimObjectA(LayerWorkPtr work);
void InitLayerSceneObject(LayerWorkPtr work);  // the B form, guest 0x8218A6B8
void StartLayerAnimObjectC(LayerWorkPtr work);
void StartLayerAnimObjectD(LayerWorkPtr work);
void StartLayerPreset29(LayerWorkPtr work);
void StartLayerPreset13(LayerWorkPtr work);
void StartLayerLinkSlots13(LayerWorkPtr work);
void StartLayerLinkSlots6(LayerWorkPtr work);
void StartLayerEffectsOnly(LayerWorkPtr work);

// Gives the layer's view main view 0's far distance and the default near one.
void CopyLayerViewRange(LayerWorkPtr work);

// Update and draw handlers of the buffer's scene object.
void UpdateLayerObjectAtOrigin(LayerWorkPtr work);
void UpdateLayerObject(LayerWorkPtr work);
void DrawLayerObject(LayerWorkPtr work);

// Exit handlers; each is harmless when run twice.
void EndLayerPreset(LayerWorkPtr work);
void ExitLayerSceneObjectB(LayerWorkPtr work);  // guest 0x82189CB0
void EndLayerObjectEffects(LayerWorkPtr work);
void EndLayerLinkSlots13(LayerWorkPtr work);  // guest 0x8218A578
void EndLayerLinkSlots6(LayerWorkPtr work);   // guest 0x8218A8E0

}  // namespace korvend::scene
