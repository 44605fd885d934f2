#pragma once
// Title-image data of the screen marker, shared by the scene layer's marker
// element, the director's figure show and the launchers' stock display: the
// node the marker model selects and the four animation labels (intro start
// and end, then the queued loop's start and end) its objects play.

#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::stage {

inline constexpr int32_t kMarkerAnimationCount = 4;

struct MarkerAnimationNames {
  std::array<char, 16> names[kMarkerAnimationCount];
};

extern ImageConstant<std::array<char, 16>> kMarkerNodeName;
extern ImageConstant<MarkerAnimationNames> kMarkerAnimations;

// The guest address of label `index` (0..3) of kMarkerAnimations; 0 outside.
uint32_t MarkerAnimationName(int32_t index);

}  // namespace korvend::stage
