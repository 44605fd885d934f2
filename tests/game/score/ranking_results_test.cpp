// The results over real score records and save block B: places, the
// titles of each result mode, the stored entries' bytes, and the hold the
// two-player store puts on 'SYRD'.

#include "game/flow/game_state.h"
#include "game/score/ranking_results.h"
#include "game/score/ranking_table.h"
#include "game/score/result_titles.h"
#include "game/score/syrd_task.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/stage_events/stage_event_status.h"
#include "game/ui/earned_titles.h"
#include "game/ui/front_end_mode.h"
#include "game/settings/settings_records.h"
#include "tests/game/score/score_fixture.h"
#include "tools/save_file_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvend::score::test {
namespace {

using Titles = std::array<uint8_t, kRankingTitleSlots>;
// In the expected title lists below, X stands for a slot that no title took.
constexpr uint8_t X = kNoTitle;

// Reads sizeof(RankingEntry) bytes from `data`, so a raw array passed here must be at least that
// long. The bytes become ints so that a failed comparison prints plain numbers.
std::vector<int> Bytes(const void* data) {
  const auto* p = static_cast<const uint8_t*>(data);
  return std::vector<int>(p, p + sizeof(RankingEntry));
}
std::vector<int> Bytes(const RankingEntry& entry) { return Bytes(static_cast<const void*>(&entry)); }

class RankingResultsTest : public ScoreFixture {
 protected:
  void SetUp() override {
    ScoreFixture::SetUp();
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    // Must follow InitSaveImage, which fills both tables with default entries. Without this step
    // the low scores used in many tests would be ranked against those defaults.
    ClearTables();
    stage_events::gStageEventStatus->progress.completed = 0xFF;  // no entries
    *ui::gFrontEndMode = 0;
    // StoreRankingEntry does nothing for place -1, so a test that wants an entry stored has to
    // call EnterRanking first.
    for (int i = 0; i < 2; ++i) Record(i).place = -1;
  }
  // Both tables empty, for the stores to fill from the top.
  static void ClearTables() {
    GuestStackScratch block(sizeof(RankingBlock));
    std::memset(GuestRecord<uint8_t>(block.address()), 0, sizeof(RankingBlock));
    settings::StoreSaveBlockB(block.address());
  }
  static RankingBlock Block() {
    GuestStackScratch block(sizeof(RankingBlock));
    settings::CopySaveBlockB(block.address());
    // The return by value copies the block out while the scratch still exists, so the caller keeps
    // a snapshot that later stores do not change.
    return *block.as<RankingBlock>();
  }
  // Fills the one-player table's entries from 0 with these scores, named by
  // their index ('A' + k).
  static void SetOnePlayerScores(std::initializer_list<uint32_t> scores) {
    GuestStackScratch scratch(sizeof(RankingBlock));
    // The store below writes the whole block back. Reading it first keeps the two-player table and
    // the entries beyond the given scores.
    settings::CopySaveBlockB(scratch.address());
    RankingBlock& block = *scratch.as<RankingBlock>();
    int k = 0;
    for (uint32_t score : scores) {
      RankingEntry& e = block.one_player.entries[k];
      e = RankingEntry{};
      // `e` is already bound to entry k, so the increment here moves only the next pass on. Entry
      // 0 is named 'A' and entry 19 'T'.
      e.first_name[0] = static_cast<char>('A' + k++);
      e.score = score;
      e.player_count = 1;
      std::memset(e.titles, X, sizeof(e.titles));
    }
    settings::StoreSaveBlockB(scratch.address());
  }
  static std::vector<uint32_t> TwentyScores() {
    std::vector<uint32_t> scores;
    // Gives 2000, 1900 and so on down to 100 at index 19, best first as the ranking search
    // expects.
    for (uint32_t k = 0; k < 20; ++k) scores.push_back(2000 - 100 * k);
    return scores;
  }
  static Titles TitlesOf(const ScoreRecord& r) { return {r.titles[0], r.titles[1], r.titles[2], r.titles[3], r.titles[4]}; }
  static Titles TitlesOf(const RankingEntry& e) { return {e.titles[0], e.titles[1], e.titles[2], e.titles[3], e.titles[4]}; }
  // S1 goes to index 0, so a braced list reads S1 to S9 from left to right. A shorter list would
  // leave the remaining statistics as they were.
  static void SetStats(ScoreRecord& r, std::initializer_list<uint32_t> s1_to_s9) {
    int k = 0;
    for (uint32_t s : s1_to_s9) r.stats[k++] = s;
  }
  // Both players take part: no record is current, so every id matches.
  static void TwoPlayerGame() {
    // The flag is added to those already set, so a test that assigns the flags must do so before
    // this call. The flag with no current record gives result mode 2. With record 0 still current
    // it gives mode 1, and without the flag the mode is 0.
    flow::gGameState->flags = flow::gGameState->flags | flow::kGameFlagRosterPlay;
    player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>();
  }
  static void Name(int player, const char* text, int32_t type, int32_t variant) {
    char* field = player::PlayerRecordAt(player)->short_text;
    // Clearing all eight bytes first keeps the tail of a longer earlier name from showing behind a
    // shorter one. An eight-character name leaves no terminator inside the field.
    std::memset(field, 0, 8);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), 8));  // eight characters fill the field
    player::PlayerRecordAt(player)->type = type;
    player::PlayerRecordAt(player)->variant = variant;
  }
  // The second pair's figures: a mode-2 result that meets titles of the
  // common table and of the pair table.
  static void PairFigures() {
    // The sums are a score of 500 + 900 = 1400 and a tally of 300 + 250 = 550. Player 1 has the
    // higher score and so becomes the leader, which lets the tests tell leader order from player
    // order.
    Record(0).total_score = 500;
    Record(1).total_score = 900;
    Record(0).total_tally = 300;
    Record(1).total_tally = 250;
    Record(0).best_chain = 45;
    Record(1).best_chain = 40;
    Record(0).extra_value = 0;
    SetStats(Record(0), {2, 30, 150, 0, 1, 1, 0, 5, 0});
    SetStats(Record(1), {1, 30, 50, 0, 0, 0, 0, 9, 1});
  }
};

