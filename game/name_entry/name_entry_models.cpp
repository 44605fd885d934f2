/*
 * Creates scene objects from the screen's model and gives them one common set of intro, loop and
 * outro ranges, so callers choose only the handle and the node.
 */
#include "game/name_entry/name_entry_models.h"

#include "game/flow/key_table.h"
#include "game/name_entry/image_constants_name_entry.h"

namespace korvend::name_entry {

uint32_t NameEntryModel() { return flow::LookupKeyTable(kNameEntryModelKey); }

void CreateSlotObject(scene::SceneHandlePtr handle, uint32_t node, bool intro) {
  // Without the intro the object gets no ranges here; a caller may add them afterwards, as the
  // set-up does for slots 10 and 2.
  if (intro) {
    scene::CreateSceneObjectWithAnimations(handle, NameEntryModel(), node, kIntroStart.address(), kIntroEnd.address(),
                                           kLoopStart.address(), kLoopEnd.address(), *kSceneObjectCreationFloat);
  } else {
    scene::CreateSceneObjectWithNode(handle, NameEntryModel(), node, *kSceneObjectCreationFloat);
  }
}

void SetIntroAnimations(scene::SceneHandlePtr handle) {
  scene::SetSceneObjectAnimations(handle, kIntroStart.address(), kIntroEnd.address(), kLoopStart.address(),
                                  kLoopEnd.address());
}

void PlayOutro(scene::SceneHandlePtr handle) {
  scene::SetSceneObjectAnimation(handle, kOutroStart.address(), kOutroEnd.address());
}

}  // namespace korvend::name_entry
