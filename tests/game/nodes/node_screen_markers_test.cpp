// The markers over nodes on screen: the counted node's pair (window with
// inclusive bounds, link rule, line of sight reused from the lock-on, the
// pair's spacing), the status marker while the player's status flag is set,
// and the catch-up passes that touch nothing.

#include "presentation_fixture.h"

#include "game/app_modes/app_mode_record.h"
#include "game/math/view_projection.h"
#include "game/nodes/image_constants_node_parts.h"
#include "game/nodes/node_pass.h"
#include "game/nodes/node_screen_markers.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_records.h"
#include "game/tasks/task_calls.h"

namespace korvend::nodes::test {
namespace {

// Checks when the markers of a node appear, by placing the node at a chosen screen point, running
// one marker update and reading the alpha and position of its scene objects. An update also
// depends on shared state outside the node: the lock-on's two sight results, the app mode, the
// player's flags and the task catch-up switch. The fixture sets the sight results and the mode to
// values that let a pair show, and each test then changes one condition at a time. Tear-down
// resets what the tests changed, because these globals are not part of the node.
constexpr float kWidth = 1280.0f;
constexpr float kHeight = 720.0f;
constexpr int32_t kLinkedMode = 4;

class NodeScreenMarkersTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    // A says whether the sight was tested and B whether it was blocked. With A at 0, B is ignored
    // and the update makes its own segment test.
    gNodeScratchA = 1;  // the lock-on found the line clear
    gNodeScratchB = 0;
    saved_mode_ = app_modes::gAppModeRecord->current_mode;
    // Mode 4 hides the pair of a node without a link target, so the tests start from mode 0.
    app_modes::gAppModeRecord->current_mode = 0;
  }
  void TearDown() override {
    gNodeScratchA = gNodeScratchB = 0;
    app_modes::gAppModeRecord->current_mode = saved_mode_;
    tasks::TaskState().catch_up = 0;
    Player().flags = 0u;
    PresentationTest::TearDown();
  }

  // A marked counted node at screen point (x, y) of the 1280 x 720 view at
  // view depth `depth`, with its pair.
  Task7Node& Counted(float x, float y, float depth = -50.0f) {
    Task7Node& n = Make(5, kNodeScoring | kNodeMarked, kDescriptorObjective);
    At(n, x, y, depth);
    Give(n.scene_object_a);
    Give(n.scene_object_b);
    return n;
  }
  // Turns a point measured from the top left into view coordinates, whose origin is the centre and
  // whose y points up. (300, 400) becomes (300 - 640, 360 - 400) = (-340, -40). Negative depth
  // lies in front of the view.
  static void At(Task7Node& n, float x, float y, float depth) {
    Set(n.screen_position, x - kWidth / 2, kHeight / 2 - y, depth);
  }
  // Runs an update and checks that both objects agree with the node's own flag. An object that was
  // not updated keeps alpha 0.5, as the catch-up test shows, so expecting exactly 1 or 0 also
  // proves that the update wrote it.
  static bool PairShown(Task7Node& n) {
    UpdateNodeScreenMarkers(n);
    const bool shown = n.pair_shown != 0;
    EXPECT_EQ(Object(n.scene_object_a).alpha, shown ? 1.0f : 0.0f);
    EXPECT_EQ(Object(n.scene_object_b).alpha, shown ? 1.0f : 0.0f);
    return shown;
  }

  int32_t saved_mode_ = 0;
};

TEST_F(NodeScreenMarkersTest, ThePairShowsInsideTheWindowWithItsBoundsInclusive) {
  const float margin = *kNodeMarkerScreenMargin, allowance = *kNodeMarkerEdgeAllowance;
  // The bottom bound is the inset taken from the height, plus the same allowance that widens the
  // right bound. The left and top bounds use the margin alone.
  const float bottom = kHeight - *kNodeMarkerBottomInset + allowance;
  struct Case {
    float x, y, depth;
    bool shown;
    const char* what;
  };
  // Values on a bound still show the pair, and half a pixel beyond it hides it. Depth must be
  // negative and at least the near limit away, so half that limit is too close.
  const Case cases[] = {
      {640, 360, -50, true, "the middle"},
      {margin, margin, -50, true, "at the margin"},
      {kWidth + allowance, bottom, -50, true, "at the far bounds"},
      {margin - 0.5f, 360, -50, false, "left of the margin"},
      {kWidth + allowance + 0.5f, 360, -50, false, "right of the far bound"},
      {640, bottom + 0.5f, -50, false, "below the bottom bound"},
      {640, 360, 0, false, "depth 0"},
      {640, 360, 50, false, "behind the view"},
      {640, 360, -0.5f * *kNodeMarkerNearLimit, false, "nearer than the near limit"},
  };
  for (const Case& c : cases) {
    Task7Node& n = Counted(c.x, c.y, c.depth);
    EXPECT_EQ(PairShown(n), c.shown) << c.what;
  }
}

