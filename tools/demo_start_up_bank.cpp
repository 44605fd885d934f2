/*
 * Builds one screen model, a list of placed picture and locator nodes followed by a list with the
 * group node, and fills the bank with two equal copies of it.
 */
#include "tools/demo_start_up_bank.h"

namespace korvend::tools {
namespace {

constexpr float kEndTime = 120.0f;

SceneModelSpec StartUpScreenModel() {
  // The values index model.meshes, so the list filled at the end must stay in this order.
  enum Mesh { kArt, kName, kLocator };
  SceneModelSpec model;
  model.end_time = kEndTime;
  NodeListSpec content;
  content.nodes.push_back(MakePlacedMeshNode("", kArt, 512.0f, 40.0f, 1.0f, kEndTime));
  content.nodes.push_back(MakePlacedMeshNode("", kName, 384.0f, 320.0f, 1.0f, kEndTime));
  // The message box runs from the top locator's corner to the bottom one's.
  content.nodes.push_back(MakePlacedMeshNode("p_text_top", kLocator, 240.0f, 580.0f, 1.0f, kEndTime));
  // With these corners the box is 1040 - 240 = 800 wide and 660 - 580 = 80 high.
  content.nodes.push_back(MakePlacedMeshNode("p_text_bottom", kLocator, 1040.0f, 660.0f, 1.0f, kEndTime));
  model.lists.push_back(content);

  NodeSpec group = MakeNode("load_screen", 3, 0);
  group.end_time = kEndTime;
  group.flags = 0x0001;  // shown, so its content is drawn
  group.labels = {{0.0f, "intro"}, {0.0f, "intro_alt"}, {kEndTime, "intro_end"}};
  model.lists.push_back(NodeListSpec{{group}});

  MeshSpec art;
  art.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  art.frames = {{"title_art", -1}};
  MeshSpec name;
  name.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  name.frames = {{"title_name", -1}};
  // No frames are set, so the locators name no image and only mark places.
  MeshSpec locator;
  locator.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  model.meshes = {art, name, locator};
  return model;
}

}  // namespace

ScenePackageSpec StartUpScreenBank() { return {{StartUpScreenModel(), StartUpScreenModel()}}; }

}  // namespace korvend::tools
