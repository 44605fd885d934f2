// The per-node step and retirement: the frame step from the player's speed,
// the countdown and age, retirement at strength 0 and its payout table, the
// teardown, the link flag, and the retirements by id and of all nodes.

#include "node_fixture.h"

#include "game/actors/actor_kind_flags.h"
#include "game/actors/actor_records.h"
#include "game/effects/instance_records.h"
#include "game/effects/linked_objects.h"
#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_pass.h"
#include "game/nodes/node_release.h"
#include "game/math/matrix_stack.h"
#include "game/player/player_records.h"
#include "game/scene/model_instance.h"
#include "game/score/skwv_task.h"
#include "game/score/skwv_waves.h"
#include "game/tasks/game_clock.h"
#include "game/ui/game_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace korvend::nodes {
namespace {


// Builds nodes directly in a node task's work record and calls StepNode or RetireNode by hand, one
// StepNode call standing for one frame. The results are read from the node's fields, the players'
// score blocks and the work record's counters. SetUp starts the task first because Live adds its
// nodes to that task's work record. Live returns a node that is ready to step, and a test then
// changes only what its case is about. Score blocks and counters outlive a single node, so the
// tests that loop over cases reset them before each one.
class NodePassTest : public test::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    work_ = &StartTask();
  }
  // An active node with a descriptor of these flags.
  Task7Node& Live(uint32_t flags = 0, uint32_t descriptor_flags = 0, int32_t kind = 5) {
    Task7Node& n = *AddTask7Node(*work_);
    // Without both base flags StepNode passes the node over.
    n.flags = kNodeInUse | kNodeActive | flags;
    n.kind = kind;
    // A strength above 0 keeps a plain step from retiring the node; tests of destruction lower it
    // themselves.
    n.strength = 1;
    // Nobody has hit the node yet; 0 would name the first player.
    n.hitter_player = -1;
    n.kind_entry = GetTask7TableEntry(kind);
    // Each node has its own descriptor, so a test can change one node's flags without touching
    // another's.
    const uint32_t d = core::OperatorNew(sizeof(NodeDescriptor));
    *GuestRecord<NodeDescriptor>(d) = NodeDescriptor{};
    GuestRecord<NodeDescriptor>(d)->flags = descriptor_flags;
    n.descriptor = d;
    return n;
  }

  NodeManagerWork* work_ = nullptr;
};

TEST_F(NodePassTest, TheFrameStepFollowsThePlayersSpeed) {
  // The clock rate multiplies the speed factor, so a factor of 1 gives a frame step of 2.
  ClockRate(2.0f);
  float positive = 0.0f;
  float negative = 0.0f;
  GetNodeSpeedSlopes(&positive, &negative);
  struct Case {
    float speed;
    uint32_t player_flags, node_flags;
    float factor;
  };
  // The factor is 1 + slope * speed, with one slope for positive and one for negative speeds. It
  // is held at a minimum, which -100 runs into, and stays 1 if the player flag or the node flag is
  // set. The expected values use fmaf, which rounds once, so that they can be compared exactly.
  for (const Case& c : {Case{0.0f, 0, 0, 1.0f}, Case{0.5f, 0, 0, std::fmaf(positive, 0.5f, 1.0f)},
                        Case{-0.5f, 0, 0, std::fmaf(negative, -0.5f, 1.0f)},
                        Case{-100.0f, 0, 0, *kNodeSpeedFactorMinimum}, Case{0.5f, player::kPlayerStatus, 0, 1.0f},
                        Case{0.5f, 0, kNodeIgnoresSpeed, 1.0f}}) {
    SCOPED_TRACE(c.speed);
    Player().speed_factor = c.speed;
    Player().flags = c.player_flags;
    // A new node for each case starts at age 0, so after one step its age equals the frame step.
    Task7Node& n = Live(c.node_flags);
    StepNode(n);
    EXPECT_EQ(float{n.frame_step}, c.factor * 2.0f);
    EXPECT_EQ(float{n.age}, c.factor * 2.0f);
  }
}

