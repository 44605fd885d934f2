// The records' construction and boot set-up, the game resets with the
// play-time report, the control task's record order and the roster-driven
// record's join, leave and modes.

#include "player_fixture.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/game_state.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/player/main_record_reset.h"
#include "game/player/player_record_life.h"
#include "game/player/player_record_update.h"
#include "game/player/player_resets.h"
#include "game/player/player_tasks.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/score/record_counts.h"
#include "game/settings/play_stats.h"
#include "platform/crt/exit_handlers.h"
#include "tests/game/score/score_board_helpers.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

namespace korvend::player {
namespace {

using PlayerLifeTest = PlayerFixture;

// The record is first filled with 0x7F, so a float reads as a huge number and a handle as
// non-empty, and a field the construction skips still shows the fill. Several checks take the last
// element of an array (model_matrix[15], slots[15], history[63]), which a loop that stops too
// early would leave behind.
TEST_F(PlayerLifeTest, ConstructionZeroesFloatsAndHandlesAndKeepsHistoryWords) {
  PlayerRecord& r = Record(1);
  std::memset(static_cast<void*>(&r), 0x7F, sizeof(r));
  ConstructPlayerRecordsRow();
  EXPECT_EQ(float{r.position[0]}, 0.0f);
  EXPECT_EQ(float{r.body_offset[2]}, 0.0f);
  EXPECT_EQ(float{r.model_matrix[15]}, 0.0f);
  EXPECT_EQ(r.motion_clip.entry, 0u);
  EXPECT_FALSE(r.reticle.handle);
  EXPECT_FALSE(r.slots[15].handle);
  EXPECT_EQ(float{r.contact_normal[1]}, 0.0f);
  EXPECT_EQ(float{r.spare_values[8]}, 0.0f);
  EXPECT_EQ(float{r.history[63].values[8]}, 0.0f);
  EXPECT_EQ(r.history[63].words[0], 0x7F7F7F7Fu) << "the entries' words are left as they are";
  EXPECT_EQ(r.play_state, 0x7F7F7F7Fu) << "not a float field";
  // The row registered its exit stub, which destroys the (empty) slots.
  crt::RunExitHandlers();
  // The destruction has to cope with handles that were never filled, and leaves them empty.
  EXPECT_FALSE(r.slots[0].handle);
  EXPECT_FALSE(r.reticle.handle);
}

// A selector of 0 picks record 0 and 5 picks record 1, while -1 leaves the choice to the saved
// byte. In the first two cases the saved byte names the other record, so a selector that lost to
// the save would fail.
TEST_F(PlayerLifeTest, InitPlayerRecordsPicksTheCurrentRecord) {
  struct Case {
    int32_t selector;
    uint8_t saved;
    int32_t index;
  };
  const Case cases[] = {{0, 1, 0}, {5, 0, 1}, {-1, 0, 0}, {-1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selector << " saved " << int(c.saved));
    camera::gCurrentSaveSubRecord->body[25 - 8] = c.saved;
    // A stale time and the previous case's local flag are left for the call to clear: from the
    // first case to the second the flag has to move from record 0 to record 1.
    Record(0).play_time = 9;
    EXPECT_EQ(InitPlayerRecords(c.selector), c.index);
    EXPECT_EQ(gPlayerModuleState->current.get(), PlayerRecordAt(c.index));
    EXPECT_NE(Record(c.index).flags & kPlayerLocal, 0u);
    EXPECT_EQ(Record(1 - c.index).flags, 0u) << "only the current record is local";
    EXPECT_EQ(Record(0).play_time, 0);
    EXPECT_EQ(Record(1).number, 2);
  }
}

// A report adds what was played since the previous one, play_time less reported_play_time, in
// units of 1,000,000. So 2,000,000 adds 2, the repeated call adds nothing, and 3,000,000 adds 1
// more. Both reports that add time also count one game.
TEST_F(PlayerLifeTest, PlayTimeIsReportedOnceAndOnlyForLocalRecords) {
  // Statistics are recorded: no hold, no game reset underway.
  flow::CurrentFrameRecord().hold_word = 0;
  flow::gGameState->flags = 0;
  settings::ResetRunStats();
  settings::PlayStats& stats = settings::WorkPlayStats();
  // The checks below are differences from these starting values, so they hold whatever the reset
  // leaves in the counters.
  const uint32_t games = stats.games;
  const uint32_t flagged = stats.flagged_games;
  const uint32_t total = stats.result_total;
  Record(0).play_state = 1;
  // Record 1 must be in play before the set-up. Otherwise its reported time would become -1, as
  // the next test shows, and the 0 expected at the end would not hold.
  Record(1).play_state = 1;
  ResetPlayerRecordsForSetup();
  EXPECT_EQ(Record(0).reported_play_time, 0);
  // 2,000,000 clock units are 2 of the save's; a record that has just
  // entered the game reports with the flag.
  Record(0).play_state = kPlayInPlay | kPlayJustEntered;
  Record(0).play_time = 2000000;
  RecordPlayerPlayTime(Guest(0));
  RecordPlayerPlayTime(Guest(0));  // the same frame: nothing more
  EXPECT_EQ(stats.games, games + 1);
  EXPECT_EQ(stats.result_total, total + 2);
  EXPECT_EQ(stats.flagged_games, flagged + 1);
  EXPECT_EQ(Record(0).reported_play_time, 2000000);
  // The game ends: the local record's last report (one more unit, without the
  // flag) stops its reporting; the other record is not local and is not
  // reported.
  Record(0).play_time = 3000000;
  Record(1).play_time = 3000000;
  // The reset has to make the last report before it clears play_state and closes the record with
  // -1. The test itself does not clear kPlayJustEntered in between, and flagged_games still stays
  // where it was.
  ResetPlayerRecords();
  EXPECT_EQ(stats.games, games + 2);
  EXPECT_EQ(stats.result_total, total + 3);
  EXPECT_EQ(stats.flagged_games, flagged + 1);
  EXPECT_EQ(Record(0).reported_play_time, -1);
  EXPECT_EQ(Record(1).reported_play_time, 0);
  EXPECT_EQ(Record(1).body_kind, 1);
  EXPECT_EQ(Record(0).play_state, 0u);
}

// In reported_play_time, -1 is a mark and not a time: a later play_time of 100 is not stored over
// it. The set-up gives it to record 1 because that record's play_state is 0.
TEST_F(PlayerLifeTest, ARecordOutOfPlayAtANewGameIsNeverReported) {
  Record(1).play_state = 0;
  ResetPlayerRecordsForSetup();
  EXPECT_EQ(Record(0).play_state, 1u) << "the current record is in play";
  EXPECT_EQ(Record(1).reported_play_time, -1);
  Record(1).play_time = 100;
  RecordPlayerPlayTime(Guest(1));
  EXPECT_EQ(Record(1).reported_play_time, -1);
}

// Both words hold one bit that must go and one that must stay, so clearing the whole word would
// fail just as clearing nothing would. body_kind returns to 1, not to 0.
TEST_F(PlayerLifeTest, StageTeardownClearsTheStopAndStageBits) {
  Record(1).play_state = kPlayInPlay | kPlayStopped;
  Record(1).flags = kPlayerStageFlag | kPlayerMarkFlag;
  Record(1).variant = 3;
  ResetPlayerStageState();
  EXPECT_EQ(Record(1).play_state, kPlayInPlay);
  EXPECT_EQ(Record(1).flags, kPlayerMarkFlag);
  EXPECT_EQ(Record(1).variant, 0);
  EXPECT_EQ(Record(1).body_kind, 1);
}

// The two records differ in kPlayerLocal alone, so whatever differs after the reset comes from
// that flag.
TEST_F(PlayerLifeTest, ThePresentationsResetStopsOnlyTheMainPlayersRecords) {
  for (int i = 0; i < 2; ++i) {
    PlayerRecord& r = Record(i);
    r.play_state = kPlayInPlay | kPlayOut;
    r.flags = kPlayerFadeIn | kPlayerStatus | kPlayerStageFlag | kPlayerMarkFlag | (i == 0 ? kPlayerLocal : 0u);
    r.type = 2;
    r.variant = 3;
    r.body_kind = 4;
    r.display_level = 1;
    r.scalar_a = 5.0f;
    r.scalar_g = 6.0f;
    r.score_block.total_score = 700;
  }
  ResetMainPlayerRecords();
  const PlayerRecord& main = Record(0);
  // play_state is replaced as a whole, which drops both the in-play and the out bit, while flags
  // is masked: fade-in, status and stage bits go, the local and mark bits stay.
  EXPECT_EQ(main.play_state, kPlayStopped);
  EXPECT_EQ(main.flags, kPlayerLocal | kPlayerMarkFlag);
  EXPECT_EQ(main.type, 0);
  EXPECT_EQ(main.variant, 0);
  EXPECT_EQ(main.body_kind, 1);
  EXPECT_EQ(main.display_level, 0);
  EXPECT_EQ(float{main.scalar_a}, 0.0f);
  EXPECT_EQ(float{main.scalar_g}, 0.0f);
  EXPECT_EQ(main.score_block.total_score, 0) << "the score block reset";
  EXPECT_EQ(main.score_block.place, -1);
  const PlayerRecord& other = Record(1);
  EXPECT_EQ(other.play_state, kPlayInPlay | kPlayOut) << "a record without the main-player flag is left";
  EXPECT_EQ(other.type, 2);
  EXPECT_EQ(other.display_level, 1);
  EXPECT_EQ(other.score_block.total_score, 700);
}

// clip_rate is the trace of an update: it starts at 0 and ends at 1 in a record that was taken. In
// the third case record 0 is updated and float_f still stays 0, because record 0 is not local and
// record 1 is out of play.
TEST_F(PlayerLifeTest, TheControlUpdateTakesLocalAndRosterRecordsInPlayOnly) {
  // Record 0 follows the roster, record 1 is local; only the local record
  // hands its side speed to the game state.
  struct Case {
    uint32_t first, second;
    bool first_updated, second_updated;
  };
  const Case cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << c.second);
    Record(0).flags = 0;
    Record(1).flags = kPlayerLocal;
    Record(0).play_state = c.first;
    Record(1).play_state = c.second;
    Record(1).motion_params.words[kSideSpeed] = 7.0f;
    Record(0).clip_rate = 0.0f;
    Record(1).clip_rate = 0.0f;
    flow::gGameState->float_f = 0.0f;
    PlayerControlUpdate(Guest(0));
    EXPECT_EQ(float{Record(0).clip_rate} == 1.0f, c.first_updated);
    EXPECT_EQ(float{Record(1).clip_rate} == 1.0f, c.second_updated);
    EXPECT_EQ(float{flow::gGameState->float_f}, c.second_updated ? 7.0f : 0.0f);
  }
}

