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

// Both banner nodes stand in the same place at the top of the screen: the
// marker shows one of them. The counted nodes' marker pair follows, each
// picture centred on the point it is placed at: the bracket over the node
// and the tag above it, with their plain, alternate and uncounted forms.
std::vector<ScreenPicture> DemoObjectivePictures() {
  return {{"obj_mk", "OBJECTIVE", 370.0f, 176.0f, 540, 56},
          {"obj_alt", "BEAT THE TARGET", 370.0f, 176.0f, 540, 56},
          {"pair_a", "[ ]", -20.0f, -10.0f, 40, 20},
          {"pair_a_free", "( )", -20.0f, -10.0f, 40, 20},
          {"pair_b", "OBJ", -20.0f, -8.0f, 40, 16},
          {"pair_b_alt", "TGT", -20.0f, -8.0f, 40, 16},
          {"pair_b_free", "---", -20.0f, -8.0f, 40, 16}};
}

void AddObjectiveModels(ScenePackageSpec& bank2) {
  int32_t image = static_cast<int32_t>(2u << 16 | kDemoObjectiveImages);
  // The count display's anchor part (a locator: the objectives' kCountAnchorPart) near
  // the right end of either picture.
  const std::vector<PlacedLocator> anchor = {{"p_count", 860.0f, 190.0f}};
  std::vector<PictureGroupSpec> groups;
  for (const ScreenPicture& picture : DemoObjectivePictures()) {
    const bool banner = picture.node.rfind("obj_", 0) == 0;
    groups.push_back({picture.node, banner ? anchor : std::vector<PlacedLocator>{}, image++, picture.x, picture.y,
                      picture.scale, picture.scale});
  }
  if (bank2.models.size() <= kDemoObjectiveMarkerEntry) {
    bank2.models.resize(kDemoObjectiveMarkerEntry + 1,
                        MakeGroupedModel({{"placeholder", {}}}, {}, 50.0f, {{"placeholder", -1}}));
  }
  SceneModelSpec model = MakePictureGroupModel(groups, MarkerLabels(), kLoopEnd + 3.0f * kDemoObjectiveEndLength);
  // The pair's nodes play no labels, so their time rests at the group's end:
  // their pictures last past it.
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].locators.empty()) model.lists[g].nodes[0].end_time += 2.0f;
  }
  bank2.models[kDemoObjectiveMarkerEntry] = std::move(model);
}

}  // namespace korvend::tools
