#pragma once
// The shared overlay scene object: one object, owned by the timed-effect
// task, on which front-end code plays its animations.

#include "game/scene/scene_object_records.h"
#include "generated/default/guest_global.h"

namespace korvend::ui {

extern GuestGlobal<scene::SceneObjectHandle> gSharedOverlayObject;  // 0x825B2664

void CreateSharedOverlayObject();
void DestroySharedOverlayObject();
// Advances the animation; an active object whose animation finished is reset.
void AdvanceSharedOverlayObject();
void DrawSharedOverlayObject();

}  // namespace korvend::ui
