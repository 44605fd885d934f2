// The ranking rows over scene bank 6's demo models: what each row queues on
// the item layer (names, missing glyphs, icons, the score cut to tens, the
// tally, titles with their gaps), a figure without its badge part, the
// bottom row's fade under the scroll, and bad looks and titles.

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/figures/rankings/image_constants_rankings.h"
#include "game/figures/rankings/ranking_views.h"
#include "game/figures/rankings/score_row_drawing.h"
#include "game/figures/rankings/score_rows.h"
#include "game/figures/rankings/variant_display_task.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/scene/scene_object.h"
#include "game/settings/save_image.h"
#include "game/ui/ui_panel.h"
#include "game/tasks/frame_driver.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/screen_task_modules.h"
#include "tools/scene_package_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace korvend::figures {
namespace {

// The tests put ranking entries into the save block, create the display task, run task passes and
// draw, then read back what was queued by walking a draw layer's linked list. Order matters: the
// entries are stored before the task is created, and the layers are reset before a draw, so that
// the list holds that draw's items and no older ones. The fixture's helpers carry this path from
// the stored entry to a row's items, and share the one work area found through the task id. Item
// positions are taken relative to the row's badge part, so they can be compared with the layout
// constants directly.
constexpr uint32_t kSpriteBank = 0x70000;
uint32_t Glyph(int32_t k) { return (*kRankingGlyphsOne)[static_cast<size_t>(k)].get(); }
uint32_t Digit(int32_t d) { return (*kRankingScoreDigits)[static_cast<size_t>(d)].get(); }
uint32_t Title(int32_t n) { return (*kRankingTitleSprites)[static_cast<size_t>(n)].get(); }

class RankingRowsDrawTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  // The heap set comes first, ahead of the modules, scene banks and save image set up below.
  // Passing through here before each test means that entries stored by one test are not the
  // starting state of the next.
  void SetUp() override {
    core::InitHeapSet();
    test::ResetScreenTaskModules();
    banks_.Install(6, tools::DemoSceneBanks()[6].second);
    // The matrix stack outlives a test, so it is constructed only while its capacity is still
    // zero.
    if (math::gMatrixStack->capacity == 0) math::ConstructMatrixStack();
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    flow::gGameState->requested_step = kVariantDisplayStep;
  }

  // Builds a one-player entry with a tally of 7. The position in the titles list is the slot, so
  // {0xFF, 5} leaves slot 0 without a title and puts title 5 in slot 1. The list must not be
  // longer than the titles array, as k is not checked.
  static score::RankingEntry Entry(const char* name, uint32_t score, uint8_t look,
                                   std::initializer_list<uint8_t> titles) {
    score::RankingEntry e{};
    // Copying at most size - 1 bytes keeps the last zero of the value-initialised record, so the
    // name is terminated even when it is cut.
    std::strncpy(e.first_name, name, sizeof(e.first_name) - 1);
    e.score = score;
    e.player_count = 1;
    e.first_look = look;
    e.tally = 7;
    // Slots the list does not reach must hold kNoTitle and not the initialiser's zero, which is
    // itself a number in the title range.
    std::fill(std::begin(e.titles), std::end(e.titles), score::kNoTitle);
    size_t k = 0;
    for (uint8_t t : titles) e.titles[k++] = t;
    return e;
  }
  // The one-player table's places 15..19.
  static void StoreShownEntries(std::initializer_list<score::RankingEntry> entries) {
    // The whole block is copied out, changed and stored back, so the tables and places not named
    // here keep their contents. The first entry goes to index 15, which variant 2 shows as row 0,
    // the next to 16 for row 1, and so on.
    GuestStackScratch scratch(sizeof(score::RankingBlock));
    score::RankingBlock& b = *scratch.as<score::RankingBlock>();
    settings::CopySaveBlockB(scratch.address());
    int32_t place = 15;
    for (const score::RankingEntry& e : entries) b.one_player.entries[place++] = e;
    settings::StoreSaveBlockB(scratch.address());
  }
  // Looked up anew on each call, because a test may kill the task and create another.
  static uint32_t WorkAddress() { return tasks::FindTaskWorkArea(kVariantDisplayTaskId); }
  static VariantDisplayWork& W() { return *GuestRecord<VariantDisplayWork>(WorkAddress()); }
  // Adds up the guest address of row r's figure handle: work area, start of the rows, r slots,
  // then the field within the slot. r is not checked and must be below kScoreRowCount.
  static scene::SceneHandlePtr Figure(int32_t r) {
    return scene::SceneHandlePtr(WorkAddress() + static_cast<uint32_t>(offsetof(VariantDisplayWork, rows)) +
                                 static_cast<uint32_t>(r * sizeof(ScoreRowSlot) + offsetof(ScoreRowSlot, figure)));
  }
  // The show's rows, revealed: 40 passes put every figure past its in-animation.
  static void StartShow() {
    // A failed ASSERT leaves only this helper, which has to return void for the macro to compile.
    ASSERT_EQ(CreateVariantDisplayTask(2), 1u);
    for (int32_t k = 0; k < 40; ++k) tasks::RunTaskPass();
    ASSERT_NE(scene::GetSceneObject(Figure(0)), 0u) << "the row figure exists in bank 6";
  }

