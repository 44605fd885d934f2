#include "tools/demo_stage_event_models.h"

#include "tools/demo_picture_models.h"

#include <utility>

namespace korvend::tools {
namespace {

struct StageEventModel {
  uint32_t entry;
  std::vector<ScreenPicture> pictures;
  std::vector<LabelSpec> labels;
  float end_time;
};

// The markers' looks, one after the other: sets A and B (start, then the
// loop that follows it), the buttons' highlighted set and plain, chosen and
// not-chosen pairs, the end pair and marker 4's single start.
std::vector<LabelSpec> MarkerLabels() {
  const std::vector<std::pair<const char*, float>> ranges = {
      {"a_in", 20.0f},   {"a_lp", 40.0f},   {"b_in", 20.0f},   {"b_lp", 40.0f},     {"hi_in", 20.0f}, {"hi_lp", 40.0f},
      {"plain", 20.0f},  {"chosen", 30.0f}, {"auto", 30.0f},   {"other", 30.0f},   {"end", 30.0f}};
  std::vector<LabelSpec> labels;
  float time = 0.0f;
  for (const auto& [name, length] : ranges) {
    labels.push_back({time, std::string(name) + "_s"});
    time += length;
    labels.push_back({time, std::string(name) + "_e"});
  }
  labels.push_back({time, "lead_s"});
  return labels;
}

// A model's root nodes draw from the last to the first, so each backdrop
// comes last.
std::vector<StageEventModel> Models() {
  const std::vector<LabelSpec> markers = MarkerLabels();
  const float marker_end = markers.back().time + 40.0f;
  return {
      {kDemoChoiceMarkerEntry,
       {{"mk_frame", "CHOOSE A ROUTE", 390.0f, 300.0f, 500, 56},
        {"mk_frame_ld", "YOUR CHOICE", 390.0f, 300.0f, 500, 56},
        {"mk_left", "ROUTE A", 340.0f, 420.0f, 240, 56},
        {"mk_right", "ROUTE B", 700.0f, 420.0f, 240, 56},
        {"mk_out_a", "A", 400.0f, 500.0f, 120, 48},
        {"mk_out_a8", "A", 400.0f, 500.0f, 120, 48},
        {"mk_out_a15", "A", 400.0f, 500.0f, 120, 48},
        {"mk_out_b", "B", 760.0f, 500.0f, 120, 48},
        {"mk_out_b8", "B", 760.0f, 500.0f, 120, 48},
        {"mk_out_b15", "B", 760.0f, 500.0f, 120, 48},
        {"mk_lead", "LEAD", 580.0f, 580.0f, 120, 40}},
       markers,
       marker_end},
      {kDemoLeadInEntry, {{"lead_in", "FINISH", 384.0f, 296.0f, 512, 128}}, {}, 90.0f},
      {kDemoReadyEntry, {{"ready", "READY", 384.0f, 296.0f, 512, 128}}, {}, kDemoReadyEndTime},
      {kDemoClosingEntry, {{"closing", "THE END", 384.0f, 296.0f, 512, 128}}, {}, 120.0f},
      {kDemoBannerEntry,
       {{"bn_title", "NOW ENTERING", 120.0f, 88.0f, 480, 64},
        {"bn_st00", "PLAINS", 680.0f, 88.0f, 384, 64},
        {"bn_st01", "CANYON", 680.0f, 88.0f, 384, 64},
        {"bn_st02", "HARBOUR", 680.0f, 88.0f, 384, 64},
        {"bn_st03", "GLACIER", 680.0f, 88.0f, 384, 64},
        {"bn_st04", "VOLCANO", 680.0f, 88.0f, 384, 64},
        {"bn_st05", "CITADEL", 680.0f, 88.0f, 384, 64},
        {"bn_frame", "", 0.0f, 72.0f, 1280, 96}},
       {},
       kDemoBannerEndTime},
  };
}

// What the entries up to the banner's hold where nothing is authored: one
// group whose frame names no image, so it draws nothing.
SceneModelSpec Placeholder() { return MakeGroupedModel({{"placeholder", {}}}, {}, 50.0f, {{"placeholder", -1}}); }

}  // namespace

std::vector<ScreenPicture> DemoStageEventPictures() {
  std::vector<ScreenPicture> pictures;
  for (const StageEventModel& model : Models()) pictures.insert(pictures.end(), model.pictures.begin(), model.pictures.end());
  return pictures;
}

void AddStageEventModels(ScenePackageSpec& bank) {
  int32_t image = static_cast<int32_t>(2u << 16 | kDemoStageEventImages);
  for (const StageEventModel& model : Models()) {
    std::vector<PictureGroupSpec> groups;
    for (const ScreenPicture& picture : model.pictures) {
      groups.push_back({picture.node, {}, image++, picture.x, picture.y, picture.scale, picture.scale});
    }
    if (bank.models.size() <= model.entry) bank.models.resize(model.entry + 1, Placeholder());
    bank.models[model.entry] = MakePictureGroupModel(groups, model.labels, model.end_time);
  }
}

}  // namespace korvend::tools
