#pragma once
// A default scene-object set-up record on the guest stack, as the elements
// fill one before each set-up: InitSceneObjectDescFull, then
// InitSceneObjectDesc.

#include "game/scene/scene_object_desc.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

namespace korvend::ui {

class DefaultSceneDesc {
 public:
  DefaultSceneDesc() : scratch_(sizeof(scene::SceneObjectDesc)) {
    scene::InitSceneObjectDescFull(scratch_.address());
    scene::InitSceneObjectDesc(scratch_.address());
  }
  scene::SceneObjectDesc& operator*() const { return *scratch_.as<scene::SceneObjectDesc>(); }
  scene::SceneObjectDesc* operator->() const { return scratch_.as<scene::SceneObjectDesc>(); }
  GuestPtr<scene::SceneObjectDesc> ptr() const { return GuestPtr<scene::SceneObjectDesc>(scratch_.address()); }

 private:
  GuestStackScratch scratch_;
};

}  // namespace korvend::ui
