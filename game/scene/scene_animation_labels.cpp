/*
 * Keeps a global table of named animation times, searched in order by the text of the name.
 * Defining a known name updates its entry in place, so it works even when the table is full; only
 * a new name then gets 0.
 */
#include "game/scene/scene_animation_labels.h"

#include "game/scene/scene_object.h"
#include "generated/default/guest_string.h"

namespace korvend::scene {

GuestGlobal<SceneAnimationLabels> gSceneAnimationLabels{"SceneAnimationLabels"};

uint32_t FindSceneAnimationLabel(uint32_t name) {
  std::string_view wanted = ReadGuestString(name);
  SceneAnimationLabels& table = *gSceneAnimationLabels;
  for (uint32_t i = 0; i < table.count; ++i) {
    data::AnimationLabel& label = table.labels[i];
    if (label.name && ReadGuestString(label.name) == wanted) return GuestPtrTo(&label).address();
  }
  return 0;
}

uint32_t DefineSceneAnimationLabel(uint32_t name, float time) {
  if (!name) return 0;
  uint32_t address = FindSceneAnimationLabel(name);
  if (!address) {
    SceneAnimationLabels& table = *gSceneAnimationLabels;
    if (table.count >= kSceneAnimationLabelCapacity) return 0;
    address = GuestPtrTo(&table.labels[table.count]).address();
    table.count = table.count + 1;
  }
  data::AnimationLabel& label = *GuestRecord<data::AnimationLabel>(address);
  // Only the guest address of the name is kept, so its text must stay valid and unchanged while
  // the label is in use.
  label.name = name;
  label.time = time;
  return address;
}

void ClearSceneAnimationLabels() { *gSceneAnimationLabels = SceneAnimationLabels{}; }

}  // namespace korvend::scene
