// The text panel and the text strip: when their texts are drawn, with which
// colour, and what a missing text or part leaves alone.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/core/image_constants_service.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/ui_draw.h"
#include "game/ui/ui_screen.h"
#include "game/ui/ui_text_members.h"

namespace korvend::ui::test {
namespace {

// Builds text panels and strips outside a screen, draws them and reads back the last text and the
// shared draw state. The two builders follow the order the members need: construct, reset, set
// fields, open. Drawing goes through one helper that forgets earlier text first, so an empty
// answer means that this draw produced nothing. Later tests run the panel as a service, delete a
// whole screen with open members, and draw a task's work area holding two scene handles.
class UiTextMembersTest : public UiElementsFixture {
 protected:
  // The reset comes before the fields, so the test's values are the last ones written, and the
  // open comes last because the show byte must be in place by then. The panel is returned with its
  // opening merely requested; tests that need another state write it themselves.
  UiTextPanelPtr TextPanel(uint8_t panel_show, uint32_t text) {
    const UiTextPanelPtr member = New<UiTextPanel>();
    ConstructUiTextPanel(member);
    UiTextPanelResetParams(member);
    member->panel_show = panel_show;
    member->colour = 0x80112233u;
    member->text = text;
    UiTextPanelOpen(member);
    return member;
  }
  UiTextStripPtr TextStrip(uint32_t text) {
    const UiTextStripPtr member = New<UiTextStrip>();
    ConstructUiTextStrip(member);
    UiResetDisplayParams(member);
    member->text = text;
    UiTextStripOpen(member);
    return member;
  }
  // Draws and answers the text drawn ("" for none).
  template <typename Member, typename Draw>
  static std::string Drawn(Member member, Draw draw) {
    // Without this, text left from an earlier case would pass for the output of a draw that drew
    // nothing.
    ForgetDrawnText();
    draw(member);
    return LastDrawnText();
  }
};

// With show byte 1 the text waits for the panel to be fully open, so opening and closing draw
// nothing. With 0 the text does not depend on the panel: it is drawn while opening and even while
// idle. A text of 0 draws nothing, even in an open panel.
TEST_F(UiTextMembersTest, ThePanelsTextFollowsItsShowByteAndState) {
  struct Case {
    std::string name;
    uint8_t panel_show;
    int32_t state;
    bool text;
    std::string expected;
  };
  const Case kCases[] = {
      {"show 1, open", 1, kPanelOpen, true, "Main text"},
      {"show 1, opening", 1, kPanelOpening, true, ""},
      {"show 1, closing", 1, kPanelClosing, true, ""},
      {"show 0, opening", 0, kPanelOpening, true, "Main text"},
      {"show 0, idle", 0, kPanelIdle, true, "Main text"},
      {"no text", 1, kPanelOpen, false, ""},
  };
  for (const Case& c : kCases) {
    const UiTextPanelPtr member = TextPanel(c.panel_show, c.text ? core::GetLocalizedText(40) : 0u);
    // The state is written directly, so each case tests the draw alone without playing the panel's
    // intro or outro.
    TextPanelPanel(member)->state = c.state;
    EXPECT_EQ(Drawn(member, UiTextPanelDraw), c.expected) << c.name;
    // Cases that draw nothing have no colour to compare. The others must use the member's colour
    // unchanged.
    if (!c.expected.empty()) {
      EXPECT_EQ(uint32_t(text::CurrentDrawState().colour), 0x80112233u) << c.name;
    }
  }
}

// Both panels get the same kind and the same requested state. The show byte changes just the
// visibility of the frame's nodes: the frame object itself exists either way.
TEST_F(UiTextMembersTest, ThePanelOpensAsAHelpBoxWithItsFrameNodesShownOrHidden) {
  const UiTextPanelPtr shown = TextPanel(1, 0);
  const UiTextPanelPtr hidden = TextPanel(0, 0);
  for (UiTextPanelPtr member : {shown, hidden}) {
    EXPECT_EQ(TextPanelPanel(member)->state, kPanelOpenRequested);
    EXPECT_EQ(TextPanelPanel(member)->kind, 9);
    UiTextPanelRun(member);
    EXPECT_EQ(member->run_frames, 1);
  }
  // The nodes are read after one run of each member: none hidden for show byte 1, all hidden for
  // 0.
  EXPECT_EQ(HiddenNodes(PanelFrame(TextPanelPanel(shown))), 0);
  EXPECT_TRUE(AllHidden(PanelFrame(TextPanelPanel(hidden))));
  EXPECT_EQ(UiTextPanelFinish(shown), 1u);
  EXPECT_EQ(TextPanelPanel(shown)->frame.address(), 0u);
}

TEST_F(UiTextMembersTest, TheStripDrawsAtItsPartWithThePartsAlpha) {
  const UiTextStripPtr member = TextStrip(core::GetLocalizedText(45));
  EXPECT_EQ(NodeName(TextStripObject(member)), "strip");
  EXPECT_EQ(Drawn(member, UiTextStripDraw), "Hint");
  // An alpha of 1 becomes 255, or 0xFF, which leaves the white text colour at 0xFFFFFFFF.
  EXPECT_EQ(uint32_t(text::CurrentDrawState().colour), 0xFFFFFFFFu) << "alpha 1 x 255: opaque";

  // The object stays open, so the empty result comes from the missing text and not from a missing
  // part.
  member->text = 0;
  EXPECT_EQ(Drawn(member, UiTextStripDraw), "") << "no text";
}

TEST_F(UiTextMembersTest, AStripWithoutItsPartChangesNothing) {
  tools::ScenePackageSpec bank;
  tools::AddFrontEndElementModels(bank);
  // The bank is changed and installed before the strip is built, because opening the strip creates
  // its object from that bank.
  bank.models[tools::kDemoTextStripEntry] = bank.models[0];  // a placeholder: no text part
  banks_.Install(2, bank);
  const UiTextStripPtr member = TextStrip(core::GetLocalizedText(45));
  // Marker values for the shared draw state. If the draw set a colour or position before finding
  // that the part is missing, one of them would change.
  text::CurrentDrawState().colour = 0x12345678u;
  text::CurrentDrawState().pen_x = 7.0f;
  EXPECT_EQ(Drawn(member, UiTextStripDraw), "");
  EXPECT_EQ(uint32_t(text::CurrentDrawState().colour), 0x12345678u);
  EXPECT_EQ(float(text::CurrentDrawState().pen_x), 7.0f);
}

TEST_F(UiTextMembersTest, CloseNowRemovesTheBoxWithoutItsOutro) {
  const UiTextPanelPtr member = New<UiTextPanel>();
  ConstructUiTextPanel(member);
  UiTextPanelResetParams(member);
  // Started as a service rather than opened by the helper, because the test also follows the
  // member's place in the service list.
  ASSERT_TRUE(core::StartService(member.address(), kTextPanelName.address()));
  core::UpdateServices();  // opened: the frame plays its intro
  ASSERT_NE(TextPanelPanel(member)->frame.address(), 0u);
  // The state goes straight to idle and both objects are gone when the call returns. Leaving the
  // service list is a separate step that takes later updates.
  UiTextPanelCloseNow(member);
  EXPECT_EQ(TextPanelPanel(member)->state, kPanelIdle);
  EXPECT_EQ(TextPanelPanel(member)->frame.address(), 0u);
  EXPECT_EQ(TextPanelPanel(member)->highlight.address(), 0u);
  // At most 4 passes, so a member that stays listed fails the check below instead of looping
  // forever.
  for (int i = 0; i < 4 && core::IsServiceListed(member.address()); ++i) core::UpdateServices();
  EXPECT_FALSE(core::IsServiceListed(member.address())) << "the member is stopped";
}

TEST_F(UiTextMembersTest, TheScreensDestructorDestroysItsMembersObjectsAndResetsTheirClasses) {
  const UiScreenPtr screen = New<UiScreen>();
  UiScreenConstruct(screen);
  // One call stores the id, fetches the text at once and sets the colour; no input step is needed
  // in between.
  UiScreenSetTextAColored(screen, 40, 0x80FF0000u);
  EXPECT_EQ(screen->text_id_a, 40);
  EXPECT_EQ(Text(ScreenTextPanel(screen)->text), "Main text");
  EXPECT_EQ(uint32_t(ScreenTextPanel(screen)->colour), 0x80FF0000u);
  // Both members are opened so that the destructor has live objects to destroy. The assertion
  // after this guards against a check that passes on handles that were 0 all along.
  UiTextPanelOpen(ScreenTextPanel(screen));
  UiTextStripOpen(ScreenTextStrip(screen));
  ASSERT_NE(ScreenTextStrip(screen)->object.address(), 0u);
  // The record is still read after the call: its handles must be 0, and the screen and both
  // members must carry the base class table again.
  UiScreenDelete(screen, 0);
  EXPECT_EQ(ScreenTextPanel(screen)->panel.frame.address(), 0u);
  EXPECT_EQ(ScreenTextPanel(screen)->panel.highlight.address(), 0u);
  EXPECT_EQ(ScreenTextStrip(screen)->object.address(), 0u);
  EXPECT_EQ(screen->base.class_table, core::kBaseObjectClass.address());
  EXPECT_EQ(ScreenTextPanel(screen)->base.class_table, core::kBaseObjectClass.address());
  EXPECT_EQ(ScreenTextStrip(screen)->base.class_table, core::kBaseObjectClass.address());
}

TEST_F(UiTextMembersTest, TheOpcrDrawDrawsBothObjectsOfItsWorkArea) {
  const uint32_t work = New<std::array<uint8_t, 20>>().address();
  // Byte offsets of the two handles in the 20-byte work area; the second begins 4 bytes before its
  // end.
  constexpr uint32_t kHandles[] = {12, 16};
  for (uint32_t offset : kHandles) {
    const scene::SceneHandlePtr handle(work + offset);
    scene::CreateSceneObject(handle);
    scene::CreateSceneObjectWithNode(handle, kTextStripModel, kTextStripNode.address(), 12.0f);
    // The caption part cannot be found until the object has been drawn once. Finding it after
    // OpcrTaskDraw therefore proves that this handle was drawn, and checking both offsets proves
    // it for each.
    ASSERT_EQ(scene::FindSceneObjectPart(handle, flow::kCaptionPart.address()), 0u) << "not drawn yet";
  }
  OpcrTaskDraw(work);
  for (uint32_t offset : kHandles) {
    EXPECT_NE(scene::FindSceneObjectPart(scene::SceneHandlePtr(work + offset), flow::kCaptionPart.address()), 0u)
        << "the drawn object placed its parts, +" << offset;
    scene::DestroySceneObject(scene::SceneHandlePtr(work + offset));
  }
}

}  // namespace
}  // namespace korvend::ui::test
