// A carrier's children: the arming by volleys (the first child alone, the
// rest of the first volley at once, then a volley per interval), the
// placement copy, and the child's side: release delay, release with the
// parent's bookkeeping and its cue, the fan of launch directions, the
// flight and its trail state.

#include "presentation_fixture.h"

#include "game/audio/sound_calls.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/node_child_arming.h"
#include "game/nodes/node_launched_children.h"
#include "game/tasks/frame_timer.h"
#include "tests/support/cue_requests.h"

#include <cmath>

namespace korvend::nodes::test {
namespace {

// Builds carriers and children by hand and steps them through ArmChildNodes and
// UpdateLaunchedChildNode. The two sides meet in the node list: a child names its parent by
// link_target_id, arming sets the parent's armed_child, and a release updates the parent's counts.
// child_state goes from 0 (attached) through 2 (armed, counting down) to 3 (flying), and several
// tests set it directly to start midway. Frame timer and cue log are shared state, so SetUp fixes
// both.
constexpr int32_t kChildKind = 34;
constexpr int32_t kCarrierKind = 5;
// With the timer factors from SetUp this is 0.5 * 60 * 1 = 30 frames, the delay expected of later
// volleys.
constexpr float kInterval = 0.5f;

class NodeChildrenTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    // The timer is a global record, so a full copy is kept and put back in TearDown; otherwise the
    // factors below would leak into later tests.
    saved_timer_ = *tasks::gFrameTimer;
    tasks::gFrameTimer->step_factor = 60.0f;
    tasks::gFrameTimer->rate_factor = 1.0f;
    korvend::test::ResetCueRequests();
  }
  void TearDown() override {
    *tasks::gFrameTimer = saved_timer_;
    PresentationTest::TearDown();
  }

  // A carrier with `count` children attached (ordinals 0..), its kind entry
  // naming a child set of this volley size; the children follow it in the
  // list.
  Task7Node& Carrier(int32_t id, int32_t count, int32_t volley = 5, int32_t full = 10) {
    Task7Node& p = Make(kCarrierKind, kNodeScoring, kDescriptorChildSet);
    p.id = id;
    p.attached_count = count;
    const uint32_t set = core::OperatorNew(sizeof(NodeChildSet));
    *GuestRecord<NodeChildSet>(set) = NodeChildSet{kInterval, volley, full};
    // The kind entry comes from a table shared by kind. The carrier gets its own copy, so giving
    // it a child set leaves the table unchanged.
    const uint32_t entry = core::OperatorNew(sizeof(NodeKindEntry));
    *GuestRecord<NodeKindEntry>(entry) = *GuestRecord<NodeKindEntry>(GetTask7TableEntry(kCarrierKind));
    GuestRecord<NodeKindEntry>(entry)->child_set = set;
    p.kind_entry = entry;
    Set(p.position, 1.0f, 2.0f, -30.0f);
    // Indexes 0, 5, 10 and 15 are the diagonal, so this is an identity matrix. Element 11 then
    // repeats the z of the position, and the armed child must show both.
    for (int i = 0; i < 16; ++i) p.world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    p.world_matrix[11] = -30.0f;
    p.extra_rotation[1] = 0.75f;
    for (int32_t j = 0; j < count; ++j) Child(id, j);
    return p;
  }
  // On a child released_count holds its ordinal, while on a carrier the same field counts children
  // already released. Ids start at 1000 under any parent, so link_target_id is what tells two
  // carriers' children apart. The parent's attached_count is not raised here.
  Task7Node& Child(int32_t parent_id, int32_t ordinal) {
    Task7Node& c = Make(kChildKind, kNodeCarrying | kNodeVectorRequired);
    c.link_target_id = parent_id;
    c.released_count = ordinal;
    c.id = 1000 + ordinal;
    return c;
  }
  std::vector<Task7Node*> ChildrenOf(int32_t parent_id) {
    std::vector<Task7Node*> out;
    ForEachNode(work_->container, [&](Task7Node& n) {
      if (n.kind == kChildKind && n.link_target_id == parent_id) out.push_back(&n);
    });
    return out;
  }
  static std::vector<uint32_t> Sounds() {
    std::vector<uint32_t> out;
    for (uint32_t played : korvend::test::PlayedCues()) out.push_back(played);
    return out;
  }
  static std::vector<int32_t> States(const std::vector<Task7Node*>& children) {
    std::vector<int32_t> out;
    for (const Task7Node* c : children) out.push_back(c->child_state);
    return out;
  }