// A fresh save ranks against full tables: best first in tens, names within
// their bytes, no titles, looks inside the three types and four variants.
TEST_F(RankingResultsTest, AFreshSavesTablesHoldTwentyPlacesEachBestFirstWithoutTitles) {
  // Brings back the default entries that SetUp cleared away.
  settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
  const RankingBlock block = Block();
  for (const RankingTable* table : {&block.one_player, &block.two_player}) {
    const uint8_t players = table == &block.one_player ? 1 : 2;
    SCOPED_TRACE(players);
    for (int k = 0; k < kRankingEntries; ++k) {
      SCOPED_TRACE(k);
      const RankingEntry& e = table->entries[k];
      EXPECT_GT(e.score.get(), 0u);
      EXPECT_EQ(e.score % 10, 0u);
      if (k > 0) {
        EXPECT_LT(e.score.get(), table->entries[k - 1].score.get());
      }
      EXPECT_EQ(e.player_count, players);
      EXPECT_EQ(e.title_count, 0);
      EXPECT_EQ(TitlesOf(e), (Titles{X, X, X, X, X}));
      EXPECT_NE(e.first_name[0], '\0');
      EXPECT_EQ(e.first_name[kRankingNameLength], '\0');
      EXPECT_EQ(e.second_name[0] != '\0', players == 2);
      for (uint8_t look : {e.first_look, e.second_look}) {
        // A look packs the type in its low four bits and the variant in its high four, so 0x31 is
        // type 1, variant 3.
        EXPECT_LT(look & 0xF, 3);
        EXPECT_LT(look >> 4, 4);
      }
      EXPECT_GT(e.tally.get(), 0u);
    }
  }
  const RankingEntry& last = block.one_player.entries[kRankingEntries - 1];
  // An entry must be strictly below the score to give up its place, so an equal score fails. Ten
  // more is the smallest step that counts, because scores are compared in tens.
  Record(0).total_score = last.score.get();
  EXPECT_EQ(FindRankingPlace(0), -1) << "the last place's score does not enter";
  Record(0).total_score = last.score.get() + 10;
  EXPECT_EQ(FindRankingPlace(0), kRankingEntries - 1);
  Record(0).total_score = block.one_player.entries[0].score.get() + 10;
  EXPECT_EQ(FindRankingPlace(0), 0);
}

