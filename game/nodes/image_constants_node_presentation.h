#pragma once
// Title-image data of a node's presentation, named by role: the motion
// chain's constants (damping, placement, culling, transform, push-out), the
// sound cues' ranges and gains, the trail and model-update constants, and
// the per-stage distance-fade tables.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::nodes {

// One entry of a stage's fade table: the display-scale factor at a
// distance from the player.
struct StageFadeEntry {
  be_f32 distance;
  be_f32 factor;
};
KORVEND_RECORD_SIZE(StageFadeEntry, 8);

inline constexpr int32_t kStageFadeEntryCount = 10;
using StageFadeEntries = std::array<StageFadeEntry, kStageFadeEntryCount>;

// One pointer per stage (0 when the stage fades nothing), then the tables
// they point at.
struct StageFadeData {
  std::array<be_u32, 38> stages;  // StageFadeEntries
  StageFadeEntries stage_0;
};

class StageFadeTableImage final : public GuestGlobal<StageFadeData> {
 public:
  explicit StageFadeTableImage(const char* name) : GuestGlobal<StageFadeData>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};
extern StageFadeTableImage StageFadeTable;

// Per-node update and its cues.
extern ImageConstant<be_f32> kNodeDampingFactor;     // dampedVector per frame
extern ImageConstant<be_f32> kNodeTriggerRangeA;     // kinds 17, 18, 20
extern ImageConstant<be_f32> kNodeTriggerRangeB;     // kinds 22, 23, 24
extern ImageConstant<be_f32> kNodeCrossingMargin;    // view depth of the pass-by crossing
extern ImageConstant<be_f32> kNodeNearDistance;      // pass-by cue at full volume inside it
extern ImageConstant<be_f32> kNodeDistanceScale;     // pass-by fall-off per unit beyond it
extern ImageConstant<be_f32> kNodeAttenuation;       // weight of the fall-off and of branch F
extern ImageConstant<be_f32> kNodeLoopGainA;         // kinds 8, 10, 35
extern ImageConstant<be_f32> kNodeLoopGainB;         // player-relative nodes; kinds 12, 13 elsewhere
extern ImageConstant<be_f32> kNodeLoopGainC;         // kinds 12, 13 on flagged stages
extern ImageConstant<be_f32> kNodeKindReference;     // kinds 12, 13: the size of full volume
extern ImageConstant<be_f64> kNodeStageExponent;     // kinds 12, 13 on flagged stages

// Placement and culling.
extern ImageConstant<be_f32> kNodeMirrorFactor;      // descriptor flag 0x20
extern ImageConstant<be_f32> kNodeDepthLimit;        // N1: frame-relative still tracks

// Transform and display scale.
extern ImageConstant<be_f32> kNodeModelScaleA;       // A: kind 16, player-relative nodes
extern ImageConstant<be_f32> kNodeModelScaleB;       // Ab: player-relative nodes, motion flag 0x800000
extern ImageConstant<be_f32> kNodeKindScaleM;        // M: kinds 16 to 18 on stages 9 and 16
extern ImageConstant<be_f32> kNodeKind27Scale;       // C27: kind 27 on stage 9
extern ImageConstant<be_f32> kNodeKind35Factor;      // D35
extern ImageConstant<std::array<be_f32, 16>> kNodeBaseMatrix;  // BM, row-major

// Push-out.
extern ImageConstant<be_f32> kNodeContactRadiusFactor;
extern ImageConstant<be_f32> kNodeContactEpsilon;    // |normal y| below it pushes vertically
extern ImageConstant<be_f32> kNodeVerticalPushFactor;

// Drawing and the model update.
extern ImageConstant<be_i32> kNodeTrailBatchA;
extern ImageConstant<be_i32> kNodeTrailBatchB;
extern ImageConstant<be_f32> kNodeYawSpinRate;       // model type 25, per frame
extern ImageConstant<be_f32> kNodeAngleUnit;         // part angles to the model's units

}  // namespace korvend::nodes
