// The shots' hits on nodes, with actors of the real pool: the first shot in
// the pool's order that touches the node, the aim rules, children's
// pass-through and marks, fixed damage, the quota of an aimed hit, a shot
// with no damage, and a registered kill held back by an aimed shot.

#include "tests/game/actors/actor_pool_fixture.h"

#include "game/actors/actor_records.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_hit_tests.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_off_view_finish.h"
#include "game/nodes/node_states.h"
#include "game/player/player_records.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvend::nodes {
namespace {

class NodeShotHitsTest : public actors::test::ActorPoolFixture {
 protected:
  void SetUp() override {
    ActorPoolFixture::SetUp();
    nodes_ = FindNodeManagerWork();
    ASSERT_NE(nodes_, nullptr);
    for (int32_t k : {0, 2}) RecordingKind(k, false, false, false, false);
  }
  Task7Node& Node(int32_t id, int32_t kind = 5) {
    Task7Node& n = *AddTask7Node(*nodes_);
    n.flags = kNodeInUse | kNodeActive | kNodeTransformBuilt | kNodeScoring;
    n.kind = kind;
    n.strength = 10;
    n.id = id;
    n.link_id = -1;
    n.hitter_player = -1;
    n.hit_radius = 1.0f;
    n.position[2] = -20.0f;
    return n;
  }
  // A shot of `kind` at (x, 0, -20), aimed at `target`, of `damage`.
  uint32_t Shot(float x, int32_t target, int32_t damage, int32_t kind = 2, int32_t player = 0) const {
    Spawn().spawn_flags = actors::kSpawnSphereTests;
    Spawn().owner_id = target;
    Spawn().player_index = player;
    const uint32_t a = SpawnKind(kind, 1u);
    EXPECT_NE(a, 0u);
    actors::ActorNode& n = actors::NodeAt(a);
    for (be_f32* p : {n.world_position, n.previous_world_position, n.last_world_position}) SetVec(p, x, 0, -20);
    n.radius = 0.5f;
    n.param_c = damage;
    n.velocity[0] = n.velocity[1] = n.velocity[2] = 0.0f;
    return a;
  }
  static uint32_t Sticky(uint32_t a) { return actors::NodeAt(a).sticky_flags; }

  NodeManagerWork* nodes_ = nullptr;
};

TEST_F(NodeShotHitsTest, OnlyTheFirstTouchingShotHitsAndNamesItsOwner) {
  Task7Node& n = Node(0x10);
  const uint32_t older = Shot(0, -1, 3, 2, 1);
  const uint32_t newer = Shot(0.2f, -1, 4, 2, 1);
  const uint32_t away = Shot(50, -1, 9);
  EXPECT_EQ(FindShotHitOnNode(n), 4);
  EXPECT_EQ(n.hitting_actor, newer);
  EXPECT_NE(n.flags & kNodeShotHit, 0u);
  EXPECT_EQ(Sticky(newer) & 0x4u, 0x4u);
  EXPECT_EQ(Sticky(older), 0u);
  EXPECT_EQ(Sticky(away), 0u);
  n.hit_amount = 0;
  CheckNodeShotHits(n);  // the same pool again: the first still hits
  EXPECT_EQ(n.hitter_player, 1);
}

TEST_F(NodeShotHitsTest, AimRulesChildrenAndTheQuota) {
  Task7Node& parent = Node(0x20);
  Task7Node& child = Node(0x21, kNodeChildKind);
  child.link_target_id = 0x20;
  Node(0x22);
  // Aimed at another node: not tested; aimed at the child: tested on the parent.
  const uint32_t elsewhere = Shot(0, 0x22, 5);
  EXPECT_EQ(FindShotHitOnNode(parent), 0);
  EXPECT_EQ(Sticky(elsewhere), 0u);
  actors::NodeAt(elsewhere).spawn.owner_id = 0x21;
  EXPECT_EQ(FindShotHitOnNode(parent), 5);
  // On the child itself: marked 0x10, no damage; the aimed hit lowers the quota.
  const uint32_t aimed = Shot(0, 0x21, 5);
  child.aimed_shot_limit = 2;
  child.aimed_shot_count = 2;
  EXPECT_EQ(FindShotHitOnNode(child), 0);
  EXPECT_EQ(Sticky(aimed) & 0x10u, 0x10u);
  EXPECT_EQ(child.aimed_shot_limit, 1);
  EXPECT_EQ(child.aimed_shot_count, 1);
  EXPECT_EQ(child.flags & kNodeShotHit, 0u);
}

// The shot's kind flags: 0x1 lets it pass through children, 0x2 makes a
// hit on a carrying node deal kind 0's base value instead of its own.
TEST_F(NodeShotHitsTest, KindFlagsPassChildrenAndFixTheDamageOnACarryingNode) {
  actors::ActorKindTableEntry(0).base_value = 7;
  struct Case {
    const char* name;
    uint32_t kind_flags;
    bool child, carrying;
    int32_t damage;
    uint32_t sticky;
  } const cases[] = {
      {"fixed damage on a carrying node", 0x2, false, true, 7, 0x4},
      {"fixed damage on a node that carries nothing", 0x2, false, false, 5, 0x4},
      {"a carrying node, no fixed damage", 0x0, false, true, 5, 0x4},
      {"passing children, on a child", 0x1, true, false, 0, 0x0},
      {"not passing children, on a child", 0x0, true, false, 0, 0x10},
      {"passing children, on a plain node", 0x1, false, false, 5, 0x4},
  };
  int32_t id = 0x70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    actors::ActorKindTableEntry(2).kind_flags = c.kind_flags;
    Task7Node& n = Node(++id, c.child ? kNodeChildKind : 5);
    if (c.carrying) n.flags = n.flags | kNodeCarrying;
    const uint32_t a = Shot(0, -1, 5);
    EXPECT_EQ(FindShotHitOnNode(n), c.damage);
    EXPECT_EQ(Sticky(a) & 0x14u, c.sticky);
    actors::NodeAt(a).world_position[0] = 1000.0f;  // out of the next cases' way
    actors::NodeAt(a).previous_world_position[0] = 1000.0f;
    actors::NodeAt(a).last_world_position[0] = 1000.0f;
    n.flags = 0u;
  }
}

