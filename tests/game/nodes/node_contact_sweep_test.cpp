// The node contact sweep: the kinds' tests (the pair capsule of kinds 22
// and 23, none for 24, the spheroid of variant player-relative nodes, the
// sphere refined by the model's collision slots), the summed value and the
// last touched position; and the spheroid test's cosine-squared term.

#include "presentation_fixture.h"

#include "game/actors/actor_kind_flags.h"
#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/node_contact_sweep.h"
#include "game/nodes/player_relative_motion.h"
#include "game/scene/model_instance.h"
#include "tests/game/nodes/live_nodes.h"

#include <cmath>
#include <cstring>

namespace korvend::nodes::test {
namespace {

constexpr uint32_t kMark = 0x200;

class NodeContactSweepTest : public PresentationTest {
 protected:
  // The body at the origin, radius 2, its axis along z, half-length 3.
  float Sweep(GuestPtr<be_f32> out = GuestPtr<be_f32>()) {
    GuestStackScratch scratch(7 * sizeof(be_f32));
    const GuestPtr<be_f32> body(scratch.address()), axis(scratch.address() + 16u);
    for (int i = 0; i < 4; ++i) body[i] = i == 3 ? 2.0f : 0.0f;
    axis[0] = 0.0f;
    axis[1] = 0.0f;
    axis[2] = 1.0f;
    return SweepTask7NodeContacts(body, axis, out, 3.0f);
  }
  // A kind 22/23 node at `at` whose pair offset crosses the body.
  Task7Node& Pair(int32_t kind, const Vec3& at, int32_t link = 1, uint32_t flags = kNodeLoopingSpawner) {
    Task7Node& n = Make(kind, flags);
    n.link_id = link;
    SetVec3(n.position, at);
    SetVec3(n.pair_offset, {-2.0f * at[0], -2.0f * at[1], -2.0f * at[2]});
    return n;
  }
  static bool Marked(const Task7Node& n) { return (n.flags & kMark) != 0u; }
};

TEST_F(NodeContactSweepTest, PairNodesNeedTheirLinkAndFlagAndTwoContactsSum) {
  Task7Node& unlinked = Pair(22, {10, 0, 0}, 0);
  Task7Node& unflagged = Pair(22, {0, 10, 0}, 1, 0u);
  Task7Node& a = Pair(22, {10, 10, 0});
  Task7Node& b = Pair(23, {0, 0, 10});
  Task7Node& far = Pair(22, {50, 0, 0});
  SetVec3(far.pair_offset, {10, 0, 0});  // its capsule stays away
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> out(scratch.address());
  EXPECT_EQ(Sweep(out), *kNodeKind22ContactValue + *kNodeKind23ContactValue);
  EXPECT_FALSE(Marked(unlinked));
  EXPECT_FALSE(Marked(unflagged));
  EXPECT_FALSE(Marked(far));
  EXPECT_TRUE(Marked(a));
  EXPECT_TRUE(Marked(b));
  EXPECT_EQ(float{out[2]}, 10.0f) << "the later node's position";
}

TEST_F(NodeContactSweepTest, SpheresTouchUnlessKind24OrTheirModelsSlotsMissAndAddNothing) {
  Task7Node& plain = Make(5);
  plain.hit_radius = 1.0f;
  SetVec3(plain.position, {2.5f, 0, 0});
  Task7Node& kind24 = Make(24);
  kind24.hit_radius = 5.0f;
  Task7Node& slotted = Make(5);
  slotted.hit_radius = 5.0f;
  const uint32_t instance = core::OperatorNew(sizeof(scene::ModelInstance));
  std::memset(GuestRecord<uint8_t>(instance), 0, sizeof(scene::ModelInstance));
  GuestRecord<scene::ModelInstance>(instance)->transform_slot = 0x7777;  // a slot key nothing carries
  slotted.model_instance = instance;
  Task7Node& removed = Make(5, kNodeRemovalPending);
  removed.hit_radius = 5.0f;
  EXPECT_EQ(Sweep(), 0.0f);
  EXPECT_TRUE(Marked(plain));
  EXPECT_FALSE(Marked(kind24));
  EXPECT_FALSE(Marked(slotted)) << "its sphere overlaps, its slots report no hit";
  EXPECT_FALSE(Marked(removed));
}

TEST_F(NodeContactSweepTest, AVariantNodesSpheroidCountsOnlyInFormation) {
  for (uint32_t motion : {kMotionSetUp | kMotionVariant, kMotionVariant, kMotionSetUp | kMotionVariant | kMotionFreeFlight}) {
    SCOPED_TRACE(motion);
    Task7Node& n = Make(30);
    n.motion_block.motion_flags = motion;
    for (int i = 0; i < 16; ++i) n.world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    SetVec3(n.position, {0, 0, 4.0f});  // along both axes: the half-lengths reach
    const bool counts = motion == (kMotionSetUp | kMotionVariant);
    const float v = static_cast<float>(actors::GetActorKindInfo(6));
    EXPECT_EQ(Sweep(), counts ? std::fmaf(v, *kNodeSpheroidContactFactor, 0.0f) : 0.0f);
    EXPECT_EQ(Marked(n), counts);
    n.flags = 0u;
  }
}

TEST_F(NodeContactSweepTest, TheSpheroidsReachUsesTheSquaredCosineAndCoincidingCentresNeverTouch) {
  GuestStackScratch scratch(14 * sizeof(be_f32));
  const GuestPtr<be_f32> a(scratch.address()), axis_a(scratch.address() + 16u);
  const GuestPtr<be_f32> b(scratch.address() + 28u), axis_b(scratch.address() + 44u);
  auto set = [](GuestPtr<be_f32> v, std::initializer_list<float> values) {
    int i = 0;
    for (float f : values) v[i++] = f;
  };
  set(b, {0, 0, 0, 0});
  set(axis_b, {0, 0, 1});
  set(axis_a, {0, 0, 1});
  // At 60 degrees off the axis the cosine is 0.5: the reach along the axis
  // is 0.25 x the half-length, not 0.5 x.
  const float c = 0.5f, s = std::sqrt(1.0f - c * c);
  for (const auto& [distance, touches] : {std::pair{0.49f, true}, std::pair{0.51f, false}}) {
    set(a, {distance * s, 0, distance * c, 0});
    EXPECT_EQ(TestSpheroidOverlap(a, axis_a, 1.0f, b, axis_b, 1.0f), touches ? 1 : 0) << distance;
  }
  set(a, {0, 0, 0, 5});
  EXPECT_EQ(TestSpheroidOverlap(a, axis_a, 1.0f, b, axis_b, 1.0f), 0);
}

TEST_F(NodeContactSweepTest, WithoutTask7TheSweepAnswersTheBaseValueAndLeavesOutAlone) {
  tasks::DestroyAllTasks();
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> out(scratch.address());
  out[0] = 9.0f;
  EXPECT_EQ(Sweep(out), 0.0f);
  EXPECT_EQ(float{out[0]}, 9.0f);
}

}  // namespace
}  // namespace korvend::nodes::test