// The roster is a work area filled by hand: the helpers write its fields at byte offsets, and no
// roster update runs to change them. Record 1 loses its flags here, so it counts as roster-driven,
// while record 0 stays local.
class RosterPlayerTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    ASSERT_EQ(camera::CreateOverlayEffectTask(0), 1u);
    ASSERT_TRUE(static_cast<bool>(score::StartScoreBoard()));
    Record(1).flags = 0;
    ASSERT_TRUE(tasks::CreateTask(roster::kRosterTaskId, sizeof(roster::RosterRecord), 6));
    area_ = tasks::FindTaskWorkArea(roster::kRosterTaskId);
    // Fields that a test does not set must read as zero, such as the entry flags in the leave
    // test.
    std::memset(Bytes(), 0, sizeof(roster::RosterRecord));
    *roster::gRosterEntryCount = 2;
    *roster::gRosterReadyCount = 2;
  }
  // The two counts are not part of the work area, so they have to be put back separately.
  void TearDown() override {
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    PlayerFixture::TearDown();
  }
  uint8_t* Bytes() { return GuestRecord<uint8_t>(area_); }
  // The offset is in bytes, and the value is stored big-endian, as the roster code reads it.
  void PutWord(uint32_t offset, uint32_t value) { *reinterpret_cast<be_u32*>(Bytes() + offset) = value; }
  // The flags of entry 1, the entry other than the local one.
  void Flags(uint32_t flags) { *reinterpret_cast<be_u32*>(Bytes() + 344 + 512 + 16) = flags; }
  // One byte carries two choices: the low half is the type and the high half the variant, so 0x3E
  // gives type 14 and variant 3.
  void Nibbles(uint8_t byte) { Bytes()[344 + 34] = byte; }
  // Only byte 4 follows the argument; the two words are the same either way.
  void FinalPhase(bool on) {
    PutWord(1424, 3);
    PutWord(1376, 1);
    Bytes()[4] = on ? 1 : 0;
  }
  uint32_t area_ = 0;
};

