// The node queries that compute from a node: the aim point of a locked
// node, the secondary vector and its anchored part, the time hand-over to
// the node's animation, the path seek and the model level.

#include "presentation_fixture.h"

#include "game/models/sprite_anim.h"
#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_queries.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/nodes/live_nodes.h"
#include "tools/sprite_anim_writer.h"

#include <cstring>

namespace korvend::nodes::test {
namespace {

// Checks the node queries by building one node per case, calling the query with the shared id and
// comparing the result code, the output vector and the node's fields. The queries find their node
// by id, so a case that is done clears its node's flags and id before the next one reuses the same
// id. Outputs go to guest stack scratch and are often filled with a marker value first, which
// shows whether a refused call wrote anything. The animation tests also need the demo table, which
// the fixture loads before each test and releases afterwards.
constexpr int32_t kId = 0x321;
constexpr int32_t kEntry = 1;  // frames 0..20 of the demo table, depth channel 0

// The demo table is loaded after the base set-up and released before the base tear-down, so it
// exists only while the presentation environment does.
class NodeQueriesTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    block_ = LoadDemoSpriteAnims();
  }
  void TearDown() override {
    ReleaseDemoSpriteAnims(block_);
    PresentationTest::TearDown();
  }
  // Gives each test the same starting node: position (10, 20, 30), an identity world matrix,
  // animation entry 1, rate 2 and path scale 1. The caller's flags choose which query accepts it,
  // and tests change single fields after this call.
  Task7Node& Node(uint32_t flags) {
    Task7Node& n = Make(5, flags);
    n.id = kId;
    Set(n.position, 10.0f, 20.0f, 30.0f);
    // Indices 0, 5, 10 and 15 form the diagonal of the 4 x 4 matrix, so this is the identity.
    for (int i = 0; i < 16; ++i) n.world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    Descriptor(n).sprite_anim = kEntry;
    n.anim_rate = 2.0f;
    n.path_scale = 1.0f;
    return n;
  }
  // Two lock points and the end tag.
  static uint32_t Points() {
    // The list carries no count; the record with tag -1 ends it. Point 0 holds 9s so that picking
    // the wrong index gives a visibly different sum from point 1's (1, 2, 3).
    const uint32_t a = core::OperatorNew(3 * sizeof(NodeLockPoint));
    NodeLockPoint* p = GuestRecord<NodeLockPoint>(a);
    p[0] = {be_i32{0}, {be_f32{9.0f}, be_f32{9.0f}, be_f32{9.0f}}, be_f32{1.0f}};
    p[1] = {be_i32{1}, {be_f32{1.0f}, be_f32{2.0f}, be_f32{3.0f}}, be_f32{1.0f}};
    p[2] = {be_i32{-1}, {}, be_f32{0.0f}};
    return a;
  }
  static Vec3 Read(GuestPtr<be_f32> v) { return {v[0], v[1], v[2]}; }
  static uint32_t Handle(Task7Node& n) { return GuestPtrTo(&n.sprite_anim).address(); }

  uint32_t block_ = 0;
};

