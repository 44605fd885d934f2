// The scene data banks of the demo data folder: every bank a file, each with
// the models their callers name (the showcase's bank 3, the name entry's bank
// 6, the start-up screen's bank 8) and otherwise one model of every record
// kind. Frames name images of the
// demo image directory, so their lookups find an index.

#include "tools/scene_package_writer.h"

#include <cstdio>

namespace korvend::tools {
namespace {

// A root list of one mesh node and plain nodes after it, every node carrying
// the labels (a scene object resolves them under its selected node); the
// mesh's frames name the demo directory's images.
SceneModelSpec NamedModel(const std::vector<std::string>& nodes, const std::vector<LabelSpec>& labels, float end_time) {
  SceneModelSpec model;
  model.end_time = end_time;
  NodeListSpec root;
  for (size_t i = 0; i < nodes.size(); ++i) {
    NodeSpec node = i == 0 ? MakeNode(nodes[i], 1, 0) : MakeNode(nodes[i]);
    node.end_time = end_time;
    node.labels = labels;
    root.nodes.push_back(node);
  }
  model.lists = {root};
  MeshSpec mesh;
  mesh.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  mesh.rate = 1.0f;
  mesh.frames = {{"bank02", -1}, {"bank03", -1}, {"bank07", -1}, {"bank10", -1}};
  model.meshes = {mesh};
  return model;
}

// Models 0 and 1 (by region): the start-up screen and its two text locators.
ScenePackageSpec StartupBank() {
  const std::vector<LabelSpec> labels = {{0.0f, "intro"}, {0.0f, "intro_alt"}, {120.0f, "intro_end"}};
  const std::vector<std::string> nodes = {"load_screen", "text_top", "text_bottom"};
  return {{NamedModel(nodes, labels, 120.0f), NamedModel(nodes, labels, 120.0f)}};
}

// Models 0..3: the showcase's scenes.
ScenePackageSpec ShowcaseBank() {
  const std::vector<LabelSpec> labels = {
      {0.0f, "intro_in"}, {401.0f, "intro_out"}, {401.0f, "loop_in"}, {521.0f, "loop_out"}};
  ScenePackageSpec spec;
  for (int i = 0; i < 4; ++i) spec.models.push_back(NamedModel({"showcase"}, labels, 521.0f));
  return spec;
}

// Models 0 and 1: the name entry's screen and its ranking board.
ScenePackageSpec NameEntryBank() {
  // Nodes, then the parts the screen's drawing looks up.
  const std::vector<std::string> nodes = {"base", "ttl",  "pl1",  "pl2",  "frm", "wt",  "c0",  "c1",  "c2",
                                          "whl",  "cur",  "tmr",  "win",  "rk0", "rk1", "rk2", "rk3", "ch0",
                                          "ch1",  "ch2",  "wheel", "num1", "num2", "sl1", "sl2", "sl3", "sl4",
                                          "sl5",  "msg"};
  const std::vector<LabelSpec> labels = {{0.0f, "in0"},  {30.0f, "in1"}, {30.0f, "lp0"},
                                         {90.0f, "lp1"}, {90.0f, "ot0"}, {120.0f, "ot1"}};
  return {{NamedModel(nodes, labels, 120.0f), NamedModel(nodes, labels, 120.0f)}};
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
    } else if (slot == 6) {
      spec = NameEntryBank();
    } else if (slot == 8) {
      spec = StartupBank();
    } else {
      SceneModelSpec model = MakeFullSceneModel(name);
      model.meshes[0].frames = {{"bank02", -1}, {"bank03", 7}};
      spec.models = {model};
    }
    banks.push_back({std::string("scene/") + name + ".scb", spec});
  }
  return banks;
}

}  // namespace korvend::tools
