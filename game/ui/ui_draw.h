#pragma once
// Draw entries of the front end: a scene object on its own, and the draw
// handler of the front-end task 'OPCR' (its scene object, then its wait
// icon).

#include <cstdint>

namespace korvend::ui {

void UiDrawSceneObject(uint32_t handle);
// `work`: the task's work area, the object's handle at +12 and the icon's at
// +16.
void OpcrTaskDraw(uint32_t work);

}  // namespace korvend::ui
