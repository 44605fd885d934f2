#include "tools/demo_objective_models.h"

#include "tools/demo_picture_models.h"

namespace korvend::tools {
namespace {

constexpr float kLoopEnd = kDemoObjectiveStartLength + 40.0f;

// The start, the loop, then the top-grade, cleared and failed ends one
// after another.
std::vector<LabelSpec> MarkerLabels() {
  const float top = kLoopEnd;
  const float cleared = top + kDemoObjectiveEndLength;
  const float failed = cleared + kDemoObjectiveEndLength;
  return {{0.0f, "in_s"},
          {kDemoObjectiveStartLength, "in_e"},
          {kDemoObjectiveStartLength, "loop_s"},
          {kLoopEnd, "loop_e"},
          {top, "top_s"},
          {cleared, "top_e"},
          {cleared, "clr_s"},
          {failed, "clr_e"},
          {failed, "fail_s"},
          {failed + kDemoObjectiveEndLength, "fail_e"}};
}

}  // namespace

// Both nodes stand in the same place at the top of the screen: the marker
// shows one of them.
std::vector<ScreenPicture> DemoObjectivePictures() {
  return {{"obj_mk", "OBJECTIVE", 370.0f, 176.0f, 540, 56}, {"obj_alt", "BEAT THE TARGET", 370.0f, 176.0f, 540, 56}};
}

void AddObjectiveModels(ScenePackageSpec& bank2) {
  int32_t image = static_cast<int32_t>(2u << 16 | kDemoObjectiveImages);
  // The count display's anchor part (a locator: the objectives' kCountAnchorPart) near
  // the right end of either picture.
  const std::vector<PlacedLocator> anchor = {{"p_count", 860.0f, 190.0f}};
  std::vector<PictureGroupSpec> groups;
  for (const ScreenPicture& picture : DemoObjectivePictures()) {
    groups.push_back({picture.node, anchor, image++, picture.x, picture.y, picture.scale, picture.scale});
  }
  if (bank2.models.size() <= kDemoObjectiveMarkerEntry) {
    bank2.models.resize(kDemoObjectiveMarkerEntry + 1,
                        MakeGroupedModel({{"placeholder", {}}}, {}, 50.0f, {{"placeholder", -1}}));
  }
  bank2.models[kDemoObjectiveMarkerEntry] =
      MakePictureGroupModel(groups, MarkerLabels(), kLoopEnd + 3.0f * kDemoObjectiveEndLength);
}

}  // namespace korvend::tools
