// Arrow pairs on the demo's arrow model: which arrow a placing rebuilds, on
// which node and with which alpha, and the placing at two points with its
// nudge.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/text/text_pen.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/ui_arrow_pair.h"

namespace korvend::ui::test {
namespace {

// Alignment 0 puts the span's centre at kX, so a kWidth of 100 reaches from 590 to 690.
constexpr float kX = 640.0f;
constexpr float kY = 300.0f;
constexpr float kWidth = 100.0f;
// Half the width plus the gap.
constexpr float kOffset = 74.0f;

class UiArrowPairTest : public UiElementsFixture {
 protected:
  // The three handles are read by byte offset: left at 0, right at 4, nudge at 8, each a 4-byte
  // guest address. Reordering the handles in the pair record would make these accessors return the
  // wrong arrow.
  static scene::SceneHandlePtr Left(UiArrowPairPtr pair) { return scene::SceneHandlePtr(pair.address()); }
  static scene::SceneHandlePtr Right(UiArrowPairPtr pair) { return scene::SceneHandlePtr(pair.address() + 4); }
  static scene::SceneHandlePtr Nudge(UiArrowPairPtr pair) { return scene::SceneHandlePtr(pair.address() + 8); }
  // Advances an arrow so that a rebuild (which restarts its time) shows.
  static float Aged(scene::SceneHandlePtr arrow) {
    // One step moves the time off its start value. Without it, a rebuilt arrow and an untouched
    // one would both read the start time and could not be told apart.
    scene::AdvanceSceneObjectAnimation(arrow);
    return (*arrow)->time;
  }
  static float X(scene::SceneHandlePtr arrow) { return (*arrow)->position[0]; }

