// What a node's drawing uses: the fade tables and the fade itself, the kind
// rules of stages 9 and 16, kind 35, the detail level's rewrite of the
// scale, the grow-in and the world matrix; and the player's push-out.

#include "presentation_fixture.h"

#include "game/collision/collision_block.h"
#include "game/collision/transform_slots.h"
#include "game/flow/image_constants_game_state.h"
#include "game/math/matrix_stack.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_push_out.h"
#include "game/nodes/node_transform.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_view_level.h"
#include "tests/support/collision_groups.h"

#include <cmath>

namespace korvend::nodes::test {
namespace {

// Checks what UpdateNodeTransform leaves on a node, and how PushNodeFromPlayer moves a node that
// the player touches. The scale tests set a stage, a kind, a depth or a countdown, update the node
// and compare its display scale with DetailScale, which puts the expected factor through the same
// detail call. The matrix test builds the expected matrix on the matrix stack, starting from the
// display scale the update left. The push-out tests use a second fixture with collision planes and
// a player sphere, and need the node's transform built before the push.
class NodeTransformTest : public PresentationTest {
 protected:
  // The scale the detail call leaves for a model of `kind` at the node's
  // position when asked with `factor`.
  static float DetailScale(const Task7Node& n, float factor) {
    // Sixteen bytes hold four floats: the position, then the factor. The detail call writes its
    // result over the fourth, which is the value returned.
    GuestStackScratch s(16);
    const GuestPtr<be_f32> p(s.address());
    for (int i = 0; i < 3; ++i) p[i] = n.position[i];
    p[3] = factor;
    const int32_t type = GuestRecord<NodeKindEntry>(n.kind_entry)->model_type;
    scene::ComputeModelViewScale(type, p, 0u, GuestPtrTo(&p[3]), factor);
    return p[3];
  }
  // Gives the first stage marked in the flag table, or -1 if there is none, so a caller has to
  // check it before using it as a stage number.
  static int32_t FlaggedStage() {
    for (int32_t s = 0; s < 38; ++s) {
      if ((*flow::StageFlagTable)[static_cast<size_t>(s)] != 0) return s;
    }
    return -1;
  }
};

// Builds a table from ten distances, with factors that fall by 0.1 per entry from 1.0 to 0.1.
StageFadeEntries Table(const float (&d)[10]) {
  StageFadeEntries t{};
  for (int i = 0; i < 10; ++i) t[static_cast<size_t>(i)] = {be_f32{d[i]}, be_f32{1.0f - 0.1f * static_cast<float>(i)}};
  return t;
}

TEST_F(NodeTransformTest, TheFadeFactorFollowsTheTableBetweenAndBeyondItsEntries) {
  const StageFadeEntries t = Table({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  EXPECT_FLOAT_EQ(StageFadeFactor(t.data(), 10.0f), 1.0f) << "at entry 0";
  EXPECT_FLOAT_EQ(StageFadeFactor(t.data(), 30.0f), 0.8f) << "at entry 2: the end of segment 1";
  // Halfway between entry 1 (20, 0.9) and entry 2 (30, 0.8).
  EXPECT_FLOAT_EQ(StageFadeFactor(t.data(), 25.0f), 0.85f);
  EXPECT_EQ(StageFadeFactor(t.data(), 100.0f), t[9].factor) << "at entry 9";
  EXPECT_FLOAT_EQ(StageFadeFactor(t.data(), 500.0f), t[9].factor) << "beyond entry 9";
  // The first segment loses 0.1 over 10 units, so 5 units before its start the factor is 1.0 +
  // 0.05. The far end is held instead: 500 gives entry 9's factor.
  EXPECT_FLOAT_EQ(StageFadeFactor(t.data(), 5.0f), 1.05f) << "below entry 0 the first segment extrapolates";
  const StageFadeEntries down = Table({20, 10, 30, 40, 50, 60, 70, 80, 90, 100});
  EXPECT_EQ(StageFadeFactor(down.data(), 5.0f), 1.0f) << "a decreasing pair: the lower entry's factor";
  const StageFadeEntries flat = Table({10, 10, 30, 40, 50, 60, 70, 80, 90, 100});
  EXPECT_EQ(StageFadeFactor(flat.data(), 5.0f), 1.0f) << "a zero span: entry 0's factor, no division";
}

TEST_F(NodeTransformTest, TheAuthoredTablesAscendAndEveryKindHasAModelType) {
  flow::SetStageNumber(0);
  ASSERT_NE(GetStageFadeEntry(0), nullptr) << "stage 0 fades its nodes";
  // Indices outside the table are clamped to its ends: -3 gives entry 0 and 12 gives entry 9.
  EXPECT_EQ(GetStageFadeEntry(-3), GetStageFadeEntry(0));
  EXPECT_EQ(GetStageFadeEntry(12), GetStageFadeEntry(0) + 9);
  for (int32_t stage = 0; stage < kNodeStageCount; ++stage) {
    flow::SetStageNumber(stage);
    const StageFadeEntry* e = GetStageFadeEntry(0);
    if (e == nullptr) continue;
    // The ascent has to be strict, since two equal distances would form a segment of zero span.
    for (int i = 1; i < kStageFadeEntryCount; ++i) EXPECT_GT(e[i].distance, e[i - 1].distance) << stage << " " << i;
  }
  flow::SetStageNumber(1);
  EXPECT_EQ(GetStageFadeEntry(0), nullptr);
  for (int32_t kind = 0; kind < kNodeKindCount; ++kind) {
    const int32_t type = GuestRecord<NodeKindEntry>(GetTask7TableEntry(kind))->model_type;
    EXPECT_GE(type, 1) << kind;
    EXPECT_LE(type, 42) << kind;
  }
}

TEST_F(NodeTransformTest, ANodeInFrontFadesWithItsDistanceAndAStageWithoutATableLeavesItWhole) {
  PlayerAt(0.0f, 0.0f, 0.0f);
  Task7Node& n = Make(5, kNodeDistanceFade);
  Set(n.position, 0.0f, 0.0f, -200.0f);
  // The depth is set apart from the position: a negative depth selects the fade, whose distance of
  // 200 comes from the position and the player at the origin.
  n.screen_position[2] = -200.0f;
  UpdateNodeTransform(n);
  const float fade = StageFadeFactor(GetStageFadeEntry(0), 200.0f);
  // Without this check the next comparison could also pass for a node that was not faded at all.
  EXPECT_LT(fade, 1.0f);
  EXPECT_EQ(n.display_scale, DetailScale(n, fade));
  EXPECT_NE(n.flags & kNodeTransformBuilt, 0u);
  n.screen_position[2] = 0.0f;
  UpdateNodeTransform(n);
  EXPECT_EQ(n.display_scale, DetailScale(n, 1.0f)) << "at depth 0 the kind rules apply: none on stage 0";
  flow::SetStageNumber(1);
  n.screen_position[2] = -200.0f;
  UpdateNodeTransform(n);
  EXPECT_EQ(n.display_scale, DetailScale(n, 1.0f)) << "no table: no fade";
}

TEST_F(NodeTransformTest, StagesNineAndSixteenScaleTheirKindsAndKind35IsScaledEverywhere) {
  struct Case {
    int32_t stage, kind;
    float scale;
  };
  const float a = *kNodeModelScaleA, m = *kNodeKindScaleM;
  // Kind 16 takes both factors on stages 9 and 16, kinds 17 and 18 only the second. Kind 27 is
  // scaled on stage 9 but not on 16, and kind 35 on stage 0 as well. Kind 5 is the control that
  // stays at 1.
  const Case cases[] = {{16, 16, a * m}, {9, 16, a * m}, {16, 17, m}, {9, 18, m}, {16, 27, 1.0f},
                        {9, 27, *kNodeKind27Scale}, {0, 16, 1.0f}, {9, 5, 1.0f}, {0, 35, *kNodeKind35Factor},
                        {9, 35, *kNodeKind35Factor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " kind " << c.kind);
    work_->stage_number = c.stage;
    Task7Node& n = Make(c.kind);
    Set(n.position, 0.0f, 0.0f, -50.0f);
    UpdateNodeTransform(n);
    EXPECT_EQ(n.display_scale, DetailScale(n, c.scale));
  }
}

TEST_F(NodeTransformTest, TheGrowInScalesByTheCountdownsShareUnlessTheStageSkipsIt) {
  struct Case {
    float countdown;
    int16_t start;
    float factor;
  };
  // The factor is 1 - countdown / start, so 5 of 10 gives 0.5. A countdown above its start, 12 of
  // 10, is held at 0 instead of turning negative, and a start of 0 gives the full size without a
  // division.
  for (const Case& c : {Case{5.0f, 10, 0.5f}, Case{12.0f, 10, 0.0f}, Case{0.0f, 10, 1.0f}, Case{5.0f, 0, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.countdown << " of " << c.start);
    Task7Node& n = Make(5, 0, 0, c.start);
    n.countdown = c.countdown;
    Set(n.position, 0.0f, 0.0f, -50.0f);
    UpdateNodeTransform(n);
    // The share multiplies the result of the detail call; it is not part of the factor passed to
    // it.
    EXPECT_EQ(n.display_scale, DetailScale(n, 1.0f) * c.factor);
  }
  const int32_t flagged = FlaggedStage();
  ASSERT_GE(flagged, 0);
  flow::SetStageNumber(flagged);
  // These two nodes differ only in descriptor flag 0x2, so the different scales below come from
  // that flag.
  Task7Node& skipped = Make(5, 0, 0, 10);
  Task7Node& screen = Make(5, 0, 0x2, 10);
  for (Task7Node* n : {&skipped, &screen}) {
    n->countdown = 5.0f;
    Set(n->position, 0.0f, 0.0f, -50.0f);
    UpdateNodeTransform(*n);
  }
  EXPECT_EQ(skipped.display_scale, DetailScale(skipped, 1.0f)) << "a flagged stage grows nothing in";
  EXPECT_EQ(screen.display_scale, DetailScale(screen, 1.0f) * 0.5f) << "unless the descriptor has 0x2 or 0x4";
}

TEST_F(NodeTransformTest, TheWorldMatrixTurnsInEitherOrderAndScalesOnlyItsRotation) {
  struct Case {
    uint32_t descriptor_flags, motion_flags;
    float model;
  };
  // Descriptor flag 0x4000 changes two things: the order of the turns and an extra model factor.
  // With it, motion flag 0x800000 selects factor B in place of A.
  const Case cases[] = {{0, 0, 1.0f}, {0x4000, 0, *kNodeModelScaleA}, {0x4000, 0x800000, *kNodeModelScaleB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.descriptor_flags << " " << c.motion_flags);
    Task7Node& n = Make(35, 0, c.descriptor_flags);
    n.motion_block.motion_flags = c.motion_flags;
    Set(n.position, 1.0f, 2.0f, -30.0f);
    Set(n.rotation, 0.3f, 0.4f, 0.5f);
    n.extra_rotation[0] = 0.1f;
    n.extra_rotation[1] = 0.2f;
    UpdateNodeTransform(n);
    // The display scale is taken from the node, so this test covers only how the matrix is put
    // together from it.
    const float scale = n.display_scale;
    GuestStackScratch out(64);
    math::MatrixPushLoad(GuestPtrTo(&(*kNodeBaseMatrix)[0]));
    math::MatrixTranslate(1.0f, 2.0f, -30.0f);
    // The extra rotation is applied before the node's own, y first and then x. The angles all
    // differ, so a swapped order or axis would show in the result.
    math::MatrixRotateY(0.2f);
    math::MatrixRotateX(0.1f);
    if (c.descriptor_flags == 0u) {
      math::MatrixRotateZYX(0.3f, 0.4f, 0.5f);
    } else {
      math::MatrixRotateY(0.4f);
      math::MatrixRotateX(0.3f);
      math::MatrixRotateZ(0.5f);
    }
    // The model factor goes into the matrix alone and is not contained in the display scale.
    // Scaling comes last, so it acts on the rotation columns and leaves the translation as it is.
    math::MatrixScale(scale * c.model, scale * c.model, scale * c.model);
    math::MatrixStore(GuestPtr<be_f32>(out.address()));
    math::MatrixPop();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(n.world_matrix[i], out.as<be_f32>()[i], 1e-5f) << i;
    EXPECT_EQ(n.world_matrix[3], 1.0f) << "the translation is never scaled";
    EXPECT_EQ(n.world_matrix[11], -30.0f);
    EXPECT_EQ(n.world_matrix[15], 1.0f);
    float first[16];
    for (int i = 0; i < 16; ++i) first[i] = n.world_matrix[i];
    // A second update from the same inputs must give exactly equal elements, which shows that
    // nothing builds up from one update to the next.
    UpdateNodeTransform(n);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(n.world_matrix[i], first[i]) << "rebuilt the same";
  }
}

// Adds collision planes to the presentation fixture. The world's plane has mask 1 and each solid
// node's plane mask 2, so the enable state tells which of the two groups was selected last.
class NodePushOutTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    // The block must be empty before the world's plane is placed, because WorldEnabled reads slot
    // 0 and expects to find that plane there.
    korvend::test::ClearCollisionBlock();
    // At y = -1000 the plane is far beyond any player sphere used here, so contacts come only from
    // a node's own plane.
    world_ = korvend::test::PlacePlaneSlot(1, 1, -1000.0f, 0, 100.0f, 1);
  }
  // A node at the origin, radius 1, whose model links a slot of mask 2
  // holding a plane through its origin across `axis`.
  Task7Node& Solid(int axis) {
    Task7Node& n = Make(5);
    const uint32_t key = korvend::test::PlacePlaneSlot(2, axis, 0.0f, 0, 100.0f, 2);
    const uint32_t instance = core::OperatorNew(sizeof(scene::ModelInstance));
    // The new instance is cleared first, so that the slot key set next is its only nonzero field.
    std::memset(GuestRecord<uint8_t>(instance), 0, sizeof(scene::ModelInstance));
    GuestRecord<scene::ModelInstance>(instance)->transform_slot = key;
    n.model_instance = instance;
    n.screen_position[2] = -10.0f;
    // The push-out works on a node that already has its world matrix, so the transform is built
    // here.
    UpdateNodeTransform(n);
    return n;
  }
  uint32_t WorldEnabled() const { return collision::gTransformSlotTable->slots[0].enable; }
  void PlayerSphere(float x, float y, float z, float radius) {
    PlayerAt(x, y, z);
    PlayerFloat(1312, radius);
  }
  uint32_t world_ = 0;
};

TEST_F(NodePushOutTest, ANodeWithoutALinkOrOutOfReachIsLeftAlone) {
  ASSERT_NE(world_, 0u);
  Task7Node& loose = Make(5);
  PlayerSphere(0.0f, 0.5f, 0.0f, 1.0f);
  // Selecting mask 2 switches the world's slot off. If it is still off after the call, the
  // push-out returned before it changed the enable state.
  collision::EnableTransformSlotsByMask(2);
  EXPECT_EQ(PushNodeFromPlayer(loose), 0u);
  EXPECT_EQ(WorldEnabled(), 0u) << "the enable state is not touched";
  Task7Node& far = Solid(1);
  PlayerSphere(0.0f, 50.0f, 0.0f, 1.0f);
  EXPECT_EQ(PushNodeFromPlayer(far), 0u);
  EXPECT_EQ(WorldEnabled(), 0u);
}

TEST_F(NodePushOutTest, OverlapWithoutContactAnswers1AndEndsAtMask1) {
  Task7Node& n = Solid(1);
  // The distance is 3, which two radii of 1 do not span. The larger size factor makes the spheres
  // overlap, while the player's own radius of 1 still falls short of the plane.
  n.size_factor = 4.0f;
  PlayerSphere(0.0f, 3.0f, 0.0f, 1.0f);  // the spheres overlap, the plane is 3 away
  collision::EnableTransformSlotsByMask(2);
  EXPECT_EQ(PushNodeFromPlayer(n), 1u);
  EXPECT_EQ(n.position[1], 0.0f);
  EXPECT_EQ(n.flags & kNodeUndamped, 0u);
  // The test began with mask 2 enabled, so this shows that the call itself ends by selecting mask
  // 1, even without a contact.
  EXPECT_EQ(WorldEnabled(), 1u);
}

TEST_F(NodePushOutTest, AContactPushesTheNodeOutAlongTheNormalOrVerticallyWithTheSteerSign) {
  Task7Node& up = Solid(1);
  PlayerSphere(0.0f, 0.5f, 0.0f, 1.0f);
  EXPECT_EQ(PushNodeFromPlayer(up), 1u);
  // A radius of 1 with its centre 0.5 above the plane overlaps by 0.5, and the node moves down by
  // that amount.
  EXPECT_FLOAT_EQ(up.position[1], -0.5f) << "away from the player by the overlap";
  EXPECT_FLOAT_EQ(up.damped_vector[1], -0.5f);
  EXPECT_NE(up.flags & kNodeUndamped, 0u);
  EXPECT_FLOAT_EQ(up.world_matrix[7], -0.5f) << "the transform rebuilt";
  for (float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    // This also removes the world's plane, so the node's plane takes its place and WorldEnabled is
    // of no use in this loop.
    korvend::test::ClearCollisionBlock();
    Task7Node& side = Solid(0);
    PlayerSphere(0.25f, 0.0f, 0.0f, 1.0f);
    PlayerFloat(400, steer);
    EXPECT_EQ(PushNodeFromPlayer(side), 1u);
    // The overlap is 1 - 0.25 = 0.75. A sideways normal pushes the node along x by all of it, and
    // also along y by a share whose sign follows the steer value.
    EXPECT_FLOAT_EQ(side.position[0], -0.75f);
    EXPECT_FLOAT_EQ(side.position[1], 0.75f * *kNodeVerticalPushFactor * steer);
  }
}

TEST_F(NodePushOutTest, AContactAtThePlayersCentreHasNoDirectionAndPushesNothing) {
  Task7Node& n = Solid(1);
  // The centre lies exactly on the plane, so the offset to the contact has zero length and cannot
  // be made into a direction. The call still answers 1, as the spheres overlap, but the position
  // stays unchanged.
  PlayerSphere(0.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(PushNodeFromPlayer(n), 1u);
  EXPECT_EQ(n.position[1], 0.0f);
  EXPECT_FALSE(std::isnan(n.position[1]));
}

}  // namespace
}  // namespace korvend::nodes::test
