// The game options screen: the unlock gating of each row's highest value
// and the clamp of saved values, the restore question (its first answer
// restores the defaults held to the gated values, the second does
// nothing), the finish step's low-byte compare, and the draw.

#include "tests/game/ui/options_fixture.h"

#include "game/controllers/controller_state.h"
#include "game/ui/game_options_screen.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_game_options.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_draw.h"

namespace korvend::ui::test {
namespace {

// Drives one options screen through scripted pad presses and the service pump, and compares what
// it holds with the saved option bytes. Opening loads those bytes into the screen's values,
// lowered to each row's gated highest value. Leaving presses A, waits until the service is gone,
// and finds the low bytes stored back. The gating reads the unlock words and the gate table, so
// both are set before the screen opens. The option defaults and the gate table are shared globals:
// the fixture restores the first, while a test that writes the second puts it back itself.
constexpr uint32_t kEveryItemLow = 0xFFFFFFFFu;
// Bits 0..2 of the high word stand for items 32..34, so together with the full low word the items
// run from 0 to 34.
constexpr uint32_t kEveryItemHigh = 0x7u;

class GameOptionsScreenTest : public OptionsFixture {
 protected:
  void SetUp() override {
    OptionsFixture::SetUp();
    address_ = core::OperatorNew(sizeof(GameOptionsScreen));
    GameOptionsScreenConstruct(Screen());
    // Copied because a test may overwrite the shared defaults table; TearDown writes this copy
    // back.
    saved_defaults_ = *GameOptionDefaults;
  }
  void TearDown() override {
    *GameOptionDefaults = saved_defaults_;
    // A test can end with the screen still open, on a failed assertion or because it does not call
    // Leave. The service is stopped and given four pumps before the object is deleted, so the
    // delete does not hit a running service.
    if (Listed(Screen().address())) core::StopService(Screen().address());
    Pump(4);
    GameOptionsScreenDelete(Screen(), 1);
    OptionsFixture::TearDown();
  }
  GameOptionsScreenPtr Screen() const { return GameOptionsScreenPtr(address_); }
  static settings::GameOptions& Options() { return *settings::GetGameOptions(); }
  static void UnlockAll() {
    Options().unlocked_low = kEveryItemLow;
    Options().unlocked_high = kEveryItemHigh;
  }
  // Clears one item's unlock bit. Item 33 goes to the high word, where 33 % 32 = 1 selects bit 1.
  // The item must not be negative, since the remainder would then be no valid shift count.
  static void Lock(int32_t item) {
    be_u32& word = item < 32 ? Options().unlocked_low : Options().unlocked_high;
    word = word.get() & ~(1u << (item % 32));
  }
  void Open() { OpenScreen(Screen().address(), GameOptionsList(Screen())); }
  void Leave() {
    PressFor(core::PadA);
    ASSERT_TRUE(PumpUntil([&] { return !Listed(Screen().address()); }));
  }

  uint32_t address_ = 0;
  GameOptionRowTable saved_defaults_{};
};

// The highest value starts at the row's base and drops by one for each locked item, walking down
// from the gate item until the first unlocked one. With the gate and the item before it locked,
// row 0 goes 4, 3, 2 and stops there.
TEST_F(GameOptionsScreenTest, LockedChainItemsLowerTheTopAndTheSavedValueWithIt) {
  struct Case {
    int32_t row;
    std::vector<int32_t> locked;  // items relative to the row's gate item
    int32_t highest;
  };
  const Case cases[] = {
      {0, {}, 4},         // every item unlocked: the base value
      {0, {0}, 3},        // the gate item alone
      {0, {0, -1}, 2},    // the gate and the item before it
      {0, {-1}, 4},       // a lower item does not matter while the gate is set
      {0, {0, -1, -2, -3}, 0},
      {13, {0}, 0},       // a base of 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Locks from the previous case would otherwise add to this one's.
    UnlockAll();
    const int32_t gate = (*OptionGateTable)[static_cast<size_t>(c.row)];
    for (int32_t item : c.locked) Lock(gate + item);
    // The saved 4 is above the expected top in each lowered case, so the clamp at open has
    // something to do; row 13 goes from 4 to 0.
    Options().bytes[c.row] = 4;
    EXPECT_EQ(GatedHighestValue(c.row), c.highest);
    Open();
    EXPECT_EQ(Screen()->highest[c.row], c.highest);
    EXPECT_EQ(Screen()->values[c.row], c.highest) << "the saved value is lowered at open";
    Leave();
    EXPECT_EQ(Options().bytes[c.row], c.highest) << "and stored back";
  }
}

// From gate 40 the walk meets 40, 39, 38 and 37, four steps that take the base 4 down to 0. From
// 35 it takes one step and stops at 34. With everything unlocked, only the item range can cause
// these drops.
TEST_F(GameOptionsScreenTest, AGateItemOutsideTheItemsCountsAsLocked) {
  UnlockAll();
  (*OptionGateTable)[0] = 40;
  EXPECT_EQ(GatedHighestValue(0), 0) << "40..37 are no items";
  (*OptionGateTable)[0] = 35;
  EXPECT_EQ(GatedHighestValue(0), 3) << "35 is none, 34 is unlocked";
  (*OptionGateTable)[0] = 3;
}

TEST_F(GameOptionsScreenTest, TheFirstAnswerRestoresTheDefaultsHeldToTheGatedValues) {
  UnlockAll();
  Lock((*OptionGateTable)[0]);
  // Each default is set to its row's base highest value. For row 0, whose gate item is locked,
  // that is one more than the row can reach, so the restore has to lower it from 4 to 3.
  for (size_t row = 0; row < kGameOptionRowCount; ++row) (*GameOptionDefaults)[row] = (*GameOptionBaseHighest)[row];
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) Options().bytes[row] = 0;
  Open();
  const UiLabelSetPtr question = GameOptionsQuestion(Screen());
  PressFor(core::PadY);
  ASSERT_TRUE(Listed(question.address()));
  EXPECT_EQ(question->value, 1) << "it starts on the second answer";

