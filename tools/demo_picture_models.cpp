/*
 * Turns a list of picture groups into one scene model. MakeGroupedModel first lays out groups,
 * locators and labels; each group's first node is then pointed at a one-frame mesh with the
 * group's image and given a channel for its place and scales.
 */
#include "tools/demo_picture_models.h"

namespace korvend::tools {

SceneModelSpec MakePictureGroupModel(const std::vector<PictureGroupSpec>& groups, const std::vector<LabelSpec>& labels,
                                     float end_time) {
  std::vector<ModelGroupSpec> plain;
  for (const PictureGroupSpec& group : groups) plain.push_back({group.name, group.locators});
  SceneModelSpec model = MakeGroupedModel(plain, labels, end_time, {});
  // Mesh 1 stays the locators'; mesh 0 becomes the first group's picture and
  // every further group's picture follows the locator mesh.
  for (size_t i = 0; i < groups.size(); ++i) {
    MeshSpec picture;
    picture.colour = {0xFF, 0xFF, 0xFF, 0xFF};
    picture.frames = {{groups[i].name + "_picture", groups[i].image}};
    // Read before the push, so the size is the new mesh's index: groups 0, 1, 2 get meshes 0, 2,
    // 3.
    const int32_t mesh = i == 0 ? 0 : static_cast<int32_t>(model.meshes.size());
    if (i == 0) {
      model.meshes[0] = picture;
    } else {
      model.meshes.push_back(picture);
    }
    NodeSpec& node = model.lists[i].nodes[0];
    node.child = mesh;
    node.channel = MakePlacedChannel(groups[i].x, groups[i].y, 1.0f);
    node.channel->curves[5] = MakeCurve(1, groups[i].scale_x);
    node.channel->curves[6] = MakeCurve(1, groups[i].scale_y);
  }
  return model;
}

}  // namespace korvend::tools