TEST_F(NodePassTest, OnlyLiveActiveNodesStepAndTheCountdownStopsAtTheBase) {
  Task7Node& waiting = Live();
  // Takes away the active flag that Live set.
  waiting.flags = kNodeInUse;
  Task7Node& retired = Live(kNodeRemovalPending);
  Task7Node& counting = Live();
  counting.countdown = 1.5f;
  StepNode(waiting);
  StepNode(retired);
  StepNode(counting);
  EXPECT_EQ(float{waiting.age}, 0.0f);
  EXPECT_EQ(float{retired.age}, 0.0f);
  EXPECT_EQ(float{counting.countdown}, 0.5f);
  StepNode(counting);
  // 0.5 less a step of 1 would be -0.5; the countdown stops at 0 instead.
  EXPECT_EQ(float{counting.countdown}, 0.0f);
  // Both steps count, so a node ages during its countdown as well.
  EXPECT_EQ(float{counting.age}, 2.0f);
}

// A chain object of player 1 takes the node's strength in its frame.
TEST_F(NodePassTest, ADestroyingHitRetiresTheNodeInItsFrameAndPaysOnce) {
  math::ConstructMatrixStack();
  const tasks::TaskPtr skwv = tasks::FindTaskByTag(score::kSkwvTag);
  ASSERT_TRUE(skwv);
  // No task loop runs in this test, so the wave task's init is called by hand before a wave is
  // spawned.
  tasks::RunTaskInitNow(skwv);
  Task7Node& n = Live(kNodeScoring | kNodePathLaunched | kNodeUndamped | kNodeTransformBuilt);
  n.strength = 3;
  n.link_target_id = 5;
  n.hit_radius = 1.0f;
  ASSERT_EQ(score::SpawnSkwvWave(GuestPtrTo(&n.position[0]).address(), 5, 0, 1, 1.0f), 1u);
  MakePlayerCurrent(1);
  StepNode(n);
  EXPECT_EQ(n.hitter_player, 1);
  EXPECT_NE(n.flags & kNodeRemovalPending, 0u);
  // Retirement takes these two flags off along with marking the node for removal.
  EXPECT_EQ(n.flags & (kNodePathLaunched | kNodeUndamped), 0u);
  StepNode(n);  // retired: never stepped again
  // A tally of 1 after two steps shows that the second step did not pay again.
  EXPECT_EQ(PayoutOf(1), (Payout{.tally = 1, .score = KindScore(5)}));
}

TEST_F(NodePassTest, TheLinkFlagFollowsTheOwnersUntalliedDescriptor) {
  Task7Node& owner = Live(0, kDescriptorUntallied);
  owner.link_id = 4;
  Task7Node& member = Live();
  member.link_target_id = 4;
  StepNode(member);
  EXPECT_NE(member.flags & kNodeLinkedUntallied, 0u);
  // The flag is worked out anew at each step from the owner's descriptor, so clearing the
  // descriptor takes it off the member at the member's next step. The owner itself is never
  // stepped here.
  GuestRecord<NodeDescriptor>(owner.descriptor)->flags = 0u;
  StepNode(member);
  EXPECT_EQ(member.flags & kNodeLinkedUntallied, 0u);
}

