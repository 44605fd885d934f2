#pragma once
// Creating the screen's scene objects: its model ids and the animation
// ranges every slot uses.

#include "game/scene/scene_object.h"

#include <cstdint>

namespace korvend::name_entry {

// The screen's model: LookupKeyTable of kNameEntryModelKey; slot 5 has its own.
inline constexpr uint32_t kNameEntryModelKey = 0x60000;
inline constexpr uint32_t kRankModelId = 0x60001;

uint32_t NameEntryModel();
// The screen's model on the node; intro then loop when `intro` is set.
void CreateSlotObject(scene::SceneHandlePtr handle, uint32_t node, bool intro);
// Intro, then loop.
void SetIntroAnimations(scene::SceneHandlePtr handle);
void PlayOutro(scene::SceneHandlePtr handle);

}  // namespace korvend::name_entry
