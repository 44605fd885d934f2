// Node poses: the solver state's set-up, capture and blend of a node's
// channels, the scale test and the rotation blend through matrices.

#include "game/figures/image_constants_pose.h"
#include "game/math/matrix_queries.h"
#include "tests/game/figures/pose_fixture.h"

#include <cmath>

namespace korvend::figures::test {
namespace {

class PoseNodesTest : public PoseFixture {
 protected:
  // One node whose channels rest at T, R, S and whose last pose was built
  // from the applied values.
  PoseRigNode& SingleNode(std::array<float, 9> rest, Vec applied_t, Vec applied_r, Vec applied_s) {
    // With no keys the channels evaluate to rest, so rest acts as the new pose and the applied
    // values as the pose shown last, which capture takes as the start of a blend.
    NodeSpec spec;
    spec.rest = rest;
    rig_ = Rig({spec});
    PoseRigNode& node = Node(rig_, 0);
    for (int i = 0; i < 3; ++i) {
      node.applied_translation[i] = applied_t[static_cast<size_t>(i)];
      node.applied_rotation[i] = applied_r[static_cast<size_t>(i)];
      node.applied_scale[i] = applied_s[static_cast<size_t>(i)];
    }
    return node;
  }
  // The pushed matrix is left on the stack for the caller to read through Top().
  static void Apply(PoseRigNode& node) {
    math::MatrixPushIdentity();
    ApplyNodeChannels(node, 0.0f);
  }
  static void ExpectNearVec(Vec expected, Vec actual, float tolerance) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
  }
  GuestPtr<PoseRig> rig_;
};

TEST_F(PoseNodesTest, SetPoseSolverStateClearsTwoFlagsAndTheOutputsButKeepsTheSlots) {
  PoseSolverState& state = *gPoseSolverState;
  state.root_height_delta = 5.0f;
  state.root_offset[0] = 1.0f;
  state.root_offset[2] = 2.0f;
  state.slots[2].mode = 3;
  state.slots[2].value[1] = 4.0f;
  SetPoseSolverState(0xFF, 0.25f, 1.5f, 7, 9);
  // 0xFF less 0xE7 is 0x18: bits 3 and 4 are dropped and the other flags pass unchanged.
  EXPECT_EQ(state.flags.get(), 0xE7u);
  EXPECT_EQ(state.blend_factor.get(), 0.25f);
  EXPECT_EQ(state.yaw_offset.get(), 1.5f);
  EXPECT_EQ(state.root_node.get(), 7u);
  EXPECT_EQ(state.yaw_node.get(), 9u);
  EXPECT_EQ(state.root_height_delta.get(), 0.0f);
  EXPECT_EQ(ReadVec(state.root_offset), (Vec{0, 0, 0}));
  EXPECT_EQ(state.slots[2].mode.get(), 3u);
  EXPECT_EQ(state.slots[2].value[1].get(), 4.0f);
}

TEST_F(PoseNodesTest, BlendFactorZeroShowsTheCapturedPoseAndOneTheEvaluated) {
  const std::array<float, 9> rest{4, 5, 6, 0.4f, -0.5f, 0.6f, 1, 1, 1};
  for (float factor : {0.0f, 1.0f}) {
    PoseRigNode& node = SingleNode(rest, {1, 2, 3}, {0.1f, 0.2f, 0.3f}, {2, 2, 2});
    // No node has index 99 in this one-node rig, so neither the root handling nor the yaw handling
    // applies.
    SetPoseSolverState(kPoseFlagCapture | kPoseFlagBlend, factor, 0.0f, 99, 99);
    Apply(node);
    if (factor == 0.0f) {
      EXPECT_EQ(ReadVec(node.translation), (Vec{1, 2, 3}));
      // The blended rotation goes through matrices and back to angles, so it gets a tolerance,
      // while the translation is compared exactly.
      ExpectNearVec({0.1f, 0.2f, 0.3f}, ReadVec(node.rotation), 1e-5f);
      EXPECT_EQ(ReadVec(node.applied_scale), (Vec{2, 2, 2}));
      // Unscaled, element 0 of a rotation cannot exceed 1; with scale 2 and these angles it is
      // about 1.87.
      EXPECT_EQ(Top()[0] > 1.5f, true) << "the captured scale is applied";
    } else {
      EXPECT_EQ(ReadVec(node.translation), (Vec{4, 5, 6}));
      ExpectNearVec({0.4f, -0.5f, 0.6f}, ReadVec(node.rotation), 1e-5f);
      EXPECT_EQ(ReadVec(node.applied_scale), (Vec{1, 1, 1}));
    }
    // The shown pose becomes the applied one, which is where the next capture starts from.
    EXPECT_EQ(ReadVec(node.applied_translation), ReadVec(node.translation));
    EXPECT_EQ(ReadVec(node.applied_rotation), ReadVec(node.rotation));
    EXPECT_EQ(ReadVec(node.captured_translation), (Vec{1, 2, 3}));
    EXPECT_EQ((Vec{Top()[3], Top()[7], Top()[11]}), ReadVec(node.translation));
  }
}

TEST_F(PoseNodesTest, AScaleWithinTheEpsilonOfOneLeavesTheMatrixUnscaled) {
  struct Case {
    Vec scale;
    Vec diagonal;
  };
  // 4e-6 is well above the spacing of floats at 1, so the sum differs from 1, and a diagonal of
  // exactly 1 proves the scale was left out. One axis off by 0.5 is enough to scale.
  const Case cases[] = {{{1, 1, 1}, {1, 1, 1}}, {{1, 1, 1 + 4e-6f}, {1, 1, 1}}, {{1, 1, 1.5f}, {1, 1, 1.5f}}};
  for (const Case& c : cases) {
    PoseRigNode& node = SingleNode({0, 0, 0, 0, 0, 0, c.scale[0], c.scale[1], c.scale[2]}, {}, {}, {});
    SetPoseSolverState(0, 1.0f, 0.0f, 99, 99);
    Apply(node);
    const Mat top = Top();
    EXPECT_EQ((Vec{top[0], top[5], top[10]}), c.diagonal) << c.scale[2];
    // Undoes the push in Apply, so each case starts at the same depth.
    math::MatrixPop();
  }
}

// Node 0 is the root here. Capture takes the applied (3, 4, 5), moves x and z to the root offset
// and keeps (0, 4, 0) as the start of the blend. Factor 0 then shows that start, with nothing of
// the evaluated (8, 9, 10).
TEST_F(PoseNodesTest, CapturingTheRootMovesItsXAndZIntoTheRootOffset) {
  PoseRigNode& node = SingleNode({8, 9, 10, 0, 0, 0, 1, 1, 1}, {3, 4, 5}, {}, {1, 1, 1});
  SetPoseSolverState(kPoseFlagCapture | kPoseFlagBlend, 0.0f, 0.0f, 0, 99);
  Apply(node);
  EXPECT_EQ(ReadVec(gPoseSolverState->root_offset), (Vec{3, 0, 5}));
  EXPECT_EQ(ReadVec(node.captured_translation), (Vec{0, 4, 0}));
  EXPECT_EQ(ReadVec(node.translation), (Vec{0, 4, 0})) << "blended from x = 0, z = 0, the captured y";
  EXPECT_EQ(gPoseSolverState->root_height_delta.get(), 0.0f) << "no height without its flag";
}

// The delta is the new height less the captured one, 9 - 4 = 5. With y starting at 9 it blends
// from 9 to 9, while x and z go from 0 towards 8 and 10 and reach 4 and 5 at factor 0.5.
TEST_F(PoseNodesTest, TheRootHeightFlagMeasuresTheJumpAndStartsTheYBlendAtTheNewHeight) {
  PoseRigNode& node = SingleNode({8, 9, 10, 0, 0, 0, 1, 1, 1}, {3, 4, 5}, {}, {1, 1, 1});
  SetPoseSolverState(kPoseFlagCapture | kPoseFlagBlend | kPoseFlagRootHeight, 0.5f, 0.0f, 0, 99);
  Apply(node);
  EXPECT_EQ(gPoseSolverState->root_height_delta.get(), 5.0f);
  EXPECT_EQ(ReadVec(node.translation), (Vec{4, 9, 5}));
}

TEST_F(PoseNodesTest, TheYawOffsetTurnsTheYawNodesCapturedRotation) {
  PoseRigNode& node = SingleNode({0, 0, 0, 0, 0, 0, 1, 1, 1}, {}, {0, 0.5f, 0}, {1, 1, 1});
  // Node 0 is the yaw node. The offset is added to the captured y angle, 0.5 + 0.25 = 0.75, and
  // this needs no blend flag.
  SetPoseSolverState(kPoseFlagCapture | kPoseFlagYawOffset, 1.0f, 0.25f, 99, 0);
  Apply(node);
  EXPECT_EQ(node.captured_rotation[1].get(), 0.75f);
}

// Under a parent turned a quarter about z and scaled by 2, a node at x = 1
// turned 0.3 about x: the clear-rotation byte drops the parent's turn and
// scale after the translation, which the parent still carries.
TEST_F(PoseNodesTest, TheClearRotationByteDropsTheParentsTurnAndScaleButNotItsPlace) {
  const float quarter = 1.5707964f;
  const auto parent = [quarter] {
    math::MatrixPushIdentity();
    math::MatrixRotateZYX(0.0f, 0.0f, quarter);
    math::MatrixScale(2.0f, 2.0f, 2.0f);
  };
  for (uint8_t clear : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(clear));
    PoseRigNode& node = SingleNode({1, 0, 0, 0.3f, 0, 0, 1, 1, 1}, {}, {}, {});
    node.clear_rotation = clear;
    SetPoseSolverState(0, 1.0f, 0.0f, 99, 99);
    parent();
    // Called directly and not through Apply, whose identity push would hide the parent's matrix.
    ApplyNodeChannels(node, 0.0f);
    const Mat got = Top();
    math::MatrixPop();
    // The expected upper 3x3 is the node's turn under the parent's turn and scale, or under the
    // identity when the byte is set.
    if (clear == 0) {
      parent();
    } else {
      math::MatrixPushIdentity();
    }
    math::MatrixRotateZYX(0.3f, 0.0f, 0.0f);
    const Mat upper = Top();
    math::MatrixPop();
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[4 * r + c], upper[4 * r + c], 1e-6f) << r << c;
    }
    // The node's x = 1, scaled by 2 and turned a quarter about z, lands on (0, 2, 0) in both
    // cases.
    EXPECT_NEAR(got[3], 0.0f, 1e-6f);
    EXPECT_NEAR(got[7], 2.0f, 1e-6f) << "the translation under the parent's turn and scale";
    EXPECT_NEAR(got[11], 0.0f, 1e-6f);
  }
}