TEST_F(NodeQueriesTest, TheAimPointIsTheLockPointOfALockedNodeElseThePosition) {
  struct Case {
    const char* name;
    uint32_t flags;
    bool points;
    int32_t index;
    bool turned;
    int32_t result;
    Vec3 expected;
  };
  // A locked node returns 1 even when it has no usable point and falls back to its position. With
  // a point, the rotated offset is added to the position: (10 + 1, 20 + 2, 30 + 3) gives (11, 22,
  // 33). The quarter turn makes (1, 2, 3) into (-2, 1, 3), which gives (8, 21, 33).
  const Case cases[] = {
      {"not locked", 0u, true, 1, false, 0, {10, 20, 30}},
      {"locked, index -1", kNodeLocked, true, -1, false, 1, {10, 20, 30}},
      {"locked, no points", kNodeLocked, false, 1, false, 1, {10, 20, 30}},
      {"locked, index past the end tag", kNodeLocked, true, 2, false, 1, {10, 20, 30}},
      {"identity rotation, point (1, 2, 3)", kNodeLocked, true, 1, false, 1, {11, 22, 33}},
      {"a quarter turn about z", kNodeLocked, true, 1, true, 1, {8, 21, 33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Task7Node& n = Node(c.flags);
    n.points = c.points ? Points() : 0u;
    n.point_index = c.index;
    if (c.turned) {  // x' = -y, y' = x
      n.world_matrix[0] = 0.0f;
      n.world_matrix[1] = -1.0f;
      n.world_matrix[4] = 1.0f;
      n.world_matrix[5] = 0.0f;
    }
    // Element 3 is the x translation in this row layout. Were it added, the identity case would
    // give x = 511 instead of 11.
    n.world_matrix[3] = 500.0f;  // the translation is not the base
    GuestStackScratch scratch(12);
    const GuestPtr<be_f32> out(scratch.address());
    EXPECT_EQ(EvalTask7NodeVector(kId, out), c.result);
    EXPECT_EQ(Read(out), c.expected);
    // The result code must not depend on having somewhere to write, so callers can use the query
    // as a plain test.
    EXPECT_EQ(EvalTask7NodeVector(kId, GuestPtr<be_f32>()), c.result) << "a null out";
    n.flags = 0u;  // out of the lookup's way for the next case
    n.id = 0;
  }
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> out(scratch.address());
  // A marker value: it must survive the call below, since an unknown id leaves the output alone.
  out[0] = 5.0f;
  EXPECT_EQ(EvalTask7NodeVector(0x7777, out), 0) << "no node";
  EXPECT_EQ(float{out[0]}, 5.0f);
}

TEST_F(NodeQueriesTest, TheSecondaryPairNeedsItsFlagAndIsRelativeToTheAnchorUnlessFrameRelative) {
  struct Case {
    const char* name;
    uint32_t flags;
    int32_t result;
    Vec3 relative;
  };
  // The anchored part is the secondary vector minus the anchor, (7 - 1, 8 - 2, 9 - 3) = (6, 6, 6).
  // The frame-relative flag skips the subtraction. A refusing flag wins even when the required one
  // is set.
  const Case cases[] = {
      {"moving", kNodeVectorRequired, 1, {6, 6, 6}},
      {"frame-relative", kNodeVectorRequired | kNodeFrameRelative, 1, {7, 8, 9}},
      {"flag 0x100", kNodeVectorRequired | kNodeNoVectorQuery, 0, {-1, -1, -1}},
      {"without 0x01000000", 0u, 0, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Task7Node& n = Node(c.flags);
    Set(n.secondary_vector, 7.0f, 8.0f, 9.0f);
    Set(n.anchor_vector, 1.0f, 2.0f, 3.0f);
    GuestStackScratch scratch(24);
    const GuestPtr<be_f32> v(scratch.address()), r(scratch.address() + 12u);
    // Both outputs start at -1, so a refused query that wrote either of them would be caught.
    for (int i = 0; i < 3; ++i) v[i] = r[i] = -1.0f;
    EXPECT_EQ(GetTask7NodeSecondaryPair(kId, v, r), c.result);
    EXPECT_EQ(Read(r), c.relative);
    const Vec3 vector = c.result == 1 ? Vec3{7, 8, 9} : Vec3{-1, -1, -1};
    EXPECT_EQ(Read(v), vector);
    EXPECT_EQ(GetTask7NodeSecondary(kId, GuestPtr<be_f32>()), c.result);
    n.flags = 0u;
    n.id = 0;
  }
}

TEST_F(NodeQueriesTest, TheHandOverRestartsTheAnimationAndKeepsItsTime) {
  Task7Node& n = Node(kNodeVectorRequired);
  models::BindSpriteAnim(Handle(n), kEntry);
  // Moves the animation off its start first. Without a restart the hand-over would end at 15 + 2 *
  // 3 = 21 instead of 6.
  models::AdvanceSpriteAnim(Handle(n), 15.0f);
  EXPECT_EQ(ComputeTask7NodeValue(kId, 3.0f), 1);
  EXPECT_EQ(models::GetSpriteAnimPosition(Handle(n)), 6.0f) << "from 0, by the rate times the step";
  EXPECT_EQ(n.post_release_timer, 6.0f);
  // Drops only the vector flag's condition and leaves the node in use, so the refusal below comes
  // from the missing flag.
  n.flags = kNodeInUse;
  EXPECT_EQ(ComputeTask7NodeValue(kId, 3.0f), 0) << "without 0x01000000";
  EXPECT_EQ(ComputeTask7NodeValue(-1, 3.0f), 0);
}

TEST_F(NodeQueriesTest, ThePathSeekStopsWhenStartedMatchedEndedOrStalled) {
  work_->frame_origin[2] = 100.0f;
  struct Case {
    const char* name;
    float start, step;
    int32_t result;
    bool searched;
  };
  // The search looks for the frame origin plus the step minus the start depth. Start 110 gives
  // (100 + 10) - 110 = 0, met on the first frame, so the age becomes 0. Start 150 gives -40, which
  // is not met before the last frame, so the result is 0. Starts of 50 and 100 return 1 without
  // any search.
  const Case cases[] = {
      {"start depth behind the frame", 50.0f, 10.0f, 1, false},
      {"start depth at the frame", 100.0f, 10.0f, 1, false},
      {"the first frame matches", 110.0f, 10.0f, 1, true},
      {"the animation ends first", 150.0f, 10.0f, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Task7Node& n = Node(kNodeVectorRequired);
    Set(n.velocity, 0.0f, 0.0f, c.start);
    // An age the search cannot produce, which tells an early return from a search that stopped at
    // time 0.
    n.age = -3.0f;
    EXPECT_EQ(SeekTask7NodePath(kId, c.step), c.result);
    if (!c.searched) {
      EXPECT_EQ(n.age, -3.0f) << "untouched";
      EXPECT_EQ(models::GetSpriteAnimPosition(Handle(n)), 0.0f);
    } else if (c.result == 0) {
      EXPECT_EQ(models::IsSpriteAnimAtLastFrame(Handle(n)), 1u);
      // A failed search still stores the time it reached; the age is not put back.
      EXPECT_EQ(n.age, models::GetSpriteAnimPosition(Handle(n)));
    } else {
      EXPECT_EQ(n.age, 0.0f);
    }
    n.flags = 0u;
    n.id = 0;
  }
  // An entry whose end the clamp never meets (the table is gone): the
  // search ends instead of looping.
  Task7Node& n = Node(kNodeVectorRequired);
  Set(n.velocity, 0.0f, 0.0f, 150.0f);
  *models::gSpriteAnimTable = models::SpriteAnimTable{};
  // If the end of the animation were the only exit, this call would not return, and the test would
  // hang instead of failing.
  EXPECT_EQ(SeekTask7NodePath(kId, 10.0f), 0);
}

// Over the sweep track, whose depth rises from 0 to 40: the seek stops at
// the first step whose depth times the path scale reaches the target, so a
// larger scale stops sooner.
TEST_F(NodeQueriesTest, ThePathSeekScalesTheStepsDepthsByThePathScale) {
  work_->frame_origin[2] = 100.0f;
  const float target = 10.0f;  // (100 + 20) - 110
  // Rebinds and advances the node's own animation, so it may run only after the seek has finished.
  // It returns the z of the first of the two vectors that the frame writes, before any path scale.
  const auto raw_depth_at = [](uint32_t handle, float time) {
    GuestStackScratch out(24);
    models::BindSpriteAnim(handle, tools::kDemoNodeSweepTrack);
    models::AdvanceSpriteAnim(handle, time);
    models::ApplySpriteAnimFrame(handle, out.address(), out.address() + 12u);
    return float{out.as<be_f32>()[2]};
  };
  float last_age = 1e9f;
  // With a target of 10, the raw depth has to reach 10 at scale 1, 5 at scale 2 and 2.5 at scale
  // 4, so on a rising track the stop comes earlier each time.
  for (float scale : {1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE(scale);
    Task7Node& n = Node(kNodeVectorRequired);
    Descriptor(n).sprite_anim = tools::kDemoNodeSweepTrack;
    n.path_scale = scale;
    Set(n.velocity, 0.0f, 0.0f, 110.0f);
    ASSERT_EQ(SeekTask7NodePath(kId, 20.0f), 1);
    const float age = n.age;
    // Keeps the time one step earlier, used below, from going negative.
    ASSERT_GE(age, 1.0f);
    EXPECT_LT(age, last_age) << "a larger scale stops sooner";
    last_age = age;
    EXPECT_GE(raw_depth_at(Handle(n), age) * scale, target) << "stopped where the scaled depth reaches the target";
    EXPECT_LT(raw_depth_at(Handle(n), age - 1.0f) * scale, target) << "and not a step later";
    n.flags = 0u;
    n.id = 0;
  }
}

TEST_F(NodeQueriesTest, TheModelLevelIsClampedOnTheInstance) {
  Task7Node& n = Node(0u);
  const uint32_t instance = core::OperatorNew(sizeof(scene::ModelInstance));
  std::memset(GuestRecord<uint8_t>(instance), 0, sizeof(scene::ModelInstance));
  n.model_instance = instance;
  // The level is held to 0..1, and the call returns the value it stored, not the one it was given:
  // 3.0 comes back as 1.0.
  for (const auto& [level, stored] : {std::pair{-0.5f, 0.0f}, std::pair{0.25f, 0.25f}, std::pair{3.0f, 1.0f}}) {
    EXPECT_EQ(SetTask7NodeModelLevel(kId, level), stored);
    EXPECT_EQ(GuestRecord<scene::ModelInstance>(instance)->level, stored);
  }
  // With no node there is no instance to read, so the result is a fixed constant rather than the
  // requested 0.5.
  EXPECT_EQ(SetTask7NodeModelLevel(0x7777, 0.5f), *scene::kModelPivotStart) << "no node";
}

}  // namespace
}  // namespace korvend::nodes::test
