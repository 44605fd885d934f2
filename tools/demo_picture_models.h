#pragma once
// Grouped demo models whose groups each show a picture of their own: the
// group's mesh node names one image id (bank << 16 | entry) and stands at
// the group's point at its scales, its locators as MakeGroupedModel places them. The
// frames carry their ids under names the demo directory lacks, so a load
// keeps the ids.

#include "tools/scene_package_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

struct PictureGroupSpec {
  std::string name;
  std::vector<PlacedLocator> locators;
  int32_t image = -1;
  float x = 0.0f;
  float y = 0.0f;
  float scale_x = 1.0f;  // of the picture about its top-left corner
  float scale_y = 1.0f;
};

SceneModelSpec MakePictureGroupModel(const std::vector<PictureGroupSpec>& groups, const std::vector<LabelSpec>& labels,
                                     float end_time);

}  // namespace korvend::tools
