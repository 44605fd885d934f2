// The default pose step (motion response and the per-type steps), the reset
// and the owner-driven step of model instances.

#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_model_update.h"
#include "game/scene/model_pose_steps.h"
#include "tests/game/scene/pose_step_fixture.h"
#include "tests/support/log_recorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace korvend::scene::test {
namespace {

// Holds an image constant at a value for one test.
class HeldConstant {
 public:
  // The value is saved before the body overwrites it. The holder keeps a reference, so the
  // constant has to outlive it.
  HeldConstant(ImageConstant<be_f32>& constant, float value) : constant_(constant), saved_(*constant) {
    *constant_ = value;
  }
  // Restoring here also covers a test that returns early on a failed assertion. Nested holders of
  // one constant unwind in reverse order, so each puts back what it found.
  ~HeldConstant() { *constant_ = saved_; }

 private:
  ImageConstant<be_f32>& constant_;
  float saved_;
};

// Byte offsets of twelve consecutive floats. The index matters as well: character k of a
// ResetCase's expect string describes kPoseOffsets[k], so index 9 is +56.
constexpr std::array<int32_t, 12> kPoseOffsets = {20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64};

// The holders are members, so the constants change before a test body runs and return to their old
// values when that test's fixture object is destroyed.
class PoseStepsTest : public PoseStepFixture {
 protected:
  // Round figures for the response, and a rate of one so +24/+28/+32 land on
  // their targets.
  HeldConstant floor_{kDampingFloor, 0.25f};
  // Start and scale give the blend weight from the side angle's magnitude: 0.75 gives (0.75 - 0.5)
  // * 2 = 0.5, and -3 gives 5, clamped to 1.
  HeldConstant start_{kBlendStart, 0.5f};
  HeldConstant scale_{kBlendScale, 2.0f};
  // An assist amount under this threshold replaces the input entirely with the negated assist
  // direction. Above it, amount 0.75 gives the assist a share of (1 - 0.75) * 0.5 = 0.125 and
  // leaves 0.875 to the main input.
  HeldConstant threshold_{kAssistThreshold, 0.25f};
  HeldConstant assist_{kAssistScale, 0.5f};
  HeldConstant rate_{kResponseRate, 1.0f};
};

// The last three floats are expectations: ratio for +44, x for +28 and +32, y for +24. The ratio
// is 1 / (1 + speed) for a positive speed and 1 otherwise, so speed 7 gives 0.125.
struct ResponseCase {
  const char* name;
  float speed, main, cross;
  uint32_t mode;
  float side_angle, assist_direction, assist_amount;
  float ratio, x, y;
};

TEST_F(PoseStepsTest, MotionResponseDampsAndBlends) {
  const ResponseCase cases[] = {
      // Not moving: no damping; a side angle equal to the blend start does not blend.
      {"blend start met", 0.0f, 0.8f, 0.4f, 0, 0.5f, 0, 0, 1.0f, 0.8f, 0.8f},
      {"weight clamped to one", 1.0f, 0.8f, 0.4f, 0, -3.0f, 0, 0, 0.5f, 0.4f, -0.2f},
      // ratio 1/8 is below the floor: inputs damped by the floor, +44 keeps the ratio.
      {"damping floor", 7.0f, 0.8f, 0.4f, 0, 0.75f, 0, 0, 0.125f, 0.2f, 0.5f * 0.2f + 0.5f * 0.1f},
      {"assist below threshold", -2.0f, 0.8f, 0.4f, 1, 0.0f, 1.0f, 0.1f, 1.0f, -1.0f, -1.0f},
      {"assist scaled", 0.0f, 0.8f, 0.4f, 1, 0.0f, -1.0f, 0.75f, 1.0f, 0.8f * 0.875f + 0.125f, 0.8f * 0.875f + 0.125f},
  };
  for (const ResponseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from zero keeps the exact comparisons valid: with rate one, target - 0 + 0 is the
    // target itself, while another start could lose a bit to rounding.
    for (int32_t offset : kPoseOffsets) SetPose(offset, 0.0f);
    ModelUpdateParams& o = Owner();
    o.speed = c.speed;
    o.main_input = c.main;
    o.cross_input = c.cross;
    o.response_mode = c.mode;
    o.angles[2] = c.side_angle;
    o.assist_direction = c.assist_direction;
    o.assist_amount = c.assist_amount;
    UpdateModelMotionResponse(InstancePtr(), OwnerPtr());
    EXPECT_EQ(Pose(44), c.ratio);
    const float damping = std::max(c.ratio, 0.25f);
    // The cross input goes to +20 negated and damped, untouched by side angle or assist: speed 1
    // gives -(0.4 * 0.5) = -0.2.
    EXPECT_EQ(Pose(20), -(c.cross * damping));
    EXPECT_EQ(Pose(28), c.x);
    EXPECT_EQ(Pose(32), c.x);
    EXPECT_EQ(Pose(24), c.y);
    EXPECT_EQ(Pose(64), std::fabs(c.speed));
  }
}

TEST_F(PoseStepsTest, MotionResponseSmoothsWithOneRounding) {
  // Shadows the fixture's rate of one, under which the start values would drop out of the result.
  // The expectations use fma because a separate multiply and add round twice and can differ in the
  // last bit.
  HeldConstant rate{kResponseRate, 0.3f};
  SetPose(24, 0.1f);
  SetPose(28, 0.7f);
  SetPose(32, -0.2f);
  Owner().main_input = 0.9f;
  UpdateModelMotionResponse(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(28), std::fma(0.9f - 0.7f, 0.3f, 0.7f));
  EXPECT_EQ(Pose(24), std::fma(0.9f - 0.1f, 0.3f, 0.1f));
  EXPECT_EQ(Pose(32), std::fma(0.9f + 0.2f, 0.3f, -0.2f));
}

TEST_F(PoseStepsTest, SpinIsReducedByWholeStepsBelowItsLimit) {
  const float limit = *kPoseSpinLimit;
  const float step = *kPoseSpinStep;
  SetFrames(3.0f);
  for (int32_t type : {12, 14}) {
    SCOPED_TRACE(type);
    Instance().type = type;
    SetPose(60, 1.0f);
    UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
    EXPECT_EQ(Pose(60), std::fma(3.0f, float{*kPoseSpinRate}, 1.0f));
    // Far above the limit, the spin has to come down by whole steps and stop at the first value
    // not above the limit, which lies within one step of it.
    SetPose(60, 1000.0f);
    UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
    EXPECT_LE(Pose(60), limit);
    EXPECT_GT(Pose(60), limit - step);
  }
}

TEST_F(PoseStepsTest, SpinThatStepsCannotReduceRestartsAtZero) {
  Instance().type = 12;
  korvend::test::LogRecorder log;
  // Infinity minus a step is still infinity, and floats near 1e9 are 64 apart, so a step under 32
  // rounds away. A loop that waits for the limit would not end; each start gives zero and one
  // warning.
  for (float start : {std::numeric_limits<float>::infinity(), 1.0e9f}) {
    SetPose(60, start);
    UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
    EXPECT_EQ(Pose(60), 0.0f) << start;
  }
  EXPECT_EQ(log.Texts("scene", spdlog::level::warn).size(), 2u);
}

TEST_F(PoseStepsTest, PivotOfTypes15And16) {
  SetPose(56, 0.25f);
  Instance().type = 15;
  UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
  // Type 15 sets +56 outright, whereas type 16 below moves it a fraction of the way towards 2.
  EXPECT_EQ(Pose(56), float{*kType15Pivot});

  Instance().type = 16;
  SetPose(56, 0.25f);
  UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(56), std::fma(2.0f - 0.25f, float{*kType16PivotRate}, 0.25f));

