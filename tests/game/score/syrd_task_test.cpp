// Task 'SYRD' without a peer: the receive cycles' timing, the hold, the
// send sequence's words, and the check and merge of a table the test puts
// where a transport would.

#include "game/data/crc32.h"
#include "game/score/image_constants_results.h"
#include "game/score/ranking_merge.h"
#include "game/score/syrd_task.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/tasks/frame_timer.h"
#include "tests/game/score/score_fixture.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace korvend::score::test {
namespace {

// Drives the ranking-exchange task one update at a time through its work area, with no transport
// behind it. The fixture empties the saved tables, creates the task and runs its init; tests then
// write states, countdowns or received data straight into the work area and read the word each
// update sends. What the task decides shows in three places: the receive state, the stored
// two-player table and the save image's dirty flag. The last test calls the merge directly,
// without an update.
RankingEntry Ranked(uint32_t score, const char* name) {
  RankingEntry e{};
  std::strncpy(e.first_name, name, kRankingNameLength);
  e.score = score;
  e.player_count = 1;
  std::memset(e.titles, kNoTitle, sizeof(e.titles));
  return e;
}

// Resets the whole table first, so slots past the given entries are zero and read as score 0;
// entries keep the order given, so callers list them best first.
void Fill(RankingTable& table, std::initializer_list<RankingEntry> entries) {
  table = RankingTable{};
  int k = 0;
  for (const RankingEntry& e : entries) table.entries[k++] = e;
}

std::vector<uint32_t> Scores(const RankingTable& table) {
  std::vector<uint32_t> scores;
  for (const RankingEntry& e : table.entries) scores.push_back(e.score);
  return scores;
}

class SyrdTaskTest : public ScoreFixture {
 protected:
  // The step factor is set before the task's init, because the init leaves the first cycle's
  // countdown in the work area and the timing test compares it with a delay scaled in the test.
  // The work pointer is taken only once the init has run.
  void SetUp() override {
    ScoreFixture::SetUp();
    tasks::gFrameTimer->step_factor = 60.0f;
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    {  // empty tables, so a merged one is told from the local one
      GuestStackScratch block(sizeof(settings::SaveBlock2));
      std::memset(GuestRecord<uint8_t>(block.address()), 0, sizeof(settings::SaveBlock2));
      settings::StoreSaveBlockB(block.address());
    }
    ASSERT_EQ(CreateSyrdTask(), 1u);
    const tasks::TaskPtr task = tasks::FindTaskByTag(kSyrdTag);
    tasks::RunTaskInitNow(task);
    work_syrd_ = SyrdWorkPtr(tasks::GetTaskWorkArea(task));
  }
  uint32_t Update() {
    UpdateSyrdTask(work_syrd_);
    return work_syrd_->outgoing;
  }
  // Reads the whole block, replaces one table and stores it again, so the block's other contents
  // survive the change.
  static void SetTwoPlayerTable(const RankingTable& table) {
    GuestStackScratch scratch(sizeof(RankingBlock));
    settings::CopySaveBlockB(scratch.address());
    scratch.as<RankingBlock>()->two_player = table;
    settings::StoreSaveBlockB(scratch.address());
  }
  static RankingTable TwoPlayerTable() {
    GuestStackScratch scratch(sizeof(RankingBlock));
    settings::CopySaveBlockB(scratch.address());
    return scratch.as<RankingBlock>()->two_player;
  }
  // The received side as a transport would leave it: every mark set and
  // both CRC words announced.
  void Receive(const RankingTable& table, uint32_t header_crc, uint32_t trailer_crc) {
    // Must follow the arm update, which clears the marks; set earlier, they would be lost and the
    // collection would run to its timeout. The CRC words are parameters so that a test can
    // announce one that disagrees with the table.
    SyrdWork& w = *work_syrd_;
    w.received = table;
    w.received_header_crc = header_crc;
    w.received_trailer_crc = trailer_crc;
    std::memset(w.data_marks, 1, sizeof(w.data_marks));
    std::memset(w.header_marks, 1, sizeof(w.header_marks));
    std::memset(w.trailer_marks, 1, sizeof(w.trailer_marks));
  }
  // Copies the table into guest memory first, since the CRC routine takes a guest address; every
  // byte of the table counts, empty entries included.
  uint32_t Crc(const RankingTable& table) {
    GuestStackScratch scratch(sizeof(RankingTable));
    *scratch.as<RankingTable>() = table;
    return data::Crc32(scratch.address(), sizeof(RankingTable));
  }
  // Starts a cycle, receives the table during its collection and runs the
  // collect, check and done (or retry) updates.
  void RunCheckCycle(const RankingTable& table, uint32_t header_crc, uint32_t trailer_crc) {
    work_syrd_->restart = 1;
    ASSERT_EQ(Update(), kSyrdArmWord);  // the arm clears the marks
    Receive(table, header_crc, trailer_crc);
    // Leaves the receive side idle after an accepted table, or back at the arm state after a
    // refused one; the next attempt's arm word is not sent yet.
    for (int i = 0; i < 3; ++i) Update();
  }

