// The game options front end: leaving the unlock list settles the seen
// bits and saves only when something changed, a chosen item opens the game
// options on its row and comes back to the same cell, the notice comes
// once per visit, the progress line and the hidden names, and the grid
// wrapping both ways.

#include "tests/game/ui/options_fixture.h"

#include "game/controllers/controller_state.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/game_options_composite.h"
#include "game/ui/image_constants_game_options.h"
#include "game/ui/options_draw.h"

namespace korvend::ui::test {
namespace {

class GameOptionsCompositeTest : public OptionsFixture {
 protected:
  void SetUp() override {
    OptionsFixture::SetUp();
    ConstructGameOptionsComposite();
    ReplaceTexts({{400, "Unlocked"}, {401, "Secret"}});
  }
  void TearDown() override {
    GameOptionsCompositeStop();
    Pump(8);
    OptionsFixture::TearDown();
  }
  static GameOptionsCompositePtr Composite() { return GameOptionsCompositePtr(gGameOptionsComposite.address()); }
  static UnlockListPtr List() { return CompositeList(Composite()); }
  static GameOptionsScreenPtr Options() { return CompositeOptions(Composite()); }
  static settings::GameOptions& Saved() { return *settings::GetGameOptions(); }
  static void StartGallery() {
    GameOptionsCompositeStart();
    ASSERT_TRUE(PumpUntil([] { return UiPanelIsOpen(UnlockListGrid(List())) != 0u; }));
  }
  static void UnlockAll(bool seen) {
    Saved().unlocked_low = 0xFFFFFFFFu;
    Saved().unlocked_high = 0x7u;
    Saved().seen_bits[0] = seen ? 0xFFFFFFFFu : 0u;
    Saved().seen_bits[1] = seen ? 0x7u : 0u;
  }
  static bool SaveStarted() { return !services::IsContentTaskIdle(); }
  static void Cancel() { PressFor(core::PadB); }
  static std::string Line() { return std::string(ReadGuestString(ShortStringData(UnlockListLine(List())))); }
  // The line of `item` as the next frame fills it.
  static std::string LineOf(int32_t item) {
    List()->screen.vertical_cursor = item / kUnlockGridColumns;
    List()->screen.horizontal_cursor = item % kUnlockGridColumns;
    Pump(1);
    return Line();
  }
};

TEST_F(GameOptionsCompositeTest, LeavingWithNothingNewSavesNothing) {
  UnlockAll(true);
  StartGallery();
  Cancel();
  ASSERT_TRUE(PumpUntil([] { return GameOptionsCompositeIsBusy() == 0u; }));
  EXPECT_EQ(Composite()->save_needed, 0);
  EXPECT_FALSE(SaveStarted());
}

TEST_F(GameOptionsCompositeTest, NewUnlocksAreAcknowledgedAndSaved) {
  Saved().unlocked_low = 0x5u;
  Saved().seen_bits[0] = 0x1u;
  StartGallery();
  Cancel();
  ASSERT_TRUE(PumpUntil([] { return Composite()->state == kGameOptionsAwaitSave; }));
  EXPECT_EQ(Saved().seen_bits[0], 0x5u);
  EXPECT_EQ(Composite()->save_needed, 1);
  EXPECT_TRUE(SaveStarted());
}

TEST_F(GameOptionsCompositeTest, AnItemOpensItsOptionsRowAndAChangeThereSaves) {
  UnlockAll(true);
  StartGallery();
  List()->screen.vertical_cursor = 2;
  List()->screen.horizontal_cursor = 3;  // item 17
  PressFor(core::PadA);
  ASSERT_TRUE(PumpUntil([] { return Composite()->state == kGameOptionsInScreen; }));
  EXPECT_EQ(Options()->screen.vertical_cursor, (*OptionsRowOfItem)[17]);
  ASSERT_TRUE(PumpUntil([] { return UiPanelIsOpen(GameOptionsList(Options())) != 0u; }));
  Options()->values[0] = Saved().bytes[0] == 0 ? 1 : 0;
  PressFor(core::PadA);
  ASSERT_TRUE(PumpUntil([] { return Composite()->state == kGameOptionsInList; }));
  EXPECT_EQ(Composite()->save_needed, 1) << "the options changed";
  ASSERT_TRUE(PumpUntil([] { return UiPanelIsOpen(UnlockListGrid(List())) != 0u; }));
  EXPECT_EQ(List()->screen.vertical_cursor, 2) << "the list keeps its cell";
  EXPECT_EQ(List()->screen.horizontal_cursor, 3);
  Cancel();
  ASSERT_TRUE(PumpUntil([] { return Composite()->state == kGameOptionsAwaitSave; }));
  EXPECT_TRUE(SaveStarted());
}

TEST_F(GameOptionsCompositeTest, TheNoticeComesOncePerVisitWithEveryItemUnlockedAndSomeUnseen) {
  settings::gSettingsState->a_loaded = 1;
  UnlockAll(false);
  StartGallery();
  EXPECT_EQ(UiPanelIsOpen(UnlockListNotice(List())), 1u);
  EXPECT_EQ(List()->celebrated, 1);
  EXPECT_NE(settings::gSettingsBlockA->award_bits & (1u << kAllUnlockedUserBit), 0u);
  const int32_t countdown = List()->countdown;
  EXPECT_GT(countdown, kUnlockNoticeFrames - 20) << "counting down from 300 while the panels open";
  EXPECT_LT(countdown, kUnlockNoticeFrames);
  const int32_t row = List()->screen.vertical_cursor;
  PressFor(0, core::PadDown);
  EXPECT_EQ(List()->screen.vertical_cursor, row) << "the notice blocks input";
  PressFor(core::PadA);
  EXPECT_EQ(List()->countdown, -1) << "a confirm shortens it to that frame";
  EXPECT_EQ(List()->screen.confirmed, 0);

  // Back from an item view the list opens again without the notice.
  PressFor(core::PadA);
  ASSERT_TRUE(PumpUntil([] { return Composite()->state == kGameOptionsInScreen; }));
  ASSERT_TRUE(PumpUntil([] { return UiPanelIsOpen(GameOptionsList(Options())) != 0u; }));
  PressFor(core::PadA);
  ASSERT_TRUE(PumpUntil([] { return UiPanelIsOpen(UnlockListGrid(List())) != 0u; }));
  EXPECT_EQ(List()->countdown, -1);
}

TEST_F(GameOptionsCompositeTest, TheNoticeNeedsEveryItemUnlocked) {
  UnlockAll(false);
  Saved().unlocked_high = 0x3u;
  StartGallery();
  EXPECT_EQ(List()->celebrated, 0);
  EXPECT_EQ(List()->countdown, -1);
}

TEST_F(GameOptionsCompositeTest, TheProgressLineShowsTheUnlockOrTheCountAgainstTheTarget) {
  Saved().unlocked_low = 0x1u;  // item 0
  Saved().counters[7] = 1234;
  // Items 1 and 9 and item 5's second variant count; items 0 and 8 (one
  // variant), item 2 (split) and bit 31 (no item) do not.
  settings::GetSettingsRecordC()->words[0] = 0x80000307u;
  settings::GetSettingsRecordC()->words[1] = 0x80000024u;
  StartGallery();
  EXPECT_EQ(LineOf(0), "Unlocked");
  EXPECT_EQ(LineOf(12), "Secret") << "no counter";
  EXPECT_EQ(LineOf(23), "1234/3000");
  EXPECT_EQ(LineOf(30), "3/4") << "record C's flags";
  EXPECT_EQ(LineOf(31), "3/8");
}

TEST_F(GameOptionsCompositeTest, HiddenItemsAreNamedOnlyOnceUnlocked) {
  Saved().unlocked_low = 1u << 20;
  for (int32_t item = 0; item < kListItemCount; ++item) {
    const bool hidden = item == 6 || item == 29 || item == 34;
    EXPECT_EQ(UnlockItemNameText(item), hidden ? kHiddenItemName : kItemNameTexts + item) << item;
  }
}

TEST_F(GameOptionsCompositeTest, TheGridWrapsBothWays) {
  StartGallery();
  List()->screen.vertical_cursor = 4;
  List()->screen.horizontal_cursor = 6;
  PressFor(0, core::PadDown);
  EXPECT_EQ(List()->screen.vertical_cursor, 0);
  PressFor(0, core::PadRight);
  EXPECT_EQ(List()->screen.horizontal_cursor, 0);
}

TEST_F(GameOptionsCompositeTest, TheItemTablesNameItemsAndRows) {
  for (int32_t item = 0; item < kListItemCount; ++item) {
    const int32_t row = (*OptionsRowOfItem)[static_cast<size_t>(item)];
    EXPECT_TRUE(row >= 0 && row < kGameOptionRowCount) << item;
    const int32_t counter = (*ProgressCounterTable)[static_cast<size_t>(item)];
    EXPECT_LT(counter, static_cast<int32_t>(settings::kOptionCounterCount)) << item;
  }
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) {
    const int32_t gate = (*OptionGateTable)[static_cast<size_t>(row)];
    const int32_t lowest = gate - (*GameOptionBaseHighest)[static_cast<size_t>(row)] + 1;
    EXPECT_TRUE(lowest >= 0 && gate < kListItemCount) << row;
  }
}

// The grid's parts are locators of its panel: the icons start at the
// origin part, the name stands at its part, and the progress line's part
// lies below both.
TEST_F(GameOptionsCompositeTest, TheGridsPartsAreFoundOnItsPanel) {
  StartGallery();
  const UiPanelPtr grid = UnlockListGrid(List());
  UiPanelRefresh(grid);  // its draw finds the locators
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> point(scratch.address());
  for (const auto* part : {&kUnlockGridOriginPart, &kUnlockNamePart, &kUnlockLinePart}) {
    EXPECT_EQ(UiPanelGetPoint(grid, point, part->address()), 1u) << ReadGuestString(part->address());
  }
  const OptionsPoint origin = OptionsPanelPoint(grid, kUnlockGridOriginPart.address());
  const OptionsPoint name = OptionsPanelPoint(grid, kUnlockNamePart.address());
  const OptionsPoint line = OptionsPanelPoint(grid, kUnlockLinePart.address());
  EXPECT_LT(name.y, origin.y);
  EXPECT_GT(line.y, origin.y);
}

// The marker and the cursor share their models with the menus and the
// collection: the grid shows one node of each, never the whole model.
TEST_F(GameOptionsCompositeTest, TheGridsMarkerAndCursorShowTheirOwnNodes) {
  StartGallery();
  EXPECT_EQ(NodeName(UnlockListMarker(List())), ReadGuestString(kUnlockMarkerNode.address()));
  EXPECT_EQ(NodeName(UnlockListCursorObject(List())), ReadGuestString(kUnlockCursorNode.address()));
}

}  // namespace
}  // namespace korvend::ui::test
