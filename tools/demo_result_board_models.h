#pragma once
// The result boards' panel model in the demo data: bank 2 entry 0x22, a
// group per panel node of the stage result ("sr_") and the panel boards
// ("pb_"): the player's own panel with the stage result's item parts, the
// first panels by player and their dimmed forms, the player's looping mark,
// the winner, loser and tie panels, and the score rank's reveal badges
// ("rv_"), panel, second look and rank objects ("sk_"); every group holds the intro, loop, outro and idle labels. The pictures are bank 2 entries from kDemoResultBoardImages
// on, in the order of DemoResultBoardPictures(); the board's four signs
// are bank 2 entries 0xDB to 0xDE.

#include "tools/demo_screen_pictures.h"
#include "tools/scene_package_writer.h"

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoResultBoardEntry = 0x22;
inline constexpr uint32_t kDemoResultBoardImages = 0x560;
// Entries 0xDB..0xDE: the count label, the tag, the percent sign, the slash.
inline constexpr uint32_t kDemoResultBoardSigns = 0xDB;

std::vector<ScreenPicture> DemoResultBoardPictures();
std::vector<ScreenPicture> DemoResultBoardSigns();

void AddResultBoardModels(ScenePackageSpec& bank2);

}  // namespace korvend::tools