TEST_F(RosterPlayerTest, JoinTakesTheEntrysChoicesAndSetsNoModeThatFrame) {
  FinalPhase(true);
  Flags(0x8 | 0x1000000);
  Nibbles(0x3E);  // type 14, variant 3: the tables are read through the wrapping readers
  // -1 is neither a mode nor the expected -2, so the check proves that the join wrote the field.
  Record(1).roster_mode = -1;
  const be_u32& joins = score::GetScoreBoardEntry(-1)->record->stats[7];  // S8
  // joins refers to the live counter, so the value before the call has to be copied out.
  const uint32_t before = joins;
  UpdateRosterPlayer(Guest(1));
  EXPECT_EQ(Record(1).play_state, 1u);
  EXPECT_EQ(Record(1).type, 14);
  EXPECT_EQ(Record(1).variant, 3);
  EXPECT_EQ(Record(1).roster_mode, -2) << "the stage set-up's marker removal, no roster mode";
  EXPECT_EQ(joins.get(), before + 1) << "the join counted in the current player's record";
  EXPECT_THAT(camera::GetOverlayEffectId(), testing::AnyOf(0x55004300, 0x55003200, 0x55003300));
  UpdateRosterPlayer(Guest(0));  // a local record: nothing
  EXPECT_EQ(Record(0).play_state, 0u);
}