  tasks::FrameTimer saved_timer_{};
};

// Two fields decide separately: attached_count whether the carrying flag is set or cleared,
// child_state whether there is a child to arm. The last carrier still counts two children, both in
// state 3, so it gets the flag but arms nobody.
TEST_F(NodeChildrenTest, AParentWithoutChildrenOnlyClearsItsFlagWhenItBringsASet) {
  Task7Node& plain = Make(kCarrierKind, kNodeCarrying);
  ArmChildNodes(plain);
  EXPECT_NE(plain.flags & kNodeCarrying, 0u) << "no set: untouched";
  Task7Node& emptied = Carrier(7, 0);
  emptied.flags = emptied.flags | kNodeCarrying;
  ArmChildNodes(emptied);
  EXPECT_EQ(emptied.flags & kNodeCarrying, 0u);

  Task7Node& waiting = Carrier(8, 2);
  for (Task7Node* c : ChildrenOf(8)) c->child_state = 3;
  ArmChildNodes(waiting);
  EXPECT_NE(waiting.flags & kNodeCarrying, 0u) << "children attached: 0x400 set";
  EXPECT_EQ(waiting.armed_child, 0u) << "none in state 0";
}

TEST_F(NodeChildrenTest, TheFirstChildIsArmedAloneOnTheParentsPlacement) {
  Task7Node& p = Carrier(7, 3);
  Carrier(9, 1);  // another parent's child waits in the same list
  p.flags = p.flags | kNodeFrameRelative;
  ArmChildNodes(p);
  const std::vector<Task7Node*> children = ChildrenOf(7);
  EXPECT_EQ(p.armed_child, GuestPtrTo(children[0]).address());
  EXPECT_EQ(States(children), (std::vector<int32_t>{0, 0, 0})) << "the first stays attached";
  EXPECT_EQ(children[0]->flags & kNodeCarrying, 0u);
  EXPECT_NE(children[1]->flags & kNodeCarrying, 0u);
  EXPECT_EQ(children[0]->position[2], -30.0f);
  EXPECT_EQ(children[0]->world_matrix[11], -30.0f);
  EXPECT_EQ(children[0]->extra_rotation[1], 0.75f);
  EXPECT_NE(children[0]->flags & kNodeFrameRelative, 0u) << "the parent's frame-relative bit";
  EXPECT_EQ(children[1]->position[2], 0.0f);
  EXPECT_EQ(ChildrenOf(9)[0]->flags & kNodeCarrying, kNodeCarrying) << "another parent's child is never armed";
  EXPECT_NE(p.flags & kNodeCarrying, 0u);
  // While one is armed nothing more is.
  ArmChildNodes(p);
  EXPECT_EQ(States(ChildrenOf(7)), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(NodeChildrenTest, VolleysArmTheRestAtOnceThenAVolleyPerInterval) {
  struct Case {
    int32_t released, want_armed, delay;
  };
  const int32_t frames = tasks::ScaleByFrameFactorToInt(kInterval);
  ASSERT_EQ(frames, 30);
  // The volley size is 5. With 2 released, 5 - 2 = 3 more complete the first volley without delay;
  // with 5 released, the next 5 are armed with the 30-frame delay.
  for (const Case& c : {Case{2, 3, 0}, Case{5, 5, frames}}) {
    SCOPED_TRACE(c.released);
    const int32_t id = 20 + c.released;
    Task7Node& p = Carrier(id, 8, 5);
    p.released_count = c.released;
    ArmChildNodes(p);
    const std::vector<Task7Node*> children = ChildrenOf(id);
    int32_t armed = 0;
    for (const Task7Node* child : children) {
      if (child->child_state != 2) continue;
      ++armed;
      EXPECT_EQ(child->release_counter, c.delay);
    }
    EXPECT_EQ(armed, c.want_armed);
    // The last armed child sits at index want_armed - 1, which together with the count means the
    // armed ones are the first in the list, without gaps.
    EXPECT_EQ(children[static_cast<size_t>(c.want_armed - 1)]->child_state, 2);
    EXPECT_EQ(p.armed_child, GuestPtrTo(children[static_cast<size_t>(c.want_armed - 1)]).address())
        << "the last armed in list order";
  }
}

TEST_F(NodeChildrenTest, AnArmedChildReleasesWhenItsCounterRunsOutOrItIsFullyLocked) {
  // The full count of 3 equals the children attached, so the first release below is the first of a
  // full set, the case that plays the cue.
  Task7Node& p = Carrier(7, 3, 5, 3);
  std::vector<Task7Node*> c = ChildrenOf(7);
  c[0]->child_state = 2;
  // A counter of 1 lasts two updates: the first brings it to 0, the second finds 0 and releases.
  c[0]->release_counter = 1;
  UpdateLaunchedChildNode(*c[0]);
  EXPECT_EQ(c[0]->child_state, 2) << "counted down from 1";
  EXPECT_EQ(c[0]->release_counter, 0);
  UpdateLaunchedChildNode(*c[0]);
  EXPECT_EQ(c[0]->child_state, 3) << "a counter of 0 releases";
  EXPECT_NE(c[0]->flags & kNodeScoring, 0u);
  EXPECT_EQ(c[0]->flags & (kNodeVectorRequired | kNodeCarrying), 0u);
  EXPECT_EQ(c[0]->post_release_timer, 60.0f);
  EXPECT_EQ(p.attached_count, 2);
  EXPECT_EQ(p.released_count, 1);
  EXPECT_EQ(p.armed_child, 0u);
  EXPECT_EQ(Sounds(), std::vector<uint32_t>{0x10096u}) << "the first of a full set cues";

  // Fully locked cuts a countdown short but does not start one: state 0 ignores it, state 2
  // releases with 40 still on the counter.
  c[1]->flags = c[1]->flags | kNodeFullyLocked;
  UpdateLaunchedChildNode(*c[1]);
  EXPECT_EQ(c[1]->child_state, 0) << "fully locked alone does nothing in state 0";
  c[1]->child_state = 2;
  c[1]->release_counter = 40;
  UpdateLaunchedChildNode(*c[1]);
  EXPECT_EQ(c[1]->child_state, 3) << "fully locked releases at once";
  EXPECT_EQ(Sounds().size(), 1u) << "later siblings are silent";

  // A locked child whose delay comes to 0 leaves in the same update.
  PlayerFloat(1196, 0.0f);  // the speed ratio 0
  c[2]->flags = c[2]->flags | kNodeLocked;
  UpdateLaunchedChildNode(*c[2]);
  EXPECT_EQ(c[2]->child_state, 3);
  EXPECT_EQ(p.attached_count, 0);
}

// The angle grows by pairs of ordinals, (k / 2 + 1) * step: 0 and 1 use one step, 2 and 3 use two.
// The odd one of a pair has its sideways part multiplied by the side factor.
TEST_F(NodeChildrenTest, ChildrenFanOutByOrdinalWithTheOddOnesOnTheOtherSide) {
  Task7Node& p = Carrier(7, 0);
  GuestStackScratch out(24);
  const uint32_t direction = out.address(), forward = out.address() + 12u;
  std::vector<float> sideways;
  for (int32_t k = 0; k < 4; ++k) {
    Task7Node& c = Child(7, k);
    ComputeChildLaunchVectors(p, c, direction, forward);
    sideways.push_back(GuestRecord<be_f32>(direction)[0]);
    EXPECT_EQ(GuestRecord<be_f32>(forward)[2], 1.0f) << "the parent's forward axis";
  }
  const float step = *kNodeChildFanStep;
  const float side = *kNodeMuzzleAxis;
  EXPECT_NEAR(std::fabs(sideways[0]), std::sin(step), 1e-5f);
  EXPECT_NEAR(sideways[1], sideways[0] * side, 1e-5f) << "ordinal 1: the same magnitude, the side factor";
  EXPECT_NEAR(std::fabs(sideways[2]), std::sin(2 * step), 1e-5f);
  EXPECT_NEAR(sideways[3], sideways[2] * side, 1e-5f);
  GuestRecord<be_f32>(direction)[0] = 9.0f;
  ComputeChildLaunchVectors(p, Child(7, 0), 0u, forward);
  EXPECT_EQ(GuestRecord<be_f32>(direction)[0], 9.0f) << "no direction output: nothing";
}

TEST_F(NodeChildrenTest, AFlyingFrameRelativeChildMovesAgainstTheFrameOrigin) {
  Carrier(7, 1);
  Task7Node& c = *ChildrenOf(7)[0];
  c.flags = c.flags | kNodeFrameRelative;
  c.child_state = 3;
  c.frame_step = 1.0f;
  c.post_release_timer = 10.0f;
  Set(c.world_position, 0.0f, 0.0f, -30.0f);
  // Without speed along z, a change in position z can come from the frame origin alone: 0 - (-5) =
  // +5.
  Set(c.velocity, 0.0f, 0.0f, 0.0f);
  work_->frame_origin[2] = 0.0f;
  UpdateLaunchedChildNode(c);
  const float z0 = c.position[2];
  work_->frame_origin[2] = -5.0f;
  UpdateLaunchedChildNode(c);
  EXPECT_EQ(c.position[2], z0 + 5.0f) << "minus the origin's change";
  EXPECT_EQ(c.world_position[2], -30.0f) << "the flight position holds no origin";
  EXPECT_LT(c.velocity[1], 0.0f) << "gravity";
  EXPECT_EQ(c.strength, 1);
  // Less than the frame_step of 1, so a single update uses the timer up.
  c.post_release_timer = 0.5f;
  UpdateLaunchedChildNode(c);
  EXPECT_EQ(c.strength, 0) << "the timer ran out";
}

TEST_F(NodeChildrenTest, TrailSizesShrinkToZeroAndSpinsTurn) {
  Task7Node& c = Make(kChildKind);
  for (int i = 0; i < 16; ++i) c.world_matrix[i] = i % 5 == 0 ? 2.0f : 0.0f;
  // The loop also put 2 in element 15. It has to be 1 for a plain scaling by 2, whose inverse has
  // 0.5 on the diagonal.
  c.world_matrix[15] = 1.0f;
  InitChildTrailState(c);
  const ChildTrailEntries& table = *ChildTrailTable;
  EXPECT_EQ(c.trail_sizes[0], table[0].initial_size);
  // Sizes 2 and 3 both start from table entry 1, while spin 1 alone belongs to that entry.
  EXPECT_EQ(c.trail_sizes[3], table[1].initial_size);
  EXPECT_EQ(c.release_matrix_a[0], 2.0f);
  EXPECT_EQ(c.release_matrix_b[0], 0.5f) << "the inverse";
  // Small enough that one size_change would take it below zero, where the update clamps it.
  c.trail_sizes[0] = 0.01f;
  UpdateChildTrailEffect(c);
  EXPECT_EQ(c.trail_sizes[0], 0.0f) << "never below zero";
  EXPECT_EQ(c.trail_sizes[2], table[1].initial_size + table[1].size_change);
  EXPECT_EQ(c.trail_spins[1], table[1].spin_change);
  const float f = c.trail_factors[3];
  EXPECT_TRUE(f == *kNodeChildTrailFlicker || f == 1.0f) << f;
}

// No node has id 55. A child still attached needs its parent and is marked for removal, while one
// in state 3 flies without it. The timer of 10 keeps that flight from ending within the one
// update.
TEST_F(NodeChildrenTest, AChildWithoutItsParentRetiresUnlessFlying) {
  Task7Node& attached = Child(55, 0);
  Task7Node& flying = Child(55, 1);
  flying.child_state = 3;
  flying.frame_step = 1.0f;
  flying.post_release_timer = 10.0f;
  UpdateLaunchedChildNode(attached);
  UpdateLaunchedChildNode(flying);
  EXPECT_NE(attached.flags & kNodeRemovalPending, 0u);
  EXPECT_EQ(flying.flags & kNodeRemovalPending, 0u);
  EXPECT_LT(flying.velocity[1], 0.0f) << "and flies on";
}

}  // namespace
}  // namespace korvend::nodes::test
