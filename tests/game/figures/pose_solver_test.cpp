// The orientation solver on a five-node rig: root, solved node, and a chain
// whose end node's translation channels are the target; the triangle and
// aim steps on their own.

#include "game/figures/image_constants_pose.h"
#include "game/figures/pose/pose_solver.h"
#include "game/math/matrix_queries.h"
#include "tests/game/figures/pose_fixture.h"

#include <cmath>
#include <numbers>

namespace korvend::figures::test {
namespace {

// Exercises the pose solver by building a small rig, binding a constant target to its chain end,
// solving once and reading back matrices, recorded rotations and targets. The cases share
// gPoseSolverState, so a case fills its slots after binding the target and before solving. Bones
// of 3 and 2 give a reach of 5 and a shortest distance of 1, and the targets are picked around
// those limits. The last cases call the aim and triangle steps directly, and check that incomplete
// chains fall back to plain channels.
constexpr float kUpper = 3.0f, kLower = 2.0f;
constexpr uint32_t kSolved = 1, kUpperNode = 2, kMiddleNode = 3, kEndNode = 4;

// Halves of the target coordinates the cases use.
uint16_t HalfOf(float v) {
  // The cast drops fractions, so only whole coordinates from 0 to 6 and 8 have their own code; a 7
  // would come out as 8.
  switch (static_cast<int>(v)) {
    case 0: return kHalfZero;
    case 1: return kHalfOne;
    case 2: return kHalfTwo;
    case 3: return kHalfThree;
    case 4: return kHalfFour;
    case 5: return kHalfFive;
    case 6: return 0x4600;
    default: return 0x4800;  // 8
  }
}

class PoseSolverTest : public PoseFixture {
 protected:
  // Root -> solved node (form) -> U or C -> M or D -> E. The middle node's
  // form byte is the bend side; its and E's rest x are the bone lengths.
  GuestPtr<PoseRig> ChainRig(uint8_t form, uint8_t side = 0) {
    // A position in specs is the node index, which is why kSolved to kEndNode count from 1. The
    // aim form ends its chain one node earlier, so aim cases bind kMiddleNode instead of kEndNode.
    std::vector<NodeSpec> specs(5);
    specs[0].children = {1};
    specs[1].kind = kPoseNodeSolved;
    specs[1].form = form;
    specs[1].children = {2};
    specs[2].kind = kPoseNodeStored;
    specs[2].children = {3};
    specs[3].kind = kPoseNodeStored;
    specs[3].form = side;
    specs[3].rest[0] = kUpper;
    specs[3].children = {4};
    specs[4].rest[0] = kLower;
    return Rig(specs);
  }
  // Binds constant translation channels on `node`, the target.
  void BindTarget(GuestPtr<PoseRig> rig, uint32_t node, Vec target, uint16_t flags = 0) {
    // The list names the node and its channels; the stream then gives a key and a half value for
    // x, y and z in that order, closed by kEnd.
    const uint32_t list = Bytes({static_cast<uint8_t>(node), 0x38});
    const uint32_t stream = Words({Key(0, 1, true), HalfOf(target[0]), Key(0, 1, true), HalfOf(target[1]),
                                   Key(0, 1, true), HalfOf(target[2]), kEnd});
    // A fatal assertion needs a void function and leaves only this helper, so the calling test
    // would still run on.
    ASSERT_EQ(UpdatePoseRig(rig, Animation(flags, 10, list, stream)), 1u);
  }
  void Solve(GuestPtr<PoseRig> rig, uint32_t flags = 0, float blend = 1.0f, float yaw = 0.0f) {
    // State is set again before each solve, so flags, blend and yaw of an earlier solve don't
    // carry over.
    SetPoseSolverState(flags, blend, yaw, 0, 99);
    SolvePoseTree(rig, 0.0f);
  }
  PoseTargetSlot& Slot(uint32_t n, uint32_t mode, uint32_t node, Vec value) {
    PoseTargetSlot& slot = gPoseSolverState->slots[n];
    slot.mode = mode;
    slot.node_index = node;
    for (int i = 0; i < 3; ++i) {
      slot.value[i] = value[static_cast<size_t>(i)];
      // The targets bound by the slot cases have no negative coordinate, so -1 left here after a
      // solve shows that the slot was not read.
      slot.reported[i] = -1.0f;
    }
    return slot;
  }
};

TEST_F(PoseSolverTest, ATargetBeyondBothBonesStraightensTheChain) {
  GuestPtr<PoseRig> rig = ChainRig(kPoseFormTwoBone);
  // 8 exceeds the reach of 3 + 2 = 5. The triangle's cosine would be (9 + 4 - 64) / 12 = -4.25,
  // which is clamped to -1 with a sine of 0, hence the exact comparisons below.
  BindTarget(rig, kEndNode, {8, 0, 0});
  Solve(rig);
  const PoseRigNode& u = Node(rig, kUpperNode);
  const PoseRigNode& m = Node(rig, kMiddleNode);
  EXPECT_EQ(ReadVec(m.rotation), (Vec{0, 0, 0})) << "the middle node continues in line";
  EXPECT_EQ(ReadVec(m.translation), (Vec{kUpper, 0, 0}));
  const Mat upper = ReadMat(u.pose_matrix);
  // Matrices are row-major with four entries a row, so entries 0, 4 and 8 form the x axis and
  // entry 3 is the x translation.
  EXPECT_EQ((Vec{upper[0], upper[4], upper[8]}), (Vec{1, 0, 0})) << "the upper node points at the target";
  EXPECT_EQ(ReadMat(m.pose_matrix)[3], kUpper);
}

TEST_F(PoseSolverTest, ATargetAtTheBonesDifferenceFoldsTheChain) {
  GuestPtr<PoseRig> rig = ChainRig(kPoseFormTwoBone, 1);
  // With a target at 3 - 2 = 1 the cosine is (9 + 4 - 1) / 12 = 1: the angle between the bones is
  // zero, so the middle node turns by pi.
  BindTarget(rig, kEndNode, {1, 0, 0});
  Solve(rig);
  const PoseRigNode& m = Node(rig, kMiddleNode);
  EXPECT_EQ(std::fabs(m.rotation[2].get()), std::numbers::pi_v<float>);
  const Mat middle = ReadMat(m.pose_matrix);
  EXPECT_EQ(middle[0], -1.0f) << "a half turn at the middle joint";
}

TEST_F(PoseSolverTest, SwappingTheBendSideMirrorsTheBend) {
  Mat upper[2];
  float middle_turn[2];
  for (uint8_t side : {0, 1}) {
    GuestPtr<PoseRig> rig = ChainRig(kPoseFormTwoBone, side);
    // A distance of 4 lies between 1 and 5, so the chain has to bend; the cosine between the bones
    // is (9 + 4 - 16) / 12 = -0.25.
    BindTarget(rig, kEndNode, {4, 0, 0});
    Solve(rig);
    upper[side] = ReadMat(Node(rig, kUpperNode).pose_matrix);
    middle_turn[side] = Node(rig, kMiddleNode).rotation[2];
  }
  // Without this check two straight chains would pass the mirror comparison, as 0 equals -0.
  EXPECT_NE(upper[0][4], 0.0f);
  EXPECT_EQ(upper[0][4], -upper[1][4]);
  EXPECT_EQ(upper[0][0], upper[1][0]);
  EXPECT_EQ(middle_turn[0], -middle_turn[1]);
}

TEST_F(PoseSolverTest, AnAimWithinTheThresholdRecordsNoTurnAboutZ) {
  GuestPtr<PoseRig> rig = ChainRig(kPoseFormAim);
  // The target lies on the z axis, so x and y give no direction for a turn about z; the whole aim
  // falls to the second angle, atan2(5, 0), a quarter turn.
  BindTarget(rig, kMiddleNode, {0, 0, 5});
  Solve(rig);
  const PoseRigNode& c = Node(rig, kUpperNode);
  EXPECT_EQ(c.rotation[2].get(), 0.0f);
  EXPECT_EQ(c.rotation[1].get(), static_cast<float>(std::atan2(5.0, 0.0)));
  EXPECT_EQ(ReadVec(c.translation), (Vec{0, 0, 0}));

  const uint32_t at = Place(12);
  be_f32* v = GuestRecord<be_f32>(at);
  // The first vector has an xy length of about 0.022, so the threshold covers short lengths as
  // well as zero. Vector and matrix must both stay as they were.
  for (Vec in : {Vec{0.01f, 0.02f, 5}, Vec{0, 0, 3}}) {
    for (int i = 0; i < 3; ++i) v[i] = in[static_cast<size_t>(i)];
    math::MatrixPushIdentity();
    const Mat before = Top();
    EXPECT_EQ(AimNodeByVector(math::Vec3Ptr(at)), 0.0f);
    EXPECT_EQ(ReadVec(v), in);
    EXPECT_EQ(Top(), before);
    math::MatrixPop();
  }
}

TEST_F(PoseSolverTest, AnAimTurnsTheTopAtTheTargetAndShortensTheVector) {
  const uint32_t at = Place(12);
  be_f32* v = GuestRecord<be_f32>(at);
  v[0] = 3.0f;
  v[1] = 4.0f;
  v[2] = 12.0f;
  math::MatrixPushIdentity();
  // The first step turns y into x: (3, 4, 12) becomes (5, 0, 12). The second step must follow it,
  // since it reads the shortened vector and turns z into x, leaving the full length 13.
  EXPECT_EQ(AimNodeByVector(math::Vec3Ptr(at)), static_cast<float>(std::atan2(4.0, 3.0)));
  EXPECT_EQ(ReadVec(v), (Vec{5, 0, 12}));
  EXPECT_EQ(AimNodeByVectorAlt(math::Vec3Ptr(at)), static_cast<float>(std::atan2(12.0, 5.0)));
  EXPECT_EQ(ReadVec(v), (Vec{13, 0, 0}));
  const Mat top = Top();
  EXPECT_NEAR(top[0] * 13.0f, 3.0f, 1e-5f);  // the x axis points at (3, 4, 12)
  EXPECT_NEAR(top[4] * 13.0f, 4.0f, 1e-5f);
  EXPECT_NEAR(top[8] * 13.0f, 12.0f, 1e-5f);
  math::MatrixPop();
}

TEST_F(PoseSolverTest, OnlyFigureSpaceTargetsOfTheTwoBoneFormReadTheSlots) {
  struct Case {
    uint8_t form;
    uint16_t anim_flags;
    bool used;
  };
  // A slot is used only when the form is two-bone and the animation lacks the relative flag; the
  // first two cases each break one condition.
  for (const Case& c : {Case{kPoseFormTwoBone, kPoseAnimRelativeTargets, false}, Case{kPoseFormAim, 0, false},
                        Case{kPoseFormTwoBone, 0, true}}) {
    GuestPtr<PoseRig> rig = ChainRig(c.form);
    const uint32_t end = c.form == kPoseFormAim ? kMiddleNode : kEndNode;
    BindTarget(rig, end, {4, 0, 0}, c.anim_flags);
    PoseTargetSlot& slot = Slot(0, kPoseSlotAdd, end, {1, 1, 1});
    Solve(rig);
    // A used slot has its mode cleared, so it acts for one solve; an unused one keeps its mode and
    // waits.
    EXPECT_EQ(slot.mode.get(), c.used ? 0u : kPoseSlotAdd) << int(c.form) << " " << c.anim_flags;
    EXPECT_EQ(ReadVec(slot.reported), c.used ? (Vec{4, 0, 0}) : (Vec{-1, -1, -1}));
    EXPECT_EQ(ReadVec(Node(rig, end).target), c.used ? (Vec{5, 1, 1}) : (Vec{4, 0, 0}));
  }
}

TEST_F(PoseSolverTest, AReplacingSlotWinsOverAddingAndReportsTheTargetBeforeIt) {
  GuestPtr<PoseRig> rig = ChainRig(kPoseFormTwoBone);
  BindTarget(rig, kEndNode, {6, 0, 0});
  // Slot 1 has both bits set, and replacing wins: (6, 0, 0) becomes (2, 3, 0), not (8, 3, 0). Slot
  // 3 then adds 1 to x. In the reverse order the replacement would discard the addition.
  PoseTargetSlot& replace = Slot(1, kPoseSlotReplace | kPoseSlotAdd, kEndNode, {2, 3, 0});
  PoseTargetSlot& add = Slot(3, kPoseSlotAdd, kEndNode, {1, 0, 0});
  PoseTargetSlot& other = Slot(2, kPoseSlotReplace, kMiddleNode, {9, 9, 9});
  Solve(rig);
  EXPECT_EQ(replace.mode.get(), 0u);
  EXPECT_EQ(ReadVec(replace.reported), (Vec{6, 0, 0}));
  EXPECT_EQ(ReadVec(add.reported), (Vec{2, 3, 0})) << "the second slot sees the first one's target";
  EXPECT_EQ(ReadVec(Node(rig, kEndNode).target), (Vec{3, 3, 0}));
  EXPECT_EQ(other.mode.get(), kPoseSlotReplace) << "slots of other nodes stay";
}

TEST_F(PoseSolverTest, SlotsCopyInAndOutAsEightWords) {
  const uint32_t at = Place(32);
  for (uint32_t i = 0; i < 8; ++i) GuestRecord<be_u32>(at)[i] = 0x100 + i;
  StorePoseTargetSlot(2, GuestPtr<be_u32>(at));
  // Word 1 is the node index and word 7 the z of the reported vector. The change made between the
  // two copies proves that the load reads the live slot.
  EXPECT_EQ(gPoseSolverState->slots[2].node_index.get(), 0x101u);
  gPoseSolverState->slots[2].reported[2] = 2.5f;
  LoadPoseTargetSlot(2, GuestPtr<be_u32>(at));
  EXPECT_EQ(GuestRecord<be_f32>(at)[7].get(), 2.5f);
  EXPECT_EQ(GuestRecord<be_u32>(at)[0].get(), 0x100u);
}

TEST_F(PoseSolverTest, CaptureAndBlendAtZeroGiveTheLastTargetLessTheRootOffset) {
  for (bool yaw : {false, true}) {
    GuestPtr<PoseRig> rig = ChainRig(kPoseFormTwoBone);
    BindTarget(rig, kEndNode, {6, 0, 0});
    Solve(rig);
    EXPECT_EQ(ReadVec(Node(rig, kEndNode).last_target), (Vec{6, 0, 0}));
    PoseRigNode& root = Node(rig, 0);
    // Set between the solves, so the first one records an unshifted last target of (6, 0, 0).
    root.applied_translation[0] = 1.0f;
    root.applied_translation[2] = 2.0f;
    const uint32_t flags = kPoseFlagCapture | kPoseFlagBlend | (yaw ? kPoseFlagYawOffset : 0u);
    Solve(rig, flags, 0.0f, std::numbers::pi_v<float> / 2);
    const Vec target = ReadVec(Node(rig, kEndNode).target);
    // At blend 0 the result is (6, 0, 0) - (1, 0, 2) = (5, 0, -2). A quarter turn of yaw maps (x,
    // z) to (z, -x), giving (-2, 0, -5).
    const Vec expected = yaw ? Vec{-2, 0, -5} : Vec{5, 0, -2};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(target[i], expected[i], 1e-5f) << yaw << " " << i;
    EXPECT_EQ(ReadVec(Node(rig, kEndNode).last_target), target);
  }
}

// a² + b² one fused step in double rounded to single, then c² taken off in
// a second fused step.
TEST_F(PoseSolverTest, TheTriangleClampsBothBoundsAndItsFusedStepsAreBitEqualToTheReference) {
  struct Case {
    float a, b, c;
  };
  // The cosines for the whole-number cases are -0.25, 1, -1, -4.25 and 1.4375 in order: one
  // inside, two exactly on a bound and two beyond. The fractional case exposes rounding
  // differences.
  for (const Case& k : {Case{3, 2, 4}, Case{0.7f, 1.3f, 1.1f}, Case{3, 2, 1}, Case{3, 2, 5}, Case{3, 2, 8},
                        Case{3, 8, 2}}) {
    const float sum = static_cast<float>(std::fma(double{k.a}, double{k.a}, double{k.b} * double{k.b}));
    const float cos = std::fma(-k.c, k.c, sum) / (2.0f * k.a * k.b);
    for (int32_t side : {0, 1}) {
      // 9 lies outside the range of a sine or cosine, so an output left unwritten fails.
      float sine = 9, cosine = 9;
      SolveTriangleAngle(k.a, k.b, k.c, side, sine, cosine);
      if (cos > 1.0f || cos < -1.0f) {
        EXPECT_EQ(cosine, cos > 1.0f ? 1.0f : -1.0f);
        EXPECT_EQ(sine, 0.0f);
      } else {
        const float s = std::sqrt(std::fma(-cos, cos, 1.0f));
        EXPECT_EQ(cosine, cos);
        EXPECT_EQ(sine, side == 0 ? -s : s);
      }
    }
  }
  // A cosine equal to a bound takes the sine path: side 0 negates its zero.
  float sine = 9, cosine = 9;
  SolveTriangleAngle(3, 2, 1, 0, sine, cosine);
  EXPECT_EQ(cosine, 1.0f);
  // EXPECT_EQ treats 0 and -0 as equal, so only the sign bit tells this path from the clamped one.
  EXPECT_TRUE(std::signbit(sine));
}

TEST_F(PoseSolverTest, ASolvedNodeWithoutAWholeChainIsPosedByItsOwnChannels) {
  struct Case {
    uint8_t form;
    uint32_t chain_nodes;  // below the solved node
  };
  // The first case has a full chain but a form that is neither two-bone nor aim. The others are
  // short: two-bone needs three nodes below the solved one and aim needs two.
  for (const Case& c : {Case{3, 3}, Case{kPoseFormTwoBone, 2}, Case{kPoseFormAim, 1}, Case{kPoseFormTwoBone, 0}}) {
    std::vector<NodeSpec> specs(2 + c.chain_nodes);
    specs[0].children = {1};
    specs[1].kind = kPoseNodeSolved;
    specs[1].form = c.form;
    specs[1].rest = {0, 7, 0, 0, 0, 0, 1, 1, 1};
    for (uint32_t i = 1; i < 1 + c.chain_nodes; ++i) specs[i].children = {static_cast<uint16_t>(i + 1)};
    GuestPtr<PoseRig> rig = Rig(specs);
    // Checked before solving: the kind already changes while the rig is built. The rest y of 7
    // must then reach matrix entry 7, the y translation.
    EXPECT_EQ(Node(rig, 1).kind, kPoseNodeChannels) << int(c.form) << " " << c.chain_nodes;
    const int32_t depth = Depth();
    Solve(rig);
    EXPECT_EQ(Depth(), depth);
    EXPECT_EQ(ReadMat(Node(rig, 1).pose_matrix)[7], 7.0f);
  }
}

}  // namespace
}  // namespace korvend::figures::test
