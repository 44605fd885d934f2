/*
 * Turns one list of eight pictures into the models of a selection scene: a main figure with four
 * variant parts, and a set of two backdrops and a side figure. A picture's place in the list
 * decides both its image and its role, so the list and the indices used on it must change
 * together. Labels lays out the named frame spans first, because the models need the end time it
 * works out.
 */
#include "tools/demo_selection_models.h"

#include "tools/demo_picture_banks.h"
#include "tools/demo_picture_models.h"

#include <string>

namespace korvend::tools {
namespace {

constexpr float kIntroEnd = 20.0f;
constexpr float kPairLength = 10.0f;
constexpr size_t kVariantParts = 4;
constexpr size_t kFirstVariantPicture = 4;

// The shared pairs (pair 1 the intro over the first 20 frames), then each
// stem's pair after the other, 10 frames each.
std::vector<LabelSpec> Labels(const std::vector<std::string>& stems, float* end_time) {
  // Each pair ends on the frame where the next begins. With the main figure's 15 stems, 17 pairs
  // follow the intro, and the end is 20 + 17 * 10 = 190.
  std::vector<LabelSpec> labels = {{0.0f, "sh1_s"}, {kIntroEnd, "sh1_e"}};
  float t = kIntroEnd;
  std::vector<std::string> all = {"sh2", "sh3"};
  all.insert(all.end(), stems.begin(), stems.end());
  for (const std::string& stem : all) {
    labels.push_back({t, stem + "_s"});
    labels.push_back({t + kPairLength, stem + "_e"});
    t += kPairLength;
  }
  *end_time = t;
  return labels;
}

std::vector<std::string> Stems(char figure, const std::vector<std::string>& pairs) {
  std::vector<std::string> stems;
  // The type varies slowest: m0t0, m0t1, m0i0, m0i1, m0c, then m1t0.
  for (int type = 0; type < 3; ++type) {
    for (const std::string& pair : pairs) stems.push_back(std::string(1, figure) + std::to_string(type) + pair);
  }
  return stems;
}

PictureGroupSpec Group(const ScreenPicture& p, size_t k, std::vector<PlacedLocator> locators = {}) {
  return {p.node, std::move(locators), DemoSelectionScenePictureImage(k), p.x, p.y, p.scale, p.scale};
}

// The main figure's group, its variant parts shown under it.
SceneModelSpec MainFigureModel(const std::vector<ScreenPicture>& pictures) {
  float end = 0.0f;
  // This stays a statement of its own, since `end` must be filled in before the next call reads
  // it.
  const std::vector<LabelSpec> labels = Labels(Stems('m', {"t0", "t1", "i0", "i1", "c"}), &end);
  SceneModelSpec model = MakePictureGroupModel({Group(pictures[0], 0)}, labels, end);
  for (size_t v = 0; v < kVariantParts; ++v) {
    const size_t k = kFirstVariantPicture + v;
    const ScreenPicture& p = pictures[k];
    MeshSpec picture;
    picture.colour = {0xFF, 0xFF, 0xFF, 0xFF};
    picture.frames = {{p.node + "_picture", DemoSelectionScenePictureImage(k)}};
    model.meshes.push_back(picture);
    // The mesh was pushed just above, so its index is the last one. All four parts share one spot
    // and would overlap if shown together.
    NodeSpec node = MakePlacedMeshNode(p.node, static_cast<int32_t>(model.meshes.size() - 1), p.x, p.y, 1.0f, end);
    model.lists[0].nodes.push_back(node);
  }
  return model;
}

// The backdrop with the caption's part, the side figure, the second backdrop.
SceneModelSpec SceneModel(const std::vector<ScreenPicture>& pictures) {
  float end = 0.0f;
  const std::vector<LabelSpec> labels = Labels(Stems('s', {"t0", "t1", "i", "c"}), &end);
  return MakePictureGroupModel(
      {Group(pictures[1], 1, {{"p_cap", 420.0f, 676.0f}}), Group(pictures[2], 2), Group(pictures[3], 3)}, labels, end);
}

}  // namespace

std::vector<ScreenPicture> DemoSelectionScenePictures() {
  return {{"ms_main", "PILOT", 120.0f, 300.0f, 240, 100},    {"ms_bk1", "CHOOSE YOUR CRAFT", 0.0f, 0.0f, 1280, 80},
          {"ms_side", "WINGMAN", 880.0f, 300.0f, 320, 90},  {"ms_bk2", "", 0.0f, 660.0f, 1280, 60},
          {"ms_var0", "RED", 180.0f, 412.0f, 120, 36},      {"ms_var1", "BLUE", 180.0f, 412.0f, 120, 36},
          {"ms_var2", "GREEN", 180.0f, 412.0f, 120, 36},    {"ms_var3", "YELLOW", 180.0f, 412.0f, 120, 36}};
}

int32_t DemoSelectionScenePictureImage(size_t k) {
  return DemoKindModelImage(4) + 2 + static_cast<int32_t>(k);
}

void AddSelectionSceneModels(ScenePackageSpec& bank4) {
  const std::vector<ScreenPicture> pictures = DemoSelectionScenePictures();
  // A copy, because the assignment below replaces the list it comes from. at(0) throws if the bank
  // is empty, and a second call would pick up the main figure here instead.
  const SceneModelSpec kind = bank4.models.at(0);
  bank4.models = {MainFigureModel(pictures), kind, SceneModel(pictures)};
}

}  // namespace korvend::tools