  // The second answer changes nothing.
  question->value = 1;
  // The answer is written straight into the question, and stopping its service stands in for the
  // player closing it. The two pumps after it is gone give the screen frames to pick the answer
  // up.
  question->answered = 1;
  core::StopService(question.address());
  ASSERT_TRUE(PumpUntil([&] { return !Listed(question.address()); }));
  Pump(2);
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) EXPECT_EQ(Screen()->values[row], 0) << row;

  PressFor(core::PadY);
  ASSERT_TRUE(Listed(question.address()));
  question->value = 0;
  question->answered = 1;
  core::StopService(question.address());
  ASSERT_TRUE(PumpUntil([&] { return !Listed(question.address()); }));
  Pump(2);
  EXPECT_EQ(Screen()->values[0], 3) << "the locked top value stays out of reach";
  for (int32_t row = 1; row < kGameOptionRowCount; ++row) {
    EXPECT_EQ(Screen()->values[row], (*GameOptionBaseHighest)[static_cast<size_t>(row)]) << row;
  }
  EXPECT_EQ(Screen()->screen.horizontal_cursor, 3) << "the cursor follows row 0's value";
  EXPECT_EQ(GameOptionsArrows(Screen())->right_enabled, 0);
  // The result of -1 is neither answer, so the restore just carried out leaves no answer behind in
  // the question.
  EXPECT_EQ(UiLabelSetGetResult(question), -1) << "reset";
}

TEST_F(GameOptionsScreenTest, TheFinishComparesAndStoresLowBytes) {
  UnlockAll();
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) Options().bytes[row] = 1;
  Open();
  // Compared as whole words, 0x101 would differ from the saved 1 in every row and mark the options
  // as changed.
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) Screen()->values[row] = 0x101;
  Leave();
  EXPECT_EQ(Screen()->changed, 0) << "0x101 has the low byte 1";

  // Reopening loads the saved bytes again, so the 0x101 values are gone and row 5 is the only
  // edit.
  Open();
  Screen()->values[5] = 2;
  Leave();
  EXPECT_EQ(Screen()->changed, 1);
  EXPECT_EQ(Options().bytes[5], 2);
  EXPECT_EQ(Options().bytes[4], 1);
}

TEST_F(GameOptionsScreenTest, MovesFollowTheGatedRangeAndEditTheRow) {
  UnlockAll();
  Lock((*OptionGateTable)[1]);
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) Options().bytes[row] = 0;
  Open();
  PressFor(0, core::PadDown);
  ASSERT_EQ(Screen()->screen.vertical_cursor, 1);
  EXPECT_EQ(Screen()->screen.horizontal_max, 2);
  // Four steps against a range of 0..2, so the last two must be held at the top.
  for (int i = 0; i < 4; ++i) PressFor(0, core::PadRight);
  EXPECT_EQ(Screen()->values[1], 2) << "held at the gated highest value";
  EXPECT_EQ(GameOptionsArrows(Screen())->right_enabled, 0);
  EXPECT_EQ(GameOptionsArrows(Screen())->left_enabled, 1);
}

