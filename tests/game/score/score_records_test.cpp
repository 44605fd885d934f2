// The score records through task 42: scores and their caps, chain hits and
// the chain timer, level requests, the counters and the readers.

#include "game/app_modes/app_mode_record.h"
#include "game/core/app_state.h"
#include "game/player/player_record_queries.h"
#include "game/score/chain_timer.h"
#include "game/score/image_constants_score.h"
#include "game/score/level_requests.h"
#include "game/score/player_scores.h"
#include "game/score/record_accessors.h"
#include "game/score/record_counts.h"
#include "game/score/score_records.h"
#include "game/settings/play_stats_records.h"
#include "game/settings/settings_records.h"
#include "game/tasks/game_clock.h"
#include "game/ui/front_end_mode.h"
#include "tests/game/score/score_fixture.h"
#include "tests/support/final_roster.h"
#include "tests/support/cue_requests.h"

#include <cstdint>
#include <limits>

namespace korvend::score::test {
namespace {

using ScoreRecordsTest = ScoreFixture;

// Record 0 is the current player here, so both -1 and 0 reach it. A payment addressed to number 1
// is dropped: it neither falls back to the current record nor reaches record 1.
TEST_F(ScoreRecordsTest, ScoresAreCappedFrozenAndKeptToTheCurrentPlayer) {
  struct Case {
    const char* what;
    int32_t player;
    uint32_t total, run, amount;
    uint8_t frozen;
    uint32_t want_total, want_run;
  };
  // In the first case 9999998 + 5 would be 10000003, so both scores stop at 9999999. The frozen
  // run stays at 40 while the total still grows from 100 to 105, which shows that freezing touches
  // the run score alone.
  const Case cases[] = {
      {"the cap", -1, 9999998, 9999998, 5, 0, 9999999, 9999999},
      {"a frozen run keeps its score", 0, 100, 40, 5, 1, 105, 40},
      {"another player's number changes nothing", 1, 100, 40, 5, 0, 100, 40},
      // Summed in 64 bits: an amount that would wrap the 32-bit sum below
      // the cap still reaches it.
      {"no wrap below the cap", -1, 9999000, 10, std::numeric_limits<uint32_t>::max() - 100, 0, 9999999, 9999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record(0).total_score = c.total;
    Record(0).run_score = c.run;
    Record(0).run_frozen = c.frozen;
    // Seven is a marker: a stray payment to record 1 would show as a different number.
    Record(1).total_score = 7;
    AddPlayerScore(c.player, c.amount);
    EXPECT_EQ(Record(0).total_score.get(), c.want_total);
    EXPECT_EQ(Record(0).run_score.get(), c.want_run);
    EXPECT_EQ(Record(1).total_score.get(), 7u) << "player 1's record is never the current one's";
  }
}

// Numbers with no player behind them and a negative kind are refused without a trace in the
// record. Once the task is gone, scoring and counting by -1 do nothing as well, though a current
// player still exists.
TEST_F(ScoreRecordsTest, NoScoreBoardNoPlayerOutsideTheRangeAndNegativeKindsPayNothing) {
  AddPlayerScore(2, 50);
  AddScoreForKind(-1, -3);
  EXPECT_EQ(Record(0).total_score.get(), 0u);
  EXPECT_FALSE(static_cast<bool>(GetScoreBoardEntry(2)));
  // From here on no task 42 exists, so the calls below find no entry. The record lives outside the
  // task and can still be read.
  tasks::DestroyAllTasks();
  AddPlayerScore(-1, 50);
  CountRecordTally(-1);
  EXPECT_EQ(Record(0).total_score.get(), 0u);
  EXPECT_EQ(Record(0).total_tally.get(), 0u);
  EXPECT_EQ(GetScoreBoardStatB(-1), 0) << "entry readers answer 0 without the task";
  // Stored directly, since AddPlayerScore pays nothing at this point. The reader drops the units
  // digit: 1234 gives 1230.
  Record(0).total_score = 1234;
  EXPECT_EQ(GetPlayerBlockTens(-1), 1230) << "record readers need no task";
}

TEST_F(ScoreRecordsTest, ChainHitsPayTheirMilestonesEveryHitAndStopAt999) {
  struct Case {
    uint32_t count_before;
    uint32_t bonus;
    uint32_t count_after;
  };
  // The bonus depends on the count that the hit reaches: 9 becomes 10 and pays 5000, while 70 and
  // 90 pay nothing although they are round tens. At 999 the count has no room left, so one more
  // hit leaves it there and pays 100000 again.
  const Case cases[] = {{9, 5000, 10},     {49, 5000, 50},     {69, 0, 70},      {79, 15000, 80},   {89, 0, 90},
                        {249, 50000, 250}, {950, 0, 951},      {998, 100000, 999}, {999, 100000, 999}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count_before + 1);
    Record(0).chain_count = c.count_before;
    // With the total cleared and an amount of 0 passed to the hit, the total afterwards is the
    // milestone bonus alone.
    Record(0).total_score = 0;
    UpdateScoreBoardEntry(-1, 0);
    EXPECT_EQ(Record(0).total_score.get(), c.bonus);
    EXPECT_EQ(Record(0).chain_count.get(), c.count_after);
    // An ordinary hit refills the timer to kChainTime. A hit on a count already at 999 puts it at
    // the floor instead, so the next timer update closes the chain.
    const float timer = Record(0).chain_timer;
    EXPECT_EQ(timer, c.count_before == 999 ? float{*kChainTimerFloor} : float{*kChainTime}) << "the 1,000th hit ends the chain";
  }
}

TEST_F(ScoreRecordsTest, TheFiftiethHitAwardsUserBitTwoOnlyInNormalPlay) {
  *core::gActivePadIndex = 0;
  // The active pad, the owner of block A and its loaded flag must agree before the award can land
  // in block A, so only the mode is left to decide the result.
  settings::gSettingsState->owner_a = 0;
  settings::gSettingsState->a_loaded = 1;
  for (const bool normal_play : {false, true}) {
    SCOPED_TRACE(normal_play);
    // Mode 7 with front-end mode 0 counts as normal play. The front-end mode is the same in both
    // passes, so the difference comes from the app mode.
    app_modes::gAppModeRecord->current_mode = normal_play ? 7 : 0;
    *ui::gFrontEndMode = 0;
    settings::gSettingsBlockA->award_bits = 0;
    // Put back to 49 in each pass, because the hit moves it to 50; otherwise the second pass would
    // test hit 51, which is no milestone.
    Record(0).chain_count = 49;
    UpdateScoreBoardEntry(-1, 0);
    EXPECT_EQ(settings::gSettingsBlockA->award_bits.get(), normal_play ? 1u << 2 : 0u);
  }
  // The fixture's SetUp assigns none of these globals, so they are put back here to keep later
  // tests from starting with a loaded block or in normal play.
  settings::gSettingsState->a_loaded = 0;
  app_modes::gAppModeRecord->current_mode = 0;
  *ui::gFrontEndMode = -1;
}

TEST_F(ScoreRecordsTest, TheEndedChainIsRecordedAndOnlyChainsOfTwoBecomeTheBest) {
  Record(0).chain_count = 999;
  // This hit leaves the timer at the floor, so the single UpdateChainTimer below is enough to end
  // the chain.
  UpdateScoreBoardEntry(-1, 0);  // the 1,000th
  // Read after the hit and before the timer update, so the increase of one is owed to the end of
  // the chain and not to the hit.
  const uint32_t long_runs = settings::gRunStats->buckets[4];
  UpdateChainTimer(GuestPtrTo(&Entry(0)));
  EXPECT_EQ(Record(0).chain_count.get(), 0u);
  EXPECT_EQ(Record(0).best_chain.get(), 999u);
  EXPECT_EQ(settings::gRunStats->buckets[4].get(), long_runs + 1) << "a chain of 999 recorded";

  Record(1).chain_count = 0;
  // With no current player the filter on player numbers no longer applies, and the hit for number
  // 1 reaches record 1.
  player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>();  // any player may score
  UpdateScoreBoardEntry(1, 0);
  // At one clock unit a frame the loop has to outlast kChainTime. The count of 0 afterwards proves
  // that the chain did end, so a best chain of 0 means that one hit was too short, not that the
  // chain is still open.
  for (int frame = 0; frame < 200; ++frame) UpdateChainTimer(GuestPtrTo(&Entry(1)));
  EXPECT_EQ(Record(1).chain_count.get(), 0u);
  EXPECT_EQ(Record(1).best_chain.get(), 0u) << "a chain of one hit";
}

TEST_F(ScoreRecordsTest, TheChainTimerRunsByTheClockHeldByTheTopFlagAndEndsAtTheFloor) {
  player::PlayerRecord& p = *player::PlayerRecordAt(0);
  p.state = 2;
  p.play_state = player::kPlayInPlay;
  struct Case {
    const char* what;
    uint32_t flags;
    int32_t transition;
    float want;
  };
  // Each case starts from 10.0 and runs one frame of one clock unit, giving 9.0 when the timer
  // runs and 10.0 when it is held. The hold needs both flags and a transition step of 0; taking
  // away the status flag or starting a transition lets the timer run.
  const Case cases[] = {
      {"runs down", 0, 0, 9.0f},
      {"the top flag without the status flag runs", player::kPlayerTopFlag, 0, 9.0f},
      {"held by the top flag in the special mode", player::kPlayerTopFlag | player::kPlayerStatus, 0, 10.0f},
      {"not held during a transition", player::kPlayerTopFlag | player::kPlayerStatus, 1, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.flags = player::kPlayerLocal | c.flags;
    stage_events::gStageEventStatus->transition_step = c.transition;
    Record(0).chain_count = 3;
    Record(0).chain_timer = 10.0f;
    UpdateChainTimer(GuestPtrTo(&Entry(0)));
    EXPECT_EQ(float{Record(0).chain_timer}, c.want);
    EXPECT_EQ(Record(0).chain_count.get(), 3u);
  }
  // The last case left both flags set. Clearing the transition step alone would bring the hold
  // back and the timer would stay at 0.5, so the flags are reset too.
  stage_events::gStageEventStatus->transition_step = 0;
  p.flags = player::kPlayerLocal;
  // One unit off 0.5 would give -0.5; the timer stops at the floor, and reaching it ends the chain
  // of three.
  Record(0).chain_timer = 0.5f;
  UpdateChainTimer(GuestPtrTo(&Entry(0)));
  EXPECT_EQ(float{Record(0).chain_timer}, *kChainTimerFloor) << "never below the floor";
  EXPECT_EQ(Record(0).chain_count.get(), 0u);
  Record(0).chain_count = 4;
  // With 50.0 left a plain update would keep the chain going, so the count of 0 after one update
  // is due to the reset. The chain of 4 still goes through the normal ending and becomes the best.
  Record(0).chain_timer = 50.0f;
  ResetScoreBoardTimer();
  UpdateChainTimer(GuestPtrTo(&Entry(0)));
  EXPECT_EQ(Record(0).chain_count.get(), 0u) << "the chain ended by the reset";
  EXPECT_EQ(Record(0).best_chain.get(), 4u);
}

TEST_F(ScoreRecordsTest, OptionTwelveSlowsOrHoldsTheChainTimer) {
  app_modes::gAppModeRecord->current_mode = 7;  // in play, the options apply
  *ui::gFrontEndMode = 0;
  player::PlayerRecord& p = *player::PlayerRecordAt(0);
  p.state = 2;
  p.play_state = player::kPlayInPlay;
  struct Case {
    const char* what;
    uint8_t option;
    uint32_t flags;
    float want;
  };
  // Option 1 takes kSlowChainFactor off for the frame instead of a whole unit. Option 2 holds the
  // timer on the top flag alone, without the status flag that the hold needs when the option is 0.
  const Case cases[] = {
      {"slow chains", 1, 0, 10.0f - *kSlowChainFactor},
      {"held by the top flag with option 2", 2, player::kPlayerTopFlag, 10.0f},
      {"option 2 without the top flag runs", 2, 0, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::gSettingsBlockA->options.bytes[12] = c.option;
    p.flags = player::kPlayerLocal | c.flags;
    Record(0).chain_count = 3;
    Record(0).chain_timer = 10.0f;
    UpdateChainTimer(GuestPtrTo(&Entry(0)));
    EXPECT_EQ(float{Record(0).chain_timer}, c.want);
  }
  // Options and modes are global, and the option would change the timer in any later test that
  // runs in play.
  settings::gSettingsBlockA->options.bytes[12] = 0;
  app_modes::gAppModeRecord->current_mode = 0;
  *ui::gFrontEndMode = -1;
}

TEST_F(ScoreRecordsTest, ScaledScorePaysTensAboveTheThreshold) {
  player::PlayerRecord& p = *player::PlayerRecordAt(0);
  // factor x (s + bias) just above the threshold pays 1.
  const float just_above = (*kScaledScoreThreshold + 0.5f) / *kScaledScoreFactor - *kScaledScoreBias;
  // The value solves the payout formula backwards: threshold + 0.5 divided by the factor, less the
  // bias, is the speed at which the scaled result lies half a unit past the threshold.
  p.speed_factor = just_above;
  AddScaledScore(0);
  EXPECT_EQ(Record(0).total_score.get(), 1u);
  p.speed_factor = -*kScaledScoreBias;  // v = 0: at the threshold, nothing
  AddScaledScore(0);
  EXPECT_EQ(Record(0).total_score.get(), 1u);
  // A value this large does not fit in 32 bits. The check asks for growth and no exact sum,
  // because a conversion that wrapped could add 0.
  p.speed_factor = 1.0e30f;  // saturates instead of wrapping to nothing
  AddScaledScore(0);
  EXPECT_GT(Record(0).total_score.get(), 1u);
  AddScaledScore(1);  // not the current player
  EXPECT_EQ(Record(1).total_score.get(), 0u);
}

TEST_F(ScoreRecordsTest, LevelRequestsWaitAtTheBoundsApplyWithTheirCuesAndKeepThePeak) {
  // The return value tells whether the request was stored: 0 for a selector that is not known, 1
  // for a valid one.
  EXPECT_EQ(SetScoreBoardLeadEntries(4, 1), 0u);
  EXPECT_EQ(Entry(0).request_selector.get(), 0) << "an unknown selector stores nothing";

  flow::SetGameLevelSetting(6);
  // One call writes the request into both lead entries. Applying it through entry 0 uses up that
  // copy alone, which is why entry 1 still holds the raise further down.
  ASSERT_EQ(SetScoreBoardLeadEntries(kLevelRaise, 1), 1u);
  ApplyLevelRequest(GuestPtrTo(&Entry(0)));
  EXPECT_EQ(flow::GetGameLevelSetting(), 6);
  EXPECT_EQ(Entry(0).request_selector.get(), kLevelRaise) << "a raise at level 6 waits";
  // Making room below the bound is enough: the waiting raise needs no second request and takes the
  // level from 5 to 6.
  flow::SetGameLevelSetting(5);
  ApplyLevelRequest(GuestPtrTo(&Entry(0)));
  EXPECT_EQ(flow::GetGameLevelSetting(), 6);
  EXPECT_EQ(Sounds(0x10093), 1u);
  EXPECT_EQ(Record(0).run_peak_level.get(), 6);
  EXPECT_EQ(Entry(1).request_selector.get(), kLevelRaise) << "entry 1 keeps its copy";

  struct Case {
    int32_t level, selector, amount, want;
    uint32_t cue;  // 0: none
  };
  // Results are clamped: 3 lowered by 9 gives 0, not -6. The cue depends on where the level lands
  // as well as on the selector, so lowering 4 to 3 and lowering 3 to 0 sound different, and a call
  // that changes nothing is silent.
  const Case cases[] = {
      {0, kLevelLower, 1, 0, 0},        {4, kLevelLower, 1, 3, 0x100A0}, {3, kLevelLower, 9, 0, 0x10079},
      {2, kLevelRaise, 2, 4, 0x10097},  {3, kLevelReset, 0, 0, 0x10098}, {1, kLevelReset, 0, 0, 0x10079},
      {0, kLevelReset, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " selector " << c.selector);
    korvend::test::ResetCueRequests();
    korvend::test::ResetCueRequests();
    flow::SetGameLevelSetting(c.level);
    // This raise must leave no effect. If requests added up, level 4 with a raise of 3 and a
    // lowering of 1 would end at 6 instead of 3.
    SetScoreBoardLeadEntries(kLevelRaise, 3);
    SetScoreBoardLeadEntries(c.selector, c.amount);  // the newer request replaces it
    ApplyLevelRequest(GuestPtrTo(&Entry(0)));
    EXPECT_EQ(flow::GetGameLevelSetting(), c.want);
    EXPECT_EQ(korvend::test::PlayedCues().size(), c.cue != 0 ? 1u : 0u);
    if (c.cue != 0) {
      EXPECT_EQ(Sounds(c.cue), 1u);
    }
    // A lowering at level 0 stays pending like a raise at level 6, whereas a reset at level 0 is
    // used up although it changes nothing.
    const bool waits = c.selector == kLevelLower && c.level == 0;
    EXPECT_EQ(Entry(0).request_selector.get(), waits ? kLevelLower : kLevelRequestNone);
  }
}

TEST_F(ScoreRecordsTest, TheRostersLevelLimitHoldsTheLevelUnlessLifted) {
  roster::RosterRecord* created = korvend::test::StartFinalRoster();
  ASSERT_NE(created, nullptr);
  roster::RosterRecord& r = *created;
  // Without 0x8 in the roster's own flags and in the entries, the limit is not considered at all,
  // so each case below keeps 0x8 and varies the other bits.
  r.flags = 0x8;  // the gate: this entry and every other have 0x8
  r.entries[0].byte_b = 2;  // the current entry's limit
  struct Case {
    uint32_t other_flags;
    int32_t want;
  };
  // Bit 0x1000000 on the other entry switches the limit on and pulls level 5 down to 2. Adding
  // 0x80000 lifts it again, and without 0x1000000 it does not apply.
  for (const Case c : {Case{0x8 | 0x1000000, 2}, Case{0x8 | 0x1000000 | 0x80000, 5}, Case{0x8, 5}}) {
    SCOPED_TRACE(c.other_flags);
    r.entries[1].flags = c.other_flags;
    flow::SetGameLevelSetting(5);
    // No request is pending; the limit is enforced by the update itself.
    ApplyLevelRequest(GuestPtrTo(&Entry(0)));
    EXPECT_EQ(flow::GetGameLevelSetting(), c.want);
  }
  *roster::gRosterEntryCount = 0;
  *roster::gRosterReadyCount = 0;
}

TEST_F(ScoreRecordsTest, TheCountersCapWrapAndLandInTheirFields) {
  using Count = void (*)(int32_t);
  struct Case {
    const char* what;
    Count count;
    // A member pointer, so that one loop can check different counters against the fields they
    // should write.
    be_u32 ScoreRecord::*field;
    uint32_t cap;
  };
  const Case cases[] = {
      {"total tally", CountRecordTally, &ScoreRecord::total_tally, kTallyCap},
      {"run tally", CountRecordTally, &ScoreRecord::run_tally, kTallyCap},
      {"S10", IncrementScoreBoardWins, &ScoreRecord::stat10, kStatCap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting one below the cap, the first count reaches it and the second must not pass it.
    Record(0).*c.field = c.cap - 1;
    c.count(-1);
    c.count(-1);
    EXPECT_EQ((Record(0).*c.field).get(), c.cap);
  }
  // Position s in this table belongs to stats[s] and caps[s]; the three must stay in the same
  // order, or a counter is checked against another one's field.
  const Count stats[9] = {CountUntargetedShot, CountRecordStat2, CountRecordStat3, CountRecordStat4, CountRecordStat5,
                          CountRecordStat6,    CountPlayerDefeat, CountRecordStat8, CountRecordStat9};
  const uint32_t caps[9] = {kStatCap, kTallyCap, kTallyCap, kTallyCap, kStatCap, kStatCap, kStatCap, kStatCap, kStatCap};
  for (int s = 0; s < 9; ++s) {
    SCOPED_TRACE(s + 1);
    Record(0).stats[s] = caps[s];
    stats[s](0);
    EXPECT_EQ(Record(0).stats[s].get(), caps[s]);
    // Well below the cap, so a count that wrongly got through would show as 6 and could not be
    // hidden by the cap.
    Record(0).stats[s] = 5;
    stats[s](1);  // another player's number
    EXPECT_EQ(Record(0).stats[s].get(), 5u);
    EXPECT_EQ(Record(1).stats[s].get(), 0u);
  }
  // Unlike the capped counters, these go from 0xFFFFFFFF to 0. One CountRecordPairA call steps
  // both halves of the pair: the first wraps while the second goes from 0 to 1.
  Record(0).pair_a[0] = 0xFFFFFFFFu;
  Record(0).pair_b[1] = 0xFFFFFFFFu;
  CountRecordPairA(-1);
  AddScoreBoardFrame(-1);
  EXPECT_EQ(Record(0).pair_a[0].get(), 0u) << "the pair counters wrap";
  EXPECT_EQ(Record(0).pair_a[1].get(), 1u);
  EXPECT_EQ(Record(0).pair_b[1].get(), 0u);
  EXPECT_EQ(GetRecordPairARun(-1), 0);
}

TEST_F(ScoreRecordsTest, ReadersRunResetsAndTheLeader) {
  ScoreRecord& r = Record(0);
  // Each field gets a different value, so a reader that returned a neighbouring field would fail.
  r.run_score = 1239;
  r.run_tally = 12;
  r.total_tally = 34;
  r.best_chain = 56;
  r.result_score = 9876;
  EXPECT_EQ(GetScoreBoardScoreTens(-1), 1230);
  EXPECT_EQ(GetScoreBoardStatA(0), 12);
  EXPECT_EQ(GetScoreBoardStatB(0), 34);
  EXPECT_EQ(GetScoreBoardStatC(0), 56);
  EXPECT_EQ(GetResultScoreTens(0), 9870);

  // Set before the reset, because the reset copies the current level into the run's peak.
  flow::SetGameLevelSetting(3);
  r.run_frozen = 1;
  r.pair_a[0] = 4;
  r.pair_a[1] = 9;
  // Only the run's side is cleared: the first half of pair_a goes to 0 and the second keeps 9. It
  // also unfreezes the run, so MarkScoreBoardEntryDone has to freeze it again.
  ResetScoreBoardEventFields(-1);
  EXPECT_EQ(r.run_score.get(), 0u);
  EXPECT_EQ(r.run_tally.get(), 0u);
  EXPECT_EQ(r.run_frozen, 0u);
  EXPECT_EQ(r.pair_a[0].get(), 0u);
  EXPECT_EQ(r.pair_a[1].get(), 9u) << "the game's count stays";
  EXPECT_EQ(GetScoreBoardValueE(-1), 3) << "the run's peak starts at the level";
  MarkScoreBoardEntryDone(-1);
  EXPECT_EQ(r.run_frozen, 1u);

  EXPECT_EQ(FindScoreBoardLeader(), 0) << "one player: the current one";
  SetRecordExtraValue(-1, -5);
  StoreScoreBoardTimeGrade(-1, 4);
  EXPECT_EQ(r.extra_value.get(), -5);
  EXPECT_EQ(r.time_grade.get(), 4);

  // The reset writes the record's own number and a place of -1; 0 would be a valid player number
  // and is not used as the empty place.
  ResetScoreRecord(1);
  EXPECT_EQ(Record(1).player_index.get(), 1);
  EXPECT_EQ(Record(1).place.get(), -1);
}

}  // namespace
}  // namespace korvend::score::test