TEST_F(NodePassTest, ThePayoutTable) {
  // The shot's actor: player 1, a kind index, spawn bits B and C.
  const uint32_t actor = core::OperatorNew(sizeof(actors::ActorNode));
  *GuestRecord<actors::ActorNode>(actor) = actors::ActorNode{};
  actors::ActorNode& a = *GuestRecord<actors::ActorNode>(actor);
  a.spawn.player_index = 1;
  a.spawn.kind_index = 2;
  a.spawn.spawn_flags = 0x02000000u | 0x01000000u;
  // Read from the kind table, so the expected stat2 follows that table instead of a fixed number.
  const bool kind_bit = (actors::GetActorKindFlags(2) & 1u) != 0u;
  const Payout shot{.tally = 1, .score = KindScore(5), .stat2 = kind_bit ? 1u : 0u, .stat3 = 1, .stat4 = 1};
  struct Case {
    const char* what;
    uint32_t flags, descriptor;
    int32_t kind, strength;
    int payer;  // the player paid, or -1
    Payout paid;
  };
  // In the shot path the actor's player 1 is paid, with the shot's stats, although hitter_player
  // is 0. In the hitter path the same actor is set on the node, yet player 0 gets only tally and
  // score. Strength -2 counts as destroyed just as 0 does, while 3 means the node left play alive
  // and pays nobody.
  const std::vector<Case> cases = {
      {"shot path", kNodeScoring | kNodeShotHit, 0, 5, 0, 1, shot},
      {"hitter path", kNodeScoring, 0, 7, -2, 0, {.tally = 1, .score = KindScore(7)}},
      {"not tallied", kNodeScoring, kDescriptorUntallied, 5, 0, -1, {}},
      {"a child by a hit", kNodeScoring, 0, kNodeChildKind, 0, -1, {}},
      {"left play alive", kNodeScoring, 0, 5, 3, -1, {}},
      {"not scoring", 0, 0, 5, 0, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Payouts add up in the score blocks, so both start each case empty.
    for (int p = 0; p < 2; ++p) player::PlayerRecordAt(p)->score_block = player::PlayerScoreBlock{};
    MakePlayerCurrent(c.payer == 1 ? 1 : 0);
    Task7Node& n = Live(c.flags, c.descriptor, c.kind);
    n.strength = c.strength;
    n.hitter_player = 0;
    n.hitting_actor = actor;
    RetireNode(n);
    // Both players are checked, so a payout to the wrong one fails as well.
    for (int p = 0; p < 2; ++p) EXPECT_EQ(PayoutOf(p), p == c.payer ? c.paid : Payout{}) << "player " << p;
  }
}

TEST_F(NodePassTest, ObjectiveCountsAndTheirSixteenBitWrap) {
  struct Case {
    uint32_t node_flags, descriptor;
    int32_t hitter;
    std::array<int16_t, 5> counts;  // player, destroyed, untallied, player flagged, flagged
  };
  // Nothing counts without the objective flag. With it the destroyed count rises for either
  // hitter, while the two player counts rise only for hitter 0. The flagged counts also need the
  // node's link flag, and the untallied count needs the untallied descriptor flag.
  for (const Case& c : {Case{0, kDescriptorObjective, 0, {1, 1, 0, 0, 0}},
                        Case{kNodeLinkedUntallied, kDescriptorObjective, 0, {1, 1, 0, 1, 1}},
                        Case{kNodeLinkedUntallied, kDescriptorObjective, 1, {0, 1, 0, 0, 1}},
                        Case{0, kDescriptorObjective | kDescriptorUntallied, 1, {0, 1, 1, 0, 0}},
                        Case{0, 0, 0, {0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.node_flags << " " << c.descriptor << " " << c.hitter);
    for (be_i16* f : {&work_->player_destroyed_count, &work_->destroyed_count, &work_->untallied_destroyed_count,
                      &work_->player_flagged_destroyed_count, &work_->flagged_destroyed_count}) {
      *f = 0;
    }
    Task7Node& n = Live(kNodeScoring | c.node_flags, c.descriptor);
    n.strength = 0;
    n.hitter_player = c.hitter;
    RetireNode(n);
    EXPECT_EQ(work_->player_destroyed_count, c.counts[0]);
    EXPECT_EQ(work_->destroyed_count, c.counts[1]);
    EXPECT_EQ(work_->untallied_destroyed_count, c.counts[2]);
    EXPECT_EQ(work_->player_flagged_destroyed_count, c.counts[3]);
    EXPECT_EQ(work_->flagged_destroyed_count, c.counts[4]);
  }
  // The counter is a signed 16-bit field: 32767 + 1 is stored as -32768.
  work_->destroyed_count = 32767;
  Task7Node& n = Live(kNodeScoring, kDescriptorObjective);
  n.strength = 0;
  RetireNode(n);
  EXPECT_EQ(work_->destroyed_count, -32768);
}

TEST_F(NodePassTest, TeardownReleasesWhatPresentsTheNodeAndClearsTheTrackedNode) {
  // Strength stays 1 and the node is not scoring, so this is the teardown by itself, with no
  // payout.
  Task7Node& n = Live(kNodeLocked | kNodeFullyLocked);
  const uint32_t marker = test::LooseLockMarker();
  n.linked_record = marker;
  n.entry_id = 60;
  // The work record keeps the node's address, which must not stay behind once the node is retired.
  work_->tracked_node = GuestPtrTo(&n).address();
  RetireNode(n);
  EXPECT_EQ(n.flags & (kNodeLocked | kNodeFullyLocked), 0u);
  EXPECT_NE(n.flags & kNodeRemovalPending, 0u);
  EXPECT_EQ(GuestRecord<score::HolderEntry>(marker)->remove, 1u) << "the lock marker is asked to go";
  EXPECT_EQ(n.linked_record, 0u);
  EXPECT_EQ(n.entry_id, 255);
  EXPECT_EQ(work_->tracked_node, 0u);
}

// The trail effect is let fade out (not cut); the model instance is
// destroyed, which detaches what it holds: here one effect object.
TEST_F(NodePassTest, RetirementEndsTheTrailEffectAndDestroysTheModelInstance) {
  const auto effect_object = [] {  // placed, without an instance record
    const uint32_t o = core::OperatorNew(sizeof(effects::PlacedEffectObject));
    std::memset(GuestRecord<uint8_t>(o), 0, sizeof(effects::PlacedEffectObject));
    GuestRecord<effects::PlacedEffectObject>(o)->record_index = -1;
    return o;
  };
  Task7Node& n = Live();
  const uint32_t trail = effect_object();
  const uint32_t held = effect_object();
  const uint32_t instance = ui::AllocGameMemoryZeroed(sizeof(scene::ModelInstance), 0);
  ASSERT_NE(instance, 0u);
  GuestRecord<scene::ModelInstance>(instance)->effect_object_slot = held;
  // The detach call names the field that holds the object, not the object alone, so the field's
  // guest address is worked out here.
  const uint32_t slot = instance + offsetof(scene::ModelInstance, effect_object_slot);
  n.trail_effect = trail;
  n.model_instance = instance;
  // Empties the call log, so what is found later was made by RetireNode.
  effects::ClearLinkedObjectCalls();
  RetireNode(n);
  const std::vector<effects::LinkedObjectCall> calls = effects::GetLinkedObjectCalls();
  using Kind = effects::LinkedObjectCall::Kind;
  // Looks for a call anywhere in the log; neither the order nor further calls are checked.
  const auto made = [&calls](const effects::LinkedObjectCall& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  };
  EXPECT_TRUE(made({Kind::kMarkUsed, trail, 0, 0})) << "the trail is ended, left to fade";
  EXPECT_TRUE(made({Kind::kDetach, slot, held, 0})) << "the instance's effect object is detached";
  EXPECT_EQ(n.trail_effect, 0u);
  EXPECT_EQ(n.model_instance, 0u);
}

TEST_F(NodePassTest, RetirementsByIdAndOfAllNodes) {
  Task7Node& first = Live();
  first.id = 9;
  Task7Node& second = Live();
  second.id = 9;
  Task7Node& other = Live();
  other.id = 3;
  // A negative id and an id that no node has are both answered with 0.
  EXPECT_EQ(RetireNodeById(-5), 0);
  EXPECT_EQ(RetireNodeById(44), 0);
  // One call retires one node, even when two share the id.
  EXPECT_EQ(RetireNodeById(9), 1);
  EXPECT_EQ(first.flags & kNodeRemovalPending, 0u);
  EXPECT_NE(second.flags & kNodeRemovalPending, 0u) << "the later of a shared id";
  ReleaseAllNodes();
  EXPECT_NE(first.flags & kNodeRemovalPending, 0u);
  EXPECT_NE(other.flags & kNodeRemovalPending, 0u);
  tasks::DestroyAllTasks();
  EXPECT_EQ(RetireNodeById(3), 0) << "no task 7";
  // Nothing is left to check: the call passes by returning without a node task.
  ReleaseAllNodes();
}

}  // namespace
}  // namespace korvend::nodes