  struct Queued {
    uint32_t image;
    float dx, dy;  // from the row's badge part
    uint32_t alpha;
  };
  // Draws the rows and answers row r's items.
  static std::vector<Queued> DrawRow(int32_t r) {
    // The layout keeps the layer number as a float, hence the cast to an integer where the layer
    // is looked up.
    const float layer = kRankingRowLayout->item_layer.get();
    draw::ResetDrawLayers();
    // This draws all the rows, not just row r; the height test in the loop below picks out the row
    // wanted.
    DrawScoreRows(WorkAddress());
    const uint32_t part = scene::FindSceneObjectPart(Figure(r), kRankingBadgePart.address());
    std::vector<Queued> items;
    // Without the badge part there is no origin to measure from, so the answer is empty whatever
    // was queued. A test that needs to know about the queue itself has to walk the layer.
    if (part == 0u) return items;
    // The part's record starts with its x and y as big-endian floats.
    const float px = GuestRecord<be_f32>(part)[0].get();
    const float py = GuestRecord<be_f32>(part)[1].get();
    // The layer is a circular list closed by a sentinel that carries no item, so the walk starts
    // after it and ends on coming back to it. The 400 limits the items kept.
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(layer))->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && items.size() < 400; e = e->next) {
      const float dy = e->item.position[1].get() - py;
      // The rows share one layer, so an item counts as row r's when its height lies from 20 below
      // to 60 above the badge part's y value. An item at a difference of 61 is left to another
      // row.
      if (dy < -20.0f || dy > 60.0f) continue;
      // The colour's top byte is the alpha: 0x7FFFFFFF gives 0x7F.
      items.push_back({e->item.image_id.get(), e->item.position[0].get() - px, dy, e->item.colour.get() >> 24});
    }
    return items;
  }
  static std::vector<uint32_t> Images(const std::vector<Queued>& items) {
    std::vector<uint32_t> ids;
    for (const Queued& q : items) ids.push_back(q.image);
    return ids;
  }
  // Answers the first item with this image, so a repeated glyph or digit gives its earliest place
  // in the queue. The pointer goes into the vector passed in and is good only while that vector
  // lives unchanged.
  static const Queued* Find(const std::vector<Queued>& items, uint32_t image) {
    for (const Queued& q : items) {
      if (q.image == image) return &q;
    }
    return nullptr;
  }

  GuestThreadContext thread_;
  test::InstalledSceneBanks banks_;
};

TEST_F(RankingRowsDrawTest, ARowDrawsItsNameIconScoreCutToTensTallyAndTitlesInTheirSlots) {
  StoreShownEntries({Entry("AB", 1234, score::PackLook(1, 2), {0xFF, 5, 0xFF, 7}), Entry("A~C", 50, 0, {})});
  StartShow();
  const RankingRowLayout& l = *kRankingRowLayout;
  const std::vector<Queued> row = DrawRow(0);
  // The icon table is laid out by type, with kLookVariants sprites to a type, so look (1, 2) is
  // found two sprites into the second group.
  const uint32_t icon = (*kRankingIconSprites)[1 * kLookVariants + 2].get();
  EXPECT_EQ(Images(row), (std::vector<uint32_t>{Glyph(0), Glyph(1), icon, Digit(0), Digit(3), Digit(2), Digit(1),
                                                (*kRankingTallyDigits)[7].get(), Title(5), Title(7)}))
      << "a two-letter name stops at its zero byte; 1234 shows as 1230, right to left";
  const Queued* second_letter = Find(row, Glyph(1));
  ASSERT_NE(second_letter, nullptr);
  // The first letter stands at name_xy and the second one advance further on.
  EXPECT_FLOAT_EQ(second_letter->dx, l.name_xy[0].get() + l.glyph_advance_one.get());
  const Queued* fifth = Find(row, Title(5));
  const Queued* seventh = Find(row, Title(7));
  ASSERT_NE(fifth, nullptr);
  ASSERT_NE(seventh, nullptr);
  EXPECT_FLOAT_EQ(fifth->dx, l.titles_xy[0].get() + l.glyph_advance_two.get()) << "slot 1 after a gap";
  // Slot 3 lies three advances along plus one title_gap, while slot 1 above has no gap added. The
  // empty slots 0 and 2 still take up their width.
  EXPECT_FLOAT_EQ(seventh->dx, l.titles_xy[0].get() + 3 * l.glyph_advance_two.get() + l.title_gap.get());
  for (const Queued& q : row) EXPECT_EQ(q.alpha, 0xFFu);

  const std::vector<Queued> next = DrawRow(1);
  // The size is asserted first because the next lines index the first three items.
  ASSERT_GE(next.size(), 3u);
  EXPECT_EQ(next[0].image, Glyph(0));
  EXPECT_EQ(next[1].image, Glyph(kMissingGlyph)) << "'~' is not in the glyph order";
  EXPECT_EQ(next[2].image, Glyph(2));
}