class PoseBasisTest : public PoseFixture {
 protected:
  // out starts filled with 7, to show which elements the call writes.
  Mat Basis(const Mat& a, const Mat& b, float t) {
    const uint32_t at = Place(3 * 64);
    be_f32* out = GuestRecord<be_f32>(at);
    be_f32* pa = out + 16;
    be_f32* pb = out + 32;
    for (int i = 0; i < 16; ++i) {
      out[i] = 7.0f;
      pa[i] = a[static_cast<size_t>(i)];
      pb[i] = b[static_cast<size_t>(i)];
    }
    BuildNodeBasis(out, pa, pb, t);
    return ReadMat(out);
  }
  static Mat RotationZYX(Vec angles) {
    math::MatrixPushIdentity();
    math::MatrixRotateZYX(angles[0], angles[1], angles[2]);
    const Mat m = Top();
    math::MatrixPop();
    return m;
  }
};

TEST_F(PoseBasisTest, TheEndsReproduceTheirRotationsAndTheOtherElementsStay) {
  const Mat a = RotationZYX({0.3f, -0.7f, 1.1f});
  const Mat b = RotationZYX({-1.2f, 0.4f, 0.2f});
  for (float t : {1.0f, 0.0f}) {
    const Mat out = Basis(a, b, t);
    // The factor weights the first matrix, so 1 gives a and 0 gives b.
    const Mat& end = t == 1.0f ? a : b;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(out[4 * r + c], end[4 * r + c], 2e-6f) << t << " " << r << c;
      // The translation column and the bottom row are not part of the basis and keep the fill.
      EXPECT_EQ(out[4 * r + 3], 7.0f);
      EXPECT_EQ(out[12 + r], 7.0f);
    }
    EXPECT_EQ(out[15], 7.0f);
  }
}

