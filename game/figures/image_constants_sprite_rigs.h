#pragma once
// Title-image data of the posed sprite figures: the six figure kinds with
// their names and screen test points, and the screen test's margin.

#include "game/figures/sprite_rigs/sprite_rig_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

// A point counts as on screen within this factor of the view's half size.
extern ImageConstant<be_f32> ScreenMarginFactor;

// The ground sprite's lift above the ground point and its depth scale.
extern ImageConstant<be_f32> RigGroundLift;
extern ImageConstant<be_f32> RigGroundScale;

inline constexpr uint32_t kSpriteRigKindNameSize = 16;
inline constexpr uint32_t kSpriteRigTestPoints = 5;
// The demo figure's package slot (kind 0's word).
inline constexpr uint32_t kDemoRigPackageSlot = 33;
// The demo figure's body: nine groups and five variant parts, elements 1 to
// 14 of its package (element 0 is the ground sprite).
inline constexpr uint32_t kDemoRigGroups = 9;
inline constexpr uint32_t kDemoRigVariants = 5;

struct SpriteRigKindData {
  SpriteRigKind kinds[kSpriteRigKindCount];
  char names[kSpriteRigKindCount][kSpriteRigKindNameSize];
  ScreenTestPoint test_points[kSpriteRigTestPoints + 1];
  be_u32 test_list;  // the word every kind's test list reference names
  RigGroupRecord groups[kDemoRigGroups + 1];
  RigVariantRecord variants[kDemoRigVariants + 1];
};

// BindMatrixTable: per bind set, the address of its 23 inverse bind
// matrices (row-major), one per node of the demo description's skeleton.
inline constexpr uint32_t kRigBindSets = 1;
inline constexpr uint32_t kRigBindBones = 23;
struct BindMatrixData {
  be_u32 sets[kRigBindSets];
  be_f32 matrices[kRigBindSets][kRigBindBones][16];
};
class BindMatrixTableImage final : public GuestGlobal<BindMatrixData> {
 public:
  using GuestGlobal::GuestGlobal;
  void WriteInitialValue(uint8_t* host) const override;
};
extern BindMatrixTableImage BindMatrixTable;

class SpriteRigKindTableImage final : public GuestGlobal<SpriteRigKindData> {
 public:
  using GuestGlobal::GuestGlobal;
  void WriteInitialValue(uint8_t* host) const override;
};
extern SpriteRigKindTableImage SpriteRigKindTable;

// RigSkeletonTables: per skeleton selector, the node whose subtree each
// player leaves out, the root node and the (source node, destination
// matrix) lists of both players, each ended by source -1. The players of
// this module use selector 0.
inline constexpr int32_t kRigSkeletonSelectors = 1;
inline constexpr int32_t kRigNodeListEnd = -1;
struct RigNodePair {
  be_i32 source;
  be_i32 destination;  // 0..22
};
KORVEND_RECORD_SIZE(RigNodePair, 8);
struct RigSkeletonSelector {
  be_i32 skip_a;
  be_i32 skip_b;
  be_i32 root_node;
  be_u32 list_a;
  be_u32 list_b;
};
// The demo skeleton: player A gives all but the right arm (nodes 8-12),
// player B the right arm and leaves out the left leg.
inline constexpr uint32_t kRigOverlayNodes = 5;
inline constexpr uint32_t kRigBaseNodes = 23 - kRigOverlayNodes;
struct RigSkeletonData {
  RigSkeletonSelector selectors[kRigSkeletonSelectors];
  RigNodePair list_a[kRigBaseNodes + 1];
  RigNodePair list_b[kRigOverlayNodes + 1];
};
class RigSkeletonTablesImage final : public GuestGlobal<RigSkeletonData> {
 public:
  using GuestGlobal::GuestGlobal;
  void WriteInitialValue(uint8_t* host) const override;
};
extern RigSkeletonTablesImage RigSkeletonTables;

}  // namespace korvend::figures