TEST_F(RankingRowsDrawTest, AnOutOfRangeLookOrTitleDrawsNothingForThatIcon) {
  // The low hex digit of a look is its type and the high one its variant: 0x53 has type 3, 0x42
  // has type 2 and variant 4. Title 80 leaves slot 0 blank without stopping title 4 in slot 1.
  StoreShownEntries({Entry("A", 10, 0x53, {80, 4}), Entry("A", 10, 0x42, {})});
  StartShow();
  std::vector<uint32_t> ids = Images(DrawRow(0));
  EXPECT_EQ(ids, (std::vector<uint32_t>{Glyph(0), Digit(0), Digit(1), (*kRankingTallyDigits)[7].get(), Title(4)}))
      << "type 3 and title 80 have no sprite";
  ids = Images(DrawRow(1));
  // The half-open range covers the twelve sprite ids 0x70180 to 0x7018B. Counting over the range
  // shows that no other icon is drawn in place of the bad one.
  EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](uint32_t id) { return id >= (kSpriteBank | 0x180) && id < (kSpriteBank | 0x18C); }), 0)
      << "variant 4 lies outside the icon table";
}

TEST_F(RankingRowsDrawTest, AFigureWithoutItsBadgePartDrawsNoItems) {
  StoreShownEntries({Entry("AB", 100, 0, {1})});
  StartShow();
  // The row must draw normally first; otherwise the empty layer at the end would prove nothing
  // about the missing part.
  ASSERT_FALSE(DrawRow(0).empty());
  // Nodes without the part.
  for (int32_t r = 0; r < kScoreRowCount; ++r) scene::SelectSceneObjectNode(Figure(r), kVariantSelectNode.address());
  // The layer is walked here without DrawRow, which answers an empty list by itself once the part
  // is missing and so could not tell whether items were queued.
  const float layer = kRankingRowLayout->item_layer.get();
  draw::ResetDrawLayers();
  DrawScoreRows(WorkAddress());
  EXPECT_EQ(scene::FindSceneObjectPart(Figure(0), kRankingBadgePart.address()), 0u);
  int32_t queued = 0;
  const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(layer))->head;
  for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && queued < 400; e = e->next) ++queued;
  EXPECT_EQ(queued, 0);
}

TEST_F(RankingRowsDrawTest, TheBottomRowFadesOutOverOneRowPitchOfScroll) {
  // Five entries fill rows 0 to 4, so the row above the bottom one has items to compare with.
  StoreShownEntries({Entry("A", 10, 0, {}), Entry("A", 10, 0, {}), Entry("A", 10, 0, {}), Entry("A", 10, 0, {}),
                     Entry("AB", 10, 0, {})});
  StartShow();
  std::vector<Queued> bottom = DrawRow(4);
  ASSERT_FALSE(bottom.empty());
  for (const Queued& q : bottom) EXPECT_EQ(q.alpha, 0xFFu) << "at scroll 0 as opaque as the others";
  // The scroll is written straight into the work area and no task pass follows before the draw, so
  // the rows are drawn at exactly this value.
  W().scroll = std::ceil(kVariantRowStepD->get());
  EXPECT_TRUE(DrawRow(4).empty()) << "alpha 0 at a full pitch: nothing queued";
  EXPECT_FALSE(DrawRow(3).empty());
  W().scroll = std::ceil(kVariantRowStepD->get()) / 2.0f;
  bottom = DrawRow(4);
  ASSERT_FALSE(bottom.empty());
  // Half of 255 is 127.5, so the tolerance of 1 accepts either way of rounding it.
  EXPECT_NEAR(static_cast<double>(bottom[0].alpha), 127.0, 1.0);
}