  SyrdWorkPtr work_syrd_;
};

TEST_F(SyrdTaskTest, WithoutAPeerACycleArmsFiveTimesForTheCollectionTimeThenWaitsAPeriod) {
  const int32_t first = tasks::ScaleByFrameFactorToInt(*kSyrdFirstCycleDelay);
  const int32_t collection = tasks::ScaleByFrameFactorToInt(*kSyrdCollectionTimeout);
  const int32_t period = tasks::ScaleByFrameFactorToInt(*kSyrdCyclePeriod);
  ASSERT_EQ(work_syrd_->cycle_countdown.get(), first);
  std::vector<int> arms;
  // With C collection updates and a period of P, the arms of one cycle lie C + 2 apart, so the
  // tenth comes at first + P + 2 + 9(C + 2). It falls inside this loop only while 9(C + 2) + 2 is
  // at most P. An eleventh would come at first + 2P + 3 + 10(C + 2), past the end.
  for (int update = 1; update <= first + 2 * period; ++update) {
    const uint32_t word = Update();
    if (word == kSyrdArmWord) arms.push_back(update);
    else EXPECT_EQ(word, 0u) << update;
  }
  ASSERT_EQ(arms.size(), 10u) << "two cycles of five attempts";
  // Each attempt lasts the collection time (its last collect update fails
  // it; the retry update arms the next).
  for (int k = 1; k < 5; ++k) EXPECT_EQ(arms[k] - arms[k - 1], collection + 2) << k;
  EXPECT_EQ(arms[0], first + 1);
  // The next cycle starts a period after the done update.
  EXPECT_EQ(arms[5] - arms[4], collection + 2 + period + 1);
  EXPECT_EQ(TwoPlayerTable().entries[0].score.get(), 0u);
}

TEST_F(SyrdTaskTest, AHoldSendsItsWordAndAdvancesNeitherSide) {
  // Both sides are put in a state that would move on at the next update, so unchanged states show
  // that the hold stopped them.
  work_syrd_->receive_state = kReceiveStart;
  work_syrd_->send_state = kSendHeader;
  work_syrd_->hold = 1;
  EXPECT_EQ(Update(), kSyrdHoldWord);
  EXPECT_EQ(work_syrd_->receive_state.get(), kReceiveStart);
  EXPECT_EQ(work_syrd_->send_state.get(), kSendHeader);
  EXPECT_EQ(work_syrd_->send_index.get(), 0);
  EXPECT_EQ(work_syrd_->hold, 0);
  EXPECT_EQ(Update(), kSyrdArmWord) << "the hold lasted one update";
}

TEST_F(SyrdTaskTest, TheSendSequenceFramesTheTableWithTheCrcOfItsHeaderAndTrailerTime) {
  RankingTable table;
  Fill(table, {Ranked(900, "ANN"), Ranked(500, "BEN")});
  SetTwoPlayerTable(table);
  const uint32_t crc = Crc(table);
  work_syrd_->cycle_countdown = 100000;  // keep the receive side idle
  work_syrd_->send_state = kSendStart;
  std::vector<uint32_t> words;
  // The 810 words are one empty start word, 4 header words, 800 data words, 4 trailer words and
  // the end word.
  for (int i = 0; i < 810; ++i) {
    words.push_back(Update());
    // By now words[400] has gone out, which is data byte 395. Entry 2 occupies bytes 80 to 119,
    // already sent, so the change can't appear in the data and shows only in the trailer's CRC.
    if (i == 400) {  // the table changes during the data
      RankingTable changed = table;
      changed.entries[2] = Ranked(100, "CY");
      SetTwoPlayerTable(changed);
    }
  }
  EXPECT_EQ(Update(), 0u) << "idle after the end word";
  ASSERT_EQ(words.size(), 810u);
  EXPECT_EQ(words[0], 0u);
  // The top byte tags the part, the middle holds the index and the low byte the payload, with the
  // CRC's high byte first: 0xAABBCCDD would go out as 0x220000AA, 0x220001BB, 0x220002CC,
  // 0x220003DD.
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(words[1 + k], 0x22000000u | k << 8 | (crc >> (24 - 8 * k) & 0xFF)) << k;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&table);
  for (uint32_t k = 0; k < 400; ++k) {
    EXPECT_EQ(words[5 + k], 0x11000000u | k << 8 | bytes[k]) << k;
  }
  // 799 is 0x31F, so the index needs more than one byte: the word is 0x11031F00.
  EXPECT_EQ(words[5 + 799], 0x11000000u | 799u << 8) << "index 799, a zero byte";
  RankingTable changed = table;
  changed.entries[2] = Ranked(100, "CY");
  const uint32_t trailer = Crc(changed);
  ASSERT_NE(trailer, crc);
  EXPECT_EQ(words[5 + 80], 0x11000000u | 80u << 8 | 0) << "entry 2's first byte before the change";
  for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(words[805 + k], 0x33000000u | k << 8 | (trailer >> (24 - 8 * k) & 0xFF)) << k;
  EXPECT_EQ(words[809], kSyrdEndWord);
}

