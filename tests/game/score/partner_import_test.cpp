// The partner import, frame by frame over a roster whose replies the test
// scripts: the answers' statistics, the rounds over unanswered items, and
// the start gate.

#include "game/flow/game_state.h"
#include "game/score/image_constants_results.h"
#include "game/score/partner_import.h"
#include "tests/game/score/score_fixture.h"
#include "tests/support/final_roster.h"

#include <functional>

namespace korvend::score::test {
namespace {

class PartnerImportTest : public ScoreFixture {
 protected:
  void SetUp() override {
    ScoreFixture::SetUp();
    roster_ = korvend::test::StartFinalRoster();
    ASSERT_NE(roster_, nullptr);
    roster_->flags = 0x8;
    roster_->entries[1].flags = 0x8;  // the other entry
    roster_->reply_id = -1;
    flow::gGameState->flags = flow::kGameFlagStageEnd;  // game flag 30
  }
  uint32_t Word(int k) const { return work_->partner_import[k]; }
  // Runs import steps until it is done (at most `limit`); before each step
  // a pending request is answered with its id + 1000 unless `ignored` says so.
  int RunImport(const std::function<bool(int32_t)>& ignored, int limit = 2000) {
    int frames = 0;
    while (Word(kImportState) != static_cast<uint32_t>(kImportDone) && frames < limit) {
      const int32_t request = roster_->request_id;
      if (request != 0 && roster_->reply_id != request && !ignored(request)) {
        roster_->reply_id = static_cast<int16_t>(request);
        roster_->reply_value = request + 1000;
      }
      UpdatePartnerImport(work_);
      ++frames;
    }
    return frames;
  }
  static int32_t Id(int item) { return (*kPartnerRequestIds)[static_cast<size_t>(item)]; }

  roster::RosterRecord* roster_ = nullptr;
};

TEST_F(PartnerImportTest, AllNineAnsweredFinishInOneRoundIntoTheOtherPlayersStatistics) {
  RunImport([](int32_t) { return false; });
  EXPECT_EQ(Word(kImportRounds), 1u);
  EXPECT_EQ(Word(kImportDoneMask), 0x1FFu);
  EXPECT_EQ(roster_->byte_flag, 0) << "the finish frees the roster for the next import";
  // Item k's answer lands in this statistic (S1 is index 0).
  const int statistic_item[9] = {1, 2, 3, 4, 0, 5, 6, 7, 8};
  for (int s = 0; s < 9; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(Record(1).stats[s].get(), static_cast<uint32_t>(Id(statistic_item[s]) + 1000));
    EXPECT_EQ(Record(0).stats[s].get(), 0u) << "the current player's own record is left alone";
  }
}

TEST_F(PartnerImportTest, AnItemNeverAnsweredIsGivenUpAtItsFourteenthCheckInEachOf31Rounds) {
  Record(1).stats[2] = 77;  // S3, item 3's statistic
  const int32_t missing = Id(3);
  int checks = 0;
  const int frames = RunImport([&](int32_t request) {
    if (request == missing && Word(kImportState) == static_cast<uint32_t>(kImportWaitForReply)) ++checks;
    return request == missing;
  });
  EXPECT_EQ(Word(kImportRounds), 31u);
  EXPECT_EQ(Word(kImportDoneMask), 0x1F7u);
  EXPECT_EQ(Record(1).stats[2].get(), 0u) << "given up with 0";
  EXPECT_EQ(Record(1).stats[3].get(), static_cast<uint32_t>(Id(4) + 1000));
  // Every round waits 13 frames after the request's own check.
  EXPECT_EQ(checks, 31 * 13);
  EXPECT_LT(frames, 2000);
}

TEST_F(PartnerImportTest, TheByteFlagOfARunningImportKeepsASecondFromStarting) {
  roster_->byte_flag = 1;
  for (int i = 0; i < 5; ++i) UpdatePartnerImport(work_);
  EXPECT_EQ(Word(kImportState), static_cast<uint32_t>(kImportWaitForStart));
  EXPECT_EQ(roster_->request_id, 0);
}

using NoRosterImportTest = ScoreFixture;

TEST_F(NoRosterImportTest, WithoutARosterTheImportNeverStarts) {
  flow::gGameState->flags = flow::kGameFlagStageEnd;
  for (int i = 0; i < 5; ++i) UpdatePartnerImport(work_);
  EXPECT_EQ(work_->partner_import[kImportState].get(), static_cast<uint32_t>(kImportWaitForStart));
}

TEST_F(PartnerImportTest, TheScoreBoardsUpdateRunsTheImport) {
  roster_->reply_id = -1;
  UpdateScoreBoardTask(work_);
  EXPECT_EQ(Word(kImportState), static_cast<uint32_t>(kImportNextItem));
  EXPECT_EQ(roster_->byte_flag, 1);
}

}  // namespace
}  // namespace korvend::score::test
