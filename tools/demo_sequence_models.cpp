#include "tools/demo_sequence_models.h"

#include "tools/demo_picture_banks.h"
#include "tools/demo_picture_models.h"

#include <string>
#include <vector>

namespace korvend::tools {
namespace {

constexpr int32_t kBankTwo = 2 << 16;

// Every range of the continue screen in the order it names them, each
// starting where the one before ends; the counter's restart is one marker.
constexpr const char* kContinueRanges[][2] = {
    {"in_s", "in_e"},       {"loop_s", "loop_e"},     {"out_s", "out_e"},       {"yes_s", "yes_e"},
    {"no_s", "no_e"},       {"yes_c_s", "yes_c_e"},   {"alt_in_s", "alt_in_e"}, {"var_in_s", "var_in_e"},
    {"alt_lp_s", "alt_lp_e"}, {"yes_b_s", "yes_b_e"}, {"alt_no_s", "alt_no_e"}, {"lp_c0_s", "lp_c0_e"},
    {"lp_c1_s", "lp_c1_e"}, {"sw_c0_s", "sw_c0_e"},   {"sw_c1_s", "sw_c1_e"},   {"lv_c0_s", "lv_c0_e"},
    {"lv_c1_s", "lv_c1_e"}, {"cnt_s", nullptr}};
constexpr float kContinueRangeLength = 20.0f;

// The nodes of the continue screen's slots; "dc_base" carries the question.
constexpr const char* kContinueNodes[] = {"dc_base", "dc_frm",   "dc_cat_b", "dc_cat_a", "dc_var", "dc_alt",
                                          "dc_main", "dc_count", "dc_lead",  "p1",       "p2",     "base"};

MeshSpec PictureMesh(const std::string& name, uint32_t entry) {
  MeshSpec mesh;
  mesh.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  mesh.frames = {{name, kBankTwo | static_cast<int32_t>(entry)}};
  return mesh;
}

// A root group `name` over one picture placed at (x, y), with `labels`.
SceneModelSpec PictureModel(const std::string& name, const MeshSpec& mesh, float x, float y, float end_time,
                            const std::vector<LabelSpec>& labels) {
  SceneModelSpec model;
  model.end_time = end_time;
  model.lists.push_back({{MakePlacedMeshNode("", 0, x, y, 1.0f, end_time)}});
  NodeSpec group = MakeNode(name, 3, 0);
  group.end_time = end_time;
  group.flags = 0x0001;  // shown, so its content is drawn
  group.labels = labels;
  model.lists.push_back({{group}});
  model.meshes = {mesh};
  return model;
}

SceneModelSpec ContinueModel() {
  std::vector<LabelSpec> labels;
  float time = 0.0f;
  for (const auto& range : kContinueRanges) {
    labels.push_back({time, range[0]});
    if (range[1] == nullptr) continue;
    time += kContinueRangeLength;
    labels.push_back({time, range[1]});
  }
  SceneModelSpec model =
      PictureModel(kContinueNodes[0], PictureMesh("continue", kDemoContinueImage), 384.0f, 200.0f, time, labels);
  NodeListSpec& root = model.lists.back();
  for (size_t k = 1; k < std::size(kContinueNodes); ++k) {
    NodeSpec node = MakeNode(kContinueNodes[k]);
    node.end_time = time;
    node.flags = 0x0001;
    node.labels = labels;
    root.nodes.push_back(node);
  }
  return model;
}

// Played once from the model's start to its end.
SceneModelSpec GameOverModel() {
  return PictureModel("game_over", PictureMesh("game_over", kDemoGameOverImage), 384.0f, 312.0f, 180.0f, {});
}

// Looped by the icon over the model's whole range.
SceneModelSpec LoadingIconModel() {
  return PictureModel("load_icon", PictureMesh("loading_icon", kDemoLoadingIconImage), 1040.0f, 640.0f, 60.0f, {});
}

// The message panel's two shapes: a dark plate for one line and a taller
// one for up to three, the text centred between the two locators (one line
// is raised by half a line, more lines by a whole one), between the stage
// banner and the ready sign.
constexpr float kOverlayLeft = 320.0f;
constexpr float kOverlayRight = 960.0f;
constexpr float kOverlayMiddle = 220.0f;
constexpr float kStripWidth = 1040.0f;
constexpr float kStripHeight = 64.0f;

PictureGroupSpec OverlayPlate(const char* name, float top, float bottom) {
  const std::vector<PlacedLocator> locators = {{"p_text_l", kOverlayLeft, kOverlayMiddle},
                                               {"p_text_r", kOverlayRight, kOverlayMiddle}};
  return {name, locators, kBankTwo | static_cast<int32_t>(kDemoTextStripImage), kOverlayLeft, top,
          (kOverlayRight - kOverlayLeft) / kStripWidth, (bottom - top) / kStripHeight};
}

SceneModelSpec OverlayModel() {
  const std::vector<LabelSpec> labels = {{0.0f, "open_start"},
                                         {kDemoOverlayOpenEnd, "open_end"},
                                         {kDemoOverlayOpenEnd, "close_start"},
                                         {kDemoOverlayCloseEnd, "close_end"}};
  SceneModelSpec model =
      MakePictureGroupModel({OverlayPlate("msg_single", kOverlayMiddle - 30.0f, kOverlayMiddle + 30.0f),
                             OverlayPlate("msg_multi", kOverlayMiddle - 36.0f, kOverlayMiddle + 68.0f)},
                            labels, kDemoOverlayCloseEnd);
  // A plate stands only while the presentation rests between its open and
  // its close, where the text is shown: the open and the close draw nothing
  // and the closed model, which stays drawn at its last frame, neither. A
  // group hands its own time to its content only with a time rate of 1.
  for (size_t group = 0; group < 2; ++group) {
    NodeSpec& plate = model.lists[group].nodes[0];
    plate.start_time = kDemoOverlayOpenEnd - 1.0f;  // the open's last frame, where it rests
    plate.end_time = kDemoOverlayOpenEnd;
    model.lists.back().nodes[group].value_16 = 1.0f;
  }
  return model;
}

}  // namespace

void AddSequenceScreenModels(ScenePackageSpec& bank) {
  bank.models[kDemoOverlayEntry] = OverlayModel();
  bank.models[kDemoContinueEntry] = ContinueModel();
  bank.models[kDemoGameOverEntry] = GameOverModel();
  bank.models[kDemoGameOverAltEntry] = GameOverModel();
  bank.models[kDemoLoadingIconEntry] = LoadingIconModel();
}

}  // namespace korvend::tools
