// The information pages: confirm turns the page and ends after the last,
// cancel ends on any page, input is ignored while the panel animates, and
// the draw places each page's texts and boxes at the panel's parts.

#include "tests/game/ui/options_fixture.h"

#include "game/text/text_font.h"
#include "game/text/text_measure.h"
#include "game/text/text_style.h"
#include "game/ui/options_draw.h"
#include "game/ui/image_constants_options.h"

namespace korvend::ui::test {
namespace {

// Walks the page screen from opening to its end and compares what it draws with fixed part
// positions. The page number selects the panel kind, the legend and the texts, while the panel's
// open state decides whether input is taken and whether anything is drawn. Tests therefore wait
// for PanelOpen before they press a button, or deliberately act while it is false.
class OptionsPagesTest : public OptionsFixture {
 protected:
  static OptionsPagesPtr Pages() { return CompositePages(Composite()); }
  void OpenPages() { OpenScreen(Pages().address(), PagesPanel(Pages())); }
  static bool PanelOpen() { return UiPanelIsOpen(PagesPanel(Pages())) != 0u; }
  static std::vector<DrawnText> Draw() {
    return DrawnTexts([] { OptionsPagesDraw(Pages()); });
  }
};

TEST_F(OptionsPagesTest, ThreeConfirmsPassEachPageAndEnd) {
  OpenPages();
  EXPECT_EQ(Pages()->page, 0);
  EXPECT_EQ(PagesPanel(Pages())->kind, (*PageKindTable)[0]);
  EXPECT_EQ(ScreenTextPanel(PagesBase(Pages()))->panel_show, 0) << "the first member is hidden";
  // The page number also counts the confirms: it goes 0, 1, 2 at the top of the loop and ends at
  // 3, one past the last page.
  for (int32_t page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(PumpUntil(PanelOpen));
    EXPECT_EQ(Pages()->page, page);
    EXPECT_EQ(PagesPanel(Pages())->kind, (*PageKindTable)[static_cast<size_t>(page)]);
    EXPECT_EQ(Pages()->screen.text_id_b, page == 2 ? kPagesLastText : kPagesMoreText);
    PressFor(core::PadA);
    EXPECT_FALSE(PanelOpen());
  }
  ASSERT_TRUE(PumpUntil([] { return !Listed(Pages().address()); }));
  EXPECT_EQ(Pages()->page, 3);
  EXPECT_EQ(Pages()->closing, 1);
}

TEST_F(OptionsPagesTest, CancelOnPageOneEndsAndAConfirmWhileOpeningIsIgnored) {
  OpenPages();
  PressFor(core::PadA);
  ASSERT_EQ(Pages()->page, 1);
  // Two frames after the page turn the panel is still animating; the assertion below makes sure of
  // it, as the two direct calls would prove nothing on an open panel.
  Pump(2);
  ASSERT_FALSE(PanelOpen()) << "closing or reopening";
  OptionsPagesConfirm(Pages(), 0);
  OptionsPagesCancel(Pages(), 0);
  EXPECT_EQ(Pages()->page, 1) << "ignored while the panel animates";
  EXPECT_EQ(Pages()->closing, 0);
  ASSERT_TRUE(PumpUntil(PanelOpen));
  PressFor(core::PadB);
  ASSERT_TRUE(PumpUntil([] { return !Listed(Pages().address()); }));
  EXPECT_EQ(Pages()->page, 1) << "page 2 never shown";
}

// The part positions of the demo panel (tools/demo_front_end_models.cpp).
constexpr float kTitleX = 240.0f, kTitleY = 170.0f;
constexpr float kSubtitleY = 222.0f;
constexpr float kLineY = 420.0f;
// This is a right edge, not a start: the first line's text is looked up by where it ends, with its
// last glyph starting between 960 and 1040.
constexpr float kFirstLineRight = 1040.0f;
constexpr float kSecondColumnX = 660.0f;
constexpr float kBoxRight = 620.0f;

TEST_F(OptionsPagesTest, TheDrawShowsEachPagesTextsOnlyWhileOpen) {
  OpenPages();
  const std::vector<DrawnText> page0 = Draw();
  EXPECT_NE(TextAt(page0, kTitleX, kTitleY), nullptr) << "the title";
  EXPECT_NE(TextAt(page0, kTitleX, kSubtitleY), nullptr) << "the first subtitle";
  EXPECT_NE(TextAt(page0, kSecondColumnX, kSubtitleY), nullptr) << "the second subtitle";
  const DrawnText* first_line = TextEndingAt(page0, kFirstLineRight, kLineY);
  const DrawnText* second_line = TextAt(page0, kTitleX, kLineY);
  ASSERT_NE(first_line, nullptr);
  ASSERT_NE(second_line, nullptr);
  EXPECT_EQ(first_line->glyphs, 6) << "text 508, \"Basics\"";
  // The count includes the space, four letters plus the space plus "1/3", so a space is queued as
  // a glyph too.
  EXPECT_EQ(second_line->glyphs, 8) << "text 507, \"Page 1/3\"";
  EXPECT_EQ(first_line->colour, 0xFFFFFFFFu) << "the part's colour under its alpha";
  const size_t with_boxes = page0.size();

  // Writing the page directly leaves the panel open, so the draw can be compared at once without
  // animating through page 1.
  Pages()->page = 2;
  const std::vector<DrawnText> page2 = Draw();
  EXPECT_NE(TextAt(page2, kTitleX, kTitleY), nullptr);
  EXPECT_NE(TextAt(page2, kTitleX, kLineY), nullptr) << "text 517";
  for (const DrawnText& t : page2) {
    EXPECT_GT(std::fabs(t.y - kSubtitleY), 1.5f) << "no subtitle";
    EXPECT_LT(t.x, kSecondColumnX - 1.0f) << "no second box, no second line";
  }
  EXPECT_LT(page2.size(), with_boxes);

  Pages()->page = 0;
  PressFor(core::PadA);
  EXPECT_TRUE(Draw().empty()) << "nothing while the panel closes";
}

TEST_F(OptionsPagesTest, ALongerDescriptionMovesTheBoxTopUpByTheCentringFactor) {
  OpenPages();
  // Takes the smallest y among the texts in the title's column, strictly between the subtitle at
  // 222 and the bottom line at 420. The result stays 1e9 when there is none, which the assertion
  // on short_top catches.
  auto box_top = [&] {
    const std::vector<DrawnText> texts = Draw();
    float top = 1e9f;
    for (const DrawnText& t : texts) {
      if (std::fabs(t.x - kTitleX) < 1.5f && t.y > kSubtitleY + 1.0f && t.y < kLineY - 1.0f) top = std::min(top, t.y);
    }
    return top;
  };
  // The description's wrapped height in the box's font and spacing.
  auto height = [](const std::string& words) {
    // Font and spacing are draw state that the measuring call reads, so both are set first; the
    // wrap width is 620 - 240 = 380.
    SelectOptionsFont(4);
    text::DrawSetSpacing(0.0f, *kOptionsLineSpacing);
    const uint32_t block = core::OperatorNew(static_cast<uint32_t>(words.size() + 1));
    std::memcpy(GuestRecord<char>(block), words.c_str(), words.size() + 1);
    float h = 0.0f;
    text::MeasureWrappedText(GuestPtr<char>(block), &h, kBoxRight - kTitleX);
    core::OperatorDelete(block);
    return h;
  };
  // ReplaceTexts installs a whole new table, so the map keeps all the demo texts and only entry
  // 504 changes.
  std::map<uint32_t, std::string> texts = tools::DemoFrontEndTexts();
  const std::string short_text = "One line.";
  texts[504] = short_text;
  ReplaceTexts(texts);
  const float short_top = box_top();
  ASSERT_LT(short_top, 1e9f);
  const std::string long_text = tools::DemoFrontEndTexts()[504];
  texts[504] = long_text;
  ReplaceTexts(texts);
  const float long_top = box_top();
  const float grown = height(long_text) - height(short_text);
  ASSERT_GT(grown, 0.0f) << "the longer text wraps to more lines";
  // A smaller y is higher on the screen. If the text grew by 40 and the factor were 0.5, the top
  // would move up by 20.
  EXPECT_NEAR(short_top - long_top, grown * float(*kOptionsCentring), 1.0f);
}

}  // namespace
}  // namespace korvend::ui::test
