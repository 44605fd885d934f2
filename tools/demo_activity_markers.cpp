/*
 * Adds 97 groups to the last node list of a scene model: three for each of 32 places on an
 * ellipse, then one for the centre. The meshes are made first, because nodes name them by index.
 * The root list is taken out of the model while AddGroup appends one content list per group, and
 * goes back at the end so that it is again the last list.
 */
#include "tools/demo_activity_markers.h"

#include "tools/demo_stage_event_models.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace korvend::tools {
namespace {

constexpr float kEndTime = 50.0f;
constexpr float kLitFrom = 10.0f;  // the lighting label's start
constexpr float kRingX = 640.0f;
constexpr float kRingY = 330.0f;
constexpr float kRadiusX = 330.0f;
constexpr float kRadiusY = 230.0f;
constexpr float kMarkerHalf = 20.0f;
constexpr float kPi = 3.14159265f;

const std::vector<LabelSpec>& BoardLabels() {
  static const std::vector<LabelSpec> labels = {
      {0.0f, "idle_s"}, {10.0f, "idle_e"}, {10.0f, "lt_s"}, {20.0f, "lt_e"}, {20.0f, "lit_s"}, {40.0f, "lit_e"},
      {40.0f, "alt_s"}, {50.0f, "alt_e"},  {10.0f, "rc_s"}, {20.0f, "rc_e"}, {20.0f, "fin_s"}, {40.0f, "fin_e"}};
  return labels;
}

int32_t AddMesh(SceneModelSpec& model, const std::string& frame, uint32_t picture) {
  MeshSpec mesh;
  mesh.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  mesh.rate = 1.0f;
  // The picture id has the bank, 2, above the low 16 bits and the entry within them, so the entry
  // must stay below 65536.
  mesh.frames = {{frame, 2 << 16 | static_cast<int32_t>(DemoActivityMarkerImages() + picture)}};
  model.meshes.push_back(mesh);
  return static_cast<int32_t>(model.meshes.size() - 1);
}

NodeSpec Shown(const std::string& name, int32_t mesh, float x, float y, float from, float to) {
  NodeSpec node = MakePlacedMeshNode(name, mesh, x, y, 1.0f, to);
  node.start_time = from;
  return node;
}

// A group whose content sees the object's time (rate 1 from its start).
void AddGroup(SceneModelSpec& model, NodeListSpec& root, const std::string& name, const std::vector<NodeSpec>& content) {
  model.lists.push_back({content});
  NodeSpec group = MakeNode(name, 3, static_cast<int32_t>(model.lists.size() - 1));
  group.end_time = kEndTime;
  group.value_16 = 1.0f;
  group.flags = 0x0001;
  group.labels = BoardLabels();
  root.nodes.push_back(group);
}

}  // namespace

// Adding a stage event picture moves these entries up by one.
uint32_t DemoActivityMarkerImages() {
  return kDemoStageEventImages + static_cast<uint32_t>(DemoStageEventPictures().size());
}

void AddActivityMarkerNodes(SceneModelSpec& model) {
  const int32_t unlit = AddMesh(model, "act_unlit", 0);
  const int32_t lit = AddMesh(model, "act_lit", 1);
  const int32_t ring = AddMesh(model, "act_ring", 2);
  const int32_t core = AddMesh(model, "act_core", 3);
  const int32_t player = AddMesh(model, "act_player", 4);
  NodeListSpec root = model.lists.back();
  // The model must already have a list. The freed index goes to the first marker's content, so
  // nothing may still refer to the root by its old index.
  model.lists.pop_back();
  for (int k = 0; k < 32; ++k) {
    // The quarter turn back puts k = 0 at the smallest y: x = 640 - 20 = 620, y = 330 - 230 - 20 =
    // 80. At k = 8 the angle is about 0, which gives x = 950, y = 310.
    const float angle = 2.0f * kPi * static_cast<float>(k) / 32.0f - kPi / 2.0f;
    const float x = kRingX + kRadiusX * std::cos(angle) - kMarkerHalf;
    const float y = kRingY + kRadiusY * std::sin(angle) - kMarkerHalf;
    for (const char* form : {"", "d", "a"}) {
      char name[12];
      std::snprintf(name, sizeof(name), "mk_%02d%s", k, form);
      AddGroup(model, root, name,
               {Shown("", unlit, x, y, 0.0f, kLitFrom), Shown("", lit, x, y, kLitFrom, kEndTime)});
    }
  }
  std::vector<NodeSpec> centre = {Shown("ctr_ring", ring, kRingX - 80.0f, kRingY - 80.0f, 0.0f, kEndTime),
                                  Shown("ctr_core", core, kRingX - 40.0f, kRingY - 40.0f, kLitFrom, kEndTime)};
  for (int v = 0; v < 15; ++v) {
    char name[12];
    std::snprintf(name, sizeof(name), "ctr_v%02d", v);
    // These 15 nodes share mesh, place and time span, and differ only in name.
    centre.push_back(Shown(name, player, kRingX - 30.0f, kRingY + 90.0f, 0.0f, kEndTime));
  }
  AddGroup(model, root, "act_ctr", centre);
  model.lists.push_back(root);
}

}  // namespace korvend::tools
