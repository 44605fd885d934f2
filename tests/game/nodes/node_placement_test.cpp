// Where a node stands: fixed placement with the frame origin and the pool's
// view height, the tracks (advance, end and loop, countdown hold, mirror,
// anchor through the stage frame or the frame origin, aim, drift) and the
// culling rules.

#include "presentation_fixture.h"

#include "game/figures/brmv_points.h"
#include "game/math/angles.h"
#include "game/models/sprite_anim.h"
#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_culling.h"
#include "game/nodes/node_placement.h"
#include "platform/xapi/physical_memory.h"
#include "tools/sprite_anim_writer.h"

#include <cmath>
#include <limits>

namespace korvend::nodes::test {
namespace {

// Calls UpdateNodePlacement once per frame and compares the node with values worked out a second
// way: plain sums for fixed nodes, a separate animation handle for tracks, and the game matrix for
// anchors outside the frame. For a track node the time is advanced first, the track is sampled at
// the new time, and the scaled sample is added to the anchor to give the position.
// ProjectAndCullNode is tested apart, on nodes whose positions are set by hand.
constexpr uint32_t kAnimated = kNodeVectorRequired;
constexpr uint32_t kLoops = 0x00200000;
// A track node without this bit takes its extra rotation from the direction of its anchor, as the
// stage frame test shows.
constexpr uint32_t kFixedAim = 0x00400000;
// Keeps point 0's vector from being added to the node's offset in each update.
constexpr uint32_t kNoDrift = 0x00100000;
constexpr int32_t kTrack = 1;  // frames 0..20

class NodePlacementTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    block_ = LoadDemoSpriteAnims();
    // Each test starts with no drift from point 0; the countdown test sets its own.
    BrmvPoint0(0.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    ReleaseDemoSpriteAnims(block_);
    PresentationTest::TearDown();
  }

  static void BrmvPoint0(float x, float y, float z) {
    // Each group spans six points, so this is the first point of the current group: group 2 starts
    // at index 12.
    Set((*figures::gBrmvPointTable)[figures::CurrentBrmvGroup() * 6].position, x, y, z);
  }
  // A track node on entry kTrack: frame-relative, anchored at (5, 0, -50),
  // path scale 2, time step 1.
  Task7Node& Track(uint32_t flags, uint32_t descriptor_flags = 0) {
    Task7Node& n = Make(5, kAnimated | kNodeFrameRelative | flags, descriptor_flags);
    Descriptor(n).sprite_anim = kTrack;
    models::BindSpriteAnim(GuestPtrTo(&n.sprite_anim).address(), kTrack);
    // The velocity field holds the anchor of a track node; the anchors expected below all start
    // from these numbers.
    Set(n.velocity, 5.0f, 0.0f, -50.0f);
    n.path_scale = 2.0f;
    n.frame_step = 1.0f;
    n.anim_rate = 1.0f;
    return n;
  }
  // The track's two outputs at time t, read through a handle of our own.
  struct Frame {
    float t[3], r[3];
  };
  Frame TrackAt(float time) {
    // Twelve bytes for the handle, then two vectors of three floats: translation at offset 12,
    // rotation at offset 24.
    GuestStackScratch s(12 + 24);
    const uint32_t handle = s.address();
    // Scratch memory may hold old bytes, so the handle is reset before it is bound; the time is
    // set last because it applies to the bound track.
    models::ResetSpriteAnim(handle);
    models::BindSpriteAnim(handle, kTrack);
    models::SetSpriteAnimPosition(handle, time);
    models::ApplySpriteAnimFrame(handle, handle + 12, handle + 24);
    const be_f32* out = GuestRecord<be_f32>(handle + 12);
    return {{out[0], out[1], out[2]}, {out[3], out[4], out[5]}};
  }
  static float TrackTime(Task7Node& n) { return models::GetSpriteAnimPosition(GuestPtrTo(&n.sprite_anim).address()); }

