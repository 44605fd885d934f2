#pragma once
// The ranking display's demo data: scene bank 6's ranking board (model 1)
// gains a badge per place, model 2 holds the rows' figure with its badge
// part, the highlight frame and the display's own objects; image bank 7
// (the asset slot paired with scene bank 6, which the ranking show holds)
// gains their pictures and the rows' sprites: digits from 0x170, look icons
// from 0x180, titles from 0x190, the two glyph sets from 0x200 and 0x240,
// the models' pictures from 0x280.

#include "tools/demo_picture_models.h"
#include "tools/demo_screen_pictures.h"
#include "tools/scene_package_writer.h"

#include <cstdint>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kDemoRankingModel = 2;
inline constexpr uint32_t kDemoRankingImageBank = 7;

// A sprite or model picture of image bank 7 at `entry`; `boxed` pictures
// are framed boxes, the others text on a clear ground.
struct RankingPicture {
  uint32_t entry;
  ScreenPicture picture;
  bool boxed = false;
};
std::vector<RankingPicture> DemoRankingPictures();

// The labels the display's objects play, beside the name entry's.
std::vector<LabelSpec> DemoRankingLabels();
// Model 1's badge groups, one per place.
std::vector<PictureGroupSpec> DemoRankBadgeGroups();
// Model 2.
SceneModelSpec DemoRankingFigureModel();

}  // namespace korvend::tools
