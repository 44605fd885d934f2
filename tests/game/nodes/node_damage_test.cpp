// The damage step: strength, chain counts and the lock clamp from a frame's
// hit amount, the destruction's effect rows, cues and chain object, the
// credit toward the next comment and the registry mark; and the hit tests
// that need no actors (chain objects, links, registered kills).

#include "node_fixture.h"

#include "game/actors/image_constants_actor_kinds.h"
#include "game/audio/sound_calls.h"
#include "game/math/matrix_stack.h"
#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_hit_tests.h"
#include "game/nodes/node_off_view_finish.h"
#include "game/nodes/node_states.h"
#include "game/score/skwv_task.h"
#include "game/score/skwv_waves.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace korvend::nodes {
namespace {

// Puts live nodes into the manager task, gives them a hit amount directly or through the hit
// tests, and reads the outcome from the node, player 0's chain count, the state registry, the cue
// log and the comment countdown. A destroyed node with a link id can leave a chain object in the
// task found by kSkwvTag, which then hits nodes linked to it, so several tests destroy one node to
// set up the hit on the next. SetUp fixes the damage unit at 4, on which the expected numbers
// rest.
class NodeDamageTest : public test::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    math::ConstructMatrixStack();
    work_ = &StartTask();
    const tasks::TaskPtr skwv = tasks::FindTaskByTag(score::kSkwvTag);
    ASSERT_TRUE(skwv);
    tasks::RunTaskInitNow(skwv);
    saved_unit_ = actors::ActorKindTableEntry(2).base_value;
    actors::ActorKindTableEntry(2).base_value = 4;
    korvend::test::ResetCueRequests();
  }
  void TearDown() override {
    actors::ActorKindTableEntry(2).base_value = saved_unit_;
    NodeFixture::TearDown();
  }
  // The defaults make a plain kill: link_id -1 leaves no chain object and hitter_player 0 gives
  // player 0 the credit. The fresh id matters because destruction registers ids, and a repeated
  // one would count as already destroyed.
  Task7Node& Live(int32_t kind = 5, int32_t strength = 10, uint32_t descriptor_flags = 0) {
    Task7Node& n = *AddTask7Node(*work_);
    n.flags = kNodeInUse | kNodeActive | kNodeTransformBuilt;
    n.kind = kind;
    n.strength = strength;
    n.hitter_player = 0;
    n.link_id = -1;
    n.kind_entry = GetTask7TableEntry(kind);
    const uint32_t d = core::OperatorNew(sizeof(NodeDescriptor));
    *GuestRecord<NodeDescriptor>(d) = NodeDescriptor{};
    GuestRecord<NodeDescriptor>(d)->flags = descriptor_flags;
    n.descriptor = d;
    n.display_scale = 1.0f;
    n.hit_radius = 2.0f;
    n.id = ++next_id_;
    return n;
  }
  // Feeds the amount straight to the damage step, past the hit tests that ApplyNodeHits goes
  // through.
  static void Hit(Task7Node& n, int32_t amount) {
    n.hit_amount = amount;
    ApplyNodeHitAmount(n, n.flags);
  }
  static std::vector<uint32_t> Cues() {
    std::vector<uint32_t> out;
    for (uint32_t played : korvend::test::PlayedCues()) out.push_back(played);
    return out;
  }
  static int32_t ChainCount() { return static_cast<int32_t>(player::PlayerRecordAt(0)->score_block.chain_count); }
  bool Registered(int32_t id) const {
    const NodeStateEntry* e = FindNodeState(*work_, id);
    return e != nullptr && e->destroyed == 1 && e->damage == -1;
  }

  NodeManagerWork* work_ = nullptr;
  int32_t saved_unit_ = 0;
  int32_t next_id_ = 0x100;
};

TEST_F(NodeDamageTest, StrengthAndTheLockClampFollowTheUnitHitsLeft) {
  struct Case {
    int32_t strength, limit, count, hit;
    int32_t want_strength, want_limit, want_count;
  };
  // Hits left are the strength divided by the unit of 4, rounded up. 10 hit by 3 leaves 7, so 2
  // hits: limit 5 and count 3 both drop to 2. 4 hit by 1 leaves 1 hit, which lowers a limit of 2
  // and its count, but with the limit already at 1 the count of 3 stays. An amount of 0 clamps
  // nothing, even though strength 4 needs just one hit, and -3 raises the strength from 5 to 8.
  for (const Case& c : {Case{10, 5, 3, 3, 7, 2, 2}, Case{7, 2, 2, 7, 0, 0, 0}, Case{4, 2, 3, 0, 4, 2, 3},
                        Case{4, 2, 3, 1, 3, 1, 1}, Case{4, 1, 3, 1, 3, 1, 3}, Case{5, 1, 1, -3, 8, 1, 1}}) {
    Task7Node& n = Live(5, c.strength);
    n.aimed_shot_limit = c.limit;
    n.aimed_shot_count = c.count;
    Hit(n, c.hit);
    EXPECT_EQ(n.strength, c.want_strength) << c.strength << " hit " << c.hit;
    EXPECT_EQ(n.aimed_shot_limit, c.want_limit) << c.strength << " hit " << c.hit;
    EXPECT_EQ(n.aimed_shot_count, c.want_count) << c.strength << " hit " << c.hit;
    EXPECT_EQ(Registered(n.id), c.want_strength <= 0);
  }
}

