#pragma once
// Bank 2 as the decision screen needs it: eleven models; model 10, the
// screen's, has a node for every slot, each carrying every range of the
// screen, two advances long (the enter range of category 1 is a single
// marker), so that each range ends within a few updates.

#include "game/flow/image_constants_sequence_screens.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_string.h"
#include "tools/scene_package_writer.h"

#include <string>
#include <utility>
#include <vector>

namespace korvend::test {

inline constexpr int32_t kDecisionBank = 2;
inline constexpr int32_t kDecisionModelIndex = 10;

inline std::string Text(uint32_t address) { return std::string(ReadGuestString(address)); }

// Each range starts where the one before it ends.
inline std::vector<tools::LabelSpec> DecisionLabels() {
  using namespace flow;
  const std::vector<std::pair<const GuestGlobalBase*, const GuestGlobalBase*>> ranges = {
      {&kIntroStartMarker, &kIntroEndMarker}, {&kLoopStartMarker, &kLoopEndMarker},
      {&kOutroStartMarker, &kOutroEndMarker}, {&kYesStart, &kYesEnd},
      {&kNoStart, &kNoEnd},                   {&kYesCStart, &kYesCEnd},
      {&kAltInStart, &kAltInEnd},             {&kVariantInStart, &kVariantInEnd},
      {&kAltLoopStart, &kAltLoopEnd},         {&kYesBStart, &kYesBEnd},
      {&kAltNoStart, &kAltNoEnd},             {&kLoopC0Start, &kLoopC0End},
      {&kLoopC1Start, &kLoopC1End},           {&kSwitchC0Start, &kSwitchC0End},
      {&kSwitchC1Start, &kSwitchC1End},       {&kLeaveC0Start, &kLeaveC0End},
      {&kLeaveC1Start, &kLeaveC1End},         {&kCounterRestart, &kCounterRestart}};
  std::vector<tools::LabelSpec> labels;
  float time = 0.0f;
  for (const auto& [start, end] : ranges) {
    labels.push_back({time, Text(start->address())});
    time += 2.0f;
    if (end != start) labels.push_back({time, Text(end->address())});
  }
  return labels;
}

inline tools::ScenePackageSpec DecisionBank() {
  using namespace flow;
  const std::vector<tools::LabelSpec> labels = DecisionLabels();
  tools::SceneModelSpec model;
  model.end_time = 40.0f;
  tools::NodeListSpec root;
  const std::vector<const GuestGlobalBase*> nodes = {
      &kDecisionBaseNode, &kDecisionFrameNode, &kDecisionCatBNode,    &kDecisionCatANode,
      &kDecisionVariantNode, &kDecisionAltNode, &kDecisionMainNode, &kDecisionCounterNode,
      &kDecisionLeadNode, &kDecisionOwnNode,  &kDecisionOtherNode};
  std::vector<std::string> names;
  for (const GuestGlobalBase* node : nodes) names.push_back(Text(node->address()));
  names.push_back("base");  // slot 7's node, the name-entry backdrop's name
  for (const std::string& name : names) {
    tools::NodeSpec spec = tools::MakeNode(name);
    spec.end_time = model.end_time;
    spec.labels = labels;
    root.nodes.push_back(spec);
  }
  model.lists.push_back(root);
  return {std::vector<tools::SceneModelSpec>(kDecisionModelIndex + 1, model)};
}

}  // namespace korvend::test
