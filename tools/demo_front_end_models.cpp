#include "tools/demo_front_end_models.h"

#include "tools/demo_picture_banks.h"
#include "tools/demo_picture_models.h"

#include <cstdio>
#include <string>
#include <vector>

namespace korvend::tools {
namespace {

SceneModelSpec ElementModel(const std::vector<ModelGroupSpec>& nodes, const std::vector<LabelSpec>& labels,
                            float end_time) {
  return MakeGroupedModel(nodes, labels, end_time, {{"bank02", -1}, {"bank03", -1}});
}

// Intro 0-10, loop 10-40, outro 40-50: the panels' and the strip's ranges.
const std::vector<LabelSpec>& PanelLabels() {
  static const std::vector<LabelSpec> labels = {{0.0f, "in_s"},    {10.0f, "in_e"},  {10.0f, "loop_s"},
                                                {40.0f, "loop_e"}, {40.0f, "out_s"}, {50.0f, "out_e"}};
  return labels;
}

// The options' parts: the settings panel's label and value columns, the
// information pages' placed texts, text boxes and page lines.
constexpr int kSettingsKind = 18;
constexpr int kFirstPageKind = 19;
constexpr int kLastPageKind = 21;

void AddOptionsParts(int kind, std::vector<PlacedLocator>& parts) {
  if (kind == kSettingsKind) {
    parts.push_back({"p_label", 260.0f, 196.0f});
    parts.push_back({"p_value", 800.0f, 196.0f});
  }
  if (kind < kFirstPageKind || kind > kLastPageKind) return;
  const std::vector<PlacedLocator> page = {
      {"p_title", 240.0f, 170.0f}, {"p_sub1", 240.0f, 222.0f},  {"p_sub2", 660.0f, 222.0f},
      {"p_text0", 240.0f, 256.0f}, {"p_text1", 620.0f, 390.0f}, {"p_box2a", 660.0f, 256.0f},
      {"p_box2b", 1040.0f, 390.0f}, {"p_line0a", 240.0f, 420.0f}, {"p_line0b", 660.0f, 420.0f},
      {"p_line1", 240.0f, 420.0f}, {"p_line2", 240.0f, 420.0f}};
  parts.insert(parts.end(), page.begin(), page.end());
}

constexpr int32_t kBankTwo = 2 << 16;

int32_t BankTwoImage(uint32_t entry) { return kBankTwo | static_cast<int32_t>(entry); }

// One node per panel kind with the text corners, the highlight anchor, the
// answer rows' point and the menus' header and list points, and the
// options' parts on their kinds; the kinds' boxes grow with the kind, each
// kind's frame stretched over its box from the upper-left corner.
SceneModelSpec PanelFrameModel() {
  constexpr float kLeft = 200.0f;
  constexpr float kTop = 150.0f;
  constexpr float kRight = 1080.0f;
  std::vector<PictureGroupSpec> nodes;
  for (int kind = 0; kind < 30; ++kind) {
    char name[8];
    std::snprintf(name, sizeof(name), "pnl_%02d", kind);
    const float bottom = 300.0f + 8.0f * static_cast<float>(kind);
    std::vector<PlacedLocator> parts = {{"p_ul", kLeft, kTop},           {"p_lr", kRight, bottom},
                                        {"p_anchor", 220.0f, kTop},      {"p_answer", 240.0f, bottom - 40.0f},
                                        {"p_head", 640.0f, 100.0f},      {"p_list", 520.0f, 230.0f}};
    AddOptionsParts(kind, parts);
    const float stretch = (bottom - kTop) / static_cast<float>(kDemoPanelHeight);
    nodes.push_back({name, parts, BankTwoImage(kDemoPanelImages + static_cast<uint32_t>(kind)), kLeft, kTop,
                     (kRight - kLeft) / static_cast<float>(kDemoPanelWidth), stretch});
  }
  return MakePictureGroupModel(nodes, PanelLabels(), 50.0f);
}

// The box's picture fills it from the upper-left corner.
SceneModelSpec MeasureBoxModel() {
  return MakePictureGroupModel(
      {{"msg_box", {{"p_ul", 200.0f, 150.0f}, {"p_lr", 800.0f, 300.0f}}, BankTwoImage(kDemoMeasureBoxImage), 200.0f,
        150.0f}},
      PanelLabels(), 50.0f);
}

SceneModelSpec HighlightModel() {
  return ElementModel({{"hl_bar", {}}, {"hl_wide", {}}, {"hl_cell", {}}, {"hl_arrow", {}}}, PanelLabels(), 50.0f);
}

// The normal, pulse, left and right nodes with the enabled, disabled and
// nudge ranges; each arrow's picture is centred on the object's point.
SceneModelSpec ArrowModel() {
  const std::vector<LabelSpec> labels = {{0.0f, "on_s"},   {20.0f, "on_e"},    {20.0f, "off_s"},
                                         {40.0f, "off_e"}, {40.0f, "nudge_s"}, {50.0f, "nudge_e"}};
  std::vector<PictureGroupSpec> nodes;
  uint32_t k = 0;
  for (const char* name : {"arw_normal", "arw_pulse", "arw_left", "arw_right"}) {
    nodes.push_back({name, {}, BankTwoImage(kDemoArrowImages + k++), -16.0f, -16.0f});
  }
  return MakePictureGroupModel(nodes, labels, 50.0f);
}

// The strip's picture lies under its text part.
SceneModelSpec TextStripModel() {
  return MakePictureGroupModel({{"strip", {{"p_text", 160.0f, 640.0f}}, BankTwoImage(kDemoTextStripImage), 120.0f,
                                 622.0f}},
                               PanelLabels(), 50.0f);
}

// The menus' new-item marker, looping, centred on the object's point.
SceneModelSpec MarkerModel() {
  return MakePictureGroupModel({{"new_mark", {}, BankTwoImage(kDemoMarkerImage), -32.0f, -12.0f}}, PanelLabels(),
                               50.0f);
}

// The unlock notice: one node per notice kind, played once, in the view's
// middle.
SceneModelSpec UnlockNoticeModel() {
  const std::vector<LabelSpec> labels = {{0.0f, "show_s"}, {90.0f, "show_e"}};
  std::vector<PictureGroupSpec> nodes;
  for (uint32_t k = 0; k < kDemoUnlockNoticeKinds; ++k) {
    nodes.push_back({"notice_" + std::to_string(k), {}, BankTwoImage(kDemoUnlockNoticeImages + k), 400.0f, 324.0f});
  }
  return MakePictureGroupModel(nodes, labels, 90.0f);
}

// An entry nobody authored: its frame names no image, so it draws nothing.
SceneModelSpec PlaceholderModel() {
  return MakeGroupedModel({{"placeholder", {}}}, PanelLabels(), 50.0f, {{"placeholder", -1}});
}

}  // namespace

void AddFrontEndElementModels(ScenePackageSpec& bank) {
  while (bank.models.size() <= kDemoPanelFrameEntry) bank.models.push_back(PlaceholderModel());
  bank.models[kDemoMeasureBoxEntry] = MeasureBoxModel();
  bank.models[kDemoHighlightEntry] = HighlightModel();
  bank.models[kDemoArrowEntry] = ArrowModel();
  bank.models[kDemoMarkerEntry] = MarkerModel();
  bank.models[kDemoTextStripEntry] = TextStripModel();
  bank.models[kDemoUnlockNoticeEntry] = UnlockNoticeModel();
  bank.models[kDemoPanelFrameEntry] = PanelFrameModel();
}

}  // namespace korvend::tools