TEST_F(NodeDamageTest, ChainCountsPayEveryUnitAndTheFinalBlowExceptForChildAndUntalliedNodes) {
  Task7Node& n = Live(5, 6);
  for (int i = 0; i < 3; ++i) Hit(n, 1);
  EXPECT_EQ(ChainCount(), 0);
  EXPECT_EQ(n.chain_damage, 3);
  // The fourth point completes a unit of 4, which pays one chain count and empties the gathered
  // damage.
  Hit(n, 1);
  EXPECT_EQ(ChainCount(), 1);
  EXPECT_EQ(n.chain_damage, 0);
  Hit(n, 1);
  Hit(n, 1);  // strength 0: the final blow pays with 1 gathered
  EXPECT_EQ(ChainCount(), 2);
  EXPECT_EQ(n.damage_taken, 6);
  // A hit of 4 is both a full unit and the final blow, yet neither pays here. The limit falling to
  // 0 shows that the damage itself was applied.
  for (Task7Node* quiet : {&Live(kNodeChildKind, 4), &Live(5, 4, kDescriptorUntallied)}) {
    quiet->aimed_shot_limit = 3;
    Hit(*quiet, 4);
    EXPECT_EQ(quiet->aimed_shot_limit, 0);
  }
  EXPECT_EQ(ChainCount(), 2);
}

TEST_F(NodeDamageTest, DestructionEffectRowsByKindAndGround) {
  struct Case {
    int32_t kind;
    float height;
    uint32_t bits;
    int32_t group;
    uint32_t default_effect;
    float y;  // position 10, hit point 20
  };
  const float lift = *kNodeGroundEffectLift;
  const float lift19 = *kNodeKind19EffectLift;
  const float air = *kNodeNearGroundHeight + 1.0f;
  // Kinds 8, 10, 7, 40, 31, 26 and 33 have a fixed row whatever the ground; 33 starts from the hit
  // point. Kind 20 above the near-ground height also uses the hit point, while near the ground 19
  // and 20 use the position plus a lift. Bits go before the ground rows and add no lift. 0x20
  // outranks 0x08: kind 19 gets row 15 for 0x28 as for 0x20, and 13 for 0x08 alone.
  for (const Case& c : {Case{8, 0, 0, 16, 1, 10}, Case{10, 0, 0, 16, 1, 10}, Case{7, 0, 0, 5, 1, 10},
                        Case{40, 0, 0, 5, 1, 10}, Case{31, 0, 0, 5, 1, 10}, Case{26, 0, 0, 15, 0, 10},
                        Case{33, 0, 0, 6, 0, 20}, Case{20, air, 0, 5, 0, 20}, Case{19, 0, 0, 8, 0, 10 + lift19},
                        Case{20, 0, 0, 9, 0, 10 + lift}, Case{19, 0, 0x28, 15, 0, 10}, Case{20, 0, 0x28, 14, 0, 10},
                        Case{19, 0, 0x20, 15, 0, 10}, Case{19, 0, 0x08, 13, 0, 10}, Case{29, 0, 0x08, 12, 0, 10}}) {
    Task7Node& n = Live(c.kind);
    n.position[1] = 10.0f;
    n.hit_point[1] = 20.0f;
    const NodeDestructionEffect e = PickDestructionEffect(n, c.height, c.bits);
    EXPECT_EQ(e.group_kind, c.group) << "kind " << c.kind << " bits " << c.bits;
    EXPECT_EQ(e.default_effect, c.default_effect) << "kind " << c.kind;
    EXPECT_FLOAT_EQ(e.origin[1], c.y) << "kind " << c.kind;
  }
}

