#pragma once
// Title-image data of the node manager, named by role: the kind table with
// the child sets and lock points it links, the tuning pairs and the node
// data file's name.

#include "game/core/image_text.h"
#include "game/nodes/node_kinds.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::nodes {

inline constexpr int32_t kNodeChildSetCount = 2;
inline constexpr int32_t kNodeLockPointArrays = 3;

// The kind table first, then what its entries link.
struct NodeKindData {
  std::array<NodeKindEntry, kNodeKindCount> kinds;
  std::array<NodeChildSet, kNodeChildSetCount> child_sets;
  std::array<NodeLockPoint, 2> centre_point;                  // one point
  std::array<NodeLockPoint, 4> wing_points;                   // three points
  std::array<NodeLockPoint, kMaxLockPoints + 1> hull_points;  // ten points
};

class NodeKindTableImage final : public GuestGlobal<NodeKindData> {
 public:
  explicit NodeKindTableImage(const char* name) : GuestGlobal<NodeKindData>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};

extern NodeKindTableImage NodeKindTable;
extern ImageConstant<NodeTuningPairs> kNodeTuningPairs;
extern ImageConstant<core::ImageText<16>> NodeDataFileName;

// Constants of the node pass, set-up, activation and frame start.
extern ImageConstant<be_f32> kNodeSpeedFactorMinimum;   // floor of a node's speed factor
extern ImageConstant<be_f32> kNodeDefaultHitRadius;     // every node's at activation
extern ImageConstant<be_f32> kNodeLargeHitRadius;       // tracked player-relative kinds 30, 31
extern ImageConstant<be_f32> kNodeWarningWidthFactor;   // of the view width: the behind-view warning's side limit
extern ImageConstant<be_f32> kNodeWarningScaleFactor;
extern ImageConstant<std::array<be_f32, 16>> kNodeViewBaseMatrix;  // row-major
extern ImageConstant<be_f32> kNodeRatioUpperThreshold;  // of the player's third scalar
extern ImageConstant<be_f32> kNodeRatioLowerThreshold;
extern ImageConstant<be_f32> kNodeStage9HeightOffset;   // kind 16 on stage 9
extern ImageConstant<be_f32> kNodeDefaultTriggerRange;
extern ImageConstant<be_f32> kNodeSecondPlayerOffsetX;  // frame-relative nodes on player 1's side
extern ImageConstant<be_f32> kNodeStepFallback;         // GetTask7NodeStep without the node

}  // namespace korvend::nodes
