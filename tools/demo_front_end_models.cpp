#include "tools/demo_front_end_models.h"

#include "tools/demo_picture_banks.h"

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

// The menus' list kinds, whose highlight starts just before the rows' labels.
bool IsMenuListKind(int kind) { return kind == 3 || kind == 11; }

// One node per panel kind with the text corners, the highlight anchor, the
// answer rows' point and the menus' header and list points; the kinds' boxes grow with the kind.
SceneModelSpec PanelFrameModel() {
  std::vector<ModelGroupSpec> nodes;
  for (int kind = 0; kind < 30; ++kind) {
    char name[8];
    std::snprintf(name, sizeof(name), "pnl_%02d", kind);
    const float bottom = 300.0f + 8.0f * static_cast<float>(kind);
    const float anchor_x = IsMenuListKind(kind) ? 500.0f : 220.0f;
    nodes.push_back({name,
                     {{"p_ul", 200.0f, 150.0f},
                      {"p_lr", 1080.0f, bottom},
                      {"p_anchor", anchor_x, 150.0f},
                      {"p_answer", 240.0f, bottom - 40.0f},
                      {"p_head", 640.0f, 100.0f},
                      {"p_list", 520.0f, 230.0f}}});
  }
  return ElementModel(nodes, PanelLabels(), 50.0f);
}

SceneModelSpec MeasureBoxModel() {
  return ElementModel({{"msg_box", {{"p_ul", 200.0f, 150.0f}, {"p_lr", 800.0f, 300.0f}}}}, PanelLabels(), 50.0f);
}

// Every variant shows the bar picture with its top-left corner at the
// point the highlight is placed at.
SceneModelSpec HighlightModel() {
  return MakeGroupedModel({{"hl_bar", {}}, {"hl_wide", {}}, {"hl_cell", {}}, {"hl_arrow", {}}}, PanelLabels(), 50.0f,
                          {{"highlight_bar", 2 << 16 | static_cast<int32_t>(kDemoHighlightImage)}});
}

// The normal, pulse, left and right nodes with the enabled, disabled and
// nudge ranges.
SceneModelSpec ArrowModel() {
  const std::vector<LabelSpec> labels = {{0.0f, "on_s"},   {20.0f, "on_e"},    {20.0f, "off_s"},
                                         {40.0f, "off_e"}, {40.0f, "nudge_s"}, {50.0f, "nudge_e"}};
  return ElementModel({{"arw_normal", {}}, {"arw_pulse", {}}, {"arw_left", {}}, {"arw_right", {}}}, labels, 50.0f);
}

SceneModelSpec TextStripModel() {
  return ElementModel({{"strip", {{"p_text", 160.0f, 640.0f}}}}, PanelLabels(), 50.0f);
}

// The menus' new-item marker, looping.
SceneModelSpec MarkerModel() { return ElementModel({{"new_mark", {}}}, PanelLabels(), 50.0f); }

// The unlock notice: one node per notice kind, played once.
SceneModelSpec UnlockNoticeModel() {
  const std::vector<LabelSpec> labels = {{0.0f, "show_s"}, {90.0f, "show_e"}};
  return ElementModel({{"notice_0", {}}, {"notice_1", {}}, {"notice_2", {}}, {"notice_3", {}}}, labels, 90.0f);
}

SceneModelSpec PlaceholderModel() { return ElementModel({{"placeholder", {}}}, PanelLabels(), 50.0f); }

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
