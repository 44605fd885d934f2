// Panels on the demo's frame and highlight models: the state machine and its
// animations, the refused requests, the point look-ups and the highlight
// placed at a point for one frame.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/ui/image_constants_ui.h"
#include "game/ui/ui_panel.h"

namespace korvend::ui::test {
namespace {

// Most tests work on the panel directly, without the service manager, so a state changes only
// through an explicit update or where a test writes it.
class UiPanelTest : public UiElementsFixture {
 protected:
  UiPanelPtr Panel() {
    const UiPanelPtr panel = New<UiPanel>();
    UiPanelInit(panel);
    return panel;
  }
  // Updates until the panel reaches `state` (at most 100 frames).
  static int32_t UpdateUntil(UiPanelPtr panel, int32_t state) {
    // The cap makes a panel that never arrives end in a failed check and not in an endless loop.
    // The loop also ends quietly at the cap, so a caller that depends on the state has to check
    // it.
    int32_t frames = 0;
    while (panel->state != state && frames < 100) {
      UiPanelUpdate(panel);
      ++frames;
    }
    return frames;
  }
  // Runs the whole intro, so the frame is looping and the panel accepts a close or a highlight.
  UiPanelPtr OpenPanel(int32_t kind = 3) {
    const UiPanelPtr panel = Panel();
    UiPanelOpen(panel, kind, 0);
    UpdateUntil(panel, kPanelOpen);
    return panel;
  }
};

TEST_F(UiPanelTest, InitSetsUpAHiddenLoopingHighlight) {
  const UiPanelPtr panel = Panel();
  EXPECT_EQ(panel->kind, kPanelNoKind);
  EXPECT_EQ(panel->depth, kPanelDefaultDepth);
  EXPECT_EQ(panel->show, 1);
  EXPECT_EQ(NodeName(PanelHighlight(panel)), "hl_bar");
  EXPECT_EQ(float(panel->highlight->layer), 13.0f);
  EXPECT_TRUE(AllHidden(PanelHighlight(panel)));
  EXPECT_TRUE(scene::IsSceneObjectActive(PanelHighlight(panel)));
  EXPECT_FALSE(scene::IsSceneObjectActive(PanelFrame(panel))) << "the frame waits for an animation";
}

TEST_F(UiPanelTest, AnIdleUpdateAdvancesTheObjectsAndReportsIdle) {
  const UiPanelPtr panel = Panel();
  const float before = panel->highlight->time;
  // The return value tells whether the panel is busy, not whether anything moved: an idle panel
  // answers 0 although its highlight's animation went on.
  EXPECT_EQ(UiPanelUpdate(panel), 0u);
  EXPECT_GT(float(panel->highlight->time), before);
  EXPECT_EQ(panel->state, kPanelIdle);
}

TEST_F(UiPanelTest, OpensThroughItsIntroLoopsAndClosesThroughItsOutro) {
  struct Case {
    std::string name;
    int32_t parameter;
    std::string intro;
  };
  for (const Case& c : {Case{"intro C, E", 0, "in_s"}, Case{"parameter: the alternative D, F", 1, "out_e"}}) {
    const UiPanelPtr panel = Panel();
    EXPECT_EQ(UiPanelOpen(panel, 3, c.parameter), 1u) << c.name;
    // Open and close only record a request, which the next update carries out. Until then the
    // panel is neither idle nor open, so both a close and a second open are refused.
    EXPECT_EQ(UiPanelClose(panel), 0u) << c.name << ": a close while open is requested is refused";
    EXPECT_EQ(UiPanelOpen(panel, 4, 0), 0u) << c.name << ": only an idle panel opens";
    EXPECT_EQ(UiPanelUpdate(panel), 1u);
    EXPECT_EQ(panel->state, kPanelOpening) << c.name;
    EXPECT_EQ(StartLabel(PanelFrame(panel)), c.intro) << c.name;
    // Node "pnl_03" shows that the refused open with kind 4 did not overwrite the kind 3 requested
    // first.
    EXPECT_EQ(NodeName(PanelFrame(panel)), "pnl_03") << c.name;
    UpdateUntil(panel, kPanelOpen);
    EXPECT_EQ(StartLabel(PanelFrame(panel)), "loop_s") << c.name << ": open only after the intro";
    EXPECT_TRUE(panel->frame->flags & scene::kSceneObjectLoop) << c.name;

    // Kept to show after the outro that the same object is still held: closing makes it inactive,
    // while only a reset lets go of it.
    const uint32_t frame = panel->frame.address();
    EXPECT_EQ(UiPanelClose(panel), 1u);
    EXPECT_EQ(UiPanelUpdate(panel), 1u);
    EXPECT_EQ(StartLabel(PanelFrame(panel)), "out_s") << c.name;
    UpdateUntil(panel, kPanelIdle);
    EXPECT_EQ(panel->frame.address(), frame) << c.name << ": the outro resets, the handle keeps the object";
    EXPECT_FALSE(scene::IsSceneObjectActive(PanelFrame(panel))) << c.name;
  }
}

TEST_F(UiPanelTest, AHiddenPanelStartsEveryAnimationWithItsNodesHidden) {
  const UiPanelPtr panel = Panel();
  // Set before the open, because the flag is applied whenever an animation starts. The intro and
  // the loop are separate starts, so each is checked.
  panel->show = 0;
  UiPanelOpen(panel, 9, 0);
  UiPanelUpdate(panel);
  EXPECT_TRUE(AllHidden(PanelFrame(panel)));
  UpdateUntil(panel, kPanelOpen);
  EXPECT_TRUE(AllHidden(PanelFrame(panel))) << "the loop starts hidden too";
}

TEST_F(UiPanelTest, PointsAndColoursComeFromTheFramesParts) {
  const UiPanelPtr panel = OpenPanel(5);
  // The look-ups read positions that drawing the frame works out, so this draw has to come before
  // them.
  scene::DrawSceneObject(PanelFrame(panel));  // places the parts
  const GuestPtr<be_f32> out(New<std::array<be_f32, 3>>().address());
  EXPECT_EQ(UiPanelGetPoint(panel, out, kUpperLeftPart.address()), 1u);
  // Kind 5, the medium question, keeps its text 20 inside its frame's corner.
  EXPECT_EQ(float(out.get()[0]), 220.0f);
  EXPECT_EQ(float(out.get()[1]), 170.0f);
  EXPECT_EQ(float(out.get()[2]), 1.0f) << "the part's value +16";
  // A marker value that no earlier look-up wrote: if it is still there after the failed call, the
  // output was not touched.
  out.get()[0] = -5.0f;
  EXPECT_EQ(UiPanelGetPoint(panel, out, kTextPanelName.address()), 0u) << "no such part";
  EXPECT_EQ(float(out.get()[0]), -5.0f) << "left untouched";
  const GuestPtr<be_f32> alpha = New<be_f32>();
  // The colour output may be null when only the alpha is wanted.
  EXPECT_EQ(UiPanelGetPartColor(panel, GuestPtr<uint8_t>(), alpha, kLowerRightPart.address()), 1u);
  EXPECT_EQ(float(*alpha), 1.0f);
  panel->kind = kPanelNoKind;
  EXPECT_EQ(UiPanelGetPoint(panel, out, kUpperLeftPart.address()), 0u) << "kind 30 has no points";
}

// The highlight is shown on demand: each draw makes it visible and the refresh hides it again, so
// a caller has to repeat the draw every frame to keep it on screen.
TEST_F(UiPanelTest, DrawAtPointShowsTheHighlightForOneFrame) {
  const UiPanelPtr panel = OpenPanel();
  scene::DrawSceneObject(PanelFrame(panel));
  struct Case {
    int32_t variant;
    int32_t expected;
    std::string node;
  };
  // The variant is limited to 0 to 3: 7 becomes 3, -2 becomes 0, and 2 passes unchanged.
  for (const Case& c : {Case{7, 3, "hl_arrow"}, Case{-2, 0, "hl_bar"}, Case{2, 2, "hl_cell"}}) {
    UiPanelDrawAtPoint(panel, 333.0f, 20.0f, 13, c.variant);
    EXPECT_EQ(panel->highlight_variant, c.expected) << c.variant;
    EXPECT_EQ(NodeName(PanelHighlight(panel)), c.node) << c.variant;
    EXPECT_EQ(float(panel->highlight->position[0]), 500.0f) << "the anchor's x (the sub-menu list kind's)";
    EXPECT_EQ(float(panel->highlight->position[1]), 333.0f) << "the caller's y";
    EXPECT_EQ(HiddenNodes(PanelHighlight(panel)), 0) << c.variant;
  }
  // The loop ended on variant 2. The step moves the time on, so a node selected again by the next
  // draw would show as a restarted time.
  scene::AdvanceSceneObjectAnimation(PanelHighlight(panel));
  const float time = panel->highlight->time;
  UiPanelDrawAtPoint(panel, 333.0f, 20.0f, 13, 2);
  EXPECT_EQ(float(panel->highlight->time), time) << "the same variant selects no node again";

  UiPanelRefresh(panel);
  EXPECT_TRUE(AllHidden(PanelHighlight(panel))) << "the refresh hides the marker again";

  // The highlight is hidden at this point, so finding it still hidden after the draw means that
  // the call showed nothing while the panel was opening or closing.
  for (int32_t state : {kPanelOpening, kPanelClosing}) {
    panel->state = state;
    UiPanelDrawAtPoint(panel, 333.0f, 20.0f, 13, 0);
    EXPECT_TRUE(AllHidden(PanelHighlight(panel))) << "state " << state;
  }
  // The state goes back to open, so that the missing kind is the only reason left for the draw to
  // show nothing.
  panel->state = kPanelOpen;
  panel->kind = kPanelNoKind;
  UiPanelDrawAtPoint(panel, 333.0f, 20.0f, 13, 0);
  EXPECT_TRUE(AllHidden(PanelHighlight(panel))) << "kind 30 has no anchor";
}

TEST_F(UiPanelTest, ResetDestroysBothObjects) {
  // An open panel holds both a frame and a highlight, so the reset has two objects to destroy and
  // both handles must end up null.
  const UiPanelPtr panel = OpenPanel();
  EXPECT_EQ(UiPanelReset(panel), 1u);
  EXPECT_EQ(panel->state, kPanelIdle);
  EXPECT_EQ(panel->frame.address(), 0u);
  EXPECT_EQ(panel->highlight.address(), 0u);
}

}  // namespace
}  // namespace korvend::ui::test