// A half turn about z and the identity cancel in rows 0 and 1 at factor 0.5: -0.5 + 0.5 = 0. Row 0
// is stored as zeros, but it has no direction to cross or normalise, so rows 1 and 2 keep the fill
// of 7.
TEST_F(PoseBasisTest, HalfWayBetweenOppositeTurnsRowZeroIsZeroAndTheOtherRowsStay) {
  const Mat identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const Mat half_turn{-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const Mat out = Basis(half_turn, identity, 0.5f);
  EXPECT_EQ((Vec{out[0], out[1], out[2]}), (Vec{0, 0, 0}));
  EXPECT_EQ((Vec{out[4], out[5], out[6]}), (Vec{7, 7, 7}));
  EXPECT_EQ((Vec{out[8], out[9], out[10]}), (Vec{7, 7, 7}));
}

// Rows blended and crossed with every product-plus-value one fused step, the
// last product of each sum rounded alone.
TEST_F(PoseBasisTest, EveryFusedStepIsBitEqualToItsReference) {
  const Mat a = RotationZYX({0.3f, -0.7f, 1.1f});
  const Mat b = RotationZYX({-1.2f, 0.4f, 0.2f});
  const float t = 0.3f;
  const Mat out = Basis(a, b, t);
  auto blend = [&](int r) {
    Vec v;
    // The product with b is rounded first and the product with a is fused onto it; swapping the
    // two could change the last bit.
    for (int c = 0; c < 3; ++c) v[c] = std::fma(t, a[4 * r + c], (1.0f - t) * b[4 * r + c]);
    return v;
  };
  auto cross = [](Vec p, Vec q) {
    return Vec{std::fma(p[1], q[2], -(p[2] * q[1])), std::fma(p[2], q[0], -(p[0] * q[2])),
               std::fma(p[0], q[1], -(p[1] * q[0]))};
  };
  auto normalised = [](Vec v) {
    const float k = 1.0f / std::sqrt(std::fma(v[0], v[0], std::fma(v[1], v[1], v[2] * v[2])));
    return Vec{v[0] * k, v[1] * k, v[2] * k};
  };
  // Row 0 keeps its direction, and row 1 just fixes the plane: z is perpendicular to both, and y
  // is rebuilt from z and x. The crosses take the rows before they are normalised, and the exact
  // result depends on that.
  const Vec x = blend(0);
  const Vec z = cross(x, blend(1));
  const Vec y = cross(z, x);
  EXPECT_EQ((Vec{out[0], out[1], out[2]}), normalised(x));
  EXPECT_EQ((Vec{out[4], out[5], out[6]}), normalised(y));
  EXPECT_EQ((Vec{out[8], out[9], out[10]}), normalised(z));
}

TEST_F(PoseBasisTest, BlendingARotationWithItselfGivesTheSameRotation) {
  const Vec angles{0.3f, -0.4f, 0.5f};
  const uint32_t at = Place(24);
  be_f32* current = GuestRecord<be_f32>(at);
  be_f32* captured = current + 3;
  for (int i = 0; i < 3; ++i) current[i] = captured[i] = angles[static_cast<size_t>(i)];
  const int32_t depth = Depth();
  BlendEulerRotation(current, captured, 0.37f);
  // The call works on the shared matrix stack and must leave it as deep as it found it.
  EXPECT_EQ(Depth(), depth);
  // Different angle triples can describe one turn, so the matrices are compared and not the
  // angles.
  const Mat before = RotationZYX(angles);
  const Mat after = RotationZYX(ReadVec(current));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(after[i], before[i], 2e-6f) << i;
}

}  // namespace
}  // namespace korvend::figures::test
