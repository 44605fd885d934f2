// The scene data banks of the demo data folder: every bank a file, each with
// the models their callers name (the front end's and the game-flow screens'
// bank 2, the showcase's bank 3, the loading screen's bank 5, the name
// entry's bank 6, the start-up screen's bank 8) and otherwise one model of
// every record kind. Every frame names a picture of its own in an image
// bank its screen holds, by the name's entry in the demo image directory or,
// for a name the directory lacks, by the id the file carries.

#include "tools/demo_director_models.h"
#include "tools/demo_front_end_models.h"
#include "tools/demo_objective_models.h"
#include "tools/demo_picture_banks.h"
#include "tools/demo_picture_models.h"
#include "tools/demo_player_display_models.h"
#include "tools/demo_ranking_models.h"
#include "tools/demo_result_board_models.h"
#include "tools/demo_screen_pictures.h"
#include "tools/demo_selection_models.h"
#include "tools/demo_sequence_models.h"
#include "tools/demo_score_models.h"
#include "tools/demo_stage_event_models.h"
#include "tools/demo_start_up_bank.h"
#include "tools/scene_package_writer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace korvend::tools {
namespace {

// A node of the root list and the locators under it, one below the other,
// or placed where `placed` says.
struct ScreenNode {
  std::string name;
  std::vector<std::string> locators;
  std::vector<PlacedLocator> placed = {};
};

// A showcase scene: the group "showcase" holding the backdrop above the
// showcase's name and the plate the pulsing prompt reads on, pictures of
// image bank 4, which the showcase holds
// (the start-up's title art in bank 10 is gone by then). The frames carry
// the ids their names find in the demo directory.
SceneModelSpec ShowcaseModel() {
  constexpr float kEndTime = 521.0f;
  enum Mesh { kArt, kName, kPlate };
  SceneModelSpec model;
  model.end_time = kEndTime;
  NodeListSpec content;
  content.nodes.push_back(MakePlacedMeshNode("", kArt, 384.0f, 60.0f, 1.0f, kEndTime));
  content.nodes.push_back(MakePlacedMeshNode("", kName, 384.0f, 340.0f, 1.0f, kEndTime));
  content.nodes.push_back(MakePlacedMeshNode("", kPlate, 624.0f, 552.0f, 1.0f, kEndTime));
  model.lists.push_back(content);
  NodeSpec group = MakeNode("showcase", 3, 0);
  group.end_time = kEndTime;
  group.flags = 0x0001;  // shown, so its content is drawn
  group.labels = {{0.0f, "intro_in"}, {401.0f, "intro_out"}, {401.0f, "loop_in"}, {kEndTime, "loop_out"}};
  model.lists.push_back(NodeListSpec{{group}});
  MeshSpec art;
  art.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  art.frames = {{"showcase_art", kDemoShowcaseArtImage}};
  MeshSpec name;
  name.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  name.frames = {{"showcase_name", kDemoShowcaseArtImage + 1}};
  MeshSpec plate;
  plate.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  plate.frames = {{"showcase_plate", kDemoShowcaseArtImage + 2}};
  model.meshes = {art, name, plate};
  return model;
}

// Models 0..3: the showcase's scenes, alike, so that whichever the showcase
// picks looks the same.
ScenePackageSpec ShowcaseBank() { return {std::vector<SceneModelSpec>(4, ShowcaseModel())}; }

// A screen's model: each node a group showing its picture of `bank`, and
// the locators of `locators` under their nodes, one below the other.
SceneModelSpec ScreenPictureModel(const std::vector<ScreenPicture>& pictures, uint32_t bank,
                                  const std::vector<ScreenNode>& locators, const std::vector<LabelSpec>& labels,
                                  float end_time, const std::vector<PictureGroupSpec>& more = {}) {
  std::vector<PictureGroupSpec> groups;
  for (size_t k = 0; k < pictures.size(); ++k) {
    const ScreenPicture& picture = pictures[k];
    PictureGroupSpec group{picture.node, {}, DemoScreenPictureImage(bank, k), picture.x, picture.y,
                           picture.scale, picture.scale};
    for (const ScreenNode& node : locators) {
      if (node.name != picture.node) continue;
      for (size_t i = 0; i < node.locators.size(); ++i) {
        group.locators.push_back({node.locators[i], 160.0f, 120.0f + 80.0f * static_cast<float>(i)});
      }
      group.locators.insert(group.locators.end(), node.placed.begin(), node.placed.end());
    }
    groups.push_back(group);
  }
  groups.insert(groups.end(), more.begin(), more.end());
  return MakePictureGroupModel(groups, labels, end_time);
}

// Where the name entry draws, clear of the screen's pictures (which draw
// over it): the name's characters under the frame, each below the plate of
// its place, the character under the wheel's cursor right of the frame, the
// seconds left beside the time plate, then the numbers and slot marks down
// the left.
std::vector<PlacedLocator> NameEntryDrawParts() {
  std::vector<PlacedLocator> parts;
  for (int k = 0; k < 3; ++k) {
    parts.push_back({"p_ch" + std::to_string(k), 428.0f + 200.0f * static_cast<float>(k), 496.0f});
  }
  parts.push_back({"p_wheel", 1240.0f, 300.0f});
  parts.push_back({"p_time", 1192.0f, 64.0f});
  const std::vector<std::string> column = {"p_num1", "p_num2", "p_sl1", "p_sl2", "p_sl3", "p_sl4", "p_sl5"};
  for (size_t i = 0; i < column.size(); ++i) {
    parts.push_back({column[i], 160.0f, 440.0f + 80.0f * static_cast<float>(i)});
  }
  return parts;
}

// Models 0 and 1: the name entry's screen and its ranking board, over
// pictures of image bank 8, which the name entry holds.
ScenePackageSpec NameEntryBank() {
  // The title carries the parts its drawing looks up, the cursor the
  // closing text's.
  const std::vector<ScreenNode> locators = {{"ttl", {}, NameEntryDrawParts()}, {"cur", {"p_msg"}}};
  const std::vector<LabelSpec> labels = {{0.0f, "in0"},  {30.0f, "in1"}, {30.0f, "lp0"},
                                         {90.0f, "lp1"}, {90.0f, "ot0"}, {120.0f, "ot1"}};
  const SceneModelSpec model =
      ScreenPictureModel(DemoNameEntryPictures(), kDemoNameEntryImageBank, locators, labels, 120.0f);
  // The ranking board also holds the ranking display's place badges and labels.
  std::vector<LabelSpec> board_labels = labels;
  for (const LabelSpec& label : DemoRankingLabels()) board_labels.push_back(label);
  const SceneModelSpec board = ScreenPictureModel(DemoNameEntryPictures(), kDemoNameEntryImageBank, locators,
                                                  board_labels, 120.0f, DemoRankBadgeGroups());
  return {{model, board, DemoRankingFigureModel()}};
}

// A level panel's item and label parts.
std::vector<PlacedLocator> SelectionPanelParts(const std::string& level) {
  const float y = level == "1" ? 240.0f : 380.0f;
  return {{"p_sel" + level + "_item", 360.0f, y}, {"p_sel" + level + "_name", 560.0f, y}};
}

// Level 2's parts and the arrows' two ends around the number.
std::vector<PlacedLocator> SelectionNumberParts() {
  std::vector<PlacedLocator> parts = SelectionPanelParts("2");
  parts.push_back({"p_sel2_arl", 820.0f, 388.0f});
  parts.push_back({"p_sel2_arr", 900.0f, 388.0f});
  return parts;
}

// The 21 entry markers in a row below the tips' strip (which draws over
// the entry selection): "p_mkNN" for an entry with one variant, "p_mkNNa"
// and "p_mkNNb" for the entries 2, 3, 6, 8, 10 and 13 with two.
std::vector<PlacedLocator> SelectionMarkerParts() {
  constexpr int kTwoVariants[] = {2, 3, 6, 8, 10, 13};
  std::vector<PlacedLocator> parts;
  float x = 200.0f;
  for (int entry = 1; entry <= 15; ++entry) {
    char name[12];
    std::snprintf(name, sizeof(name), "p_mk%02d", entry);
    const bool two = std::find(std::begin(kTwoVariants), std::end(kTwoVariants), entry) != std::end(kTwoVariants);
    for (const char* suffix : two ? std::vector<const char*>{"a", "b"} : std::vector<const char*>{""}) {
      parts.push_back({std::string(name) + suffix, x, 632.0f});
      x += 42.0f;
    }
  }
  return parts;
}

// Models 0 and 1 (alone, roster play): the loading screen's objects over
// pictures of image bank 6, which the loading screen holds. The names are
// those of the loading screen's node tables and marker strings; the menu
// nodes carry the caption's locator. Every range lasts 10 frames.
ScenePackageSpec LoadingScreenBank() {
  const std::vector<ScreenNode> locators = {{"ld_menu", {"p_text"}},
                                            {"fe_menu", {"p_text"}},
                                            {"sel_level1", {}, SelectionPanelParts("1")},
                                            {"sel_level2", {}, SelectionNumberParts()},
                                            {"sel_number", {}, SelectionMarkerParts()}};
  std::vector<LabelSpec> labels = {
      {0.0f, "in_s"},        {10.0f, "in_e"},        {10.0f, "loop_s"},     {20.0f, "loop_e"},
      {20.0f, "out_s"},      {30.0f, "out_e"},       {30.0f, "ch0_idle_s"}, {40.0f, "ch0_idle_e"},
      {40.0f, "ch1_idle_s"}, {50.0f, "ch1_idle_e"},  {50.0f, "to0_s"},      {60.0f, "to0_e"},
      {60.0f, "to1_s"},      {70.0f, "to1_e"}};
  // The number display's range of each number the selection offers.
  for (int n = 0; n <= 6; ++n) {
    labels.push_back({10.0f * static_cast<float>(n), "num" + std::to_string(n) + "_s"});
    labels.push_back({10.0f * static_cast<float>(n + 1), "num" + std::to_string(n) + "_e"});
  }
  const SceneModelSpec model =
      ScreenPictureModel(DemoLoadingScreenPictures(), kDemoLoadingScreenImageBank, locators, labels, 70.0f);
  return {{model, model}};
}

// Card k of the options' scene shows over its span only: it slides in from
// the left as it fades in and drifts on to the right as it fades out. Its
// group passes the scene's time on to it.
void AnimateSceneCard(SceneModelSpec& model, uint32_t k, float x) {
  constexpr float kFade = 15.0f;
  constexpr float kSlide = 60.0f;
  const float from = kDemoSceneCardSpan * static_cast<float>(k);
  const float to = from + kDemoSceneCardSpan;
  model.lists.back().nodes[k].value_16 = 1.0f;
  NodeSpec& card = model.lists[k].nodes[0];
  card.start_time = from;
  card.end_time = to;
  card.channel->curves[2] = MakeKeyCurve({{from, x - kSlide}, {from + kFade, x}, {to - kFade, x + kSlide / 2.0f}, {to, x + kSlide}});
  card.channel->curves[7] = MakeKeyCurve({{from, 0.0f}, {from + kFade, 1.0f}, {to - kFade, 1.0f}, {to, 0.0f}});
}

// Model 0: the options' scene over pictures of image bank 12, which its
// task holds; it plays once, its cards one after the other.
ScenePackageSpec OptionsSceneBank() {
  const std::vector<ScreenPicture> pictures = DemoOptionsScenePictures();
  SceneModelSpec model = ScreenPictureModel(pictures, kDemoSceneImageBank, {}, {}, kDemoSceneEndTime);
  for (uint32_t k = 0; k < kDemoSceneCards; ++k) AnimateSceneCard(model, k, pictures[k].x);
  return {{model}};
}

}  // namespace