// The flags are compared as a whole: the visible bit must be gone, not merely joined by the
// leaving bit. The speed factor is taken over from its source, 0.5.
TEST_F(RosterPlayerTest, LeaveSetsModeMinusTwoInTheSameFrame) {
  FinalPhase(false);
  Record(1).play_state = 1;
  Record(1).flags = kPlayerVisible;
  Record(1).speed_factor_source = 0.5f;
  UpdateRosterPlayer(Guest(1));
  EXPECT_EQ(Record(1).play_state, 0u);
  EXPECT_EQ(Record(1).flags, kPlayerLeaving);
  EXPECT_EQ(Record(1).roster_mode, -2);
  EXPECT_EQ(float{Record(1).speed_factor}, 0.5f);
}

TEST_F(RosterPlayerTest, ModesByFlagsAndTheTwoOverlayPicks) {
  FinalPhase(true);
  struct Case {
    uint32_t flags;
    int32_t lives;
    int32_t mode;
    std::vector<int32_t> picks;  // empty: no overlay start
  };
  // Bit 0x8 is set throughout, and the second bit chooses the mode: 0x100 gives 2, 0x800000 gives
  // 1, 0x200000 gives 0. Only mode 1 starts an overlay, and there the lives choose the list: 3
  // lives the first, a single life the second.
  const Case cases[] = {
      {0x8 | 0x100, 3, 2, {}},
      {0x8 | 0x800000, 3, 1, {0x55004312, 0x5500320B, 0x55003307}},
      {0x8 | 0x800000, 1, 1, {0x55004310, 0x55003209, 0x5500320A, 0x55003306}},
      {0x8 | 0x200000, 3, 0, {}},
      {0x8, 3, -2, {}},  // none of the three: the gate of this roster holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " lives " << c.lives);
    // Without this an id left by the previous case could satisfy the check, or spoil a case that
    // expects -1.
    camera::CancelOverlayEffect();
    Record(1).play_state = 1;
    Record(1).roster_mode = 0;
    Record(1).count_a = c.lives;
    Flags(c.flags);
    UpdateRosterPlayer(Guest(1));
    EXPECT_EQ(Record(1).roster_mode, c.mode);
    EXPECT_EQ(Record(1).roster_mode_prev, 0);
    const int32_t id = camera::GetOverlayEffectId();
    if (c.picks.empty()) {
      EXPECT_EQ(id, -1);
    } else {
      // The pick within a list is not fixed, so membership is all that can be checked.
      EXPECT_THAT(c.picks, testing::Contains(id));
    }
  }
}

}  // namespace
}  // namespace korvend::player
