#pragma once
// What every display slot routine does with its object: the handle of a
// slot, an animation pair's labels, playing a pair and creating the object
// from the default description with extra flags and a model.

#include "game/player/image_constants_player_display.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "game/ui/ui_scene_desc.h"

namespace korvend::player {

inline constexpr uint32_t kCreateLooping = 0x10000;
inline constexpr uint32_t kCreatePaused = 0x100000;

inline scene::SceneHandlePtr SlotHandle(PartSlot& slot) {
  return scene::SceneHandlePtr(GuestPtrTo(&slot.handle).address());
}

inline uint32_t StartOf(const ImageConstant<DisplayAnim>& anim) { return anim.address(); }
inline uint32_t EndOf(const ImageConstant<DisplayAnim>& anim) { return anim.address() + sizeof(DisplayName); }

inline void PlaySlot(PartSlot& slot, const ImageConstant<DisplayAnim>& anim) {
  scene::SetSceneObjectAnimation(SlotHandle(slot), StartOf(anim), EndOf(anim));
}

inline void CreateSlot(PartSlot& slot, uint32_t flags, uint32_t model) {
  ui::DefaultSceneDesc desc;
  desc->flags = desc->flags | flags;
  desc->model_id = model;
  scene::SetupSceneObject(SlotHandle(slot), desc.ptr());
}

inline bool InSpecialMode(const PlayerRecord& r) { return (r.flags & kPlayerStatus) != 0; }

}  // namespace korvend::player
