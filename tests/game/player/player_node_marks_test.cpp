// The player's marks on the tracked node: the resets outside flight, mark A
// from an emptied gauge and from a long lever hold, B and C with the
// throttle at its negative end, and the early B while the node time runs.

#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_special.h"
#include "game/player/player_node_marks.h"
#include "game/tasks/game_clock.h"
#include "tests/game/player/player_stage_fixture.h"
#include "tests/game/player/tracked_node_support.h"

namespace korvend::player {
namespace {

using test::kNodeFirstKind;
using test::kNodeKindPlusOne;
using test::kNodeLive;
using test::kNodeMarkA;
using test::kNodeMarkB;
using test::kNodeMarkC;

// Runs UpdatePlayerLate on player record 0 and checks which bits it adds to the tracked node's
// motion flags and what it does to the player's frame counters and node time. SetUp leaves the
// player in state 2 with a half-full gauge, the node time at its cap and the clock at rate 1, and
// each test then calls TrackNode and changes the fields its case needs. Marks runs one update and
// returns the newly set bits, so a test rewrites the node's flags between cases that must not
// affect each other.
class NodeMarksTest : public PlayerStageFixture {
 protected:
  void SetUp() override {
    PlayerStageFixture::SetUp();
    // The rate sits in the shared game clock, so it is saved before it is overwritten and TearDown
    // puts it back for later tests.
    saved_clock_ = tasks::gGameClock->rate;
    tasks::gGameClock->rate = 1.0f;
    // This is the value the node time is reset to, scaled by the frame factor rather than written
    // as a fixed count.
    cap_ = static_cast<float>(tasks::ScaleByFrameFactorToInt(*math::kOne));
    PlayerRecord& r = Record(0);
    r.state = 2;
    r.aura_timer = cap_;
    // A gauge above zero keeps the emptied-gauge path to mark A quiet, so a test that wants that
    // path sets the gauge to 0 itself.
    r.fill_level = 0.5f;
  }
  void TearDown() override {
    tasks::gGameClock->rate = saved_clock_;
    PlayerStageFixture::TearDown();
  }
  // The node's mark bits after one update.
  uint32_t Marks(nodes::Task7Node& n) {
    // Bits set before the update are masked out, so a mark already on the node reads as 0 here
    // even if the update sets it again.
    const uint32_t before = n.motion_block.motion_flags;
    UpdatePlayerLate(Guest(0));
    return n.motion_block.motion_flags & ~before;
  }
  float saved_clock_ = 1.0f;
  float cap_ = 0.0f;
};

TEST_F(NodeMarksTest, LeavingFlightOrLosingTheNodeResetsTheCountersAndTheNodeTime) {
  PlayerRecord& r = Record(0);
  nodes::Task7Node& n = test::TrackNode(kNodeLive);
  // The first pass leaves state 2 with a live node, the second stays in state 2 with the node's
  // flags at 0. The counters are made non-zero in each pass, so the zeros must come from that
  // pass's update.
  for (const bool lose_node : {false, true}) {
    SCOPED_TRACE(lose_node);
    r.node_frames[0] = 4;
    r.node_frames[1] = 5;
    r.aura_timer = 0.0f;
    r.state = lose_node ? 2 : 3;
    n.motion_block.motion_flags = lose_node ? 0u : kNodeLive;
    UpdatePlayerLate(Guest(0));
    EXPECT_EQ(int32_t{r.node_frames[0]}, 0);
    EXPECT_EQ(int32_t{r.node_frames[1]}, 0);
    EXPECT_EQ(float{r.aura_timer}, cap_);
  }
  r.state = 2;
  n.motion_block.motion_flags = kNodeLive;
  r.aura_timer = 0.0f;
  tasks::gGameClock->rate = 0.5f;
  UpdatePlayerLate(Guest(0));
  EXPECT_EQ(float{r.aura_timer}, 0.5f) << "the node time runs by the clock rate";
}

TEST_F(NodeMarksTest, AnEmptiedGaugeAtTheModesEndMarksA) {
  PlayerRecord& r = Record(0);
  nodes::Task7Node& n = test::TrackNode(kNodeLive);
  struct Case {
    uint32_t flags;
    float gauge;
    uint32_t marks;
  };
  // Mark A needs the earlier status bit set, the present one clear and the gauge at exactly 0. A
  // gauge of 0.1, a status bit still set, or no earlier bit each give no mark.
  for (const Case& c : {Case{kPlayerStatusBefore, 0.0f, kNodeMarkA}, Case{kPlayerStatusBefore, 0.1f, 0u},
                        Case{kPlayerStatusBefore | kPlayerStatus, 0.0f, 0u}, Case{0u, 0.0f, 0u}}) {
    // Without this rewrite the A from the first row would stay on the node and Marks would hide a
    // wrong A in the later rows.
    n.motion_block.motion_flags = kNodeLive;
    r.flags = kPlayerLocal | c.flags;
    r.fill_level = c.gauge;
    EXPECT_EQ(Marks(n), c.marks) << std::hex << c.flags << " gauge " << c.gauge;
  }
}

TEST_F(NodeMarksTest, ALongLeverHoldMarksAAndRestartsItsCountByTheNodesKind) {
  PlayerRecord& r = Record(0);
  nodes::Task7Node& n = test::TrackNode(kNodeLive);
  for (const uint32_t kind : {kNodeFirstKind, 0u}) {
    SCOPED_TRACE(kind);
    n.motion_block.motion_flags = kNodeLive | kind;
    // The limit depends on the node's kind, so each pass works out its own number of frames before
    // counting.
    const int32_t limit = tasks::ScaleByFrameFactorToInt(kind != 0u ? *kNodeHoldLimitFirst : *kNodeHoldLimitSecond);
    r.flags = kPlayerLocal | kPlayerLeverHeld;
    // The off count starts above zero so that its clearing while the lever is held can be seen.
    r.node_frames[0] = 3;
    r.node_frames[1] = 0;
    // The Marks calls themselves advance the hold count. With a limit of 3, updates one to three
    // add nothing and the fourth sets A and puts the count back to 0.
    for (int32_t f = 0; f < limit; ++f) ASSERT_EQ(Marks(n), 0u) << f;
    EXPECT_EQ(int32_t{r.node_frames[0]}, 0) << "the off count is cleared while held";
    EXPECT_EQ(Marks(n), kNodeMarkA);
    EXPECT_EQ(int32_t{r.node_frames[1]}, 0);
  }
}

TEST_F(NodeMarksTest, AShortReleaseKeepsTheHoldCountAndALongOneRestartsIt) {
  PlayerRecord& r = Record(0);
  test::TrackNode(kNodeLive);
  const int32_t release = tasks::ScaleByFrameFactorToInt(*kNodeReleaseLimit);
  r.node_frames[1] = 7;
  // The off count may reach the limit without touching the hold count; the next update passes it
  // and clears both. With a limit of 3, three updates leave 3 and 7, and the fourth leaves 0 and
  // 0.
  for (int32_t f = 0; f < release; ++f) UpdatePlayerLate(Guest(0));
  EXPECT_EQ(int32_t{r.node_frames[1]}, 7);
  EXPECT_EQ(int32_t{r.node_frames[0]}, release);
  UpdatePlayerLate(Guest(0));
  EXPECT_EQ(int32_t{r.node_frames[1]}, 0);
  EXPECT_EQ(int32_t{r.node_frames[0]}, 0);
}

TEST_F(NodeMarksTest, TheThrottlesNegativeEndMarksBOrCAndSkipsA) {
  PlayerRecord& r = Record(0);
  struct Case {
    const char* what;
    uint32_t kind;
    int32_t roll;
    float node_time;  // 1 stands for the cap
    uint32_t marks;
  };
  const Case cases[] = {
      {"second kind rolling: B", 0u, 2, 1.0f, kNodeMarkB},
      {"second kind plus one rolling: B", kNodeKindPlusOne, 2, 1.0f, kNodeMarkB},
      {"first kind rolling: C, not A", kNodeFirstKind, 2, 1.0f, kNodeMarkC},
      {"second kind early in a node event: B", 0u, 0, 0.5f, kNodeMarkB},
      {"second kind later: A", 0u, 0, 1.0f, kNodeMarkA},
      {"first kind outside a roll: A", kNodeFirstKind, 0, 0.5f, kNodeMarkA},
  };
  nodes::Task7Node& n = test::TrackNode(kNodeLive);
  for (const Case& c : cases) {
    n.motion_block.motion_flags = kNodeLive | c.kind;
    r.flags = kPlayerLocal | kPlayerStatusBefore;  // the mode ended with the gauge empty: A unless skipped
    r.fill_level = 0.0f;
    r.speed_factor_target = -1.0f;
    r.mode_b = c.roll;
    // At rate 1 the update adds 1 to the node time, so the early rows start one short of half the
    // cap. With a cap of 60 they start at 29 and reach 30, while the other rows start at the cap.
    r.aura_timer = c.node_time * cap_ - (c.node_time < 1.0f ? 1.0f : 0.0f);
    EXPECT_EQ(Marks(n), c.marks) << c.what;
  }
  n.motion_block.motion_flags = kNodeLive | kNodeFirstKind;
  // Kind and roll match the row that gave C, so the throttle just above -1 is what makes the
  // difference. The status flags and empty gauge are left from the loop, and they supply the A.
  r.speed_factor_target = -0.99f;
  r.mode_b = 2;
  EXPECT_EQ(Marks(n), kNodeMarkA) << "above the negative end: no C";
}

}  // namespace
}  // namespace korvend::player
