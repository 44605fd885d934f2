/*
 * Wraps one global scene handle in create, advance, draw and destroy steps. ShowUnlockNotice puts
 * a model on it, and repeated advancing plays the animation until the object resets itself, so
 * nobody has to take the notice down.
 */
#include "game/ui/shared_overlay_object.h"

#include "game/audio/sound_player.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/ui/image_constants_front_end.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

#include <algorithm>

namespace korvend::ui {
namespace {

constexpr uint32_t kUnlockNoticeSound = 0x1000C;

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

void ResetFrontEndSceneObject() { scene::ResetSceneObject(Handle()); }

void ShowUnlockNotice(int32_t kind) {
  // The result indexes the node name table below, so the clamp also keeps the address inside it:
  // kind 7 becomes 3, kind -2 becomes 0.
  const int32_t node = std::clamp(kind, 0, kUnlockNoticeKindCount - 1);
  scene::CreateSceneObjectFromData(Handle(), kUnlockNoticeModel, *kUnlockNoticeLayer);
  scene::SelectSceneObjectNode(Handle(), kUnlockNoticeNodes.address() + static_cast<uint32_t>(node) * sizeof(UiName));
  audio::PlayUiSound(kUnlockNoticeSound);
}

void ConstructSharedOverlayObject() {
  // Empties the word without destroying anything, as no object exists yet. The exit stub is
  // registered here, so it runs only for a handle that was constructed.
  render::ClearWord(GuestPtr<be_u32>(gSharedOverlayObject.address()));
  crt::atexit(GuestAddressOf<&ExitSharedOverlayObject>());
}

void ExitSharedOverlayObject() { DestroySharedOverlayObject(); }

}  // namespace korvend::ui
