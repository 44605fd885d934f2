#pragma once
// The score board's demo models in scene data bank 2: the score markers
// (entry 0x1C: a node per player and a short life), the chain counter
// display (0x24: plate, flash tiers, result; the appear, loop and vanish
// labels and ten digits' label sets; three digit tiers, each showing digit
// d, in the overlay's digit picture, over digit d's labels) and the level
// lamps (0x2B: six lamp nodes with the same labels). Their pictures, the
// three stage icons the score overlay shows on stage 0 and its digits are
// bank 2 images from kDemoScoreImages on, in the order of
// DemoScorePictures().

#include "tools/demo_screen_pictures.h"
#include "tools/scene_package_writer.h"

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoScoreMarkerEntry = 0x1C;
inline constexpr uint32_t kDemoChainDisplayEntry = 0x24;
inline constexpr uint32_t kDemoLevelLampEntry = 0x2B;
// Bank 2 entries: the three stage icons first, the overlay's ten digits,
// then the models' nodes.
inline constexpr uint32_t kDemoScoreImages = 0x480;
inline constexpr uint32_t kDemoStageIconCount = 3;
inline constexpr uint32_t kDemoScoreDigitCount = 10;
// Frames of a score marker's life.
inline constexpr float kDemoScoreMarkerLife = 60.0f;

std::vector<ScreenPicture> DemoScorePictures();

// Puts the three models at their entries, growing `bank2` to hold them.
void AddScoreModels(ScenePackageSpec& bank2);

}  // namespace korvend::tools
