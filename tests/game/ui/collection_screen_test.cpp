// The collection screen: its row walk, the announcement of a complete
// collection, the save of the seen items, and the grid's draw.

#include "tests/game/ui/stage_results_fixture.h"

#include "game/controllers/controller_state.h"
#include "game/text/draw_state.h"
#include "game/ui/image_constants_results.h"

#include <algorithm>

namespace korvend::ui::test {
namespace {

// 32 bits less items 9 and 26 leaves 30 items, one for each cell of the grid; the value is
// 0xFBFFFDFF.
constexpr uint32_t kAllItems = ~((1u << 9) | (1u << 26));
constexpr int32_t kItemLayer = 14;

class CollectionScreenTest : public StageResultsFixture {
 protected:
  static void Open() {
    CollectionScreenStart();
    Pump(20);
    ASSERT_EQ(UiPanelIsOpen(CollectionPanel(Collection())), 1u);
  }
  // Closing takes several frames, and a test that reopens the screen needs it off the service list
  // first.
  static void CloseAndEnd() {
    CollectionScreenCancel(Collection(), 0);
    Pump(60);
    ASSERT_FALSE(Listed(gCollectionScreen.address()));
  }
};

// The move is called directly with the column already changed, so the function has only the row to
// settle. Column 9 after a step left means the cursor wrapped from 0, so the row goes back, from 0
// to 2; column 0 after a step right moves on, from 2 to 0. Column 4 has not wrapped and keeps its
// row.
TEST_F(CollectionScreenTest, LeftAndRightWalkAllCellsRowByRow) {
  Open();
  UiScreen& base = Collection()->screen;
  struct Step {
    int32_t column_after;  // the column once the move has wrapped it
    int32_t direction;
    int32_t row_before;
    int32_t row_after;
  };
  for (const Step& s : {Step{9, -1, 0, 2}, Step{0, 1, 2, 0}, Step{9, -1, 1, 0}, Step{0, 1, 0, 1}, Step{4, 1, 1, 1},
                        Step{4, -1, 1, 1}}) {
    base.horizontal_cursor = s.column_after;
    base.vertical_cursor = s.row_before;
    EXPECT_EQ(CollectionScreenMoveHorizontal(Collection(), s.direction), 1u);
    EXPECT_EQ(base.vertical_cursor.get(), s.row_after)
        << "column " << s.column_after << " direction " << s.direction << " from row " << s.row_before;
  }
}

TEST_F(CollectionScreenTest, TheAnnouncementShowsOnlyTheFirstTimeAfterTheLastItem) {
  Best().item_mask = kAllItems;
  // second_mask holds the items already seen. Leaving out item 0 makes the collection complete but
  // not yet fully seen, which is what brings up the announcement.
  Best().second_mask = kAllItems & ~1u;
  Open();
  EXPECT_GT(Collection()->timer.get(), 0) << "counting down";
  EXPECT_LT(Collection()->timer.get(), kCollectionAnnouncementFrames);
  EXPECT_NE(UiPanelIsIdle(CollectionCompletePanel(Collection())), 1u);
  EXPECT_NE(settings::gSettingsBlockA->award_bits.get() & (1u << 14), 0u);
  // A confirm ends it in the same frame.
  Press(0, core::PadA);
  // Running the screen directly gives it exactly one step with the button down.
  CollectionScreenRun(Collection());
  Release(0);
  EXPECT_EQ(Collection()->timer.get(), -1);
  EXPECT_GE(CollectionCompletePanel(Collection())->state.get(), kPanelCloseRequested) << "its panel closes";
  CloseAndEnd();
  EXPECT_EQ(Best().second_mask.get(), kAllItems) << "every item seen";
  EXPECT_FALSE(services::IsContentTaskIdle()) << "saved";
  // The first save has to finish here, or the content task would still be busy at the last check
  // and look like a second save.
  SettleSaves();
  Open();
  EXPECT_EQ(Collection()->timer.get(), -1) << "nothing new: no announcement";
  CloseAndEnd();
  EXPECT_TRUE(services::IsContentTaskIdle()) << "the seen mask did not change: no save";
}

TEST_F(CollectionScreenTest, CellsFollowTheOrderAndNeverShowItemsNineAndTwentySix) {
  // Bits 9 and 26 are set as well, so their absence from the grid comes from the cell order and
  // not from the mask.
  Best().item_mask = 0xFFFFFFFFu;
  Best().second_mask = 0xFFFFFFFFu;  // all seen: no announcement over the grid
  Open();
  draw::ResetDrawLayers();
  CollectionScreenDraw(Collection());
  std::vector<uint32_t> sprites;
  // The layer may hold other sprites too, so only ids from the item table are kept, in drawing
  // order.
  for (uint32_t id : Sprites(kItemLayer)) {
    if (std::find_if(AwardFlagSprites->begin(), AwardFlagSprites->end(),
                     [&](const be_i32& s) { return static_cast<uint32_t>(s.get()) == id; }) != AwardFlagSprites->end()) {
      sprites.push_back(id);
    }
  }
  std::vector<uint32_t> expected;
  for (const be_i32& item : *AwardFlagOrder) expected.push_back(static_cast<uint32_t>((*AwardFlagSprites)[item].get()));
  EXPECT_EQ(sprites, expected) << "30 cells in order, no sprite of items 9 and 26";
  EXPECT_EQ(LastDrawnText(), "Wing emblem of stage 1: hidden along the stage's course.") << "the cursor cell's text";
  const text::DrawState& pen = text::CurrentDrawState();
  EXPECT_EQ(pen.default_layer.get(), kCollectionTextScale->get()) << "the description's text scale";
  EXPECT_EQ(pen.char_spacing.get(), kCollectionNeutralOffset->get()) << "the offset is put back after the description";
  EXPECT_EQ(pen.line_spacing.get(), kCollectionNeutralOffset->get());
  // The description follows the cursor even when no item is held: column 3 gives stage 4.
  Best().item_mask = 0u;
  draw::ResetDrawLayers();
  Collection()->screen.horizontal_cursor = 3;
  CollectionScreenDraw(Collection());
  EXPECT_TRUE(Sprites(kItemLayer).empty()) << "no items, no cells";
  EXPECT_EQ(LastDrawnText(), "Wing emblem of stage 4: hidden along the stage's course.");
}

}  // namespace
}  // namespace korvend::ui::test
