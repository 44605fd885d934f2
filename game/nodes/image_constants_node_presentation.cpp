/*
 * Builds the per-stage distance-fade table and defines the constants for node motion, sound cues,
 * scaling, push-out and trails. The table needs code because its first part holds addresses into
 * its own second part, which depend on where the table is placed. The constants are plain named
 * values, and a few are borrowed by other steps, so check their other uses before tuning one.
 */
#include "game/nodes/image_constants_node_presentation.h"

#include <cstddef>
#include <cstring>

namespace korvend::nodes {

// Stage 0 shows its nodes at full size up close and shrinks them toward the
// far end of the view.
void StageFadeTableImage::WriteInitialValue(uint8_t* host) const {
  // Value-initialisation leaves the other 37 stage pointers at 0, which marks those stages as
  // having no fade.
  StageFadeData d{};
  // Distances and factors pair up by index, so entry 4 gives 0.8 at distance 200. Keep both lists
  // at ten values: a shorter one still compiles and fills its tail with zeros.
  const float distances[kStageFadeEntryCount] = {20, 60, 100, 150, 200, 260, 320, 400, 500, 700};
  const float factors[kStageFadeEntryCount] = {1.0f, 1.0f, 0.95f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f};
  for (int i = 0; i < kStageFadeEntryCount; ++i) {
    d.stage_0[static_cast<size_t>(i)] = {be_f32{distances[i]}, be_f32{factors[i]}};
  }
  // The link is the table's own address plus the entries' offset, not a pointer into the local d,
  // which is gone after the return.
  d.stages[0] = address() + static_cast<uint32_t>(offsetof(StageFadeData, stage_0));
  // Copies the whole record at once, so host must have room for sizeof(StageFadeData) bytes.
  std::memcpy(host, &d, sizeof(d));
}

StageFadeTableImage StageFadeTable{"StageFadeTable"};

ImageConstant<be_f32> kNodeDampingFactor{"NodeDampingFactor", be_f32{0.9f}};
ImageConstant<be_f32> kNodeTriggerRangeA{"NodeTriggerRangeA", be_f32{300.0f}};
ImageConstant<be_f32> kNodeTriggerRangeB{"NodeTriggerRangeB", be_f32{200.0f}};
// Also the marker beam's radius, so a change here widens or narrows the beam too.
ImageConstant<be_f32> kNodeCrossingMargin{"NodeCrossingMargin", be_f32{10.0f}};
ImageConstant<be_f32> kNodeNearDistance{"NodeNearDistance", be_f32{20.0f}};
// Counted from kNodeNearDistance: at distance 220 the fall-off is (220 - 20) x 0.005 = 1.
ImageConstant<be_f32> kNodeDistanceScale{"NodeDistanceScale", be_f32{0.005f}};
ImageConstant<be_f32> kNodeAttenuation{"NodeAttenuation", be_f32{0.75f}};
// Also the tracking re-arm, so changing this gain alters launch timing as well as sound.
ImageConstant<be_f32> kNodeLoopGainA{"NodeLoopGainA", be_f32{1.0f}};
ImageConstant<be_f32> kNodeLoopGainB{"NodeLoopGainB", be_f32{0.8f}};
ImageConstant<be_f32> kNodeLoopGainC{"NodeLoopGainC", be_f32{0.6f}};
ImageConstant<be_f32> kNodeKindReference{"NodeKindReference", be_f32{4.0f}};
ImageConstant<be_f64> kNodeStageExponent{"NodeStageExponent", be_f64{1.5}};

ImageConstant<be_f32> kNodeMirrorFactor{"NodeMirrorFactor", be_f32{-1.0f}};
ImageConstant<be_f32> kNodeDepthLimit{"NodeDepthLimit", be_f32{50.0f}};

ImageConstant<be_f32> kNodeModelScaleA{"NodeModelScaleA", be_f32{1.5f}};
ImageConstant<be_f32> kNodeModelScaleB{"NodeModelScaleB", be_f32{0.75f}};
ImageConstant<be_f32> kNodeKindScaleM{"NodeKindScaleM", be_f32{1.25f}};
ImageConstant<be_f32> kNodeKind27Scale{"NodeKind27Scale", be_f32{2.0f}};
ImageConstant<be_f32> kNodeKind35Factor{"NodeKind35Factor", be_f32{0.5f}};
ImageConstant<std::array<be_f32, 16>> kNodeBaseMatrix{
    "NodeBaseMatrix", std::array<be_f32, 16>{be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f},  //
                                             be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f},  //
                                             be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f},  //
                                             be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}}};

ImageConstant<be_f32> kNodeContactRadiusFactor{"NodeContactRadiusFactor", be_f32{1.0f}};
ImageConstant<be_f32> kNodeContactEpsilon{"NodeContactEpsilon", be_f32{0.01f}};
ImageConstant<be_f32> kNodeVerticalPushFactor{"NodeVerticalPushFactor", be_f32{0.5f}};

ImageConstant<be_i32> kNodeTrailBatchA{"NodeTrailBatchA", be_i32{2}};
ImageConstant<be_i32> kNodeTrailBatchB{"NodeTrailBatchB", be_i32{3}};
ImageConstant<be_f32> kNodeYawSpinRate{"NodeYawSpinRate", be_f32{0.05f}};
// At 1 the part angles pass through unchanged.
ImageConstant<be_f32> kNodeAngleUnit{"NodeAngleUnit", be_f32{1.0f}};

}  // namespace korvend::nodes