  // Type 16 takes its target from the record, so without one +56 keeps its value.
  Entry().params = 0;
  SetPose(56, 0.25f);
  UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(56), 0.25f);
}

// Type 15 would overwrite +56 with its pivot, so the kept 0.25 shows the type step was skipped,
// while -0.5 in +20 shows the response ran.
TEST_F(PoseStepsTest, WithoutTypeEntryOnlyTheResponseRuns) {
  Instance().type = 15;
  Instance().type_entry = GuestPtr<ModelInstanceTypeEntry>{};
  SetPose(56, 0.25f);
  Owner().cross_input = 0.5f;
  UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(56), 0.25f);
  EXPECT_EQ(Pose(20), -0.5f);
}

TEST_F(PoseStepsTest, TypeStepsByType) {
  Owner().speed_b = -1.0f;  // standing still: the levels rise
  SetPose(20, 0.5f);
  Instance().type = 41;
  UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
  EXPECT_GT(Pose(52), 0.0f);
  EXPECT_EQ(Pose(36), 0.0f);

  SetPose(52, 0.0f);
  Instance().type = 42;
  Owner().cross_input = 0.5f;
  UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
  EXPECT_GT(Pose(52), 0.0f);
  // The response runs first and writes -0.5 to +20; the type step then negates that into +36 and
  // scales it into +40.
  EXPECT_EQ(Pose(36), 0.5f);
  EXPECT_EQ(Pose(40), -0.5f * *kMirrorScale);

  Instance().type = 40;
  // A negative +56 marks a speed not yet started, which jumps to its target instead of following
  // it by a fraction.
  SetPose(56, -1.0f);
  UpdateModelInstanceTypeState(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(56), 1.5f);  // the idle speed, reached at once
}

