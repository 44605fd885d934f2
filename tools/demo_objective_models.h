#pragma once
// The objective marker in scene data bank 2 (entry 14): its two nodes (the
// plain marker and the one kinds with markerAlt show), each with the count
// display's anchor part "p_count", the counted nodes' five marker-pair
// nodes, each node a bank 2 picture from kDemoObjectiveImages on, and the
// start, loop and three end labels task 8 plays.

#include "tools/demo_screen_pictures.h"
#include "tools/scene_package_writer.h"

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoObjectiveMarkerEntry = 0x0E;
// Bank 2 entries of the marker's pictures, after the score board's.
inline constexpr uint32_t kDemoObjectiveImages = 0x4A0;
// Frames of the marker's start animation, and of each end animation.
inline constexpr float kDemoObjectiveStartLength = 20.0f;
inline constexpr float kDemoObjectiveEndLength = 20.0f;

std::vector<ScreenPicture> DemoObjectivePictures();

// Puts the marker at its entry, growing `bank2` to hold it.
void AddObjectiveModels(ScenePackageSpec& bank2);

}  // namespace korvend::tools
