// The game overlay over scripted game steps, statistics and content, its
// merge into the saved best record, and the item tests of a result record.

#include "tests/game/ui/stage_results_fixture.h"

#include "game/ui/result_record.h"

#include <array>
#include <cstring>

namespace korvend::ui::test {
namespace {

// Steps the game overlay through its states by writing the game step, calling its setters and
// pumping frames, then checks its record and the saved best record. It waits for step 8, collects,
// completes once the values arrive, and on a stop request hands its record to the results screen.
// When that screen ends, it merges into the best record, posts statistics, runs the ranking and
// waits for content to go idle. The setters take effect only while collecting, so entries and
// items must be given before the values, which close the collection. The saved record outlives a
// single overlay run, so tests that loop over cases reset it first.
class GameOverlayTest : public StageResultsFixture {};

// Builds a guest array of 32 words that all hold one value and returns its guest address, the form
// the collected-items setter takes.
uint32_t Words32(uint32_t value) {
  const uint32_t block = core::OperatorNew(32 * sizeof(be_u32));
  for (int n = 0; n < 32; ++n) GuestPtr<be_u32>(block).get()[n] = value;
  return block;
}

// Both readings put -1 in the same places. The former one's fourth word at 36 is the first entry
// key of the present one, and its entry 0 has its last word at 40 + 8 = 48, which is 36 + 12, the
// second key. The last of each falls on 204.
TEST_F(GameOverlayTest, ResetReadsTheSameBytesAsTheSettingsDefaults) {
  // The result record's reading: values 7..9 and every entry key -1.
  std::array<uint8_t, sizeof(ResultRecord)> expected{};
  // Four 0xFF bytes read as -1 in either byte order, so the expected image needs no swapping.
  auto minus_one = [&](size_t at) { std::memset(expected.data() + at, 0xFF, 4); };
  for (size_t at : {24u, 28u, 32u}) minus_one(at);
  for (size_t entry = 0; entry < 15; ++entry) minus_one(36 + 12 * entry);
  // The settings block's former reading: four words from +24, then fourteen
  // entries from +40 whose last word is -1.
  std::array<uint8_t, sizeof(ResultRecord)> former{};
  for (size_t at = 24; at < 40; at += 4) std::memset(former.data() + at, 0xFF, 4);
  for (size_t entry = 0; entry < 14; ++entry) std::memset(former.data() + 40 + 12 * entry + 8, 0xFF, 4);
  EXPECT_EQ(expected, former);
  const GuestPtr<ResultRecord> record = New<ResultRecord>();
  // The filler makes any byte the reset fails to write show up in the compare, including those
  // that should be zero.
  std::memset(GuestRecord<uint8_t>(record.address()), 0x5A, sizeof(ResultRecord));
  settings::InitSettingsRecordB(record);
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(record.address()), expected.data(), expected.size()), 0);
}

TEST_F(GameOverlayTest, TheStepsMoveItThroughCollectingAndAbandoning) {
  Best().event_words[3] = 77u;
  Best().item_mask = 0x30u;
  GameOverlayStart();
  Pump(3);
  EXPECT_EQ(Overlay().state, kOverlayWaiting) << "no stage yet";
  // Step 8 is what starts the collecting; the three pumps before it showed that time alone does
  // not.
  flow::gGameState->step = 8;
  Pump();
  EXPECT_EQ(Overlay().state, kOverlayCollecting);
  EXPECT_EQ(Overlay().record.event_words[3].get(), 77u) << "the saved counters";
  // The saved items go to the second mask while the stage's own mask starts empty, which lets an
  // item be recognised as new by comparing the two.
  EXPECT_EQ(Overlay().record.second_mask.get(), 0x30u) << "the saved items";
  EXPECT_EQ(Overlay().record.item_mask.get(), 0u);
  // Leaving step 8 before any values came abandons the stage and asks for the menu load. The
  // request then stands through later frames until step 8 returns.
  flow::gGameState->step = 2;
  Pump();
  EXPECT_EQ(Overlay().state, kOverlayAbandoned);
  EXPECT_EQ(IsMenuLoadRequested(), 1u);
  Pump(3);
  EXPECT_EQ(IsMenuLoadRequested(), 1u) << "until the next step 8";
  flow::gGameState->step = 8;
  Pump();
  EXPECT_EQ(IsMenuLoadRequested(), 0u);
  EXPECT_EQ(Overlay().state, kOverlayCollecting);
}