TEST_F(PoseStepsTest, Type3StepFollowsRatioAndRampsLevel) {
  SetFrames(4.0f);
  // The step is called directly, without the response that would write +44 and +20, so the test
  // supplies both.
  SetPose(44, 1.0f);
  SetPose(48, 0.25f);
  SetPose(20, 2.0f);
  Owner().speed_b = -1.0f;
  UpdateModelType3State(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(48), std::fma(1.0f - 0.25f, float{*math::kCentringFactor}, 0.25f));
  EXPECT_EQ(Pose(52), 0.25f * 2.0f);  // the rise of 2 at a quarter step
  EXPECT_EQ(Pose(36), -2.0f);
  EXPECT_EQ(Pose(40), 2.0f * *kMirrorScale);

  SetFrames(0.5f);  // no whole frame: the level holds
  UpdateModelType3State(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(52), 0.5f);
}

struct ResetCase {
  const char* name;
  int32_t type;
  bool record;
  bool entry;
  // Per pose offset 20..64: 'z' zero, 'k' kept, 'i' the idle speed, 'p' type 15's pivot.
  const char* expect;
};

// +20 to +32, +44 and +64 are cleared in every row, even without a type entry. Types 1 and 16 need
// the record for the idle speed in +56, while type 15 gets its pivot without one.
TEST_F(PoseStepsTest, ResetByType) {
  const ResetCase cases[] = {
      {"type 1", 1, true, true, "zzzzzzzzzikz"},
      {"type 40 without record", 40, false, true, "zzzzkkzkkkkz"},
      {"type 41", 41, true, true, "zzzzkkzkzkkz"},
      {"type 42", 42, true, true, "zzzzzzzzzkkz"},
      {"type 14", 14, true, true, "zzzzkkzkkkzz"},
      {"type 15", 15, false, true, "zzzzkkzkkpkz"},
      {"type 16", 16, true, true, "zzzzkkzkkikz"},
      {"type 16 without record", 16, false, true, "zzzzkkzkkkkz"},
      {"other type", 5, true, true, "zzzzkkzkkkkz"},
      {"no type entry", 1, true, false, "zzzzkkzkkkkz"},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Seven differs from both zero and the idle speed 1.5, so a kept field can be told from one
    // that was written.
    for (int32_t offset : kPoseOffsets) SetPose(offset, 7.0f);
    Instance().type = c.type;
    Entry().params = c.record ? block_ + kParamsAt : 0u;
    Instance().type_entry = GuestPtr<ModelInstanceTypeEntry>{c.entry ? block_ + kEntryAt : 0u};
    ResetModelMotionState(InstancePtr());
    for (size_t k = 0; k < kPoseOffsets.size(); ++k) {
      const float expected = c.expect[k] == 'z'   ? 0.0f
                             : c.expect[k] == 'k' ? 7.0f
                             : c.expect[k] == 'i' ? 1.5f
                                                  : float{*kType15Pivot};
      EXPECT_EQ(Pose(kPoseOffsets[k]), expected) << "+" << kPoseOffsets[k];
    }
  }
}