TEST_F(NodeScreenMarkersTest, TheLinkRuleTheSightAndTheMarkDecideThePair) {
  Task7Node& linked = Counted(640, 360);
  linked.link_target_id = 77;  // its own link key finds it
  Task7Node& plain = Counted(640, 360);
  // Both nodes stand at the same point with the same sight, so only the link target can explain
  // the different results in this mode.
  app_modes::gAppModeRecord->current_mode = kLinkedMode;
  EXPECT_TRUE(PairShown(linked)) << "a link target ignores the mode";
  EXPECT_FALSE(PairShown(plain)) << "without one mode 4 hides it";
  app_modes::gAppModeRecord->current_mode = 0;
  EXPECT_TRUE(PairShown(plain));
  gNodeScratchB = 1;
  EXPECT_FALSE(PairShown(plain)) << "the lock-on's blocked sight is reused";
  // B stays at 1 here on purpose: the pair shows again only if a blocked result is ignored once A
  // says that no test was made.
  gNodeScratchA = 0;
  EXPECT_TRUE(PairShown(plain)) << "untested: a segment test, no slot in the way";
  plain.flags = plain.flags & ~kNodeMarked;
  EXPECT_FALSE(PairShown(plain)) << "an unmarked node hides its pair";
}

TEST_F(NodeScreenMarkersTest, TheSecondPairMarkerSitsOneSpacingAboveTheFirst) {
  Task7Node& n = Counted(300, 400);
  ASSERT_TRUE(PairShown(n));
  const float lift = *kNodeMarkerLift;
  EXPECT_EQ(Object(n.scene_object_a).position[0], 300.0f);
  EXPECT_EQ(Object(n.scene_object_a).position[1], 400.0f - lift);
  // Screen y grows downwards, so subtracting the spacing puts the second marker above the first.
  EXPECT_EQ(Object(n.scene_object_b).position[1], 400.0f - lift - *kNodeMarkerPairSpacing);
  // The node's view depth of -50 is not passed on to the marker, which is placed at z 0.
  EXPECT_EQ(Object(n.scene_object_b).position[2], 0.0f);
}

TEST_F(NodeScreenMarkersTest, TheStatusMarkerFollowsTheStatusFlagAndNeverJoinsAPair) {
  // Left unmarked and without pair objects, so only the status marker can react.
  Task7Node& n = Make(5, kNodeScoring);
  At(n, 640, 360, -50);
  Set(n.position, 0.0f, 0.0f, -50.0f);
  Give(n.scene_object_c);
  Player().flags = player::kPlayerStatus;
  UpdateNodeScreenMarkers(n);
  EXPECT_EQ(Object(n.scene_object_c).alpha, 1.0f);
  // The top visibility bit follows what is shown: set with alpha 1, cleared when the marker is
  // hidden.
  EXPECT_NE(n.visibility_flags & 0x80000000u, 0u);
  EXPECT_EQ(Object(n.scene_object_c).position[1], 360.0f - *kNodeMarkerLift);
  // Depth 10 is behind the view. That hides the object but keeps it for later, whereas clearing
  // the player's flag destroys it and zeroes the node's pointer.
  At(n, 640, 360, 10);
  UpdateNodeScreenMarkers(n);
  EXPECT_EQ(Object(n.scene_object_c).alpha, 0.0f) << "hidden, kept";
  EXPECT_EQ(n.visibility_flags & 0x80000000u, 0u);
  Player().flags = 0u;
  UpdateNodeScreenMarkers(n);
  EXPECT_EQ(n.scene_object_c.address(), 0u) << "destroyed once the flag clears";

  Task7Node& counted = Counted(640, 360);
  Give(counted.scene_object_c);
  Player().flags = player::kPlayerStatus;
  UpdateNodeScreenMarkers(counted);
  // 0.5 is the untouched alpha: with a pair present the status marker is neither shown nor hidden,
  // even though the player's flag is set.
  EXPECT_EQ(Object(counted.scene_object_c).alpha, 0.5f) << "pair marker A excludes the status marker";
}

TEST_F(NodeScreenMarkersTest, ACatchUpPassTouchesNothing) {
  Task7Node& n = Counted(640, 360);
  Give(n.scene_object_c);
  // A cleared status flag would normally destroy the status marker, so its survival shows that the
  // catch-up pass skips destruction as well as drawing state.
  Player().flags = 0u;
  tasks::TaskState().catch_up = 1;
  UpdateNodeScreenMarkers(n);
  EXPECT_EQ(Object(n.scene_object_a).alpha, 0.5f);
  EXPECT_NE(n.scene_object_c.address(), 0u) << "not destroyed";
  tasks::TaskState().catch_up = 0;
  UpdateNodeScreenMarkers(n);
  EXPECT_EQ(Object(n.scene_object_a).alpha, 1.0f);
}

TEST_F(NodeScreenMarkersTest, ViewPointToScreenMovesTheOriginToTheTopLeft) {
  GuestStackScratch scratch(24);
  const GuestPtr<be_f32> in(scratch.address()), out(scratch.address() + 12u);
  // The reverse of the fixture's placement: 640 + 10 = 650 and 360 - 20 = 340, with the depth
  // passed through unchanged.
  Set(in.get(), 10.0f, 20.0f, -5.0f);
  math::ViewPointToScreen(in, out);
  EXPECT_EQ(out[0], 650.0f);
  EXPECT_EQ(out[1], 340.0f);
  EXPECT_EQ(out[2], -5.0f);
}

}  // namespace
}  // namespace korvend::nodes::test