TEST_F(GameOverlayTest, SettersActOnlyWhileCollecting) {
  GameOverlayStart();
  Pump(2);
  GameOverlaySetValues(1, 2, 3, 4, 5, 6, 7, 8, 9);
  GameOverlaySetEntry(0, 1, 2, 3);
  EXPECT_EQ(Overlay().state, kOverlayWaiting);
  EXPECT_EQ(Overlay().record.values[2].get(), 0u) << "before the stage";
  flow::gGameState->step = 8;
  Pump();
  GameOverlaySetEntry(4, 1, 50, 60);
  GameOverlaySetEntry(15, 1, 2, 3);  // outside 0..14: ignored
  GameOverlaySetEntry(-1, 1, 2, 3);
  // Sets the items while the overlay still collects; the values call below ends that state, and
  // later setter calls are dropped.
  GameOverlaySetCollectedItems(Words32(1));
  GameOverlaySetValues(1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_EQ(Overlay().state, kOverlayResultsComplete);
  GameOverlaySetValues(9, 9, 9, 9, 9, 9, 9, 9, 9);
  GameOverlaySetEntry(4, 0, 0, 0);
  EXPECT_EQ(Overlay().record.values[2].get(), 3u) << "a second call changes nothing";
  EXPECT_EQ(Overlay().record.entries[4].value.get(), 50u);
  // Entry 14 is the last valid slot, next to the refused index 15, and still has its reset key.
  EXPECT_EQ(Overlay().record.entries[14].key.get(), -1);
  EXPECT_EQ(ResultRecordHasAllItems(GameOverlayGetRecord()), 1u) << "32 non-zero words";
  // Items 9 and 26 stay clear even though their words were non-zero, and the all-items test above
  // passes without them.
  EXPECT_EQ(Overlay().record.item_mask.get() & ((1u << 9) | (1u << 26)), 0u);
}

// The request answers 1 only when complete results are there to show. Without a running overlay it
// answers 0, and while still collecting it answers 0 and stops the overlay.
TEST_F(GameOverlayTest, TheStopRequestHandsTheResultsOnOnceOrStopsTheOverlay) {
  EXPECT_EQ(GameOverlayRequestStop(), 0u) << "not running";
  OverlayCollecting();
  EXPECT_EQ(GameOverlayRequestStop(), 0u) << "results never came";
  Pump(2);
  EXPECT_FALSE(Listed(gGameOverlay.address()));

  OverlayCollecting();
  // The last three arguments are all ones, the same -1 pattern the reset gives these values.
  GameOverlaySetValues(0, 0, 5, 0, 0, 0, ~0u, ~0u, ~0u);
  EXPECT_EQ(GameOverlayRequestStop(), 1u);
  EXPECT_EQ(GameOverlayRequestStop(), 1u);
  Pump();
  EXPECT_EQ(Overlay().state, kOverlayResultsShown);
  EXPECT_TRUE(Listed(gResultsScreen.address()));
  // The addresses are equal, so the screen reads the overlay's own record and not a copy.
  EXPECT_EQ(ResultsScreenGetRecord(), GameOverlayGetRecord()) << "the overlay's record is shown";
  EXPECT_EQ(GameOverlayShowsResults(), 1u);
  Pump(3);
  EXPECT_EQ(Overlay().state, kOverlayResultsShown) << "the screen still runs";
}

// From the results screen's end to the overlay's: merge, statistics,
// ranking, save, content.
TEST_F(GameOverlayTest, AfterTheResultsItMergesPostsRanksAndSavesWhenChanged) {
  // The third value decides the run: 11 beats the saved 10 and is merged and saved, while an equal
  // 10 leaves the best record alone and starts no save.
  for (bool better : {false, true}) {
    SCOPED_TRACE(better ? "a better stage" : "no change");
    ResetSettings();
    Best().values[2] = 10u;
    OverlayCollecting();
    GameOverlaySetValues(1, 0, better ? 11u : 10u, 0, 0, 6, 0, 0, 0);
    GameOverlayRequestStop();
    Pump();
    ResultsScreenStop();
    // The write's first request is held pending on the scripted backend.
    xam::ScriptedOnline slow;
    // Without the delay the write could finish within the pumps below, and the pending state would
    // not be there to check.
    slow.pending_polls = 3;
    korvend::test::SignInOnline();
    xam::ScriptOnline(slow);
    Pump(3);
    EXPECT_EQ(Overlay().state, kOverlayStatsPending);
    EXPECT_EQ(Overlay().record_changed, better ? 1 : 0);
    EXPECT_EQ(Best().values[2].get(), better ? 11u : 10u);
    const services::OnlineOperationService& write = *services::gOnlineOperationService;
    ASSERT_TRUE(Listed(services::gOnlineOperationService.address()));
    EXPECT_EQ(write.request_words[0].get(), better ? 11u : 10u);
    // The sixth value, 6, travels only with a better third value; otherwise the posted word
    // remains 0.
    EXPECT_EQ(write.request_words[1].get(), better ? 6u : 0u);
    EXPECT_EQ(write.write_flags.get(), 0x100u) << "flags 0x101";
    for (int poll = 0; poll < 3; ++poll) xam::StepScriptedOnline();
    korvend::test::LeaveOnline();
    // Bounded to eight frames, so an overlay that never moves on fails the next check instead of
    // hanging the test.
    for (int frame = 0; frame < 8 && Overlay().state == kOverlayStatsPending; ++frame) Pump();
    EXPECT_EQ(Overlay().state, kOverlayRankingRunning);
    EXPECT_EQ(settings::gSettingsBlockA->award_bits.get() & (1u << 9), 0u) << "signed out online: no success";
    EXPECT_TRUE(Listed(gRankingService.address()));
    // Ending the ranking by hand lets the overlay go on to its save wait.
    RankingServiceStop();
    Pump(4);
    EXPECT_EQ(Overlay().state, kOverlaySaveWait);
    EXPECT_EQ(services::IsContentTaskIdle(), !better) << "a save only when the best record changed";
    SettleSaves();
    Pump(3);
    EXPECT_FALSE(Listed(gGameOverlay.address())) << "ends once content is idle";
  }
}

// One merge: the saved and stage third values, the stage's entry and item mask, and what the best
// record should hold afterwards. Each case starts from a saved counter of 20 and a saved mask of
// 0x1.
struct MergeCase {
  const char* name;
  uint32_t best_value3;
  uint32_t stage_value3;
  int32_t entry_row;  // the stage's entry for item 0 (row 0, column 0)
  int32_t entry_key;
  uint32_t entry_value;
  uint32_t stage_mask;
  uint32_t expect_value3;
  uint32_t expect_counter0;
  uint32_t expect_mask;
  bool expect_entries_copied;
};

// The parts merge by separate rules. Values and entries are copied together, only for a strictly
// greater third value. A counter takes the larger number, 40 over 20 but not 10, and only if the
// entry's key matches its column. Masks are joined, so 0x1 and 0x6 give 0x7, with bits 9 and 26
// left out.
TEST_F(GameOverlayTest, TheMergeKeepsTheBestOfEachPart) {
  const MergeCase cases[] = {
      {"greater copies values and entries", 5, 9, 0, 0, 40, 0, 9, 40, 0x1, true},
      {"equal keeps them; counters still merge", 9, 9, 0, 0, 40, 0, 9, 40, 0x1, false},
      {"a key unlike the column is ignored", 9, 3, 0, 1, 40, 0, 9, 20, 0x1, false},
      {"a smaller counter is kept", 9, 3, 0, 0, 10, 0, 9, 20, 0x1, false},
      {"flags 9 and 26 are never merged", 9, 3, 0, -1, 0, (1u << 9) | (1u << 26) | 0x6, 9, 20, 0x7, false},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettings();
    Best().values[2] = c.best_value3;
    Best().event_words[0] = 20u;
    Best().item_mask = 0x1u;
    OverlayCollecting();
    GameOverlaySetEntry(c.entry_row, c.entry_key, c.entry_value, 7);
    // Written directly because the items setter leaves bits 9 and 26 clear, and the merge has to
    // be shown dropping them itself.
    Overlay().record.item_mask = c.stage_mask;
    GameOverlaySetValues(0, 0, c.stage_value3, 0, 0, 0, 0, 0, 0);
    GameOverlayRequestStop();
    Pump();
    ResultsScreenStop();
    Pump(3);
    // Compares by order, as the overlay may already be past the pending state when no write holds
    // it up.
    ASSERT_GE(Overlay().state, kOverlayStatsPending);
    EXPECT_EQ(Best().values[2].get(), c.expect_value3);
    EXPECT_EQ(Best().event_words[0].get(), c.expect_counter0);
    EXPECT_EQ(Best().item_mask.get(), c.expect_mask);
    // The key alone would not prove a copy: in the last case it is -1, the same as a reset entry's
    // key. The 7 in the third word tells them apart.
    EXPECT_EQ(Best().entries[0].key.get() == c.entry_key && Best().entries[0].third.get() == 7u,
              c.expect_entries_copied);
    StopGameOverlay();
    Pump(4);
  }
}

// An item is new when its bit is set in the item mask but not in the second mask. An index outside
// 0..31 asks about the masks as a whole in the new-item test, but simply gives 0 in the has-item
// test.
TEST_F(GameOverlayTest, ItemTestsOfARecord) {
  const GuestPtr<ResultRecord> record = New<ResultRecord>();
  record->item_mask = (1u << 9) | (1u << 3);
  record->second_mask = 0u;
  const uint32_t r = record.address();
  EXPECT_EQ(ResultRecordIsNewItem(r, 9), 0u) << "never item 9, though the masks differ";
  EXPECT_EQ(ResultRecordIsNewItem(r, 3), 1u);
  EXPECT_EQ(ResultRecordIsNewItem(r, -1), 1u);
  EXPECT_EQ(ResultRecordIsNewItem(r, 32), 1u);
  EXPECT_EQ(ResultRecordHasItem(r, 9), 0u);
  EXPECT_EQ(ResultRecordHasItem(r, 40), 0u);
  record->second_mask = record->item_mask.get();
  EXPECT_EQ(ResultRecordIsNewItem(r, -1), 0u);
  EXPECT_EQ(ResultRecordIsNewItem(r, 3), 0u);
  record->item_mask = ~((1u << 9) | (1u << 26));
  EXPECT_EQ(ResultRecordHasAllItems(r), 1u);
  // One further missing bit, 31, is enough to fail the all-items test, which forgives only 9 and
  // 26.
  record->item_mask = ~((1u << 9) | (1u << 26) | (1u << 31));
  EXPECT_EQ(ResultRecordHasAllItems(r), 0u);
}

}  // namespace
}  // namespace korvend::ui::test
