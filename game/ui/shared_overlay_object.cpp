#include "game/ui/shared_overlay_object.h"

#include "game/scene/scene_object.h"

namespace korvend::ui {
namespace {

scene::SceneHandlePtr Handle() { return GuestPtrTo(gSharedOverlayObject.get()); }

}  // namespace

GuestGlobal<scene::SceneObjectHandle> gSharedOverlayObject{"SharedOverlayObject", PinnedAt{0x825B2664}};

void CreateSharedOverlayObject() { scene::CreateSceneObject(Handle()); }

void DestroySharedOverlayObject() { scene::DestroySceneObject(Handle()); }

void AdvanceSharedOverlayObject() {
  scene::AdvanceSceneObjectAnimation(Handle());
  if (scene::IsSceneObjectActive(Handle()) && scene::IsSceneObjectAnimationDone(Handle())) {
    scene::ResetSceneObject(Handle());
  }
}

void DrawSharedOverlayObject() { scene::DrawSceneObject(Handle()); }

}  // namespace korvend::ui