TEST_F(RankingRowsDrawTest, OnlyTheRankViewSetsUpTheHighlightFrame) {
  player::PlayerRecordAt(0)->score_block.place = 3;
  ASSERT_EQ(CreateVariantDisplayTask(0), 1u);
  tasks::RunTaskPass();
  // The place counts from 1 and the rows from 0, so place 3 is highlighted on row 2.
  for (int32_t r = 0; r < kScoreRowCount; ++r) EXPECT_EQ(W().rows[r].frame.state.get(), r == 2 ? 1 : 0) << r;
  KillVariantDisplayTask();
  // A pass runs after the kill and before the next creation, so that the show starts with a fresh
  // task and its frame states are its own.
  tasks::RunTaskPass();
  StartShow();
  for (const ScoreRowSlot& row : W().rows) EXPECT_EQ(row.frame.state.get(), 0);
}

TEST_F(RankingRowsDrawTest, TheTwoPlayerTableDrawsBothNamesFromItsSecondGlyphsWithTheSeparator) {
  GuestStackScratch scratch(sizeof(score::RankingBlock));
  score::RankingBlock& b = *scratch.as<score::RankingBlock>();
  settings::CopySaveBlockB(scratch.address());
  score::RankingEntry e = Entry("AB", 100, score::PackLook(0, 1), {});
  std::strncpy(e.second_name, "C", sizeof(e.second_name) - 1);
  // The two players' looks differ, (0, 1) and (2, 0), so that swapped icons would show up in the
  // comparison below.
  e.second_look = score::PackLook(2, 0);
  b.two_player.entries[0] = e;
  settings::StoreSaveBlockB(scratch.address());
  player::PlayerRecordAt(0)->score_block.place = 0;
  ASSERT_EQ(CreateVariantDisplayTask(1), 1u);
  for (int32_t k = 0; k < 40; ++k) tasks::RunTaskPass();
  const std::vector<uint32_t> ids = Images(DrawRow(0));
  const auto two = [](int32_t k) { return (*kRankingGlyphsTwo)[static_cast<size_t>(k)].get(); };
  ASSERT_GE(ids.size(), 6u);
  // The expected order is first name, first icon, second name, second icon, separator. Only the
  // first six items are compared; the score and what follows are left to the one-player test.
  EXPECT_EQ(std::vector<uint32_t>(ids.begin(), ids.begin() + 6),
            (std::vector<uint32_t>{two(0), two(1), (*kRankingIconSprites)[1].get(), two(2),
                                   (*kRankingIconSprites)[2 * kLookVariants].get(), kPairSeparatorSprite}));
}

// The front end's screens open over the stage playback, whose ranking show
// comes round behind them: the display draws under their panels' layer, the
// lowest a screen draws on, in both kinds.
TEST_F(RankingRowsDrawTest, TheDisplayDrawsUnderTheFrontEndsScreens) {
  player::PlayerRecordAt(0)->score_block.place = 3;
  for (const int32_t variant : {2, 0}) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    ASSERT_EQ(CreateVariantDisplayTask(variant), 1u);
    for (int32_t k = 0; k < 40; ++k) tasks::RunTaskPass();
    draw::ResetDrawLayers();
    // Draws the complete display and not just its rows, since the layer rule holds for whatever
    // the task draws.
    DrawVariantDisplayTask(WorkAddress());
    int32_t under = 0;
    for (int32_t n = 0; n < draw::kDrawLayerCount; ++n) {
      const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(n)->head;
      int32_t queued = 0;
      for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && queued < 1024; e = e->next) ++queued;
      // Items below the panels' depth are added up, and from that depth upward a layer must be
      // empty. The sum is checked after the loop, as a display that drew nothing would meet the
      // layer rule too.
      if (n < ui::kPanelDefaultDepth) {
        under += queued;
      } else {
        EXPECT_EQ(queued, 0) << "layer " << n << " is the front end's";
      }
    }
    EXPECT_GT(under, 0) << "the display drew";
    KillVariantDisplayTask();
    tasks::RunTaskPass();
  }
}

}  // namespace
}  // namespace korvend::figures