TEST_F(RankingResultsTest, ThePlaceIsTheFirstEntryBelowTheScoreInTens) {
  const std::vector<uint32_t> twenty = TwentyScores();
  struct Case {
    const char* what;
    uint32_t total;
    int32_t place;
    uint32_t score;
  };
  // The entries hold 2000 - 100 * k. A total of 1237 counts as 1230. Entry 7 holds 1300 and is not
  // below it, but entry 8 holds 1200 and is, so the place is 8. A total of 110 beats only entry
  // 19.
  const Case cases[] = {
      {"equal to the 20th entry ranks after it", 100, -1, 100},
      {"a total ending in 7 counts its tens", 1237, 8, 1230},
      {"a new best", 5000, 0, 5000},
      {"just above the 20th", 110, 19, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    GuestStackScratch scratch(sizeof(RankingBlock));
    SetOnePlayerScores({});
    {
      settings::CopySaveBlockB(scratch.address());
      RankingBlock& block = *scratch.as<RankingBlock>();
      for (size_t k = 0; k < twenty.size(); ++k) block.one_player.entries[k].score = twenty[k];
      settings::StoreSaveBlockB(scratch.address());
    }
    Record(0).total_score = c.total;
    Record(0).total_tally = 42;
    // 0x11 marks the slots as untouched. A title choice that found nothing would leave kNoTitle
    // there, so the check below can tell a skipped choice from an empty one.
    std::memset(Record(0).titles, 0x11, sizeof(Record(0).titles));
    // The result's score, tally and mode are filled in even when the return value is 0, which is
    // why they are checked for every case.
    EXPECT_EQ(EnterRanking(), c.place >= 0 ? 1 : 0);
    EXPECT_EQ(Record(0).place.get(), c.place);
    EXPECT_EQ(Record(0).result_score.get(), c.score);
    EXPECT_EQ(Record(0).result_tally.get(), 42u);
    EXPECT_EQ(Record(0).result_mode.get(), 0);
    if (c.place < 0) {
      EXPECT_EQ(Record(0).titles[0], 0x11) << "no titles are chosen";
    }
  }
}

TEST_F(RankingResultsTest, ANewBestMovesTheTableDownAndDropsTheOldLast) {
  const std::vector<uint32_t> twenty = TwentyScores();
  SetOnePlayerScores({2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400,
                      300, 200, 100});
  Record(0).total_score = 9999;
  ASSERT_EQ(EnterRanking(), 1);
  // Uses the place that EnterRanking left in the record, so the two calls must come in this order.
  StoreRankingEntry();
  const RankingBlock block = Block();
  EXPECT_EQ(block.one_player.entries[0].score.get(), 9990u);
  for (int k = 1; k < 20; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(block.one_player.entries[k].score.get(), twenty[static_cast<size_t>(k - 1)]);
    // The names show that whole entries moved and not just their scores. Old entry 0, 'A', is now
    // at 1, and old entry 19, 'T' with 100, is gone.
    EXPECT_EQ(block.one_player.entries[k].first_name[0], 'A' + k - 1);
  }
  EXPECT_EQ(block.two_player.entries[0].score.get(), 0u) << "the other table is left alone";
}

// Slots 0 to 2 belong to one title group each and stay empty when their group earns nothing, so
// later titles do not move forward. Slots 3 and 4 take the first free titles. The count skips
// gaps: {1, 3, X, 11, 12} counts 4.
TEST_F(RankingResultsTest, OnePlayerTitlesFillTheThreeGroupSlotsThenTheFreeOnes) {
  struct Case {
    const char* what;
    uint32_t tally, chain;
    int32_t extra;
    std::array<uint32_t, 9> stats;
    uint8_t c40_rows, c20_rows;
    Titles want;
    uint8_t count;
  };
  const Case cases[] = {
      {"only title 20 among 9 and above", 0, 0, 3, {100, 0, 0, 0, 1, 1, 1, 0, 0}, 0, 0, {X, X, X, 20, X}, 1},
      {"groups 0 and 1, then the first two free titles", 650, 100, 5, {7, 0, 0, 0, 0, 1, 1, 0, 1}, 0, 0,
       {1, 3, X, 11, 12}, 4},
      {"six rows of 0x40", 0, 0, 3, {100, 0, 0, 0, 1, 1, 1, 0, 2}, 6, 0, {X, X, X, 18, X}, 1},
      {"a few 0x40 rows and three of 0x20", 0, 0, 3, {100, 0, 0, 0, 1, 1, 1, 0, 2}, 2, 3, {X, X, X, 25, X}, 1},
      {"only 0x20 rows", 800, 60, 2, {100, 0, 0, 0, 1, 1, 1, 0, 2}, 0, 3, {0, 5, 8, 31, X}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreRecord& r = Record(0);
    r.total_tally = c.tally;
    r.best_chain = c.chain;
    r.extra_value = c.extra;
    for (int k = 0; k < 9; ++k) r.stats[k] = c.stats[static_cast<size_t>(k)];
    auto& progress = stage_events::gStageEventStatus->progress;
    // `completed` holds the index of the last valid row. Two 0x40 rows and three 0x20 rows give 4,
    // and no rows give -1, which wraps to 0xFF.
    progress.completed = static_cast<uint8_t>(c.c40_rows + c.c20_rows - 1);  // 0xFF for none
    for (int k = 0; k < c.c40_rows + c.c20_rows; ++k) progress.rows[static_cast<size_t>(k)].flags = k < c.c40_rows ? 0x40 : 0x20;
    // EnterRanking sets the mode in normal play. Here the titles are awarded directly, so it has
    // to be set by hand.
    r.result_mode = 0;
    AwardResultTitles(0);
    EXPECT_EQ(TitlesOf(r), c.want);
    EXPECT_EQ(r.title_count, c.count);
    EXPECT_EQ(r.titles[5], X);
    std::memset(progress.rows.data(), 0, sizeof(progress.rows));
  }
}

TEST_F(RankingResultsTest, AnEmptyStageEventBlockSetsNoEventTitleWhateverItsRowsHold) {
  auto& progress = stage_events::gStageEventStatus->progress;
  // 0x60 sets both event bits in every row, but `completed` is still 0xFF from SetUp. The figures
  // below match the cases above that earned titles 18 and 25, so if the rows were read a title
  // would appear.
  for (auto& row : progress.rows) row.flags = 0x60;
  ScoreRecord& r = Record(0);
  r.extra_value = 3;
  SetStats(r, {100, 0, 0, 0, 1, 1, 1, 0, 2});
  AwardResultTitles(0);
  EXPECT_EQ(TitlesOf(r), (Titles{X, X, X, X, X}));
  EXPECT_EQ(r.title_count, 0);
}

TEST_F(RankingResultsTest, ATwoPlayerGameWithOneParticipantGivesTheAbsentPlayerTheDefaultLook) {
  flow::gGameState->flags = flow::gGameState->flags | flow::kGameFlagRosterPlay;  // record 0 current: only it matches
  Name(0, "ALICE", 1, 3);
  Name(1, "BOB", 2, 1);
  Record(0).total_score = 1234;
  Record(1).total_score = 5000;  // not taking part: not summed
  Record(0).stat10 = 0;
  ASSERT_EQ(EnterRanking(), 1);
  EXPECT_EQ(Record(0).result_mode.get(), 1);
  EXPECT_EQ(Record(0).result_score.get(), 1230u);
  EXPECT_EQ(Record(0).leader.get(), 0);
  EXPECT_EQ(player::PlayerRecordAt(1)->type.get(), 0);
  EXPECT_EQ(player::PlayerRecordAt(1)->variant.get(), 2);
  EXPECT_STREQ(player::PlayerRecordAt(1)->short_text, "PLAYER");
  EXPECT_EQ(Record(0).titles[3], 41) << "mode 1's own title: S10 = 0";

  // The task must exist and have run its init before the store, because the store sets `hold` in
  // the task's work area.
  ASSERT_EQ(CreateSyrdTask(), 1u);
  const tasks::TaskPtr syrd = tasks::FindTaskByTag(kSyrdTag);
  tasks::RunTaskInitNow(syrd);
  StoreRankingEntry();
  const RankingEntry& e = Block().two_player.entries[0];
  EXPECT_STREQ(e.first_name, "ALICE");
  EXPECT_STREQ(e.second_name, "PLAYER");
  EXPECT_EQ(e.player_count, 2);
  // Type 1 and variant 3 pack to 0x31. The absent player's default type 0 and variant 2 pack to
  // 0x20.
  EXPECT_EQ(e.first_look, 0x31);
  EXPECT_EQ(e.second_look, 0x20);
  EXPECT_EQ(Block().one_player.entries[0].score.get(), 0u);
  const auto w = GuestPtr<SyrdWork>(tasks::GetTaskWorkArea(syrd));
  EXPECT_EQ(w->hold, 1) << "a mode-1 store holds the exchange";
  UpdateSyrdTask(w);
  EXPECT_EQ(w->outgoing.get(), kSyrdHoldWord);
  EXPECT_EQ(w->hold, 0) << "for one update";
}

TEST_F(RankingResultsTest, ModeTwoSumsBothPlayersAndSkipsThePairTitlesUnderFlag21) {
  struct Case {
    const char* what;
    uint32_t flags;
    Titles want;
    std::vector<int> flagged;
  };
  // `want` has room for five titles, while `flagged` lists every title earned. Under either flag
  // 48, 57 and 68 drop out, so 51 moves up a slot and 63 takes the fifth. The flags are rewritten
  // at each award, so nothing is carried over from the case before.
  const Case cases[] = {
      {"the pair titles", 0, {34, 35, 38, 48, 51}, {34, 35, 38, 48, 51, 57, 63, 68}},
      {"flag 21 skips them", flow::kGameFlagRosterReady, {34, 35, 38, 51, 63}, {34, 35, 38, 51, 63}},
      {"flag 22 skips them", flow::kGameFlag22, {34, 35, 38, 51, 63}, {34, 35, 38, 51, 63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flow::gGameState->flags = c.flags;
    TwoPlayerGame();
    PairFigures();
    *ui::gFrontEndMode = 1;
    ASSERT_EQ(EnterRanking(), 1);
    EXPECT_EQ(Record(0).result_mode.get(), 2);
    EXPECT_EQ(Record(0).result_score.get(), 1400u);
    EXPECT_EQ(Record(0).result_tally.get(), 550u);
    EXPECT_EQ(Record(0).leader.get(), 1) << "the higher total score leads";
    EXPECT_EQ(TitlesOf(Record(0)), c.want);
    EXPECT_EQ(Record(0).title_count, 5);
    std::vector<int> flagged;
    for (int i = 0; i < ui::kEarnedTitleFlags; ++i) {
      if ((*ui::gEarnedTitleFlags)[static_cast<size_t>(i)] != 0) flagged.push_back(i);
    }
    EXPECT_EQ(flagged, c.flagged) << "front-end mode 1 records the flags";
  }
}

TEST_F(RankingResultsTest, TheEarnedTitlesAreRecordedOnlyInFrontEndModeOne) {
  (*ui::gEarnedTitleFlags).fill(be_u32{7});
  // A tally of 900 earns title 0 but not title 1. The fill value 7 is neither 0 nor 1, so a flag
  // that still reads 7 was not written.
  Record(0).total_tally = 900;
  for (int32_t mode : {0, 2}) {
    *ui::gFrontEndMode = mode;
    AwardResultTitles(0);
    EXPECT_EQ((*ui::gEarnedTitleFlags)[0].get(), 7u) << mode;
  }
  *ui::gFrontEndMode = 1;
  AwardResultTitles(0);
  EXPECT_EQ((*ui::gEarnedTitleFlags)[0].get(), 1u);
  EXPECT_EQ((*ui::gEarnedTitleFlags)[1].get(), 0u);
}

TEST_F(RankingResultsTest, StoredEntriesHoldTheirExactBytes) {
  // Mode 0: a long name cut to seven characters.
  Name(0, "ABCDEFGH", 2, 5);
  Record(0).total_score = 777;
  // Four different bytes make the stored byte order visible.
  Record(0).total_tally = 0x01020304;
  Record(0).extra_value = 1;  // titles 0 (the tally) and 7 only
  SetStats(Record(0), {100, 0, 0, 0, 1, 1, 1, 0, 2});
  ASSERT_EQ(EnterRanking(), 1);
  StoreRankingEntry();
  // Two names of eight bytes come first, then the big-endian score, the player count, the title
  // count and five title slots. After three zero bytes follow the two looks, the tally and four
  // more zeros. The look 0x52 is variant 5 over type 2.
  const uint8_t mode0[40] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0x03, 0x02,  // 770
                             1, 2, 0, X, 7, X, X, 0, 0, 0, 0x52, 0, 0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0};
  RankingBlock block = Block();
  EXPECT_EQ(Bytes(block.one_player.entries[0]), Bytes(mode0));

  // Mode 2: the leader (player 1) first.
  TwoPlayerGame();
  PairFigures();
  Name(0, "ANN", 1, 1);
  Name(1, "BEN", 0, 2);
  ASSERT_EQ(EnterRanking(), 1);
  StoreRankingEntry();
  // BEN's name and look 0x20 come before ANN's 0x11, although the result is kept in player 0's
  // record. The score 1400 is 0x578 and the tally 550 is 0x226.
  const uint8_t mode2[40] = {'B', 'E', 'N', 0, 0, 0, 0, 0, 'A', 'N', 'N', 0, 0, 0, 0, 0,
                             0, 0, 0x05, 0x78,  // 1400
                             2, 5, 34, 35, 38, 48, 51, 0, 0, 0, 0x20, 0x11, 0, 0, 0x02, 0x26, 0, 0, 0, 0};
  block = Block();
  EXPECT_EQ(Bytes(block.two_player.entries[0]), Bytes(mode2));
  EXPECT_EQ(block.one_player.entries[0].score.get(), 770u);
}

TEST_F(RankingResultsTest, PlaceMinusOneStoresNothing) {
  Record(0).total_score = 5000;
  Record(0).place = -1;
  const RankingBlock before = Block();
  *settings::gSaveImageDirty = 0;
  StoreRankingEntry();
  const RankingBlock after = Block();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
  // A store that wrote the same bytes again would pass the comparison above, so the dirty flag,
  // cleared just before the call, is checked too.
  EXPECT_EQ(*settings::gSaveImageDirty, 0);
}

TEST_F(RankingResultsTest, ASavedFilesRankingsAreReadBackAndRankedAgainst) {
  const tools::SaveBytes block = tools::BuildSettingsBlock(tools::SaveFileKind::kRanked);
  // Stops the test before the copy below could run with a block of another size.
  ASSERT_EQ(block.size(), sizeof(settings::SettingsBlock));
  std::memcpy(static_cast<void*>(settings::gSettingsBlockA.get()), block.data(), block.size());
  settings::LoadOrResetSaveImage();
  const RankingBlock tables = Block();
  const std::vector<tools::SaveRankingEntry> one = tools::DemoOnePlayerRankings();
  for (size_t k = 0; k < one.size(); ++k) {
    SCOPED_TRACE(k);
    const RankingEntry& e = tables.one_player.entries[k];
    EXPECT_EQ(std::string(e.first_name), one[k].first_name);
    EXPECT_EQ(e.score.get(), one[k].score);
    EXPECT_EQ(e.tally.get(), one[k].tally);
    EXPECT_EQ(e.title_count, one[k].titles.size());
    EXPECT_EQ(e.first_look, one[k].first_look);
  }
  EXPECT_STREQ(tables.two_player.entries[0].second_name, tools::DemoTwoPlayerRankings()[0].second_name.c_str());
  EXPECT_EQ(tables.two_player.entries[0].player_count, 2);
  Record(0).total_score = one[1].score + 10;  // between the first two
  EXPECT_EQ(FindRankingPlace(0), 1);

  tools::SaveBytes unchanged = block;
  // Eight characters leave no room for the terminator after the seven a ranking name may have. The
  // game's own store cuts such a name, while this writer returns false and leaves the block as it
  // was.
  EXPECT_FALSE(tools::WriteRankingTables(unchanged, {{"EIGHTCHR", "", 10, 0, {}, 0, 0}}, {}));
  EXPECT_EQ(unchanged, block) << "a name too long writes nothing";
}

}  // namespace
}  // namespace korvend::score::test
