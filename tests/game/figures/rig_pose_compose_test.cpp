// The composition of a pose entry: root motion taking the root's horizontal
// movement out of the matrices and into the delta, the delta at a start,
// root motion off, an empty overlay list, and identity transforms giving
// placed matrices equal to the node matrices.

#include "rig_player_fixture.h"

#include "game/figures/image_constants_sprite_rigs.h"
#include "game/figures/rig_players/rig_pose_access.h"
#include "game/figures/sprite_rigs/rig_pose_compose.h"

namespace korvend::figures::test {
namespace {

// Node 0 moves from (0, 0, 0) to (4, 1, 0) over ten frames, linearly.
tools::RigAnimSpec RootMove() {
  // The last two numbers of each key equal the slope of its channel, 4/10 = 0.4 for x and 1/10 =
  // 0.1 for y, so the curve between the keys is a straight line. Frame 5, for example, gives (2,
  // 0.5, 0).
  tools::RigAnimSpec move{"move", 0, 10, false, {}, {}, {}};
  move.channels = {{0, 0, false, 0.0f, {{0, {0.0f, 0.4f, 0.4f}}, {10, {4.0f, 0.4f, 0.4f}}}},
                   {0, 1, false, 0.0f, {{0, {0.0f, 0.1f, 0.1f}}, {10, {1.0f, 0.1f, 0.1f}}}}};
  return move;
}

// The matrices are row-major with the translation in the fourth column, hence elements 3, 7 and
// 11.
Vec Translation(const be_f32* m) { return {m[3], m[7], m[11]}; }

class RigPoseComposeTest : public RigPlayerFixture {
 protected:
  void SetUp() override {
    RigPlayerFixture::SetUp();
    // This replaces the demo animations the base fixture stored, so animation 0 in the request
    // below is the root move and not the idle.
    RigShared().anim_file = AnimFile({RootMove()});
    entry_ = AllocRigPoseEntry();
    ASSERT_GE(entry_, 0);
    RequestRigPoseAnim(entry_, 0);
    depth_ = (*math::gCurrentMatrixStack)->depth;
  }
  // One frame with an identity figure transform.
  void Compose() {
    math::MatrixPushIdentity();
    ComposeRigPose(entry_);
    math::MatrixPop();
    ASSERT_EQ((*math::gCurrentMatrixStack)->depth, depth_) << "the stack is balanced";
  }
  RigPoseEntry& E() { return RigPoseEntryAt(entry_); }
  int32_t entry_ = -1;
  int32_t depth_ = 0;
};

TEST_F(RigPoseComposeTest, RootMotionKeepsTheHeightAndTakesTheMovementIntoTheDelta) {
  Compose();
  ASSERT_EQ(IsRigPoseReady(entry_), 1u);
  const Vec start = ReadVec(E().previous_root_translation);
  // A start frame has no earlier translation to subtract, so x and z count from the origin and the
  // height part of the delta is zero.
  EXPECT_EQ(ReadVec(E().root_delta), (Vec{start[0], 0.0f, start[2]})) << "a start frame: the offset from the origin";
  for (int frame = 1; frame < 5; ++frame) {
    const Vec before = ReadVec(E().previous_root_translation);
    Compose();
    const Vec now = ReadVec(E().previous_root_translation);
    ASSERT_GT(now[0], before[0]) << frame;
    EXPECT_EQ(Translation(E().root_matrix), (Vec{0.0f, now[1], 0.0f})) << "height kept, no horizontal offset";
    EXPECT_EQ(ReadVec(E().root_point), (Vec{0.0f, now[1], 0.0f}));
    // After the start frame the delta is the plain difference of two translations, height
    // included, although the height also stays in the matrices.
    EXPECT_EQ(ReadVec(E().root_delta), (Vec{now[0] - before[0], now[1] - before[1], now[2] - before[2]}));
    EXPECT_EQ(Translation(E().node_matrices[0]), (Vec{0.0f, now[1], 0.0f})) << "the base nodes lose it too";
  }
  const Vec at = ReadVec(E().previous_root_translation);
  EXPECT_GT(at[1], 0.0f);
  EXPECT_LE(at[0], 4.0f);
}

TEST_F(RigPoseComposeTest, WithoutRootMotionTheMatricesCarryTheFullMovement) {
  SetRigPoseRootMotion(entry_, 0);
  Compose();
  // The second frame is needed because the move starts at x = 0, and a root still standing there
  // could not show that the movement stays in the matrices.
  Compose();
  const Vec now = ReadVec(E().previous_root_translation);
  ASSERT_GT(now[0], 0.0f);
  EXPECT_EQ(Translation(E().root_matrix), now);
  EXPECT_EQ(Translation(E().node_matrices[0]), now);
  // The overlay (the right arm) stands on the full root.
  const RigAnimPlayer& b = RigAnimPlayerAt(E().player_b);
  const be_f32* shoulder = b.rig->nodes.get()[8].pose_matrix;
  const be_f32* root = b.rig->nodes.get()[0].pose_matrix;
  const Vec arm = Translation(E().node_matrices[8]);
  // Node 8 comes from player B's rig, so its offset from that rig's own root is added to the root
  // of the entry. With a root x of 0.8, a shoulder at 0.5 and an overlay root at 0.3, the arm
  // stands at 1.0.
  EXPECT_FLOAT_EQ(arm[0], now[0] + (shoulder[3] - root[3]));
  EXPECT_FLOAT_EQ(arm[1], now[1] + (shoulder[7] - root[7]));
}

TEST_F(RigPoseComposeTest, IdentityTransformsPlaceTheNodeMatricesAsTheyAre) {
  Compose();
  Compose();
  for (uint32_t k = 0; k < kRigPoseNodeMatrices; ++k) {
    EXPECT_EQ(ReadMat(E().placed_node_matrices[k]), ReadMat(E().node_matrices[k])) << k;
  }
  EXPECT_EQ(ReadVec(E().placed_root_point), ReadVec(E().root_point));
}

TEST_F(RigPoseComposeTest, AnEmptyOverlayListWritesNoNodeMatrix) {
  RigNodePair& first = GuestRecord<RigNodePair>(RigSkeletonTables->selectors[0].list_b)[0];
  const RigNodePair kept = first;
  first.source = kRigNodeListEnd;
  for (int i = 0; i < 16; ++i) E().node_matrices[8][i] = 9.0f;
  Compose();
  // The selector table is shared with the other tests, so the pair is put back before the
  // expectations. A failed assertion inside Compose returns only from Compose, so this line still
  // runs.
  first = kept;
  EXPECT_EQ(float{E().node_matrices[8][0]}, 9.0f) << "left as it was";
  EXPECT_EQ(float{E().node_matrices[8][15]}, 9.0f);
}

}  // namespace
}  // namespace korvend::figures::test
