// The options main menu: five items with the front end and a signed-in
// user, three without the front end, items 3 and 4 dimmed and out of reach
// without a user, cancel ending without a confirmation, and its draw.

#include "tests/game/ui/options_fixture.h"

#include "game/ui/image_constants_options.h"

namespace korvend::ui::test {
namespace {

// Drives the menu through the service pump and checks how its cursor range, list kind and dimming
// follow two outside conditions: a listed front end and a signed-in user. RunFrontEnd comes before
// OpenMenu, since the list kind and item count are expected to match the front end's state at
// opening. Input goes in through PressFor, and results come back from the menu's own record or
// from the glyph runs that Draw collects.
class OptionsMainMenuTest : public OptionsFixture {
 protected:
  static OptionsMainMenuPtr Menu() { return CompositeMenu(Composite()); }
  void OpenMenu() { OpenScreen(Menu().address(), OptionsMenuList(Menu())); }
  static std::vector<DrawnText> Draw() {
    return DrawnTexts([] { OptionsMainMenuDraw(Menu()); });
  }
  static uint8_t Alpha(const DrawnText& t) { return static_cast<uint8_t>(t.colour >> 24); }
};

TEST_F(OptionsMainMenuTest, FiveItemsWithTheFrontEndAndAUserThreeWithoutTheFrontEnd) {
  RunFrontEnd(true);
  OpenMenu();
  EXPECT_EQ(Menu()->screen.vertical_max, 4);
  EXPECT_EQ(Menu()->list.kind, kOptionsMenuListKind);
  EXPECT_EQ(Menu()->frame.kind, kOptionsMenuFrameKind);
  // Reaching item 4 from the top takes four steps, so the last two presses push against the end.
  for (int i = 0; i < 6; ++i) PressFor(0, core::PadDown, 2);
  EXPECT_EQ(Menu()->screen.vertical_cursor, 4) << "no wrap past the last item";
  EXPECT_EQ(Menu()->screen.text_id_a, 235);
  EXPECT_EQ(Menu()->screen.text_id_b, kOptionsLegendText);
  const std::vector<DrawnText> five = Draw();
  ASSERT_EQ(five.size(), 5u);
  const float step = five[1].y - five[0].y;
  EXPECT_GT(step, 0.0f);
  EXPECT_FLOAT_EQ(five[2].y - five[0].y, 2 * step);
  EXPECT_FLOAT_EQ(five[3].y - five[0].y, 4 * step) << "a gap before item 3";
  for (const DrawnText& t : five) EXPECT_EQ(Alpha(t), 0xFF);

  // The menu has to finish before the same record is opened again without the front end.
  core::StopService(Menu().address());
  Pump(20);
  RunFrontEnd(false);
  OpenMenu();
  EXPECT_EQ(Menu()->screen.vertical_max, 2);
  EXPECT_EQ(Menu()->list.kind, kOptionsMenuShortListKind);
  EXPECT_EQ(Draw().size(), 3u) << "items above the count are not drawn";
}

TEST_F(OptionsMainMenuTest, WithoutAUserItemsThreeAndFourAreDimmedAndOutOfReach) {
  RunFrontEnd(true);
  OpenMenu();
  // The cursor is put on an item that is about to go out of reach, so the single pump after
  // signing out must move it.
  Menu()->screen.vertical_cursor = 4;
  SignIn(false);
  Pump(1);
  EXPECT_EQ(Menu()->screen.vertical_cursor, 2) << "pulled back to item 2";
  EXPECT_EQ(Menu()->screen.vertical_max, 2);
  PressFor(0, core::PadDown, 2);
  EXPECT_EQ(Menu()->screen.vertical_cursor, 2);
  const std::vector<DrawnText> texts = Draw();
  ASSERT_EQ(texts.size(), 5u) << "the front end draws all five";
  EXPECT_EQ(Alpha(texts[2]), 0xFF);
  // The cast truncates, so an alpha of 0.5 would give 127, not 128.
  const uint8_t dimmed = static_cast<uint8_t>(float(*kOptionsDimmedAlpha) * 255.0f);
  EXPECT_EQ(Alpha(texts[3]), dimmed);
  EXPECT_EQ(Alpha(texts[4]), dimmed);
}

TEST_F(OptionsMainMenuTest, CancelEndsUnconfirmedAndConfirmEndsConfirmed) {
  RunFrontEnd(true);
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    OpenMenu();
    // Both passes reopen the same record, so a value left by an earlier run must not decide the
    // result.
    Menu()->screen.confirmed = 0;
    PressFor(confirm ? core::PadA : core::PadB);
    EXPECT_EQ(Menu()->closing, 1);
    ASSERT_TRUE(PumpUntil([] { return !Listed(Menu().address()); }));
    EXPECT_EQ(Menu()->screen.confirmed, confirm ? 1 : 0);
    EXPECT_EQ(UiPanelIsIdle(OptionsMenuFrame(Menu())), 1u);
  }
}

}  // namespace
}  // namespace korvend::ui::test