TEST_F(NodeShotHitsTest, AShotWithNoDamageMarksTheNodeButNamesNoHitter) {
  Task7Node& n = Node(0x30);
  const uint32_t a = Shot(0, -1, 0);
  CheckNodeShotHits(n);
  EXPECT_EQ(n.hitting_actor, a);
  EXPECT_NE(n.flags & kNodeShotHit, 0u);
  EXPECT_EQ(n.hit_amount, 0);
  EXPECT_EQ(n.hitter_player, -1);
}

TEST_F(NodeShotHitsTest, SwitchedOffOrNonScoringNodesAreNotTested) {
  Task7Node& off = Node(0x40);
  off.flags = off.flags | kNodeSwitchedOff;
  Task7Node& plain = Node(0x41);
  plain.flags = plain.flags & ~kNodeScoring;
  Shot(0, -1, 3);
  EXPECT_EQ(FindShotHitOnNode(off), 0);
  EXPECT_EQ(FindShotHitOnNode(plain), 0);
}

TEST_F(NodeShotHitsTest, ARegisteredKillWaitsForAnAimedShotWithAValue) {
  Task7Node& n = Node(0x50);
  n.flags = n.flags & ~kNodeScoring;  // shots do not hit it; only the registry
  GetOrAddNodeState(*nodes_, 0x50)->destroyed = 1;
  const uint32_t a = Shot(50, 0x50, 1);
  actors::NodeAt(a).spawn.aim_weight = 1.0f;
  CheckNodeRegisteredKill(n);
  EXPECT_EQ(n.hit_amount, 0);
  actors::NodeAt(a).spawn.aim_weight = 0.0f;
  CheckNodeRegisteredKill(n);
  EXPECT_EQ(n.hit_amount, 10);
  EXPECT_EQ(n.hitter_player, 1);
}

TEST_F(NodeShotHitsTest, TheFirstAimedShotFinishesANodeOutOfViewAheadOfTheEye) {
  Task7Node& ahead = Node(0x60);
  Task7Node& behind = Node(0x61);
  behind.position[2] = 5.0f;
  const uint32_t older = Shot(50, 0x60, 1);
  const uint32_t newer = Shot(60, 0x60, 1);
  const uint32_t low = Shot(70, 0x61, 1);
  for (uint32_t a : {older, newer}) actors::NodeAt(a).spawn.aim_weight = 5.0f;
  actors::NodeAt(low).spawn.aim_weight = 5.0f;
  FinishAimedNodeOffView(ahead);  // no view current: everything is in view
  EXPECT_EQ(ahead.strength, 10);
  std::array<float, 16> identity{};
  for (size_t i = 0; i < 16; i += 5) identity[i] = 1.0f;
  SetView(identity, identity);
  views::gViewTable->views[0].near_dist = std::numeric_limits<float>::infinity();
  FinishAimedNodeOffView(behind);
  EXPECT_EQ(behind.strength, 10);
  EXPECT_EQ(Sticky(low), 0u);
  FinishAimedNodeOffView(ahead);
  EXPECT_EQ(ahead.strength, 0);
  EXPECT_EQ(ahead.hitting_actor, newer);
  EXPECT_NE(ahead.flags & kNodeShotHit, 0u);
  EXPECT_EQ(Sticky(newer) & 0x4u, 0x4u);
  EXPECT_EQ(Sticky(older), 0u);
  EXPECT_EQ(IsNodeDestroyed(&ahead), 1u);
}

}  // namespace
}  // namespace korvend::nodes