TEST_F(SyrdTaskTest, AReceivedTableEqualToTheLocalOneIsWrittenBackButNotFinalised) {
  RankingTable table;
  Fill(table, {Ranked(900, "ANN"), Ranked(500, "BEN")});
  SetTwoPlayerTable(table);
  *settings::gSaveImageDirty = 0;
  // The merge finds nothing new here, so the flag cleared just above ends at 1, where a merge that
  // adds an entry ends at 0.
  RunCheckCycle(table, Crc(table), Crc(table));
  EXPECT_EQ(work_syrd_->receive_state.get(), kReceiveIdle);
  EXPECT_EQ(*settings::gSaveImageDirty, 1) << "written back, not finalised";
  EXPECT_EQ(Scores(TwoPlayerTable())[1], 500u);
}

TEST_F(SyrdTaskTest, ANewEntryIsMergedAndFinalisedAndACrcMismatchIsRetried) {
  RankingTable local, received;
  Fill(local, {Ranked(900, "ANN"), Ranked(500, "BEN")});
  Fill(received, {Ranked(700, "CY"), Ranked(500, "BEN")});
  SetTwoPlayerTable(local);
  // Flipping one bit of the trailer CRC leaves the header CRC matching, so the trailer alone
  // causes the refusal. It uses up one of the five attempts, leaving 4.
  RunCheckCycle(received, Crc(received), Crc(received) ^ 1);
  EXPECT_EQ(work_syrd_->receive_state.get(), kReceiveArm) << "the trailer disagrees: retry";
  EXPECT_EQ(work_syrd_->retries_left.get(), 4);
  EXPECT_EQ(Scores(TwoPlayerTable())[1], 500u);

  *settings::gSaveImageDirty = 0;
  RunCheckCycle(received, Crc(received), Crc(received));
  EXPECT_EQ(Scores(TwoPlayerTable())[1], 700u);
  // A flag of 0 would also be left by an update that wrote nothing; the 700 read back above rules
  // that out.
  EXPECT_EQ(*settings::gSaveImageDirty, 0) << "finalised";
}