// The frame's picture stands at its header part. Each row draws its label
// and its value, which ends at the value column, in green at the row's
// default and white off it, the rows past the last reachable one dimmed;
// the arrows stand around the cursor row's value, and go when that value
// has no text.
TEST_F(GameOptionsScreenTest, TheDrawMarksDefaultsDimsRowsPastTheLastAndPlacesTheArrows) {
  UnlockAll();
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) {
    Options().bytes[row] = static_cast<uint8_t>((*GameOptionDefaults)[static_cast<size_t>(row)]);
  }
  constexpr int32_t kOffDefault = 2;
  constexpr int32_t kLastReachable = 10;
  // Picks a value that differs from the default whatever the default is: 1 when it is 0, otherwise
  // 0.
  Options().bytes[kOffDefault] = (*GameOptionDefaults)[kOffDefault] == 0 ? 1 : 0;
  Open();
  // Set after opening, directly in the screen, so that rows 11 and up count as past the last
  // reachable one in this draw.
  Screen()->screen.vertical_max = kLastReachable;
  Screen()->screen.vertical_cursor = kOffDefault;
  const std::vector<DrawnText> texts = DrawnTexts([&] { GameOptionsScreenDraw(Screen()); });

  const OptionsPoint header = OptionsPanelPoint(GameOptionsFrame(Screen()), kMenuHeaderPart.address());
  bool framed = false;
  for (int32_t layer = 0; layer < 19 && !framed; ++layer) {
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(layer)->head;
    // Each layer is a ring whose head entry serves as the sentinel, so the walk ends on coming
    // back to it, and an empty layer yields no entries.
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel; e = e->next) {
      framed |= e->item.image_id == kGameOptionsFrameSprite && e->item.position[0] == header.x &&
                e->item.position[1] == header.y;
    }
  }
  EXPECT_TRUE(framed) << "the frame's picture at its header part";

  const OptionsPoint labels = OptionsPanelPoint(GameOptionsList(Screen()), kSettingsLabelPart.address());
  const OptionsPoint values = OptionsPanelPoint(GameOptionsList(Screen()), kSettingsValuePart.address());
  std::vector<const DrawnText*> row_labels;
  std::vector<const DrawnText*> row_values;
  for (const DrawnText& t : texts) {
    // Drops texts above the first row, such as a heading; the half unit allows for rounding.
    // Labels are then told by their left edge and values by their right edge, because a value's
    // left edge moves with its width.
    if (t.y < labels.y - 0.5f) continue;
    if (std::fabs(t.x - labels.x) < 1.5f) row_labels.push_back(&t);
    if (EndsAt(t, values.x)) row_values.push_back(&t);
  }
  // The counts are asserted first because the loop below indexes both lists by row, relying on the
  // rows being drawn in order.
  ASSERT_EQ(row_labels.size(), size_t{kGameOptionRowCount});
  ASSERT_EQ(row_values.size(), size_t{kGameOptionRowCount});
  // The alpha is a fraction scaled to a byte and truncated, so 0.5 would give 127.
  const uint32_t dimmed = static_cast<uint32_t>(float(*kOptionsDimmedAlpha) * 255.0f);
  for (int32_t row = 0; row < kGameOptionRowCount; ++row) {
    SCOPED_TRACE(row);
    const uint32_t alpha = row > kLastReachable ? dimmed : 0xFFu;
    EXPECT_EQ(row_labels[row]->colour, alpha << 24 | 0xFFFFFFu);
    EXPECT_EQ(row_values[row]->colour, alpha << 24 | (row == kOffDefault ? 0xFFFFFFu : kSettingsDefaultColour));
    EXPECT_EQ(row_values[row]->y, row_labels[row]->y);
  }
  const UiArrowPairPtr arrows = GameOptionsArrows(Screen());
  EXPECT_NE(scene::IsSceneObjectActive(scene::SceneHandlePtr(arrows.address())), 0) << "the arrows are placed";
  EXPECT_GT(arrows->y.get(), row_values[kOffDefault - 1]->y);
  EXPECT_LT(arrows->y.get(), row_values[kOffDefault + 1]->y);
  // A value's x is its left edge and the column's x its right edge; with 200 and 260 the arrows
  // should stand at 230.
  EXPECT_NEAR(arrows->x.get(), (row_values[kOffDefault]->x + values.x) * 0.5f, 1.0f) << "centred on the value";

  *core::gTextTable = 0u;  // no value has a text
  EXPECT_TRUE(DrawnTexts([&] { GameOptionsScreenDraw(Screen()); }).empty());
  EXPECT_EQ(scene::IsSceneObjectActive(scene::SceneHandlePtr(arrows.address())), 0) << "no text, no arrows";
  Leave();
}

}  // namespace
}  // namespace korvend::ui::test