class OwnerOverridesTest : public PoseStepFixture {
 protected:
  // Records for nodes 3 (angles 10, 20, 30), 65 and 7, then the end.
  void WriteList() const {
    NodeOverride* list = OwnerList();
    list[0].node_id = 3;
    list[0].flags = 0x2;
    for (int32_t i = 0; i < 3; ++i) list[0].angles[i] = 10.0f * static_cast<float>(i + 1);
    // This id is outside the accepted range. The record is skipped with a warning and the copy
    // goes on, which is why node 7 follows it.
    list[1].node_id = 65;
    list[1].flags = 0xFFFFFFFFu;
    list[2].node_id = 7;
    list[2].level = 0.5f;
    list[3].node_id = -1;
  }
};

TEST_F(OwnerOverridesTest, CopiesRecordsAndTakesNode3AngleByMountAxis) {
  struct Case {
    int32_t axes;  // -1: no mount array
    float pivot;
  };
  // Bits 0x2, 0x4 and 0x8 pick the X, Y and Z angle of node 3. With 0x6 the lower bit wins, 0x1
  // names no axis and keeps the 7, and a missing mount array falls back to Y.
  const Case cases[] = {{-1, 20.0f}, {0x2, 10.0f}, {0x4, 20.0f}, {0x8, 30.0f}, {0x6, 10.0f}, {0x1, 7.0f}};
  WriteList();
  Owner().speed = -2.0f;
  Owner().pose_scale = 1.5f;
  Instance().transform_slot = 0xABCDu;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axes);
    SetMount(c.axes);
    SetPose(56, 7.0f);
    korvend::test::LogRecorder log;
    ApplyOwnerNodeOverrides(InstancePtr(), OwnerPtr());
    EXPECT_EQ(Pose(56), c.pivot);
    // The magnitude of the speed times the pose scale: 2 * 1.5.
    EXPECT_EQ(Pose(64), 3.0f);
    EXPECT_EQ(Instance().overrides[3].node_id, 3);
    EXPECT_EQ(Instance().overrides[3].flags, 0x2u);
    EXPECT_EQ(Instance().overrides[7].level, 0.5f);
    EXPECT_EQ(Instance().transform_slot, 0xABCDu);  // node 65 skipped
    EXPECT_EQ(log.Texts("scene", spdlog::level::warn).size(), 1u);
  }
}

// Unlike a missing mount array, a missing parts record gives no fallback axis: +56 stays, though
// the records are still copied.
TEST_F(OwnerOverridesTest, NoPartsRecordLeavesPivot) {
  WriteList();
  SetPose(56, 7.0f);
  ApplyOwnerNodeOverrides(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Pose(56), 7.0f);
  EXPECT_EQ(Instance().overrides[3].angles[1], 20.0f);
}

TEST_F(OwnerOverridesTest, NoTypeEntryOrNoListCopiesNothing) {
  WriteList();
  Instance().type_entry = GuestPtr<ModelInstanceTypeEntry>{};
  Owner().speed = 2.0f;
  Owner().pose_scale = 1.0f;
  ApplyOwnerNodeOverrides(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Instance().overrides[3].node_id, 0);
  // Without a type entry the step does nothing at all, or +64 would be 2. With the entry back but
  // no list, +64 is written and the copy alone is skipped.
  EXPECT_EQ(Pose(64), 0.0f);

  Instance().type_entry = GuestPtr<ModelInstanceTypeEntry>{block_ + kEntryAt};
  Owner().overrides = GuestPtr<NodeOverride>{};
  ApplyOwnerNodeOverrides(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Instance().overrides[3].node_id, 0);
  EXPECT_EQ(Pose(64), 2.0f);
}

TEST_F(OwnerOverridesTest, ListWithoutEndStopsAfter256Records) {
  NodeOverride* list = OwnerList();
  for (uint32_t i = 0; i < kListCapacity; ++i) {
    // The first 256 records share one slot, where the last copied wins, so level 255 proves that
    // exactly 256 were read. Record 256 is the first for node 6, whose slot must stay untouched.
    list[i].node_id = i < 256 ? 5 : 6;
    list[i].level = static_cast<float>(i);
  }
  korvend::test::LogRecorder log;
  ApplyOwnerNodeOverrides(InstancePtr(), OwnerPtr());
  EXPECT_EQ(Instance().overrides[5].level, 255.0f);
  EXPECT_EQ(Instance().overrides[6].node_id, 0);
  EXPECT_EQ(log.Texts("scene", spdlog::level::warn).size(), 1u);
}

}  // namespace
}  // namespace korvend::scene::test