TEST_F(SyrdTaskTest, AReceivedTableWithAnInvalidEntryIsRefusedLikeAMismatch) {
  RankingTable local;
  Fill(local, {Ranked(900, "ANN")});
  SetTwoPlayerTable(local);
  struct Case {
    const char* what;
    void (*spoil)(RankingEntry&);
  };
  const Case cases[] = {
      {"an unterminated name", [](RankingEntry& e) { std::memset(e.second_name, 'Z', 8); }},
      {"three players", [](RankingEntry& e) { e.player_count = 3; }},
      {"six titles", [](RankingEntry& e) { e.title_count = 6; }},
      {"title 73", [](RankingEntry& e) { e.titles[2] = 73; }},
      {"a zero byte set", [](RankingEntry& e) { e.zero_27[1] = 1; }},
      {"the last word set", [](RankingEntry& e) { e.zero_36 = 1; }},
      {"a score-0 entry with a name", [](RankingEntry& e) { e = RankingEntry{}; e.first_name[0] = 'Q'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RankingTable received;
    Fill(received, {Ranked(950, "DEE"), Ranked(700, "CY")});
    // Only entry 1 is spoiled. Entry 0's valid 950 would beat the local 900, so a merge of just
    // the good entries would show in the check below.
    c.spoil(received.entries[1]);
    EXPECT_FALSE(IsValidRankingTable(received));
    // The previous case ended in the arm state after its refusal, so each case starts again from
    // idle.
    work_syrd_->receive_state = kReceiveIdle;
    // The CRCs are taken after the spoiling and both match, so the refusal can come only from the
    // entry check.
    RunCheckCycle(received, Crc(received), Crc(received));
    EXPECT_EQ(work_syrd_->receive_state.get(), kReceiveArm);
    EXPECT_EQ(Scores(TwoPlayerTable())[0], 900u) << "nothing merged";
  }
  RankingTable valid;
  Fill(valid, {Ranked(950, "DEE"), Ranked(700, "CY")});
  // Title 72 and two players sit just inside the limits that 73 and three players break above.
  valid.entries[1].titles[0] = 72;
  valid.entries[1].title_count = 1;
  valid.entries[1].player_count = 2;
  EXPECT_TRUE(IsValidRankingTable(valid));
}

TEST_F(SyrdTaskTest, TheMergeKeepsTheBestTwentyAndCountsOnlyNewEntries) {
  RankingTable local, received;
  Fill(local, {Ranked(900, "ANN"), Ranked(500, "BEN")});
  Fill(received, {Ranked(700, "CY"), Ranked(500, "BEN")});
  // BEN with 500 is in both tables and is kept once, so only CY counts as new.
  EXPECT_EQ(MergeRankingTables(local, received), 1);
  std::vector<uint32_t> want(20, 0);
  want[0] = 900, want[1] = 700, want[2] = 500;
  EXPECT_EQ(Scores(local), want);
  EXPECT_STREQ(local.entries[1].first_name, "CY");

  // Unsigned order: a score with the top bit set is the best.
  Fill(local, {Ranked(900, "ANN")});
  // Read as signed, 0x80000000 would be negative and sort below 900.
  Fill(received, {Ranked(0x80000000u, "TOP")});
  EXPECT_EQ(MergeRankingTables(local, received), 1);
  EXPECT_STREQ(local.entries[0].first_name, "TOP");

  // Equal scores of different entries: player 0 keeps its own first.
  for (int32_t id : {0, 1}) {
    SCOPED_TRACE(id);
    player::PlayerRecordAt(0)->index = id;
    Fill(local, {Ranked(500, "LOC")});
    Fill(received, {Ranked(500, "REM")});
    EXPECT_EQ(MergeRankingTables(local, received), 1);
    EXPECT_STREQ(local.entries[0].first_name, id == 0 ? "LOC" : "REM");
    EXPECT_STREQ(local.entries[1].first_name, id == 0 ? "REM" : "LOC");
  }
  player::PlayerRecordAt(0)->index = 0;

  // A received table of 20 better entries replaces the whole local one.
  RankingTable better;
  better = RankingTable{};
  // Scores run from 5000 down to 5000 - 190 = 4810, all above 900, so ANN drops out and all 20
  // count as new.
  for (int k = 0; k < 20; ++k) better.entries[k] = Ranked(5000 - 10 * static_cast<uint32_t>(k), "NEW");
  Fill(local, {Ranked(900, "ANN")});
  EXPECT_EQ(MergeRankingTables(local, better), 20);
  EXPECT_EQ(local.entries[19].score.get(), 4810u);
}

}  // namespace
}  // namespace korvend::score::test
