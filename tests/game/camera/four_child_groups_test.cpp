// Four-child groups over the test pool with EF6's recorded children: the
// start's children before the position, the matrix mode, the carrying, the
// fade modes, the pattern of re-placements and the group's end.

#include "game/camera/effects/four_child_groups.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/flow/brightness_state.h"
#include "game/flow/brightness_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/camera/group_fixture.h"

#include <bit>

namespace korvend::camera::test {
namespace {

constexpr int32_t kFour = kFourChildParamKind;

class FourChildGroupsTest : public GroupFixture {
 protected:
  void SetUp() override {
    GroupFixture::SetUp();
    // The eye stands at z = 10 and the group at the origin, so the direction between them has no x
    // or y part. FrontOffset then shows up in z alone.
    for (be_f32& p : view_->position) p = 0.0f;
    view_->position[2] = 10.0f;  // d = (0, 0, -1) from the origin
    // A fixed seed gives each test the same random draws on every run.
    crt::srand(3);
  }
  uint32_t Start(bool matrix = false) {
    // Emptied before the start, so the log afterwards holds the calls of this start alone.
    effects::ClearEffectCalls();
    const uint32_t object = GroupObjectOf(kFour);
    FourChildObject& o = Group(object);
    if (matrix) {
      // The kind and the matrix must be in place before the init call, which picks matrix mode
      // from them. The matrix is the identity except for element 3, which moves x by 5.
      o.frame.kind = static_cast<int32_t>(kGroupMatrixGiven);
      for (int i = 0; i < 16; ++i) o.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
      o.matrix[3] = 5.0f;  // a translation in x
    }
    EXPECT_EQ(InitFourChildGroup(object), 1u);
    return object;
  }
  static FourChildObject& Group(uint32_t object) { return ObjectAs<FourChildObject>(object); }
  static std::vector<effects::EffectCall> AppliedTo(uint32_t child) {
    std::vector<effects::EffectCall> out;
    // The log mixes the calls for all children; args[0] is the child's address, so it picks out
    // one child's calls in the order they were made.
    for (const auto& c : CallsOf(effects::EffectCallKind::kApplyObjectTransform)) {
      if (c.args[0] == child) out.push_back(c);
    }
    return out;
  }
};

TEST_F(FourChildGroupsTest, TheStartMakesFourChildrenBeforeThePositionWithTheSizedPair) {
  const uint32_t object = Start();
  const FourChildObject& o = Group(object);
  EXPECT_EQ(o.frame.type, kFourChildObjectType);
  EXPECT_FLOAT_EQ(o.fade_level, 1.0f);
  EXPECT_EQ(o.frame.flags & effects::kEffectAutoRemove, 0u);
  const auto made = CallsOf(effects::EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 4u);
  // The creation order is C, D, B, A. The two arrays run in step, so entry i ties a kind to the
  // object word that must hold the created child.
  const uint32_t kinds[] = {76, 75, 74, 73};
  const uint32_t words[] = {o.child_c, o.child_d, o.child_b, o.child_a};
  const float scale = (*FourChildParamRecord).scale;
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(made[i].args[0], kinds[i]);
    EXPECT_EQ(made[i].result, words[i]);
    EXPECT_EQ(made[i].source[0] != 0u, i < 2) << "B and A take no position";
    EXPECT_EQ(made[i].source[3], 0u) << "no matrix";
  }
  EXPECT_EQ(made[0].position, (Vec3{0, 0, -*FrontOffset}));
  // The block holds raw words, so the float is compared by its bits: B gets exactly the record's
  // scale. A's size is the scale times a jitter, so only its range can be checked.
  EXPECT_EQ(made[2].block[0], std::bit_cast<uint32_t>(scale));
  const float a_size = std::bit_cast<float>(made[3].block[0]);
  EXPECT_GE(a_size, scale * *SizeJitterMin);
  EXPECT_LE(a_size, scale * *SizeJitterMax);
}

TEST_F(FourChildGroupsTest, MatrixModeHandsTheMatrixOnAndReAppliesItWithWordEight) {
  const uint32_t object = Start(true);
  FourChildObject& o = Group(object);
  for (const auto& c : CallsOf(effects::EffectCallKind::kCreateEffectObject)) {
    // The matrix sits 68 bytes into the object, and the children are handed that address, not a
    // copy made elsewhere.
    EXPECT_EQ(c.source[3], object + 68u);
    EXPECT_FLOAT_EQ(c.matrix[3], 5.0f);
  }
  (*figures::gBrmvPointTable)[kReferencePoint].position[0] = 4.0f;
  effects::ClearEffectCalls();
  // The reference point now has x = 4, which would carry a group without a matrix. Two updates are
  // run because the group's own position would only follow from the second.
  UpdateFourChildGroup(object);
  UpdateFourChildGroup(object);
  EXPECT_EQ(CallsOf(effects::EffectCallKind::kSetInstancePosition).size(), 0u) << "no reference point";
  for (uint32_t child : {uint32_t{o.child_a}, uint32_t{o.child_b}, uint32_t{o.child_c}, uint32_t{o.child_d}}) {
    const auto applied = AppliedTo(child);
    ASSERT_GE(applied.size(), 2u);
    EXPECT_EQ(applied[0].source[3], object + 68u);
    EXPECT_EQ(applied[0].source[5], 8u);
    EXPECT_EQ(applied[0].source[0], 0u);
  }
  EXPECT_EQ(Read3(o.frame.position), (Vec3{0, 0, 0}));
}

// The flash impulse goes to the front point, carried through the group's
// matrix in matrix mode, once task 51 is there to take it.
TEST_F(FourChildGroupsTest, TheImpulseLiesAtTheFrontPointCarriedByTheMatrixInMatrixMode) {
  // The brightness task can only be created once the task manager exists, and the impulse is only
  // taken while that task is there.
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  ASSERT_TRUE(tasks::CreateTask(flow::kBrightnessTaskId, 0, flow::kBrightnessTaskGroup));
  const float front = *FrontOffset;
  for (const bool matrix : {false, true}) {
    SCOPED_TRACE(matrix);
    // Zeroed on each pass, so the impulse lands in entry 0 again and a duration left by the first
    // pass cannot pass for a new one.
    std::memset(static_cast<void*>(flow::gBrightnessState.get()), 0, sizeof(flow::BrightnessState));
    Start(matrix);
    const flow::FlashImpulse& impulse = flow::gBrightnessState->flash.impulses[0];
    EXPECT_NE(float{impulse.duration}, 0.0f) << "taken";
    // The matrix adds only its x translation: (0, 0, -front) becomes (5, 0, -front).
    EXPECT_EQ(Read3(impulse.position), (Vec3{matrix ? 5.0f : 0.0f, 0.0f, -front}));
    EXPECT_EQ(float{impulse.radius}, float{*ImpulseTime});
  }
  tasks::DestroyAllTasks();
}

TEST_F(FourChildGroupsTest, AtRateOneTheStepsReplaceBAndAOnTheirPatternUntilTheEndTime) {
  const uint32_t object = Start();
  const FourChildObject& o = Group(object);
  std::vector<int32_t> b_placed, a_placed, b_flicker;
  // Runs past the end time of 32, so frames 32 to 39 show that nothing more is placed.
  for (int32_t frame = 0; frame < 40; ++frame) {
    effects::ClearEffectCalls();
    UpdateFourChildGroup(object);
    // Both kinds of call apply a transform to B. One with a position in source[0] is a
    // re-placement; one without it counts as a flicker.
    for (const auto& c : AppliedTo(o.child_b)) (c.source[0] != 0u ? b_placed : b_flicker).push_back(frame);
    if (!AppliedTo(o.child_a).empty()) a_placed.push_back(frame);
  }
  // Frame n sees the clock's unit n; unit 0 never fires and nothing from
  // the end time (32) on.
  EXPECT_EQ(b_placed, (std::vector<int32_t>{6, 15, 21, 30}));
  // A comes every 6 units up to 24 and then at 29, not 30. B's gaps are 9, 6 and 9.
  EXPECT_EQ(a_placed, (std::vector<int32_t>{6, 12, 18, 24, 29}));
  // B gets one call in each of the units 1 to 31, either a re-placement or a flicker: 31 - 4 = 27
  // flickers.
  EXPECT_EQ(b_flicker.size(), 31u - b_placed.size()) << "units 1..31 that re-place nothing of B";
}

TEST_F(FourChildGroupsTest, FadeModesStepTheLevelDownToZeroAndTellAllFour) {
  struct Case {
    uint8_t mode;
    float step;
  };
  // Mode 7 takes the same step as mode 2, so modes above 2 are not all idle. Only mode 0 leaves
  // the level alone and tells the children nothing.
  const Case cases[] = {{0, 0.0f}, {1, *FadeStepA}, {2, *RingOffset}, {7, *RingOffset}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const uint32_t object = Start();
    FourChildObject& o = Group(object);
    o.fade_mode = c.mode;
    effects::ClearEffectCalls();
    UpdateFourChildGroup(object);
    const auto told = CallsOf(effects::EffectCallKind::kSetInstanceFactor);
    EXPECT_EQ(told.size(), c.mode == 0 ? 0u : 4u);
    EXPECT_FLOAT_EQ(o.fade_level, 1.0f - c.step);
    // With the update above this makes 101 steps, so any step of 0.01 or more has reached zero,
    // and the check fails if the level runs on below it.
    for (int f = 0; f < 100; ++f) UpdateFourChildGroup(object);
    EXPECT_EQ(float{o.fade_level}, c.mode == 0 ? 1.0f : 0.0f) << "floored at zero";
  }
}

TEST_F(FourChildGroupsTest, TheReferenceCarriesTheChildrenAndFromTheSecondFrameThePosition) {
  const uint32_t object = Start();
  FourChildObject& o = Group(object);
  (*figures::gBrmvPointTable)[kReferencePoint].position[1] = 2.0f;
  // At rate 2 the reference's y of 2 is halved to 1 for each child. The group's own position is
  // still zero after the first update and stands at 2 after the second.
  tasks::gGameClock->rate = 2.0f;
  effects::ClearEffectCalls();
  UpdateFourChildGroup(object);
  const auto carried = CallsOf(effects::EffectCallKind::kSetInstancePosition);
  ASSERT_EQ(carried.size(), 4u);
  EXPECT_EQ(carried[0].position, (Vec3{0, 1, 0}));
  EXPECT_EQ(Read3(o.frame.position), (Vec3{0, 0, 0}));
  UpdateFourChildGroup(object);
  EXPECT_EQ(Read3(o.frame.position), (Vec3{0, 2, 0}));
}

TEST_F(FourChildGroupsTest, TheGroupEndsWithItsFourChildrenAndNullChildrenCountAsFinished) {
  // This object never goes through InitFourChildGroup, so it has no children. The update must end
  // it at once, before the elapsed time moves.
  const uint32_t empty = GroupObjectOf(kFour);
  UpdateFourChildGroup(empty);
  EXPECT_NE(Frame(empty).flags & effects::kEffectFinished, 0u);
  EXPECT_NE(Frame(empty).flags & effects::kEffectAutoRemove, 0u) << "the pool takes it back";
  EXPECT_EQ(float{Group(empty).elapsed}, 0.0f) << "nothing else happens";

  const uint32_t object = Start();
  FourChildObject& o = Group(object);
  // The addresses are kept in a local array so the children can be marked one by one. The update
  // before each mark shows that zero to three finished children do not end the group.
  const uint32_t children[] = {o.child_a, o.child_b, o.child_c, o.child_d};
  for (size_t i = 0; i < 4; ++i) {
    UpdateFourChildGroup(object);
    EXPECT_EQ(o.frame.flags & effects::kEffectFinished, 0u) << i << " finished so far";
    Frame(children[i]).flags = Frame(children[i]).flags | effects::kEffectFinished;
  }
  UpdateFourChildGroup(object);
  EXPECT_NE(o.frame.flags & effects::kEffectFinished, 0u);
}

}  // namespace
}  // namespace korvend::camera::test