  // Construct, open and a first placing in that order, so both arrows exist and a second placing
  // has an earlier anchor to compare with. A test that needs the arrows unbuilt has to do its own
  // set-up.
  UiArrowPairPtr Placed() {
    const UiArrowPairPtr pair(New<UiArrowPairAt>().address());
    UiArrowPairConstruct(pair);
    UiArrowPairOpen(pair);
    UiArrowPairPlace(pair, kX, kY, kWidth, 0, 12);
    return pair;
  }
};

// Each case takes a fresh pair, ages both arrows, makes one change and places again. Only x varies
// between the two placings; y, width, alignment and layer stay the same, so a rebuild comes from
// the change or from x.
TEST_F(UiArrowPairTest, PlacingRebuildsOnlyTheArrowsThatChanged) {
  struct Case {
    std::string name;
    void (*change)(UiArrowPairPtr);
    float x;
    bool left_rebuilt, right_rebuilt;
    std::string left_node, right_node;
  };
  // A rebuild has two causes here: something about one side changed (a move towards it, its
  // enable), which touches that arrow alone, or the anchor changed, which touches both. Moving x
  // from 640 to 641 is already enough for the second.
  const Case kCases[] = {
      {"nothing changed", [](UiArrowPairPtr) {}, kX, false, false, "arw_normal", "arw_normal"},
      {"a +1 move: the right arrow pulses", [](UiArrowPairPtr p) { UiArrowPairNudge(p, 1); }, kX, false, true,
       "arw_normal", "arw_pulse"},
      {"a -1 move: the left arrow pulses", [](UiArrowPairPtr p) { UiArrowPairNudge(p, -1); }, kX, true, false,
       "arw_pulse", "arw_normal"},
      {"the anchor moved: both on the normal node", [](UiArrowPairPtr) {}, kX + 1.0f, true, true, "arw_normal",
       "arw_normal"},
      {"the anchor moved with a move: its side pulses", [](UiArrowPairPtr p) { UiArrowPairNudge(p, 1); },
       kX + 1.0f, true, true, "arw_normal", "arw_pulse"},
      {"the left disabled", [](UiArrowPairPtr p) { UiArrowPairEnable(p, -1, 0); }, kX, true, false, "arw_normal",
       "arw_normal"},
      {"side 0 changes nothing", [](UiArrowPairPtr p) { UiArrowPairEnable(p, 0, 0); }, kX, false, false,
       "arw_normal", "arw_normal"},
      {"after a hide both are built again", [](UiArrowPairPtr p) { UiArrowPairHide(p); }, kX, true, true,
       "arw_normal", "arw_normal"},
  };
  for (const Case& c : kCases) {
    const UiArrowPairPtr pair = Placed();
    const float left = Aged(Left(pair));
    const float right = Aged(Right(pair));
    c.change(pair);
    UiArrowPairPlace(pair, c.x, kY, kWidth, 0, 12);
    // The exact float comparison is intended: placing does not advance the time, so an arrow left
    // alone still reads the very value returned by Aged.
    EXPECT_EQ(float((*Left(pair))->time) != left, c.left_rebuilt) << c.name;
    EXPECT_EQ(float((*Right(pair))->time) != right, c.right_rebuilt) << c.name;
    EXPECT_EQ(NodeName(Left(pair)), c.left_node) << c.name;
    EXPECT_EQ(NodeName(Right(pair)), c.right_node) << c.name;
    // If the direction survived the placing, the next one would pulse the same arrow again without
    // a new move.
    EXPECT_EQ(pair->nudge_direction, 0) << c.name << ": the move is consumed";
  }
}

// The alignment decides where x lies in the span. With x 640 and width 100 the centre is 640 for
// 0, 690 for 1 and 590 for 4, and the arrows lie 74 to each side of it: 566 and 714, 616 and 764,
// 516 and 664.
TEST_F(UiArrowPairTest, ArrowsSitOutsideTheSpanMirroredAndFadedWhenDisabled) {
  struct Case {
    int32_t alignment;
    float centre;
  };
  for (const Case& c : {Case{0, kX}, Case{1, kX + kWidth / 2}, Case{4, kX - kWidth / 2}}) {
    const UiArrowPairPtr pair = New<UiArrowPair>();
    UiArrowPairConstruct(pair);
    UiArrowPairOpen(pair);
    // The left side is disabled before the first placing, so that one pair shows both the faded
    // and the full alpha.
    UiArrowPairEnable(pair, -1, 0);
    UiArrowPairPlace(pair, kX, kY, kWidth, c.alignment, 12);
    EXPECT_EQ(X(Left(pair)), c.centre - kOffset) << c.alignment;
    EXPECT_EQ(X(Right(pair)), c.centre + kOffset) << c.alignment;
    EXPECT_EQ(float((*Left(pair))->position[1]), kY + 2.0f);
    EXPECT_EQ(float((*Left(pair))->scale[0]), -1.0f) << "the left arrow is mirrored";
    EXPECT_EQ(float((*Right(pair))->scale[0]), 1.0f);
    EXPECT_EQ(float((*Left(pair))->alpha), float(*kArrowDisabledAlpha));
    EXPECT_EQ(float((*Right(pair))->alpha), 1.0f);
    // The arrows go one layer above the 12 that was passed in.
    EXPECT_EQ(float((*Right(pair))->layer), 13.0f);
  }
}

TEST_F(UiArrowPairTest, OpenDisabledKeepsThePositionAndClearForgetsEverything) {
  const UiArrowPairPtr pair = Placed();
  // Opening disabled differs from a plain open in what it keeps: x and y survive, while the plain
  // open further down zeroes them.
  UiArrowPairOpenDisabled(pair);
  EXPECT_EQ(float(pair->x), kX);
  EXPECT_EQ(float(pair->y), kY);
  EXPECT_EQ(pair->left_enabled, 0);
  UiArrowPairOpen(pair);
  EXPECT_EQ(float(pair->x), 0.0f) << "an open puts the position back to neutral";

  const UiArrowPairPtr cleared = Placed();
  // A pending move gives the clear something to drop; on a pair without one the direction would be
  // 0 anyway.
  UiArrowPairNudge(cleared, 1);
  UiArrowPairClear(cleared);
  EXPECT_EQ(cleared->left_enabled + cleared->right_enabled + cleared->nudge_direction, 0);
  EXPECT_FALSE(scene::IsSceneObjectActive(Left(cleared)));
  UiArrowPairDestruct(cleared);
  EXPECT_EQ(cleared->left.address() + cleared->right.address() + cleared->nudge.address(), 0u);
}

TEST_F(UiArrowPairTest, PlaceAroundTextSpansTheMeasuredText) {
  const UiArrowPairPtr pair = New<UiArrowPair>();
  UiArrowPairConstruct(pair);
  UiArrowPairOpen(pair);
  UiArrowPairPlaceAroundText(pair, kX, kY, 0, 12, core::GetLocalizedText(40));
  // The test does not know the text's width, so it checks relations only: a zero width would leave
  // exactly the gap, and equal distances on both sides show that the measured width was halved
  // around x.
  const float left_gap = kX - X(Left(pair));
  EXPECT_GT(left_gap, float(*kArrowGap)) << "the text has a width";
  EXPECT_EQ(X(Right(pair)) - kX, left_gap) << "centred on x";
}

// Unlike the span placing, this one takes a separate point for each arrow, here (100, 200) and
// (500, 210), and shows a disabled arrow by its start label.
TEST_F(UiArrowPairTest, PlaceAtPutsEachArrowOnItsSideAndTheNudgeAtTheStep) {
  const UiArrowPairPtr pair(New<UiArrowPairAt>().address());
  UiArrowPairConstruct(pair);
  UiArrowPairOpen(pair);
  UiArrowPairEnable(pair, 1, 0);
  // The move has to be recorded before the placing, which reads it to build the nudge object and
  // then resets it to 0.
  UiArrowPairNudge(pair, -1);
  UiArrowPairPlaceAt(pair, 12, 100.0f, 200.0f, 500.0f, 210.0f);
  EXPECT_EQ(NodeName(Left(pair)), "arw_left");
  EXPECT_EQ(NodeName(Right(pair)), "arw_right");
  EXPECT_EQ(StartLabel(Left(pair)), "on_s");
  EXPECT_EQ(StartLabel(Right(pair)), "off_s") << "the right arrow is disabled";
  EXPECT_TRUE((*Right(pair))->flags & scene::kSceneObjectLoop);
  EXPECT_EQ(float((*Right(pair))->position[1]), 210.0f + float(*kArrowPointOffset));
  EXPECT_EQ(NodeName(Nudge(pair)), "arw_left") << "a -1 nudge plays at the left arrow";
  EXPECT_EQ(X(Nudge(pair)), 100.0f);
  EXPECT_EQ(StartLabel(Nudge(pair)), "nudge_s");
  EXPECT_FALSE((*Nudge(pair))->flags & scene::kSceneObjectLoop);
  EXPECT_EQ(pair->nudge_direction, 0);

  const float nudge = Aged(Nudge(pair));
  const float right = Aged(Right(pair));
  // Both points shift by 20 with no enable change and no move. Here a new point alone rebuilds
  // nothing, so the right arrow stays at 500; the span placing would have rebuilt both.
  UiArrowPairPlaceAt(pair, 12, 120.0f, 200.0f, 520.0f, 210.0f);
  EXPECT_EQ(float((*Nudge(pair))->time), nudge) << "no nudge: the object is left alone";
  EXPECT_EQ(float((*Right(pair))->time), right) << "an active arrow keeps its place";
  EXPECT_EQ(X(Right(pair)), 500.0f);

  // Switching the right side back on is what makes the next placing rebuild it, and only then does
  // it take the new x of 520.
  UiArrowPairEnable(pair, 1, 1);
  UiArrowPairPlaceAt(pair, 12, 120.0f, 200.0f, 520.0f, 210.0f);
  EXPECT_EQ(StartLabel(Right(pair)), "on_s") << "an enable change rebuilds it";
  EXPECT_EQ(X(Right(pair)), 520.0f) << "at the new point";
}

}  // namespace
}  // namespace korvend::ui::test
