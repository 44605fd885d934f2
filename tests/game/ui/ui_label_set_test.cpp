// Label sets: the box size by message and request, the answer protocol, the
// rows drawn, and the short strings' storage.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/memory/small_block_pool.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/panel_points.h"
#include "game/ui/short_string.h"
#include "game/ui/ui_label_set.h"

namespace korvend::ui::test {
namespace {

using namespace core;  // PadButtons

// The tests drive a box in two ways: directly through its open, run and draw calls, or as a listed
// service stepped by the service manager, which the answer test needs because the result depends
// on the listing.
class UiLabelSetTest : public UiElementsFixture {
 protected:
  // The record starts zeroed, then construct and reset run in that order. The box comes back as a
  // message without a question or an answer, and with nothing opened yet.
  UiLabelSetPtr Box() {
    const UiLabelSetPtr box = New<UiLabelSet>();
    UiLabelSetConstruct(box);
    UiLabelSetReset(box);
    return box;
  }
  // A guest copy of `text`.
  uint32_t Message(const std::string& text) {
    // The extra byte carries the terminating zero, so even an empty message gets a valid one-byte
    // block.
    const uint32_t block = core::OperatorNew(static_cast<uint32_t>(text.size() + 1));
    std::memcpy(GuestRecord<char>(block), text.c_str(), text.size() + 1);
    return block;
  }
  // Starts the box and steps the services until its panel is open.
  void OpenBox(UiLabelSetPtr box) {
    ASSERT_TRUE(core::StartService(box.address(), kTextPanelName.address()));
    for (int i = 0; i < 100 && LabelSetPanel(box)->state != kPanelOpen; ++i) core::UpdateServices();
    ASSERT_EQ(LabelSetPanel(box)->state, kPanelOpen);
  }
  // Sixty times eleven characters make 660, which wraps into enough lines at the box's text width
  // to pick the large layout.
  static std::string LongMessage() {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "many words ";
    return text;
  }
};

// The layouts come in pairs, a message one and a question one for each size. Requests 1 to 3 force
// the size, so the layout is (request - 1) * 2, plus 1 for a question: request 2 on a question
// gives 3. With request 0 or an unknown one such as 7 the measured height decides.
TEST_F(UiLabelSetTest, TheOpenPicksTheBoxByMessageHeightModeAndRequest) {
  struct Case {
    std::string name;
    std::string message;
    bool question;
    int32_t request;
    int32_t layout;
  };
  const Case kCases[] = {
      {"short message", "Saved.", false, 0, 0},
      {"short question", "Save?", true, 0, 1},
      {"long message", LongMessage(), false, 0, 4},
      {"long question", LongMessage(), true, 0, 5},
      {"request 1 on a long message", LongMessage(), false, 1, 0},
      {"request 2", "Saved.", true, 2, 3},
      {"request 3 on an empty message", "", false, 3, 4},
      {"another request lets the height decide", "Saved.", false, 7, 0},
  };
  // Indexed by layout, this gives the panel kind: layout 3, the medium question, opens kind 5.
  constexpr int32_t kKindByLayout[] = {1, 2, 4, 5, 7, 8};
  for (const Case& c : kCases) {
    const UiLabelSetPtr box = Box();
    // Setting a value is what turns the box into a question, so it has to come before the open,
    // which chooses the layout.
    if (c.question) UiLabelSetSetValue(box, 0);
    box->size_request = c.request;
    box->message = Message(c.message);
    EXPECT_EQ(UiLabelSetOpen(box), 1u) << c.name;
    EXPECT_EQ(float(box->text_width), 600.0f) << c.name << ": the measuring box's corners";
    EXPECT_EQ(box->layout, c.layout) << c.name << " (height " << float(box->text_height) << ")";
    EXPECT_EQ(LabelSetPanel(box)->kind, kKindByLayout[c.layout]) << c.name;
    EXPECT_EQ(LabelSetPanel(box)->depth, kLabelSetDepth) << c.name;
    EXPECT_EQ(LabelSetPanel(box)->state, kPanelOpenRequested) << c.name;
  }
}

TEST_F(UiLabelSetTest, AQuestionIsAnsweredOnlyOnceOpenAndReadAfterItsClose) {
  const UiLabelSetPtr box = Box();
  UiLabelSetSetValue(box, 0);
  box->message = Message("Save?");
  ASSERT_TRUE(core::StartService(box.address(), kTextPanelName.address()));
  // A single update leaves the panel inside its intro, so the confirm that follows arrives too
  // early on purpose.
  core::UpdateServices();  // opened: the panel's intro runs
  Press(0, PadA);
  core::UpdateServices();
  EXPECT_EQ(box->answered, 0) << "a confirm while the box opens is ignored";
  Release(0);
  for (int i = 0; i < 100 && LabelSetPanel(box)->state != kPanelOpen; ++i) core::UpdateServices();

  // Confirm and a down step arrive together and stay set until the release, so two updates see the
  // same input. The first takes the step from 0 to 1 and drops the confirm; the second cannot step
  // further and therefore takes the confirm.
  Press(0, PadA, PadDown);
  core::UpdateServices();
  EXPECT_EQ(box->value, 1);
  EXPECT_EQ(box->answered, 0) << "a step ends the frame's input";
  core::UpdateServices();
  EXPECT_EQ(box->value, 1) << "the cursor stops at the second row";
  EXPECT_EQ(box->answered, 1) << "no step: the confirm of the same frame is taken";
  // An answer alone is not a result: the box still has to close and leave the service list, and
  // until then a caller reads -1.
  EXPECT_EQ(UiLabelSetGetResult(box), -1) << "still listed";
  Release(0);
  for (int i = 0; i < 100 && core::IsServiceListed(box.address()); ++i) core::UpdateServices();
  EXPECT_FALSE(core::IsServiceListed(box.address()));
  EXPECT_EQ(UiLabelSetGetResult(box), 1);
  EXPECT_EQ(LabelSetPanel(box)->frame.address(), 0u) << "the finish destroys the panel's objects";

  UiLabelSetReset(box);
  EXPECT_EQ(UiLabelSetGetResult(box), -1) << "reset: unanswered";
}

TEST_F(UiLabelSetTest, TheDrawShowsTheMessageAndTheRowsOnlyWhileOpen) {
  struct Case {
    std::string name;
    bool question;
    int32_t value;
    std::string last_row;
  };
  for (const Case& c : {Case{"message", false, 0, "OK\n"}, Case{"first answer", true, 0, "No\n"},
                        Case{"second answer", true, 1, "No\n"}}) {
    const UiLabelSetPtr box = Box();
    if (c.question) UiLabelSetSetValue(box, c.value);
    box->message = Message("Really?");
    // Clearing the last text first makes the empty string below prove that the draw formatted
    // nothing, and not that an earlier case left it so.
    ForgetDrawnText();
    UiLabelSetOpen(box);
    UiLabelSetDraw(box);
    EXPECT_EQ(LastDrawnText(), "") << c.name << ": nothing but the panel while it opens";
    for (int i = 0; i < 100 && LabelSetPanel(box)->state != kPanelOpen; ++i) UiLabelSetRun(box);
    // The rows and the highlight take their positions from the frame's parts, and those are placed
    // by drawing the frame. The second draw is the one that works with settled positions.
    UiLabelSetDraw(box);  // places the parts
    UiLabelSetDraw(box);
    // Only the text formatted last can be read back, so a question shows its second row here
    // whichever answer is selected.
    EXPECT_EQ(LastDrawnText(), c.last_row) << c.name;
    EXPECT_EQ(HiddenNodes(PanelHighlight(LabelSetPanel(box))), 0) << c.name << ": the row's highlight";
    const float answers_y = ReadPanelPoint(LabelSetPanel(box), kLabelSetAnswerPart.address(), 0.0f).y;
    const float highlight_y = LabelSetPanel(box)->highlight->position[1];
    if (c.question) {
      // With value 0 the highlight has to lie above the answer point, with value 1 it must not.
      EXPECT_EQ(highlight_y < answers_y, c.value == 0) << c.name << ": the first row lies a line above";
    } else {
      EXPECT_LT(highlight_y, answers_y) << c.name;
    }
  }
}

TEST_F(UiLabelSetTest, LinesKeepShortTextsInlineAndFreeALongOneOnce) {
  // The pool is constructed only if the allocation hook does not already lead to it. The checks
  // compare with the count taken here, so blocks already in use do not matter.
  if (gSmallBlockHooks->alloc != GuestAddressOf<&SmallBlockPoolAlloc>()) SmallBlockPool();
  const uint32_t before = gSmallBlockPool->total_in_use;
  const UiLabelSetPtr box = Box();
  EXPECT_EQ(Text(ShortStringData(LabelSetLine(box, 0))), "notice");
  EXPECT_EQ(LabelSetLine(box, 2)->capacity, kShortStringInline);
  EXPECT_EQ(gSmallBlockPool->total_in_use, before) << "default lines stay inline";

  // Sixteen characters no longer fit inline, so the line takes exactly one block from the pool.
  ShortStringAssign(LabelSetLine(box, 1), Message("sixteen chars!!!"));
  EXPECT_EQ(gSmallBlockPool->total_in_use, before + 1);
  EXPECT_EQ(LabelSetLine(box, 1)->capacity, 16u);
  EXPECT_EQ(Text(ShortStringData(LabelSetLine(box, 1))), "sixteen chars!!!");
  ShortStringAssign(LabelSetLine(box, 1), Message("short"));
  EXPECT_EQ(Text(ShortStringData(LabelSetLine(box, 1))), "short") << "a shorter text reuses the block";
  // A line that has moved to a block stays there, even for a text that would fit inline.
  EXPECT_EQ(gSmallBlockPool->total_in_use, before + 1);

  UiLabelSetDestruct(box);
  EXPECT_EQ(gSmallBlockPool->total_in_use, before) << "freed by the destructor";
  // Back at the inline capacity the line no longer owns a block, which is why the second destruct
  // has nothing to release.
  EXPECT_EQ(LabelSetLine(box, 1)->capacity, kShortStringInline);
  UiLabelSetDestruct(box);
  EXPECT_EQ(gSmallBlockPool->total_in_use, before) << "and only once";
  EXPECT_EQ(box->base.class_table, core::kBaseObjectClass.address());
}

}  // namespace
}  // namespace korvend::ui::test
