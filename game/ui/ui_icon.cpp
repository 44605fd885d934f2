/*
 * Keeps one scene object whose nodes are shown or hidden together, with the wanted visibility
 * stored beside it so that loading can apply it. Creation comes first, then loading, then advance
 * and draw per frame.
 */
#include "game/ui/ui_icon.h"

#include "game/scene/scene_object.h"
#include "game/ui/image_constants_ui_icon.h"

namespace korvend::ui {
namespace {

// The handle is the icon's first field, at offset 0, so the icon's address is also the handle's.
scene::SceneHandlePtr Handle(UiIconPtr icon) { return scene::SceneHandlePtr(icon.address()); }

// Node 0 names every node of the object.
void HideAllNodes(UiIconPtr icon, bool hidden) { scene::SetSceneObjectNodeFlag(Handle(icon), 0, hidden ? 1u : 0u); }

}  // namespace

void UiIconCreate(UiIconPtr icon) {
  scene::CreateSceneObject(Handle(icon));
  icon->visible = 0;
}

void UiIconLoad(UiIconPtr icon) {
  scene::CreateSceneObjectWithNode(Handle(icon), kUiIconModel, kUiIconNode.address(), kUiIconLayer.value());
  scene::SetSceneObjectLoop(Handle(icon), 1);
  HideAllNodes(icon, icon->visible == 0);
}

void UiIconSetVisible(UiIconPtr icon, uint32_t visible) {
  // The test below reads the stored low byte, not the argument: 0x100 stores 0 and hides the icon.
  icon->visible = static_cast<uint8_t>(visible);
  HideAllNodes(icon, icon->visible == 0);
}

void UiIconAdvance(UiIconPtr icon) { scene::AdvanceSceneObjectAnimation(Handle(icon)); }

void UiIconDraw(UiIconPtr icon) { scene::DrawSceneObject(Handle(icon)); }

void UiIconReset(UiIconPtr icon) { scene::ResetSceneObject(Handle(icon)); }

}  // namespace korvend::ui