TEST_F(NodeDamageTest, DestructionCuesAndTheChainObject) {
  struct Case {
    int32_t kind, link_id;
    uint32_t descriptor_flags;
    bool chain;
  };
  for (const Case& c : {Case{26, 0, 0, false}, Case{7, 3, 0, true}, Case{40, 3, kDescriptorUntallied, false},
                        Case{22, 3, 0, false}, Case{29, 3, 0, false}, Case{5, -1, 0, false}}) {
    korvend::test::ResetCueRequests();
    Task7Node& n = Live(c.kind, 1, c.descriptor_flags);
    n.link_id = c.link_id;
    n.position[2] = -30.0f;
    Hit(n, 1);
    const std::vector<uint32_t> cues = Cues();
    ASSERT_FALSE(cues.empty()) << "kind " << c.kind;
    // Which of these three plays is left open; the test asks for exactly one, and for none with
    // kind 26.
    const auto graded = [](uint32_t cue) { return cue == 0x1000Au || cue == 0x100C3u || cue == 0x100C4u; };
    const auto count = [&](uint32_t cue) { return std::count(cues.begin(), cues.end(), cue); };
    EXPECT_EQ(count(0x1003Bu), c.kind == 26 ? 1 : 0) << "kind " << c.kind;
    EXPECT_EQ(std::count_if(cues.begin(), cues.end(), graded), c.kind == 26 ? 0 : 1) << "kind " << c.kind;
    EXPECT_EQ(count(0x100D4u), c.chain ? 1 : 0) << "kind " << c.kind;
    if (c.chain) {
      // The chain object carries the link id as its kind: the linked node is found by it.
      GuestStackScratch q(16);
      be_f32* s = q.as<be_f32>();
      for (int i = 0; i < 3; ++i) s[i] = static_cast<float>(n.position[i]);
      s[3] = 1.0f;
      const uint32_t wave = score::FindSkwvOverlap(q.address(), c.link_id);
      ASSERT_NE(wave, 0u);
      EXPECT_EQ(score::GetSkwvElementOwner(wave), 0);
    }
  }
}

