#pragma once
// The shared overlay scene object: one object, owned by the timed-effect
// task, on which the front end plays the unlock notice. The row of the
// initialiser table empties the handle before main.

#include "game/scene/scene_object_records.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::ui {

extern GuestGlobal<scene::SceneObjectHandle> gSharedOverlayObject;  // 0x825B2664

void CreateSharedOverlayObject();
void DestroySharedOverlayObject();
// Advances the animation; an active object whose animation finished is reset.
void AdvanceSharedOverlayObject();
void DrawSharedOverlayObject();
// Resets the object: the notice disappears.
void ResetFrontEndSceneObject();  // 0x821377E8
// Sets the notice up on its model with the node of `kind` (negative kinds
// the first, kinds above 3 the fourth) and plays the notice sound.
void ShowUnlockNotice(int32_t kind);

// Its row of the initialiser table and the exit stub.
void ConstructSharedOverlayObject();  // 0x824F9E78
void ExitSharedOverlayObject();       // 0x82500D38

}  // namespace korvend::ui
