// The per-node pass: the new bit, the time step, the release tests in their
// order, the hit check and the counters; the release itself; the detail
// level.

#include "game/actors/actor_pool_update.h"
#include "game/player/player_records.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/support/cue_requests.h"

#include <cmath>

namespace korvend::actors::test {
namespace {

constexpr int32_t kKind = 8;

// Kind 8 records updates and releases but no spawns or draws, so a log entry tells whether a pass
// updated the node, released it, or did both and in which order.
class ActorPoolUpdateTest : public ActorPoolFixture {
 protected:
  void SetUp() override {
    ActorPoolFixture::SetUp();
    RecordingKind(kKind, false, true, false, true);
  }
  uint32_t Spawned(uint32_t mask = 0u) {
    const uint32_t node = SpawnKind(kKind, mask);
    // This has to be EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(node, 0u);
    gCalls.clear();
    return node;
  }
  // Runs the pass for one node only, so the other spawned nodes neither age nor add to the log.
  void Pass(uint32_t node) { UpdateActorNode(work_, node); }
  static bool InUse(uint32_t node) { return (NodeAt(node).node_flags & kActorInUse) != 0u; }
  static int UpdateCalls() {
    int count = 0;
    for (const HandlerCall& c : gCalls) count += c.what == Call::kUpdate;
    return count;
  }
};

// The new bit survives the first pass, so the first update still sees a new node; the second pass
// clears it. With a time step of 1 the age is 1 after one pass.
TEST_F(ActorPoolUpdateTest, ThePassCountsAndClearsTheNewBitFromTheSecondPass) {
  const uint32_t node = Spawned();
  Pass(node);
  EXPECT_NE(NodeAt(node).node_flags & kActorNew, 0u);
  EXPECT_EQ(NodeAt(node).pass_count, 1);
  EXPECT_EQ(NodeAt(node).age, 1.0f);
  Pass(node);
  EXPECT_EQ(NodeAt(node).node_flags & kActorNew, 0u);
  EXPECT_EQ(NodeAt(node).pass_count, 2);
  EXPECT_EQ(UpdateCalls(), 2);
}

TEST_F(ActorPoolUpdateTest, TheLifetimeReleasesOnlyAboveTheThreshold) {
  struct Case {
    float lifetime;
    float age;
    bool released;
  };
  const float threshold = ActorThresholdFloat->get();
  // A lifetime at the threshold means no age limit, so age 100 is kept. NaN works in opposite
  // ways: as a lifetime it fails the threshold test and the node stays, as an age it fails the
  // test that would keep the node and the node goes.
  for (const Case& c : {Case{threshold, 100.0f, false}, Case{NAN, 100.0f, false}, Case{2.0f, 1.0f, false},
                        Case{2.0f, 2.0f, true}, Case{2.0f, NAN, true}}) {
    const uint32_t node = Spawned();
    NodeAt(node).lifetime = c.lifetime;
    NodeAt(node).age = c.age;
    Pass(node);
    EXPECT_EQ(!InUse(node), c.released) << c.lifetime << " " << c.age;
    EXPECT_EQ(UpdateCalls(), c.released ? 0 : 1) << "a node released by age is not updated";
    // Empties the pool so that each case starts without the node kept by the one before.
    ReleaseAllActors();
  }
}

TEST_F(ActorPoolUpdateTest, ANodeWithoutLifeGoesInItsFirstPass) {
  const uint32_t node = Spawned();
  NodeAt(node).life = 0;
  Pass(node);
  EXPECT_FALSE(InUse(node));
  // The log holds the release alone: a node without life is dropped before its update handler
  // would run.
  EXPECT_EQ(gCalls, (std::vector<HandlerCall>{{Call::kRelease, node}}));
  EXPECT_EQ(Header().active_count, 0);
}

// The kept node leaves the active list and the count, which goes from 2 to 1 with the head back at
// the other node, but it stays in use and goes on being updated. The held bit stops a later pass
// or release from lowering the count again.
TEST_F(ActorPoolUpdateTest, AKeptNodeIsHeldStillUpdatedAndNeverCountedAgain) {
  const uint32_t other = Spawned();
  const uint32_t node = Spawned();
  NodeAt(node).node_flags = NodeAt(node).node_flags | kActorKeep;
  NodeAt(node).life = 0;
  Pass(node);
  EXPECT_TRUE(InUse(node));
  EXPECT_NE(NodeAt(node).node_flags & kActorHeld, 0u);
  EXPECT_EQ(UpdateCalls(), 1);
  EXPECT_EQ(Header().active_count, 1);
  EXPECT_EQ(Header().active_head, other);
  Pass(node);
  EXPECT_EQ(ReleaseActorNode(work_, node), 0);
  EXPECT_EQ(Header().active_count, 1);
}

TEST_F(ActorPoolUpdateTest, EventBitsReleaseUnlessTheySurviveAndLastOnePass) {
  const uint32_t survivor = Spawned(0x1u);
  // The pass uses up the event bits, so an event acts once; the sticky copy remains as a record.
  SetActorFlagBits(survivor, kEventSurvive);
  Pass(survivor);
  EXPECT_TRUE(InUse(survivor));
  EXPECT_EQ(NodeAt(survivor).event_flags, 0u);
  EXPECT_EQ(NodeAt(survivor).sticky_flags, kEventSurvive);

  // Owner node 5 has two shots under way of a quota of three.
  nodes::Task7Node& owner = nodes::test::PlaceLiveNode(5);
  nodes::test::LockLiveNode(owner, 3);
  owner.aimed_shot_count = 2;
  // The owner id stays in the spawn record, so the chaser and passer below belong to node 5 too.
  Spawn().owner_id = 5;
  const uint32_t owned = Spawned(0x1u);
  SetActorFlagBits(owned, kEventKeepCounter);
  Pass(owned);
  EXPECT_FALSE(InUse(owned));
  EXPECT_EQ(owner.aimed_shot_count, 2) << "bit 0x4 keeps the owner's counter";

  const uint32_t chaser = Spawned(0x2u);
  // This event releases the node without the keep bit, so the owner is charged: its shots go from
  // 2 to 1 and its quota from 3 to 2.
  SetActorFlagBits(chaser, 0x100u);
  Pass(chaser);
  EXPECT_FALSE(InUse(chaser));
  EXPECT_EQ(owner.aimed_shot_count, 1) << "the shot's end is counted off its owner";
  EXPECT_EQ(owner.aimed_shot_limit, 2);

  // With this kind flag the same 0x100 event no longer releases the node. The flag is set last
  // because it applies to the whole kind.
  ActorKindTableEntry(kKind).kind_flags = 0x20u;
  const uint32_t passer = Spawned();
  SetActorFlagBits(passer, 0x100u);
  Pass(passer);
  EXPECT_TRUE(InUse(passer));
}

TEST_F(ActorPoolUpdateTest, AHitCodeHoldsOffTheRangeRelease) {
  const uint32_t node = Spawned();
  // The node is already past its range, so only the hit code can keep it. The range test comes
  // before the pass's own hit check, which then clears the code, and the second pass releases the
  // node.
  NodeAt(node).travelled = NodeAt(node).range + 1.0f;
  NodeAt(node).hit_code = 5u;
  Pass(node);
  EXPECT_TRUE(InUse(node));
  Pass(node);
  EXPECT_FALSE(InUse(node)) << "the pass's own hit check found nothing";
}

TEST_F(ActorPoolUpdateTest, ExpiryAndOutOfViewReleaseAfterTheUpdate) {
  const uint32_t expiring = Spawned();
  NodeAt(expiring).node_flags = NodeAt(expiring).node_flags | kActorExpire;
  Pass(expiring);
  EXPECT_FALSE(InUse(expiring));
  // One recorded update shows that this release comes after the handler, unlike those for age and
  // life.
  EXPECT_EQ(UpdateCalls(), 1);
  gCalls.clear();
  // The fixture leaves no current view, so a node of this class counts as out of view from its
  // first pass.
  const uint32_t chaser = Spawned(kClassPlayer);
  Pass(chaser);
  EXPECT_FALSE(InUse(chaser)) << "no view: never in front of the camera";
  EXPECT_EQ(UpdateCalls(), 1);
}

TEST_F(ActorPoolUpdateTest, TheStatusFlagScalesTheTimeStepByClass) {
  // The two scales differ, so the resulting step tells which one was applied. The chaser belongs
  // to both classes and has to get 0.25, not 0.5.
  Header().time_scale_a = 0.25f;
  Header().time_scale_b = 0.5f;
  const uint32_t owner = Spawned(0x2u);
  const uint32_t chaser = Spawned(kClassPlayer | 0x1u);
  const uint32_t plain = Spawned();
  player::PlayerRecordAt(0)->flags = player::PlayerRecordAt(0)->flags | player::kPlayerStatus;
  for (uint32_t node : {owner, chaser, plain}) Pass(node);
  // The fixture does not restore the player record, so the flag has to be cleared here or it would
  // reach later tests. The last pass then shows that the step is worked out anew each time and
  // returns to 1.
  player::PlayerRecordAt(0)->flags = player::PlayerRecordAt(0)->flags & ~player::kPlayerStatus;
  EXPECT_EQ(NodeAt(owner).time_step, 0.25f);
  EXPECT_EQ(NodeAt(chaser).time_step, 0.25f) << "the owner classes come first";
  EXPECT_EQ(NodeAt(plain).time_step, 1.0f);
  Pass(owner);
  EXPECT_EQ(NodeAt(owner).time_step, 1.0f);
}

TEST_F(ActorPoolUpdateTest, ReleasingANodeNotInUseChangesNothing) {
  const uint32_t node = Spawned();
  ASSERT_EQ(ReleaseActorNode(work_, node), 1);
  EXPECT_EQ(Header().active_count, 0);
  EXPECT_EQ(ReleaseActorNode(work_, node), 0);
  // Node 40 was never spawned. Releasing it answers 0 and must not take the count below zero.
  EXPECT_EQ(ReleaseActorNode(work_, NodeAddr(40)), 0);
  EXPECT_EQ(Header().active_count, 0);
  EXPECT_EQ(gCalls, (std::vector<HandlerCall>{{Call::kRelease, node}}));
}

TEST_F(ActorPoolUpdateTest, ReleaseFreesTheSoundSlotAndUnlinksFromTheMiddle) {
  const uint32_t a = Spawned();
  const uint32_t voice = korvend::test::HeldCueVoice(0x10077);
  // The voice is set after a is spawned, so a does not hold it and the release of b has to free
  // it.
  Spawn().sound_handle = voice;
  const uint32_t b = Spawned();
  const uint32_t c = Spawned();
  ASSERT_EQ(ReleaseActorNode(work_, b), 1);
  // The list runs c, b, a. Taking out b has to join its neighbours in both directions.
  EXPECT_EQ(NodeAt(c).next, a);
  EXPECT_EQ(NodeAt(a).prev, c);
  EXPECT_EQ(NodeAt(b).spawn.sound_handle, 0u);
  EXPECT_TRUE(korvend::test::ReleasedHeldVoice(voice));
}

TEST_F(ActorPoolUpdateTest, TheDetailLevelFollowsTheViewDepth) {
  // With an identity view the depth is simply -z, so z = -100 lies 100 in front of the camera.
  SetView({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  ActorVariantRecord& variant = (*ActorVariantTable)[0][kKind];
  struct Case {
    float z;
    uint32_t sprite1;
    uint32_t sprite2;
    int32_t level;
  };
  const float near_depth = ActorNearDepth->get();
  const float far_depth = ActorFarDepth->get();
  // Depth 0 or less gives -1. The limits are inclusive: a depth of exactly near gives 1 and
  // exactly far gives 2, while one unit short of near gives 0. A missing sprite drops the level
  // straight to 0: at the far depth without sprite 2 it is not 1, although sprite 1 exists.
  for (const Case& c : {Case{0.0f, 1, 2, -1}, Case{5.0f, 1, 2, -1}, Case{-100.0f, 0xFFFFFFFFu, 2, 0},
                        Case{-near_depth + 1.0f, 1, 2, 0}, Case{-near_depth, 1, 2, 1}, Case{-far_depth, 1, 2, 2},
                        Case{-far_depth, 1, 0xFFFFFFFFu, 0}}) {
    // Both ids are written for every case, because the row keeps what the case before put there.
    variant.sprite_id[1] = c.sprite1;
    variant.sprite_id[2] = c.sprite2;
    const uint32_t node = Spawned();
    SetVec(NodeAt(node).world_position, 0.0f, 0.0f, c.z);
    EXPECT_EQ(SelectActorDetailLevel(node), c.level) << c.z;
    EXPECT_EQ(NodeAt(node).detail_level, c.level) << c.z;
  }
}

TEST_F(ActorPoolUpdateTest, ThePoolPassRunsEveryNodeInIndexOrder) {
  const uint32_t a = Spawned();
  const uint32_t b = Spawned();
  ActorPoolUpdate(work_);
  // The pass goes by index, so a comes first although b heads the active list.
  EXPECT_EQ(gCalls, (std::vector<HandlerCall>{{Call::kUpdate, a}, {Call::kUpdate, b}}));
}

}  // namespace
}  // namespace korvend::actors::test
