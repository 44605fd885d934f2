/*
 * Passes guest addresses of scene object handles to the scene drawing call; the task's object is
 * drawn before its icon.
 */
#include "game/ui/ui_draw.h"

#include "game/scene/scene_object.h"

namespace korvend::ui {
namespace {

constexpr uint32_t kOpcrObject = 12;
constexpr uint32_t kOpcrIcon = 16;

}  // namespace

void UiDrawSceneObject(uint32_t handle) { scene::DrawSceneObject(scene::SceneHandlePtr(handle)); }

void OpcrTaskDraw(uint32_t work) {
  scene::DrawSceneObject(scene::SceneHandlePtr(work + kOpcrObject));
  UiDrawSceneObject(work + kOpcrIcon);
}

}  // namespace korvend::ui
