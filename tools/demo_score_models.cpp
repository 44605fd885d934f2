#include "tools/demo_score_models.h"

#include "tools/demo_picture_models.h"

#include <string>

namespace korvend::tools {
namespace {

struct ScoreModel {
  uint32_t entry;
  std::vector<ScreenPicture> pictures;
  std::vector<LabelSpec> labels;
  float end_time;
};

constexpr float kShowEnd = 80.0f;      // appear 0-20, loop 20-60, vanish 60-80
constexpr float kDigitLength = 30.0f;  // running, queued and end pairs of 10 each
// The chain digits' pictures at the plate's right, half again the overlay's size.
constexpr float kChainDigitX = 300.0f;
constexpr float kChainDigitY = 196.0f;
constexpr float kChainDigitScale = 1.5f;

std::vector<LabelSpec> ShowLabels() {
  return {{0.0f, "in_s"}, {20.0f, "in_e"}, {20.0f, "loop_s"}, {60.0f, "loop_e"}, {60.0f, "out_s"}, {80.0f, "out_e"}};
}

std::vector<LabelSpec> ChainLabels() {
  std::vector<LabelSpec> labels = ShowLabels();
  for (int d = 0; d < 10; ++d) {
    const std::string n = "d" + std::to_string(d);
    const float s = kShowEnd + kDigitLength * static_cast<float>(d);
    labels.insert(labels.end(), {{s, n + "_s"}, {s + 10.0f, n + "_e"}, {s + 10.0f, n + "_qs"}, {s + 20.0f, n + "_qe"},
                                 {s + 20.0f, n + "_xs"}, {s + 30.0f, n + "_xe"}});
  }
  return labels;
}

std::vector<ScreenPicture> LampPictures() {
  std::vector<ScreenPicture> lamps;
  for (int k = 0; k < 6; ++k) lamps.push_back({"lamp" + std::to_string(k + 1), "", 1064.0f + 28.0f * k, 64.0f, 24, 12});
  return lamps;
}

// The chain counter stands left of the screen's middle; its digits are
// placed by the display's layouts about x 0, so their pictures sit at the
// plate's right.
std::vector<ScoreModel> Models() {
  return {
      {kDemoScoreMarkerEntry, {{"mk_p1", "1P", -24.0f, -12.0f, 48, 24}, {"mk_p2", "2P", -24.0f, -12.0f, 48, 24}}, {},
       kDemoScoreMarkerLife},
      {kDemoChainDisplayEntry,
       {{"ch_base", "CHAIN", 120.0f, 200.0f, 160, 40},
        {"ch_fl1", "", 110.0f, 190.0f, 300, 60},
        {"ch_fl2", "", 110.0f, 190.0f, 300, 60},
        {"ch_fl3", "", 110.0f, 190.0f, 300, 60},
        {"ch_res", "CHAIN END", 120.0f, 250.0f, 200, 32}},
       ChainLabels(),
       kShowEnd + 10.0f * kDigitLength},
      {kDemoLevelLampEntry, LampPictures(), ShowLabels(), kShowEnd},
  };
}

// A digit tier of the chain counter: a group whose content sees the
// object's time and shows digit d's picture (the overlay's digit, scaled up)
// over digit d's running, queued and end labels.
void AddChainDigitTier(SceneModelSpec& model, const std::string& name) {
  NodeListSpec root = model.lists.back();
  model.lists.pop_back();
  NodeListSpec content;
  for (uint32_t d = 0; d < kDemoScoreDigitCount; ++d) {
    MeshSpec picture;
    picture.colour = {0xFF, 0xFF, 0xFF, 0xFF};
    picture.frames = {{name + "_" + std::to_string(d) + "_picture",
                       static_cast<int32_t>(2u << 16 | (kDemoScoreImages + kDemoStageIconCount + d))}};
    model.meshes.push_back(picture);
    const float from = kShowEnd + kDigitLength * static_cast<float>(d);
    NodeSpec node = MakePlacedMeshNode("", static_cast<int32_t>(model.meshes.size() - 1), kChainDigitX, kChainDigitY,
                                       1.0f, from + kDigitLength);
    node.start_time = from;
    node.channel->curves[5] = MakeCurve(1, kChainDigitScale);
    node.channel->curves[6] = MakeCurve(1, kChainDigitScale);
    content.nodes.push_back(node);
  }
  model.lists.push_back(content);
  NodeSpec group = MakeNode(name, 3, static_cast<int32_t>(model.lists.size() - 1));
  group.end_time = model.end_time;
  group.value_16 = 1.0f;  // the content runs on the object's time
  group.flags = 0x0001;
  group.labels = ChainLabels();
  root.nodes.push_back(group);
  model.lists.push_back(root);
}

SceneModelSpec Placeholder() { return MakeGroupedModel({{"placeholder", {}}}, {}, 50.0f, {{"placeholder", -1}}); }

}  // namespace

std::vector<ScreenPicture> DemoScorePictures() {
  std::vector<ScreenPicture> pictures = {
      {"icon_a", "A", 0.0f, 0.0f, 24, 24}, {"icon_b", "B", 0.0f, 0.0f, 24, 24}, {"icon_c", "C", 0.0f, 0.0f, 24, 24}};
  for (char d = '0'; d <= '9'; ++d) pictures.push_back({std::string("digit_") + d, std::string(1, d), 0.0f, 0.0f, 24, 32});
  for (const ScoreModel& model : Models()) pictures.insert(pictures.end(), model.pictures.begin(), model.pictures.end());
  return pictures;
}

void AddScoreModels(ScenePackageSpec& bank2) {
  int32_t image = static_cast<int32_t>(2u << 16 | (kDemoScoreImages + kDemoStageIconCount + kDemoScoreDigitCount));
  for (const ScoreModel& model : Models()) {
    std::vector<PictureGroupSpec> groups;
    for (const ScreenPicture& picture : model.pictures) {
      groups.push_back({picture.node, {}, image++, picture.x, picture.y, picture.scale, picture.scale});
    }
    if (bank2.models.size() <= model.entry) bank2.models.resize(model.entry + 1, Placeholder());
    bank2.models[model.entry] = MakePictureGroupModel(groups, model.labels, model.end_time);
  }
  for (const char* tier : {"ch_dig1", "ch_dig2", "ch_dig3"}) AddChainDigitTier(bank2.models[kDemoChainDisplayEntry], tier);
}

}  // namespace korvend::tools