// A destroyed node of link id 3 leaves a chain object of kind 3: it hits
// the nodes linked to 3 that touch it, but never children, kind 29 or
// nodes linked elsewhere or not at all.
TEST_F(NodeDamageTest, AChainObjectHitsTheNodesLinkedToItButChildrenAndKind29) {
  Task7Node& source = Live(7, 1);
  source.link_id = 3;
  source.position[2] = -30.0f;
  Hit(source, 1);
  struct Case {
    int32_t kind, link_target;
    bool hit;
  };
  for (const Case& c : {Case{5, 3, true}, Case{29, 3, false}, Case{kNodeChildKind, 3, false}, Case{5, 4, false},
                        Case{5, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " linked to " << c.link_target);
    Task7Node& n = Live(c.kind, 6);
    n.link_target_id = c.link_target;
    // The same place as the source, so a miss comes from the kind or the link, not from distance.
    n.position[2] = -30.0f;
    n.hitter_player = -1;
    n.hit_amount = 0;
    CheckNodeChainHits(n);
    EXPECT_EQ(n.hit_amount, c.hit ? 6 : 0) << "the whole strength";
    EXPECT_EQ((n.flags & kNodeSphereHit) != 0u, c.hit);
    EXPECT_EQ(n.hitter_player, c.hit ? 0 : -1) << "the chain object's owner";
  }
}

TEST_F(NodeDamageTest, TheFirstCreditRollsThenEveryTenth) {
  EXPECT_EQ(work_->destruction_comment_countdown, 0);
  std::vector<int32_t> seen;
  for (int i = 0; i < 11; ++i) {
    Task7Node& n = Live(5, 1);
    Hit(n, 1);
    seen.push_back(work_->destruction_comment_countdown);
  }
  // The first credit finds 0 and sets 10, credits 2 to 10 count down to 1, and the eleventh uses
  // up the last one and sets 10 again.
  EXPECT_EQ(seen.front(), 10);
  EXPECT_EQ(seen[9], 1);
  EXPECT_EQ(seen[10], 10);
  // Another player's destruction or an id already registered is not credited.
  Task7Node& other = Live(5, 1);
  other.hitter_player = 1;
  Hit(other, 1);
  // This one is hit by player 0, so the id alone blocks the credit: the other player's destruction
  // earned none but still registered it.
  Task7Node& again = Live(5, 1);
  again.id = other.id;
  Hit(again, 1);
  EXPECT_EQ(work_->destruction_comment_countdown, 10);
}

TEST_F(NodeDamageTest, NoHitAmountLeavesEvenAnEmptyNodeAlone) {
  Task7Node& n = Live(5, 0);
  n.flags = n.flags | kNodeShotHit;
  n.hitter_player = 1;
  // The hitter and the shot flag are reset first. With no amount gathered, a strength of 0 does
  // not by itself count as a destruction.
  ApplyNodeHits(n);
  EXPECT_EQ(n.hitter_player, -1);
  EXPECT_EQ(n.flags & kNodeShotHit, 0u);
  EXPECT_FALSE(Registered(n.id));
  EXPECT_TRUE(Cues().empty());
}

TEST_F(NodeDamageTest, AZeroDamageUnitCountsAsOne) {
  // The unit divides the strength to give the hits left, so 0 must become 1. Then 3 - 1 = 2
  // strength is 2 hits, and the limit goes from 5 to 2.
  actors::ActorKindTableEntry(2).base_value = 0;
  EXPECT_EQ(NodeDamageUnit(), 1);
  Task7Node& n = Live(5, 3);
  n.aimed_shot_limit = 5;
  Hit(n, 1);
  EXPECT_EQ(n.aimed_shot_limit, 2);
}

TEST_F(NodeDamageTest, ChainObjectsHitByLinkTarget) {
  Task7Node& source = Live(5, 1);
  source.link_id = 7;
  Hit(source, 1);
  struct Case {
    int32_t link_target;
    bool hit;
  };
  // Target 7 matches the chain object and 8 does not. 0 means not linked, while -1 is hit without
  // naming the link. New nodes lie at the origin, so the overlap is given.
  for (const Case& c : {Case{7, true}, Case{8, false}, Case{0, false}, Case{-1, true}}) {
    Task7Node& n = Live(5, 6);
    n.link_target_id = c.link_target;
    ApplyNodeHits(n);
    EXPECT_EQ(n.strength, c.hit ? 0 : 6) << c.link_target;
    EXPECT_EQ((n.flags & kNodeSphereHit) != 0u, c.hit) << c.link_target;
    EXPECT_EQ(n.hitter_player, c.hit ? 0 : -1) << c.link_target;
  }
}

TEST_F(NodeDamageTest, ALinkedNodeTakesOneAFrameWhileItsSourceCarriesTheLinkBit) {
  Task7Node& source = Live(5, 10);
  source.link_target_id = 42;
  Task7Node& fuse = Live(5, 2, kDescriptorUntallied);
  fuse.link_id = 42;
  fuse.link_target_id = 7;
  // A chain object of link 7 touches the fuse too: the link test replaces its full hit.
  Task7Node& chain = Live(5, 1);
  chain.link_id = 7;
  Hit(chain, 1);
  // The fuse's link_id 42 leads to the node whose link_target_id is 42. Until that source carries
  // kNodeLinkDamage the fuse takes 0, and afterwards 1 a call, although the chain object alone
  // would take its whole strength of 2.
  ApplyNodeHits(fuse);
  EXPECT_EQ(fuse.strength, 2);
  source.flags = source.flags | kNodeLinkDamage;
  ApplyNodeHits(fuse);
  EXPECT_EQ(fuse.strength, 1);
  EXPECT_EQ(FindNodeByLinkKey(42), &source);
  EXPECT_EQ(FindNodeByLinkKey(43), nullptr);
}

TEST_F(NodeDamageTest, ARegisteredIdIsFinishedByTheOtherPlayer) {
  Task7Node& first = Live(5, 1);
  Hit(first, 1);
  const int32_t before = work_->destruction_comment_countdown;
  Task7Node& again = Live(5, 5);
  again.id = first.id;
  // The registered id finishes the node in one step, from 5 to 0. With player 1 as the hitter,
  // player 0 is not credited a second time.
  ApplyNodeHits(again);
  EXPECT_EQ(again.strength, 0);
  EXPECT_EQ(again.hitter_player, 1);
  EXPECT_EQ(work_->destruction_comment_countdown, before);
}

TEST_F(NodeDamageTest, TheOffViewFinishCreditsAndRegistersOnlyANodeWithNoStrength) {
  Task7Node& standing = Live(5, 3);
  // Both nodes get the same z, so the strength alone separates them.
  standing.position[2] = 10.0f;
  FinishAimedNodeOffView(standing);
  EXPECT_EQ(standing.strength, 3);
  EXPECT_FALSE(Registered(standing.id));
  Task7Node& spent = Live(5, 0);
  spent.position[2] = 10.0f;
  FinishAimedNodeOffView(spent);
  EXPECT_TRUE(Registered(spent.id));
  EXPECT_EQ(work_->destruction_comment_countdown, 10);
}

}  // namespace
}  // namespace korvend::nodes
