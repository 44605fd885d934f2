// Stage 1's script: a short flight with two objectives started by its own
// data. Stage 1 is a marked stage like stage 0: a frame-relative node
// stands at its placement plus the course depth flown, so the travel
// brings every node here past the craft until it leaves play behind the
// view. The first record's triggers (node kind 0) run their events once
// when placed: each names its objective's key (event 14) and start value
// (event 15, 0: the objective starts at once). From then on the objectives
// run, and every node in play holds the script until it is destroyed or
// leaves; only then is the closing record placed, which ends the script,
// and the stage's event follows. Were the first record the last, the
// script would end in the very frame the triggers start the objectives,
// before either is under way, and the event would cut both short.

#include "tools/demo_stage_one_nodes.h"

#include "tools/demo_node_descriptors.h"

namespace korvend::tools {
namespace {

constexpr int32_t kObjectivesDistance = 10;
constexpr int32_t kClosingDistance = 30;
constexpr uint8_t kTriggerKind = 0;
constexpr uint8_t kFollowedTargetKind = 8;
constexpr uint8_t kGroupTargetKind = 35;

// Exempt, so that the switched-off trigger holds nothing.
NodeDescriptorSpec Trigger(uint32_t key) {
  NodeDescriptorSpec d = Node(kTriggerKind, 0.0f, 0.0f, 0.0f, kExempt | kFrameRelativeOnly);
  d.events = {{14, 0.0f, key}, {15, 0.0f, 0}};
  return d;
}

NodeDescriptorSpec Target(uint8_t kind, float x, float y, float z) {
  return Node(kind, x, y, z, kObjective | kFrameRelativeOnly);
}

}  // namespace

NodeScriptSpec StageOneNodeScript() {
  const NodeRecordSpec objectives{kAbsolute, kObjectivesDistance,
                                  {Trigger(kStageOneFollowedTargetKey), Trigger(kStageOneTargetGroupKey),
                                   Target(kFollowedTargetKind, 0.0f, 24.0f, -240.0f),
                                   Target(kGroupTargetKind, -30.0f, 0.0f, -200.0f),
                                   Target(kGroupTargetKind, 0.0f, -8.0f, -220.0f),
                                   Target(kGroupTargetKind, 30.0f, 0.0f, -200.0f)}};
  const NodeRecordSpec closing{kRelative, kClosingDistance, {}};
  return {{objectives, closing}};
}

}  // namespace korvend::tools
