/*
 * Builds models from named picture groups and time labels, and puts them at fixed entries of two
 * scene banks. The two Add functions are the way in; the builders behind them take most node and
 * label names from the name functions, so other callers of those functions get the same spelling.
 * Labels turns a flat list of names into timed pairs, and Picture alternates between two pictures.
 */
#include "tools/demo_director_models.h"

#include "tools/demo_picture_banks.h"
#include "tools/demo_picture_models.h"

#include <cstdio>
#include <string>

namespace korvend::tools {
namespace {

constexpr uint32_t kDirectorSceneBank = 7;
constexpr float kShowEndTime = 210.0f;

int32_t Picture(uint32_t k) { return DemoKindModelImage(kDirectorSceneBank) + static_cast<int32_t>(k % 2u); }

// The names must come as start, end, start, end, because (i + 1) / 2 gives the steps 0, 1, 1, 2:
// four names from 60 with step 40 land at 60, 100, 100, 140.
std::vector<LabelSpec> Labels(const std::vector<std::string>& names, float start, float step) {
  std::vector<LabelSpec> labels;
  for (size_t i = 0; i < names.size(); ++i) {
    // Start and end pairs: an end and the next start share their time.
    labels.push_back({start + step * static_cast<float>((i + 1) / 2), names[i]});
  }
  return labels;
}

// Three runs laid end to end, each starting at the time the one before it ends. The last label's
// time, 210, has to agree with kShowEndTime, so a changed step means changing both.
std::vector<LabelSpec> ShowLabels() {
  std::vector<LabelSpec> labels = Labels(DemoMarkerLabels(), 0.0f, 30.0f);     // 0, 30, 30, 60
  for (const LabelSpec& l : Labels(DemoFigureAltLabels(), 60.0f, 40.0f)) labels.push_back(l);  // 60 .. 140
  for (const LabelSpec& l : Labels(DemoExitLabels(), 140.0f, 70.0f)) labels.push_back(l);      // 140, 210
  return labels;
}

SceneModelSpec BackdropModel() {
  return MakePictureGroupModel({{"backdrop", {}, Picture(0), 0.0f, 0.0f, 2.0f, 2.0f}}, {{0.0f, "loop_s"}, {120.0f, "loop_e"}},
                               120.0f);
}

SceneModelSpec CaptionModel() {
  std::vector<PictureGroupSpec> groups;
  uint32_t k = 0;
  for (const std::string& name : DemoCaptionNodeNames()) groups.push_back({name, {}, Picture(k++), 440.0f, 600.0f});
  return MakePictureGroupModel(groups, {{0.0f, "cap_s"}, {60.0f, "cap_e"}}, 60.0f);
}

// The 25 nodes in a grid of five columns across the screen.
SceneModelSpec FigureShowModel() {
  std::vector<PictureGroupSpec> groups;
  uint32_t k = 0;
  for (const std::string& name : DemoShowNodeNames()) {
    // k counts from 0 while the names count from 1: "show07" has k = 6, so column 1 and row 1, at
    // x = 340, y = 200. The last, "show25", is at 1000, 560.
    const float x = 120.0f + 220.0f * static_cast<float>(k % 5u);
    const float y = 80.0f + 120.0f * static_cast<float>(k / 5u);
    groups.push_back({name, {}, Picture(k), x, y, 0.5f, 0.5f});
    ++k;
  }
  return MakePictureGroupModel(groups, ShowLabels(), kShowEndTime);
}

SceneModelSpec MarkerModel() {
  return MakePictureGroupModel({{kDemoMarkerNode, {}, Picture(0), -32.0f, -32.0f, 0.25f, 0.25f}},
                               Labels(DemoMarkerLabels(), 0.0f, 30.0f), 60.0f);
}

// The marker with task 9's four level looks (growing with the level) and
// the pairs its markers play: the shared rise (pair 1) and fall (pair 2)
// over the first 30 frames, the shared loop (pair 3) and level 0's own
// pair over the last 30.
SceneModelSpec LockMarkerModel() {
  std::vector<PictureGroupSpec> groups = {{kDemoMarkerNode, {}, Picture(0), -32.0f, -32.0f, 0.25f, 0.25f}};
  for (uint32_t level = 0; level < 4; ++level) {
    const float scale = 0.2f + 0.05f * static_cast<float>(level);
    // The offset grows in proportion to the scale: level 0 has scale 0.2 at (-16, -4), level 3 has
    // 0.35 at (-28, -7). The pictures alternate from level to level, as Picture uses only whether
    // its argument is odd.
    groups.push_back({"lvl" + std::to_string(level), {}, Picture(level + 1), -80.0f * scale, -20.0f * scale, scale, scale});
  }
  std::vector<LabelSpec> labels = Labels(DemoMarkerLabels(), 0.0f, 30.0f);
  for (const LabelSpec& l : std::vector<LabelSpec>{{0.0f, "sh1_s"},  {30.0f, "sh1_e"}, {0.0f, "sh2_s"},
                                                   {30.0f, "sh2_e"}, {30.0f, "sh3_s"}, {60.0f, "sh3_e"},
                                                   {30.0f, "lv0_s"}, {60.0f, "lv0_e"}}) {
    labels.push_back(l);
  }
  return MakePictureGroupModel(groups, labels, 60.0f);
}

}  // namespace

std::vector<std::string> DemoShowNodeNames() {
  std::vector<std::string> names;
  for (int n = 1; n <= 25; ++n) {
    char name[8];
    std::snprintf(name, sizeof(name), "show%02d", n);
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> DemoCaptionNodeNames() { return {"caption_join", "caption_press", "caption_last"}; }
std::vector<std::string> DemoMarkerLabels() { return {"mark_in", "mark_in_end", "mark_loop", "mark_loop_end"}; }
std::vector<std::string> DemoFigureAltLabels() { return {"alt_in", "alt_in_end", "alt_loop", "alt_loop_end"}; }
std::vector<std::string> DemoExitLabels() { return {"exit", "exit_end"}; }

void AddDirectorModels(ScenePackageSpec& bank7) {
  // Leaves exactly four models: entries past 3 are dropped, so models for higher entries have to
  // be added after this call.
  bank7.models.resize(kDemoLayerObjectEntry + 1);
  bank7.models[kDemoBackdropEntry] = BackdropModel();
  bank7.models[kDemoCaptionEntry] = CaptionModel();
  bank7.models[kDemoFigureShowEntry] = FigureShowModel();
  bank7.models[kDemoLayerObjectEntry] =
      MakePictureGroupModel({{kDemoLayerObjectNode, {}, Picture(1), 0.0f, 0.0f}}, {}, 60.0f);
}

void AddStageMarkerModels(ScenePackageSpec& bank2) {
  // Entry 15 is the higher of the two, so one check covers both. A bank of three models gets
  // copies of model 2 at entries 3 to 15, of which 8 and 15 are then replaced; a bank of 16 or
  // more keeps its size and its other models.
  if (bank2.models.size() <= kDemoStockMarkerEntry) {
    const SceneModelSpec filler = bank2.models.empty() ? MarkerModel() : bank2.models.back();
    bank2.models.resize(kDemoStockMarkerEntry + 1, filler);
  }
  bank2.models[kDemoStageMarkerEntry] = LockMarkerModel();
  bank2.models[kDemoStockMarkerEntry] = MarkerModel();
}

}  // namespace korvend::tools
