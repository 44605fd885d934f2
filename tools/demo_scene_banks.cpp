// The scene data banks of the demo data folder: every bank a file, each with
// the models their callers name (the front end's and the game-flow screens'
// bank 2, the showcase's bank 3, the loading screen's bank 5, the name
// entry's bank 6, the start-up screen's bank 8) and otherwise one model of
// every record kind. Frames name images of the demo
// image directory, so their lookups find an index.

#include "tools/demo_front_end_models.h"
#include "tools/demo_picture_banks.h"
#include "tools/demo_sequence_models.h"
#include "tools/demo_start_up_bank.h"
#include "tools/scene_package_writer.h"

#include <cstdio>

namespace korvend::tools {
namespace {

// A node of the root list and the locators under it.
struct ScreenNode {
  std::string name;
  std::vector<std::string> locators;
};

// Each screen node a group whose locators stand one below the other; the
// frames name the demo directory's images.
SceneModelSpec ScreenModel(const std::vector<ScreenNode>& nodes, const std::vector<LabelSpec>& labels, float end_time) {
  std::vector<ModelGroupSpec> groups;
  for (const ScreenNode& node : nodes) {
    ModelGroupSpec group{node.name, {}};
    for (size_t k = 0; k < node.locators.size(); ++k) {
      group.locators.push_back({node.locators[k], 160.0f, 120.0f + 80.0f * static_cast<float>(k)});
    }
    groups.push_back(group);
  }
  return MakeGroupedModel(groups, labels, end_time, {{"bank02", -1}, {"bank03", -1}, {"bank07", -1}, {"bank10", -1}});
}

// A showcase scene: the group "showcase" holding the backdrop above the
// showcase's name, both pictures of image bank 4, which the showcase holds
// (the start-up's title art in bank 10 is gone by then). The frames carry
// the ids their names find in the demo directory.
SceneModelSpec ShowcaseModel() {
  constexpr float kEndTime = 521.0f;
  enum Mesh { kArt, kName };
  SceneModelSpec model;
  model.end_time = kEndTime;
  NodeListSpec content;
  content.nodes.push_back(MakePlacedMeshNode("", kArt, 384.0f, 60.0f, 1.0f, kEndTime));
  content.nodes.push_back(MakePlacedMeshNode("", kName, 384.0f, 340.0f, 1.0f, kEndTime));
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
  model.meshes = {art, name};
  return model;
}

// Models 0..3: the showcase's scenes, alike, so that whichever the showcase
// picks looks the same.
ScenePackageSpec ShowcaseBank() { return {std::vector<SceneModelSpec>(4, ShowcaseModel())}; }

// Models 0 and 1: the name entry's screen and its ranking board.
ScenePackageSpec NameEntryBank() {
  // The screen's nodes; the title carries the parts its drawing looks up, the
  // cursor the closing text's.
  std::vector<ScreenNode> nodes;
  for (const char* name : {"base", "ttl", "pl1", "pl2", "frm", "wt", "c0", "c1", "c2", "whl", "cur", "tmr", "win",
                           "rk0", "rk1", "rk2", "rk3"}) {
    nodes.push_back({name, {}});
  }
  nodes[1].locators = {"p_ch0", "p_ch1", "p_ch2", "p_wheel", "p_num1", "p_num2", "p_sl1", "p_sl2", "p_sl3", "p_sl4",
                       "p_sl5"};
  nodes[10].locators = {"p_msg"};
  const std::vector<LabelSpec> labels = {{0.0f, "in0"},  {30.0f, "in1"}, {30.0f, "lp0"},
                                         {90.0f, "lp1"}, {90.0f, "ot0"}, {120.0f, "ot1"}};
  return {{ScreenModel(nodes, labels, 120.0f), ScreenModel(nodes, labels, 120.0f)}};
}

// Models 0 and 1 (alone, roster play): the loading screen's objects. The
// names are those of the loading screen's node tables and marker strings;
// the menu nodes carry the caption's locator. Every range lasts 10 frames.
ScenePackageSpec LoadingScreenBank() {
  std::vector<ScreenNode> nodes;
  for (const char* prefix : {"ld", "p1", "p2"}) {
    for (const char* role : {"pl", "pl_a", "pl_b", "var0", "var1", "var2", "var3", "own", "gate", "flag"}) {
      nodes.push_back({std::string(prefix) + "_" + role, {}});
    }
  }
  for (const char* name : {"ld_bg", "ld_title", "ld_frame", "ld_tips", "vs_bg", "vs_title", "vs_frame", "vs_tips",
                           "ld_choice", "hld"}) {
    nodes.push_back({name, {}});
  }
  nodes.push_back({"ld_menu", {"p_text"}});
  nodes.push_back({"fe_menu", {"p_text"}});
  const std::vector<LabelSpec> labels = {
      {0.0f, "in_s"},        {10.0f, "in_e"},        {10.0f, "loop_s"},     {20.0f, "loop_e"},
      {20.0f, "out_s"},      {30.0f, "out_e"},       {30.0f, "ch0_idle_s"}, {40.0f, "ch0_idle_e"},
      {40.0f, "ch1_idle_s"}, {50.0f, "ch1_idle_e"},  {50.0f, "to0_s"},      {60.0f, "to0_e"},
      {60.0f, "to1_s"},      {70.0f, "to1_e"}};
  return {{ScreenModel(nodes, labels, 70.0f), ScreenModel(nodes, labels, 70.0f)}};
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
    } else {
      SceneModelSpec model = MakeFullSceneModel(name);
      model.meshes[0].frames = {{"bank02", -1}, {"bank03", 7}};
      spec.models = {model};
    }
    if (slot == 2) {
      AddFrontEndElementModels(spec);
      AddSequenceScreenModels(spec);
    }
    banks.push_back({std::string("scene/") + name + ".scb", spec});
  }
  return banks;
}

}  // namespace korvend::tools