std::vector<std::pair<std::string, ScenePackageSpec>> DemoSceneBanks() {
  std::vector<std::pair<std::string, ScenePackageSpec>> banks;
  for (uint32_t slot = 0; slot < 11; ++slot) {
    char name[16];
    std::snprintf(name, sizeof(name), "scn%02u", slot);
    ScenePackageSpec spec;
    if (slot == 3) {
      spec = ShowcaseBank();
    } else if (slot == 5) {
      spec = LoadingScreenBank();
    } else if (slot == 6) {
      spec = NameEntryBank();
    } else if (slot == 8) {
      spec = StartUpScreenBank();
    } else if (slot == 10) {
      spec = OptionsSceneBank();
    } else {
      SceneModelSpec model = MakeFullSceneModel(name);
      const int32_t image = DemoKindModelImage(slot);
      model.meshes[0].frames[0].index = image;
      model.meshes[0].frames[1].index = image + 1;
      spec.models = {model};
    }
    if (slot == 2) {
      AddFrontEndElementModels(spec);
      AddSequenceScreenModels(spec);
      AddStageMarkerModels(spec);
      AddStageEventModels(spec);
      AddScoreModels(spec);
      AddObjectiveModels(spec);
      AddPlayerDisplayModels(spec);
      AddResultBoardModels(spec);
    }
    if (slot == 4) AddSelectionSceneModels(spec);
    if (slot == 7) AddDirectorModels(spec);
    banks.push_back({std::string("scene/") + name + ".scb", spec});
  }
  return banks;
}

}  // namespace korvend::tools
