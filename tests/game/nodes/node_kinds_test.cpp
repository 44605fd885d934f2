// The kind table's clamped lookup and flag test, the tuning pairs, and the
// pairing of a placed node with the node its link target names.

#include "node_fixture.h"

#include "game/nodes/image_constants_nodes.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_pairing.h"

#include <array>

namespace korvend::nodes::test {
namespace {

using NodeKindsTest = NodeFixture;

// Pins down kind lookups, tuning getters and node linking by reading their results straight from
// guest memory. The table tests compare addresses: an entry's expected place is the table start
// plus index times entry size, so a wrong stride or a missing clamp shows up as a wrong address.
// The pairing tests add nodes to a started task's work in a chosen order, call the link step by
// hand and read back the x offset it wrote.
uint32_t Entry(int32_t index) { return GetTask7TableEntry(0) + static_cast<uint32_t>(index) * sizeof(NodeKindEntry); }

TEST_F(NodeKindsTest, KindsClampIntoTheTable) {
  // Both ends are covered: -5 falls back to entry 0 and 1000 to entry 36, the last one, while 35
  // and 36 pass through unchanged.
  const std::array<std::pair<int32_t, int32_t>, 6> cases = {{{-1, 0}, {-5, 0}, {0, 0}, {35, 35}, {36, 36}, {1000, 36}}};
  EXPECT_EQ(GetTask7TableEntry(0), NodeKindTable.address());
  for (const auto& [kind, index] : cases) EXPECT_EQ(GetTask7TableEntry(kind), Entry(index)) << kind;
  for (int32_t kind : {-1, 0, 6, 12, 36, 99}) EXPECT_EQ(TestNodeKindFlags(kind, 0), 0) << kind;
  EXPECT_EQ(TestNodeKindFlags(6, kKindPaired), 1);
  EXPECT_EQ(TestNodeKindFlags(99, kKindPaired), 0) << "the catch-all entry";
  // Every model type names an instance type; a carrier's child set is linked.
  for (int32_t k = 0; k < kNodeKindCount; ++k) {
    // The address comes from Entry and not from the clamped getter, so the loop bound alone keeps
    // this read inside the table.
    const NodeKindEntry& e = *GuestRecord<NodeKindEntry>(Entry(k));
    EXPECT_GE(e.model_type, 1);
    EXPECT_LE(e.model_type, 42);
  }
  // A child set link of 0 means none, so the assertion has to stop the test before the link is
  // followed.
  const uint32_t children = GuestRecord<NodeKindEntry>(GetTask7TableEntry(12))->child_set;
  ASSERT_NE(children, 0u);
  EXPECT_GT(GuestRecord<NodeChildSet>(children)->child_count, 0);
}

// Every authored child set arms at least one child a volley, at most the
// set, at an interval that converts to whole frames.
TEST_F(NodeKindsTest, EveryChildSetHasAVolleyWithinItsCount) {
  // Counts the sets actually checked; without it a table whose links were all 0 would pass with
  // nothing tested.
  int32_t sets = 0;
  for (int32_t k = 0; k < kNodeKindCount; ++k) {
    const uint32_t link = GuestRecord<NodeKindEntry>(Entry(k))->child_set;
    if (link == 0u) continue;
    ++sets;
    const NodeChildSet& set = *GuestRecord<NodeChildSet>(link);
    EXPECT_GE(set.volley_size, 1) << "kind " << k;
    EXPECT_LE(set.volley_size, set.child_count) << "kind " << k;
    EXPECT_GT(set.volley_interval, 0.0f) << "kind " << k;
  }
  EXPECT_GT(sets, 0);
}

TEST_F(NodeKindsTest, TheTuningGettersSkipANullPointer) {
  float a = -1.0f;
  float b = -1.0f;
  GetNodeSpeedSlopes(&a, nullptr);
  EXPECT_EQ(a, float{kNodeTuningPairs->speed_slope_positive});
  // The null moves to the other argument, so each output is shown to be written without its
  // partner.
  GetNodeSpeedSlopes(nullptr, &b);
  EXPECT_EQ(b, float{kNodeTuningPairs->speed_slope_negative});
  GetNodeRatioBand(&a, &b);
  EXPECT_EQ(a, float{kNodeTuningPairs->ratio_plateau_width});
  EXPECT_EQ(b, float{kNodeTuningPairs->ratio_fall_width});
  GetNodeRatioBand(nullptr, nullptr);
}

class NodePairingTest : public NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    work_ = &StartTask();
  }
  // Nodes made here share y and z, so two of them can differ only along x and the y offset of a
  // pair comes out as 0.
  Task7Node& Add(int32_t kind, int32_t link_id, int32_t target, float x) {
    Task7Node& n = *AddTask7Node(*work_);
    n.kind = kind;
    n.link_id = link_id;
    n.link_target_id = target;
    n.position[0] = x;
    n.position[1] = 1.0f;
    n.position[2] = 2.0f;
    return n;
  }
  static float Offset(const Task7Node& n) { return n.pair_offset[0]; }

  NodeManagerWork* work_ = nullptr;
};

TEST_F(NodePairingTest, TheLastNodeWithTheLinkIdIsThePartner) {
  Task7Node& early = Add(7, -1, 0, 10.0f);
  Task7Node& late = Add(7, -1, 0, 30.0f);
  // Target -1 matches both earlier nodes, and the later one wins. Each side stores partner minus
  // self: 100 - 30 = 70 for the partner, 30 - 100 = -70 for this node.
  Task7Node& node = Add(6, 0, -1, 100.0f);
  LinkNodePair(work_, node);
  EXPECT_EQ(Offset(late), 70.0f);
  EXPECT_EQ(Offset(node), -70.0f);
  EXPECT_EQ(float{node.pair_offset[1]}, 0.0f);
  EXPECT_EQ(Offset(early), 0.0f) << "the earlier candidate is passed over";
}

TEST_F(NodePairingTest, ANodeNamingItselfGetsZeroOffsets) {
  Task7Node& node = Add(6, 4, 4, 50.0f);
  // Seeded with 9 so that the zero must have been written by the link step: 50 - 50 = 0.
  node.pair_offset[0] = 9.0f;
  LinkNodePair(work_, node);
  EXPECT_EQ(Offset(node), 0.0f);
}

TEST_F(NodePairingTest, NoPairingWithoutTargetKindFlagWorkOrPartner) {
  Task7Node& partner = Add(7, 4, 0, 10.0f);
  Task7Node& unflagged = Add(5, 0, 4, 50.0f);  // kind 5 lacks flag 0x4
  // Target 0 means no target, even though nodes with link id 0 exist here, this one among them.
  Task7Node& untargeted = Add(6, 0, 0, 50.0f);
  Task7Node& lonely = Add(6, 0, 9, 50.0f);
  LinkNodePair(work_, unflagged);
  LinkNodePair(work_, untargeted);
  LinkNodePair(work_, lonely);
  Task7Node& flagged = Add(6, 0, 4, 50.0f);
  // With the work passed, this node would pair with the one at x 10 and get 10 - 50 = -40; the
  // null work alone prevents it.
  LinkNodePair(nullptr, flagged);
  for (const Task7Node* n : {&partner, &unflagged, &untargeted, &lonely, &flagged}) EXPECT_EQ(Offset(*n), 0.0f);
}

}  // namespace
}  // namespace korvend::nodes::test
