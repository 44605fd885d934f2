/*
 * Holds the marker's node name and its four animation labels as image data, and turns a label
 * index into the guest address of that label.
 */
#include "game/stage/scene_layer/image_constants_scene_layer_marker.h"

#include <cstddef>

namespace korvend::stage {

ImageConstant<std::array<char, 16>> kMarkerNodeName{"kMarkerNodeName", {"marker"}};
ImageConstant<MarkerAnimationNames> kMarkerAnimations{
    "kMarkerAnimations", MarkerAnimationNames{{{"mark_in"}, {"mark_in_end"}, {"mark_loop"}, {"mark_loop_end"}}}};

uint32_t MarkerAnimationName(int32_t index) {
  if (index < 0 || index >= kMarkerAnimationCount) return 0;
  // The labels lie back to back at 16 bytes each, so index 2 gives the base plus 32.
  return kMarkerAnimations.address() + static_cast<uint32_t>(sizeof(std::array<char, 16>)) * static_cast<uint32_t>(index);
}

}  // namespace korvend::stage