  uint32_t block_ = 0;
};

TEST_F(NodePlacementTest, AFixedNodeStandsAtItsPlacementLessTheFrameOriginOnThePoolHeight) {
  Set(work_->frame_origin, 1.0f, 2.0f, 3.0f);
  SetPoolViewHeight(5.0f);
  // With kNodeNoVectorQuery an animated node is placed like a fixed one, so both rounds expect the
  // same numbers.
  for (uint32_t extra : {0u, kAnimated | kNodeNoVectorQuery}) {
    SCOPED_TRACE(extra);
    Task7Node& n = Make(5, kNodeFrameRelative | extra);
    Set(n.placement, 10.0f, 20.0f, 30.0f);
    Descriptor(n).motion[0] = 0.25f;
    Descriptor(n).motion[1] = -0.5f;
    EXPECT_EQ(UpdateNodePlacement(n), 1u);
    EXPECT_EQ(n.position[0], 9.0f);
    // 20 plus the pool height of 5; x and z are 10 - 1 and 30 - 3.
    EXPECT_EQ(n.position[1], 25.0f) << "the origin's y is not taken off";
    EXPECT_EQ(n.position[2], 27.0f);
    EXPECT_EQ(n.extra_rotation[0], 0.25f);
    EXPECT_EQ(n.extra_rotation[1], -0.5f);
  }
  Task7Node& child = Make(kNodeChildKind, kNodeFrameRelative);
  Set(child.placement, 10.0f, 20.0f, 30.0f);
  Set(child.position, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(UpdateNodePlacement(child), 1u);
  EXPECT_EQ(child.position[0], 1.0f) << "kind 34 is never placed as a fixed node";
  Task7Node& loose = Make(5);
  Set(loose.placement, 10.0f, 20.0f, 30.0f);
  EXPECT_EQ(UpdateNodePlacement(loose), 1u);
  EXPECT_EQ(loose.position[0], 0.0f) << "neither fixed nor on a track: left where it is";
}

TEST_F(NodePlacementTest, ATrackNodeFollowsItsTrackAroundTheAnchor) {
  Set(work_->frame_origin, 1.0f, 0.0f, 2.0f);
  SetPoolViewHeight(3.0f);
  Task7Node& n = Track(kFixedAim | kNoDrift);
  Set(n.position, 7.0f, 8.0f, 9.0f);  // where the activation left it
  Set(n.damped_vector, 0.5f, 0.0f, 0.0f);
  ASSERT_EQ(UpdateNodePlacement(n), 1u);
  // Time 0 plus a step of 1 at rate 1: the track is sampled after the advance.
  const Frame f = TrackAt(1.0f);
  EXPECT_EQ(n.post_release_timer, 1.0f);
  // The anchor (5, 0, -50) less the frame origin (1, 0, 2).
  const float c[3] = {4.0f, 0.0f, -52.0f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(n.anchor_point[i], c[i]);
    // Anchor, plus the track's translation times the path scale of 2, plus the damped vector on x
    // and the pool height on y.
    EXPECT_NEAR(n.position[i], c[i] + 2.0f * f.t[i] + (i == 0 ? 0.5f : 0.0f) + (i == 1 ? 3.0f : 0.0f), 1e-4f);
    EXPECT_EQ(n.rotation[i], f.r[i]);
    const float before = i == 0 ? 7.0f : i == 1 ? 8.0f : 9.0f;
    EXPECT_NEAR(n.secondary_vector[i], n.position[i] - before - (i == 1 ? 3.0f : 0.0f), 1e-4f)
        << "measured from the activation position, before the pool height";
  }
  // Guards the checks above: a track with no movement in x would pass them without showing that it
  // is followed.
  EXPECT_NE(f.t[0], 0.0f) << "the track moves";
  // Elements 3 and 11 are the x and z translation of a matrix with rows of four.
  EXPECT_EQ(n.local_matrix[3], 4.0f) << "the placement matrix is stored";
  EXPECT_EQ(n.local_matrix[11], -52.0f);
}

TEST_F(NodePlacementTest, AMirroredTrackTurnsXAndTheRotationsAboutYAndZ) {
  Task7Node& plain = Track(kFixedAim | kNoDrift);
  Task7Node& mirrored = Track(kFixedAim | kNoDrift, 0x20);
  UpdateNodePlacement(plain);
  UpdateNodePlacement(mirrored);
  const float mf = *kNodeMirrorFactor;
  // The mirror works about the anchor's x of 5, not about 0, so 5 is taken off both sides first.
  EXPECT_NEAR(mirrored.position[0] - 5.0f, (plain.position[0] - 5.0f) * mf, 1e-4f);
  EXPECT_EQ(mirrored.position[1], plain.position[1]);
  EXPECT_EQ(mirrored.position[2], plain.position[2]);
  EXPECT_EQ(mirrored.rotation[0], plain.rotation[0]);
  EXPECT_EQ(mirrored.rotation[1], plain.rotation[1] * mf);
  EXPECT_EQ(mirrored.rotation[2], plain.rotation[2] * mf);
}

TEST_F(NodePlacementTest, AnEndedTrackAnswers0YetPlacesAndALoopingOneRestartsAndAdvances) {
  Task7Node& ended = Track(kFixedAim | kNoDrift);
  Task7Node& looping = Track(kFixedAim | kNoDrift | kLoops);
  for (Task7Node* n : {&ended, &looping}) {
    // Puts both tracks on their last frame before the first update.
    models::SetSpriteAnimPosition(GuestPtrTo(&n->sprite_anim).address(), 20.0f);
  }
  EXPECT_EQ(UpdateNodePlacement(ended), 0u);
  EXPECT_EQ(ended.post_release_timer, 20.0f) << "clamped at its end";
  EXPECT_NEAR(ended.position[0], 5.0f + 2.0f * TrackAt(20.0f).t[0], 1e-4f) << "still placed";
  EXPECT_EQ(UpdateNodePlacement(looping), 1u);
  // The restart sets the time to 0 and the same update advances it by 1, so the looping track
  // loses no frame.
  EXPECT_EQ(looping.post_release_timer, 1.0f) << "bound anew, then advanced by the step";
  Task7Node& running = Track(kFixedAim | kNoDrift);
  // 19.5 + 1 passes the end and is held at 20, but the answer is still 1 because the test saw
  // 19.5. The next update sees 20 and answers 0.
  models::SetSpriteAnimPosition(GuestPtrTo(&running.sprite_anim).address(), 19.5f);
  EXPECT_EQ(UpdateNodePlacement(running), 1u) << "the end is tested before the advance";
  EXPECT_EQ(UpdateNodePlacement(running), 0u) << "retired the frame after it reached the end";
}

TEST_F(NodePlacementTest, TheCountdownHoldsTheTrackWhileTheNodeIsPlacedAndDrifts) {
  BrmvPoint0(1.0f, 2.0f, 3.0f);
  work_->ratio_value = 2.0f;
  Task7Node& n = Track(kFixedAim);
  n.countdown = 5.0f;
  UpdateNodePlacement(n);
  EXPECT_EQ(TrackTime(n), 0.0f);
  EXPECT_EQ(n.post_release_timer, 0.0f);
  // 1 * 2; y and z are taken as they are.
  EXPECT_EQ(n.position_offset[0], 2.0f) << "x times the ratio value";
  EXPECT_EQ(n.position_offset[1], 2.0f);
  EXPECT_EQ(n.position_offset[2], 3.0f);
  // The anchor's x of 5 plus the drift of 2.
  EXPECT_EQ(n.anchor_point[0], 7.0f) << "the anchor carries the drift";
  UpdateNodePlacement(n);
  EXPECT_EQ(n.position_offset[0], 4.0f) << "accumulated";
  EXPECT_EQ(n.position_offset[2], 6.0f);
  Task7Node& scaled = Track(kFixedAim, 0x200);
  UpdateNodePlacement(scaled);
  EXPECT_EQ(scaled.position_offset[0], 0.0f) << "descriptor flag 0x200 scales by the module float, 0";
  EXPECT_EQ(scaled.position_offset[2], 0.0f);
}

TEST_F(NodePlacementTest, AnAnchorOutsideTheFrameGoesThroughTheStageFrameAndAimsAlongTheAnchorVector) {
  Task7Node& n = Track(kNoDrift);
  // Track sets this flag, so it is taken off again to send the anchor through the stage frame.
  n.flags = n.flags & ~kNodeFrameRelative;
  Set(n.world_position, 0.0f, 40.0f, 0.0f);
  Set(n.anchor_vector, 0.0f, 0.0f, 1.0f);
  n.motion_x = 0.125f;
  n.motion_y = 0.25f;
  UpdateNodePlacement(n);
  GuestStackScratch m(64);
  flow::GetGameMatrix(GuestPtr<be_f32>(m.address()));
  const be_f32* f = m.as<be_f32>();
  // First row of the matrix times (5, 0, -50) plus its translation; the y term drops out because
  // the anchor's y is 0.
  EXPECT_NEAR(n.anchor_point[0], f[0] * 5.0f + f[2] * -50.0f + f[3], 1e-3f);
  EXPECT_EQ(n.anchor_point[1], 40.0f) << "the world position's height";
  EXPECT_NEAR(n.anchor_point[2], f[8] * 5.0f + f[10] * -50.0f + f[11], 1e-3f);
  float angles[2] = {0.0f, 0.0f};
  // The expected angles come from the untransformed anchor (5, 0, -50) and are added to motion_x
  // and motion_y.
  math::VectorValuesToAngles(5.0f, 0.0f, -50.0f, angles);
  EXPECT_FLOAT_EQ(n.extra_rotation[0], 0.125f + angles[0]);
  EXPECT_FLOAT_EQ(n.extra_rotation[1], 0.25f + angles[1]);
  EXPECT_NE(angles[1], 0.0f);
}

// Screen depth is the view-space z: the test view is the identity.
struct CullCase {
  const char* name;
  uint32_t visibility, descriptor_flags, flags;
  int32_t kind;
  float depth, anim_rate;
  uint32_t kept;
};

TEST_F(NodePlacementTest, TheCullingRulesDecideByTheFirstThatApplies) {
  constexpr uint32_t s = kNodeScoring;
  constexpr uint32_t still = kAnimated | kNodeFrameRelative;
  // A NaN fails every comparison. It is not found to be behind, so the scoring node is kept, but
  // it is not found short of the depth limit either, so the still track is culled.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float limit = *kNodeDepthLimit;
  // A positive depth is behind the view, and 0 is not yet behind. A scoring node at depth 10 is
  // culled if it is fixed, looping or of kind 4, while a plain track of kind 3 falls through and
  // is kept. The depth limit applies only to frame-relative tracks with an animation rate of 0 and
  // without 0x40000.
  const CullCase cases[] = {
      {"never culled", 0x40000000, 0, s | kLoops, 3, 10.0f, 1.0f, 1},
      {"player-relative", 0, 0x4000, s | kLoops, 3, 10.0f, 1.0f, 1},
      {"kind flag 2 behind", 0, 0, s | kAnimated, 4, 10.0f, 1.0f, 0},
      {"looping behind", 0, 0, s | kAnimated | kLoops, 3, 10.0f, 1.0f, 0},
      {"fixed behind", 0, 0, s, 3, 10.0f, 1.0f, 0},
      {"track behind falls through", 0, 0, s | kAnimated, 3, 10.0f, 1.0f, 1},
      {"not scoring behind", 0, 0, kLoops, 4, 10.0f, 1.0f, 1},
      {"depth exactly 0", 0, 0, s, 4, 0.0f, 1.0f, 1},
      {"still track short of the limit", 0, 0, s | still, 3, limit - 1.0f, 0.0f, 1},
      {"still track at the limit", 0, 0, s | still, 3, limit, 0.0f, 0},
      {"still track with 0x40000", 0, 0, s | still | 0x40000, 3, limit, 0.0f, 1},
      {"moving track", 0, 0, s | still, 3, limit, 0.5f, 1},
      {"NaN depth", 0, 0, s, 4, nan, 1.0f, 1},
      {"NaN depth still track", 0, 0, s | still, 3, nan, 0.0f, 0},
  };
  PlayerAt(0.0f, 3.0f, 0.0f);
  // One unit above the player, so a distance measured from the player would differ: at depth 10 it
  // would be about 10.05 instead of 10.
  Set(work_->reference_point, 0.0f, 4.0f, 0.0f);
  for (const CullCase& c : cases) {
    SCOPED_TRACE(c.name);
    Task7Node& n = Make(c.kind, c.flags, c.descriptor_flags);
    n.visibility_flags = c.visibility;
    n.anim_rate = c.anim_rate;
    Set(n.position, 0.0f, 4.0f, c.depth);
    EXPECT_EQ(ProjectAndCullNode(n), c.kept);
    // A NaN is not equal to itself, so the equality checks cannot be made for those cases.
    if (!std::isnan(c.depth)) {
      EXPECT_EQ(n.screen_position[2], c.depth);
      EXPECT_EQ(n.reference_distance, std::fabs(c.depth)) << "measured from the reference point";
    }
  }
}

}  // namespace
}  // namespace korvend::nodes::test
