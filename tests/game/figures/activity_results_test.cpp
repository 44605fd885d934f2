// The result boards' tally of the two columns from the score board and the
// stage event task, and the three graders' rows and limits.

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/figures/activities/activity_result_grading.h"
#include "game/figures/activities/activity_result_panels.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/score_rank.h"
#include "game/figures/activities/stage_result_preparation.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/score/ranking_table.h"
#include "game/settings/save_image.h"
#include "game/ui/front_end_manager.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "tests/game/score/score_fixture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace korvend::figures {
namespace {

// Holds one ActivityBody in guest scratch memory and gives each test the same start: the score
// board from the base fixture, a zeroed body, 60 frame steps and an end result of 0. The base
// SetUp runs first, before the timer and stage event globals are written.
class ActivityResultsTest : public score::test::ScoreFixture {
 protected:
  void SetUp() override {
    score::test::ScoreFixture::SetUp();
    std::memset(scratch_.as<uint8_t>(), 0, sizeof(ActivityBody));
    // The time graders and the stage result scale their constants by this factor, so it has to be
    // set before a test works out an expected frame count.
    tasks::gFrameTimer->step_factor = 60.0f;
    stage_events::gStageEventStatus->end_result = 0;
  }
  // The functions under test take a guest address, while the tests read and write the same bytes
  // through Body().
  uint32_t BodyAddress() const { return scratch_.address(); }
  ActivityBody& Body() const { return *scratch_.as<ActivityBody>(); }
  uint32_t Word(int c, ResultColumnWord w) const { return Body().columns[c][w].get(); }
  // These three words steer every function tested here. In the tally, modes 0 and 1 fill the
  // column of `player` and mode 2 fills both.
  void SetKeyModePlayer(int32_t key, int32_t mode, int32_t player) const {
    Body().key = key;
    Body().mode = mode;
    Body().player = player;
  }

 private:
  GuestStackScratch scratch_{sizeof(ActivityBody)};
};

TEST_F(ActivityResultsTest, TheTallyFillsTheColumnsByModeAgainstTheReference) {
  struct Case {
    const char* what;
    int32_t mode, player;
    uint32_t run_a[2], pair_a[2];
    // The ratio is the stat as a whole percentage of the reference, rounded down. In mode 2 both
    // columns share the larger reference: 30 of 90 gives 33 and 45 of 90 gives 50. In mode 0
    // player 0 is held against their own 60, so 30 gives 50.
    uint32_t want_reference[2], want_ratio[2];
    bool want_filled[2];
  };
  const Case cases[] = {
      {"both columns against the larger stat D", 2, 0, {30, 45}, {60, 90}, {90, 90}, {33, 50}, {true, true}},
      {"equal references read player 1's", 2, 0, {10, 10}, {40, 40}, {40, 40}, {25, 25}, {true, true}},
      {"a zero reference gives ratio 0", 2, 0, {30, 45}, {0, 0}, {0, 0}, {0, 0}, {true, true}},
      {"one player: the other column holds only the player's reference", 0, 0, {30, 45}, {60, 90}, {60, 60},
       {50, 0}, {true, false}},
      {"mode 1 for player 1", 1, 1, {30, 45}, {60, 90}, {90, 90}, {0, 50}, {false, true}},
  };
  stage_events::gStageEventStatus->event_frames = 1234;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case tallied. Without this, a column that the mode leaves alone
    // would still hold old words and fail the zero check below.
    std::memset(static_cast<void*>(&Body()), 0, sizeof(ActivityBody));
    SetKeyModePlayer(1, c.mode, c.player);
    for (int p = 0; p < 2; ++p) {
      // The trailing 7 and 3 are there to be dropped: 1007 must come out as 1000 and 503 as 500.
      // The 1000 and 500 steps per player also show up swapped columns.
      Record(p).total_score = 1000 * (p + 1) + 7;
      Record(p).run_score = 500 * (p + 1) + 3;
      Record(p).run_tally = c.run_a[p];
      Record(p).total_tally = 11 + p;
      Record(p).best_chain = 21 + p;
      Record(p).pair_a[0] = c.pair_a[p];
    }
    TallyActivityResults(BodyAddress());
    for (int p = 0; p < 2; ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(Word(p, kColumnReference), c.want_reference[p]);
      EXPECT_EQ(Word(p, kColumnRatio), c.want_ratio[p]);
      if (c.want_filled[p]) {
        EXPECT_EQ(Word(p, kColumnTotal), 1000u * (p + 1));
        EXPECT_EQ(Word(p, kColumnScore), 500u * (p + 1));
        EXPECT_EQ(Word(p, kColumnStatA), c.run_a[p]);
        EXPECT_EQ(Word(p, kColumnStatB), 11u + p);
        EXPECT_EQ(Word(p, kColumnStatC), 21u + p);
        EXPECT_EQ(Word(p, kColumnTime), 1234u);
      } else {
        // The OR is zero only if all three words are zero, so one check covers the total, stat A
        // and time of the unfilled column.
        EXPECT_EQ(Word(p, kColumnTotal) | Word(p, kColumnStatA) | Word(p, kColumnTime), 0u);
      }
    }
  }
}

TEST_F(ActivityResultsTest, TheRatioSaturatesInsteadOfOverflowing) {
  SetKeyModePlayer(1, 0, 0);
  // The largest stat against a reference of 1 gives a percentage far beyond 32 bits. The tally
  // must clamp it to the largest signed value instead of letting it wrap.
  Record(0).run_tally = std::numeric_limits<uint32_t>::max();
  Record(0).pair_a[0] = 1;
  TallyActivityResults(BodyAddress());
  EXPECT_EQ(Word(0, kColumnRatio), static_cast<uint32_t>(std::numeric_limits<int32_t>::max()));
}

TEST_F(ActivityResultsTest, TheTallyGradersPickTheRowByKeyAndModeAndTheFirstLimitReached) {
  // The expected limits are read from the tables themselves, so these cases follow a change of the
  // limit values. What they pin down is the choice of row and the comparison.
  const TallyLimitRow& row1 = (*kActivityTallyAThresholds)[1];  // key 1, mode 1
  const TallyLimitRow& row4b = (*kActivityTallyBThresholds)[4];  // key 5, mode 0
  struct Case {
    const char* what;
    int32_t key, mode;
    bool tally_b;
    uint32_t value;
    int32_t want;
  };
  // The limits fall from index 0 to 4, and the grade is the index of the first one the value
  // reaches, equality included. One below limit 0 therefore gets grade 1, and one below limit 4
  // gets no grade. The cases without a row pass the largest value, which would reach a limit in
  // any row, so their missing grade can come only from the row choice.
  const Case cases[] = {
      {"equal to limit 0", 1, 1, false, row1[0], 0},
      {"just below limit 0", 1, 1, false, row1[0] - 1, 1},
      {"equal to limit 4", 1, 1, false, row1[4], 4},
      {"below limit 4", 1, 1, false, row1[4] - 1, kNoGrade},
      {"tally B's own table", 5, 0, true, row4b[2], 2},
      {"mode 3 has no row", 1, 3, false, 0xFFFFFFFFu, kNoGrade},
      {"a negative mode has no row", 1, -1, false, 0xFFFFFFFFu, kNoGrade},
      {"key 0 has no row", 0, 0, false, 0xFFFFFFFFu, kNoGrade},
      {"key 3 has no row", 3, 0, true, 0xFFFFFFFFu, kNoGrade},
      {"key 4 has no row", 4, 2, false, 0xFFFFFFFFu, kNoGrade},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetKeyModePlayer(c.key, c.mode, 0);
    const int32_t grade = c.tally_b ? GradeActivityTallyB(BodyAddress(), c.value) : GradeActivityTallyA(BodyAddress(), c.value);
    EXPECT_EQ(grade, c.want);
  }
}

TEST_F(ActivityResultsTest, TheTimeGraderScalesItsLimitsAndStoresOnlyAGradeFromARow) {
  // Runs while the case table is being built, so it scales by the 60 from SetUp. A case with
  // another factor would need its frames worked out under that factor.
  auto scaled = [](int row, int i) {
    return tasks::ScaleByFrameFactorToInt(static_cast<float>((*kActivityTimeLimits)[row][i].get()));
  };
  struct Case {
    const char* what;
    int32_t key, mode, word_b;
    float factor;
    int32_t frames, want;
    bool stored;
  };
  // Time limits rise with the index and a time must be strictly below one to earn its grade, the
  // reverse of the tally graders: a time equal to limit 1 falls through to grade 2. Both key 5
  // cases use row 4's first limit as the time. It just misses grade 0 in row 4 but earns it in row
  // 6, which shows that the row changed.
  const Case cases[] = {
      {"frame 0 under the first limit", 2, 0, 0, 60.0f, 0, 0, true},
      {"a time equal to limit 1 gets grade 2", 2, 0, 0, 60.0f, scaled(2, 1), 2, true},
      {"past every limit", 2, 0, 0, 60.0f, scaled(2, 4), kNoGrade, true},
      {"key 5 with word B 0 reads row 4", 5, 0, 0, 60.0f, scaled(4, 0), 1, true},
      {"key 5 with word B set reads row 6", 5, 0, 1, 60.0f, scaled(4, 0), 0, true},
      {"mode 3 stores nothing", 1, 3, 0, 60.0f, 0, kNoGrade, false},
      {"key 4 stores nothing", 4, 1, 0, 60.0f, 0, kNoGrade, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tasks::gFrameTimer->step_factor = c.factor;
    // Word B of a case is the stage event's end result, which for key 5 chooses between the two
    // time rows.
    stage_events::gStageEventStatus->end_result = c.word_b;
    SetKeyModePlayer(c.key, c.mode, 0);
    // No grader returns -7, so finding it afterwards proves that nothing was written. This
    // separates a time past every limit, which stores kNoGrade, from a key or mode without a row,
    // which returns kNoGrade but leaves the record alone.
    Record(0).time_grade = -7;
    // The unstored grader has to run first. After GradeActivityTime the record may already hold
    // the grade, and the check that it stays untouched would mean nothing.
    EXPECT_EQ(GradeActivityTimeUnstored(BodyAddress(), c.frames), c.want);
    EXPECT_EQ(Record(0).time_grade.get(), -7) << "the unstored grade leaves the record";
    EXPECT_EQ(GradeActivityTime(BodyAddress(), c.frames), c.want);
    EXPECT_EQ(Record(0).time_grade.get(), c.stored ? c.want : -7);
  }
}

TEST_F(ActivityResultsTest, AFrameRateChangesATimesGradeOnlyThroughTheScaledLimits) {
  SetKeyModePlayer(1, 0, 0);
  const int32_t frames = tasks::ScaleByFrameFactorToInt(static_cast<float>((*kActivityTimeLimits)[0][0].get()));
  EXPECT_EQ(GradeActivityTime(BodyAddress(), frames), 1) << "equal to the scaled limit 0";
  // The frame count stays the same while the limits halve, so a time that equalled limit 0 is now
  // about twice that limit and drops from grade 1 to grade 3.
  tasks::gFrameTimer->step_factor = 30.0f;
  EXPECT_EQ(GradeActivityTime(BodyAddress(), frames), 3) << "half the frames a second: the limits halve";
}

// The first stage whose table flag is `set`.
int32_t StageWithFlag(bool set) {
  const auto& flags = *flow::StageFlagTable;
  // The table must hold a stage of each kind. With no match the result would be the table's size,
  // which is not a stage index.
  return static_cast<int32_t>(std::find_if(flags.begin(), flags.end(), [set](uint8_t f) { return (f != 0) == set; }) -
                              flags.begin());
}

TEST_F(ActivityResultsTest, TheStageResultTimesItselfPicksTheLeaderAndAsksTheScoreBoardByItsRatio) {
  struct Case {
    const char* what;
    int32_t mode, player, level;
    bool flagged_stage;
    // `total` goes into the column's reference word and `score` into its score word. The ratio
    // comes from the first and the leader from the second.
    uint32_t stat_a[2], total[2], score[2];
    int32_t want_leader, want_request;
  };
  // The thresholds are fractions. Turned into whole percentages they can serve directly as stat A
  // against a total of 100, so `a` just reaches threshold A and `a - 1` just misses it.
  const uint32_t a = static_cast<uint32_t>(kStageResultThresholdA->get() * 100.0f);
  const uint32_t b = static_cast<uint32_t>(kStageResultThresholdB->get() * 100.0f);
  const uint32_t c = static_cast<uint32_t>(kStageResultThresholdC->get() * 100.0f);
  // Request 1 follows a reached threshold. A miss gives 0, or 2 once the level is 6 or higher. In
  // mode 2 the two stats are added and held against the player's own total; `b / 2` and `b - b /
  // 2` add up to `b` even when it is odd. A leader is named in mode 2 alone, and a tie gives -1.
  const Case cases[] = {
      {"one player at threshold A", 0, 0, 0, false, {a, 0}, {100, 0}, {0, 0}, -1, 1},
      {"one player below threshold A", 0, 0, 0, false, {a - 1, 0}, {100, 0}, {0, 0}, -1, 0},
      {"a missed ratio at the top level asks the other request", 0, 0, 6, false, {a - 1, 0}, {100, 0}, {0, 0}, -1, 2},
      {"levels above the top count as the top", 0, 0, 9, false, {a - 1, 0}, {100, 0}, {0, 0}, -1, 2},
      {"a reached ratio at the top level asks only the raise", 0, 0, 6, false, {a, 0}, {100, 0}, {0, 0}, -1, 1},
      {"a total of 0 gives ratio 0", 0, 0, 6, false, {50, 0}, {0, 0}, {0, 0}, -1, 2},
      {"a flagged stage reads threshold C for one player", 0, 0, 0, true, {c - 1, 0}, {100, 0}, {0, 0}, -1, 0},
      {"mode 2 sums both stat A against threshold B", 2, 1, 0, false, {b / 2, b - b / 2}, {0, 100}, {30, 40}, 1, 1},
      {"mode 2 with player 0 leading", 2, 0, 0, false, {0, b - 1}, {100, 0}, {40, 30}, 0, 0},
      {"equal second scores leave no leader", 2, 0, 0, false, {b, 0}, {100, 0}, {40, 40}, -1, 1},
      {"mode 1 reads only the player's column", 1, 1, 0, true, {90, a}, {0, 100}, {0, 90}, -1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::memset(static_cast<void*>(&Body()), 0, sizeof(ActivityBody));
    SetKeyModePlayer(0, k.mode, k.player);
    for (int p = 0; p < 2; ++p) {
      Body().columns[p][kColumnStatA] = k.stat_a[p];
      Body().columns[p][kColumnReference] = k.total[p];
      Body().columns[p][kColumnScore] = k.score[p];
    }
    // Starts at 1 so that the later check for 0 proves the preparation clears it.
    Body().ending = 1;
    flow::gGameState->level_setting = k.level;
    flow::gGameState->stage_number = StageWithFlag(k.flagged_stage);
    // The requests live on the score board, outside the body, so the memset above does not clear
    // them and a request from the previous case would carry over.
    for (int p = 0; p < 2; ++p) Entry(p).request_selector = 0;
    PrepareStageResult(BodyAddress());
    EXPECT_EQ(Body().leader.get(), k.want_leader);
    // The request is expected in entry 0 even in the cases where the player is 1.
    EXPECT_EQ(Entry(0).request_selector.get(), k.want_request);
    EXPECT_EQ(Body().ending.get(), 0);
    EXPECT_EQ(Body().delay.get(), tasks::ScaleByFrameFactorToInt(kStageResultDelayTime->get()));
    // Delay and display time are scaled to frames separately and then added. Scaling their sum
    // could differ by a frame through rounding.
    EXPECT_EQ(Body().lifetime.get(),
              Body().delay.get() + tasks::ScaleByFrameFactorToInt(kStageResultDisplayTime->get()));
  }
}


// The result panels on the draw layers, over bodies whose panel state
// words are set by hand (the panel objects stay empty).
class ActivityResultPanelsTest : public ActivityResultsTest {
 protected:
  void SetUp() override {
    ActivityResultsTest::SetUp();
    // The draw functions queue into these objects, so the pool and the asset module must be
    // constructed before any panel is drawn.
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    // Seconds per frame, used to split a frame count into a time.
    tasks::gFrameTimer->rate_factor = 1.0f / 60.0f;
    // Single-digit numbers and a time of 0: 9 numbers and separators and 3
    // grade signs a column.
    for (int c = 0; c < 2; ++c) {
      Body().columns[c][kColumnTotal] = 5;
      Body().columns[c][kColumnStatB] = 3;
      Body().columns[c][kColumnStatC] = 2;
    }
  }
  // Slots count from 1 while the array counts from 0, so player p's panel is slot 1 + p.
  void SetPanelState(int32_t slot, int32_t state) const { Body().side_slots[slot - 1].state = state; }
  struct Queued {
    uint32_t image, flags;
    float x, y;
  };
  // Copies a layer's queue in list order, so the result stays valid after the layers are reset.
  // The list is circular and ends at its head entry; the cap of 200 stops the walk if a broken
  // list never returns there.
  static std::vector<Queued> Layer(float layer) {
    std::vector<Queued> items;
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(static_cast<int32_t>(layer))->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && items.size() < 200; e = e->next) {
      items.push_back({e->item.image_id.get(), e->item.flags.get(), e->item.position[0].get(),
                       e->item.position[1].get()});
    }
    return items;
  }
  // Bit 0x40 in the flags is what tells a grade sign from the digits and separators in these
  // tests.
  static size_t Signs(const std::vector<Queued>& items) {
    return static_cast<size_t>(std::count_if(items.begin(), items.end(), [](const Queued& q) { return (q.flags & 0x40u) != 0u; }));
  }
};

TEST_F(ActivityResultPanelsTest, TheTimeSplitsIntoMinutesSecondsAndHundredthsByTheFrameRate) {
  struct Case {
    int32_t frames;
    ResultTime want;
  };
  // The fraction is cut off, not rounded: 59 frames are 0.983 seconds and give 98. 3930 frames are
  // 65.5 seconds and give 1 minute, 5 seconds and 50 hundredths.
  for (const Case& c : {Case{0, {0, 0, 0}}, Case{59, {0, 0, 98}}, Case{(65 * 60) + 30, {1, 5, 50}}}) {
    SCOPED_TRACE(c.frames);
    const ResultTime t = SplitResultTime(c.frames);
    EXPECT_EQ(t.minutes, c.want.minutes);
    EXPECT_EQ(t.seconds, c.want.seconds);
    EXPECT_EQ(t.fraction, c.want.fraction);
  }
}

TEST_F(ActivityResultPanelsTest, TheColumnsDrawByModeAndOnlyWhileThePlayersPanelLoops) {
  struct Case {
    const char* what;
    void (*draw)(uint32_t);
    int32_t mode, player, state;
    float layer;
    size_t want_items, want_signs;
    float first_x;
  };
  // A full column is 12 items, so two make 24. Board D in mode 1 draws the numbers of both columns
  // but the signs of one, 9 + 9 + 3 = 21. State 3 is the looping one; in state 8 board D draws
  // just the ranked score, and 42 has two digits, hence 2 items.
  const Case cases[] = {
      {"C, mode 1: the player's column only", DrawActivityResultColumnsC, 1, 1, 3, kPanelBank->get(), 12, 3,
       (*kColumnItemX)[0][1].get()},
      {"C, mode 2: both columns", DrawActivityResultColumnsC, 2, 0, 3, kPanelBank->get(), 24, 6,
       (*kColumnItemX)[0][0].get()},
      {"C, a panel not looping", DrawActivityResultColumnsC, 2, 0, 2, kPanelBank->get(), 0, 0, 0.0f},
      {"D, mode 1: both numbers, the player's signs", DrawActivityResultColumnsD, 1, 0, 3, kPanelBankD->get(), 21, 3,
       (*kColumnItemX)[0][0].get()},
      {"D, mode 2: both signs", DrawActivityResultColumnsD, 2, 1, 3, kPanelBankD->get(), 24, 6,
       (*kColumnItemX)[0][0].get()},
      {"D, state 8: the extra number", DrawActivityResultColumnsD, 2, 0, 8, kPanelBankD->get(), 2, 0,
       (*kExtraNumberXY)[0].get()},
      {"one player: fallback places", DrawActivityResultPanel, 0, 0, 3, kPanelBank->get(), 12, 3,
       (*kPanelFallbackXY)[0][0].get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Queued items stay on their layer until a reset, so without this each case would also count
    // the items of the ones before it.
    draw::ResetDrawLayers();
    SetKeyModePlayer(1, c.mode, c.player);
    SetPanelState(1, 0);
    SetPanelState(2, 0);
    // Only the player's own panel gets the state and the other stays at 0. Mode 2 must still draw
    // both columns, which shows that the player's panel alone decides.
    SetPanelState(1 + c.player, c.state);
    Body().ranked_score = 42;
    c.draw(BodyAddress());
    const std::vector<Queued> items = Layer(c.layer);
    EXPECT_EQ(items.size(), c.want_items);
    EXPECT_EQ(Signs(items), c.want_signs);
    // The case that draws nothing leaves the list empty, and reading its first item would be
    // undefined.
    if (!items.empty()) {
      EXPECT_FLOAT_EQ(items[0].x, c.first_x);
    }
  }
}

TEST_F(ActivityResultPanelsTest, TheExtraNumberStepsRightwardAndAnUnknownKeyShowsGradeFivesSign) {
  SetKeyModePlayer(1, 2, 0);
  SetPanelState(1, 8);
  Body().ranked_score = 42;
  DrawActivityResultColumnsD(BodyAddress());
  const std::vector<Queued> extra = Layer(kPanelBankD->get());
  ASSERT_EQ(extra.size(), 2u);
  // The digits are queued from left to right, 30 units apart.
  EXPECT_FLOAT_EQ(extra[1].x - extra[0].x, 30.0f);

  draw::ResetDrawLayers();
  // Key 3 has no row in the graders, so the signs must fall back to the sprite for kNoGrade.
  SetKeyModePlayer(3, 0, 0);
  SetPanelState(1, 3);
  DrawActivityResultPanel(BodyAddress());
  for (const Queued& q : Layer(kPanelBank->get())) {
    if ((q.flags & 0x40u) != 0u) {
      EXPECT_EQ(q.image, (*kGradeSignSprites)[kNoGrade].get());
    }
  }
}

TEST_F(ActivityResultPanelsTest, OnlyThePlayersOwnColumnsTimeGradeReachesTheScoreBoard) {
  SetKeyModePlayer(1, 2, 0);
  SetPanelState(1, 3);
  // The two times earn different grades, so the record shows which column was stored. Column 0
  // belongs to the player and must leave 0 there, while column 1's kNoGrade may appear on screen
  // but not in either record.
  Body().columns[0][kColumnTime] = 0;  // grade 0
  Body().columns[1][kColumnTime] = 0x7FFFFFFF;  // past every limit
  Record(0).time_grade = -7;
  Record(1).time_grade = -7;
  DrawActivityResultColumnsD(BodyAddress());
  EXPECT_EQ(Record(0).time_grade.get(), 0) << "column 1, drawn last, must not overwrite the player's grade";
  EXPECT_EQ(Record(1).time_grade.get(), -7);
  const std::vector<Queued> items = Layer(kPanelBankD->get());
  EXPECT_EQ(items.back().image, (*kGradeSignSprites)[kNoGrade].get()) << "the other column still shows its grade";
}

TEST_F(ActivityResultsTest, TheScoreRankTakesThePlaceOfTheFirstEntryNotAboveTheScore) {
  struct Case {
    const char* what;
    int32_t mode, player;
    uint32_t score[2];
    // The class follows the place, counted from 0: places 0, 1 and 2 give classes 0, 1 and 2,
    // place 5 gives class 3, and a score below the whole table gives -1. For example, 850 lies
    // under 900 at place 1 and above 800 at place 2, so it takes place 2. Modes 1 and 2 rank the
    // sum of both totals, but a leader is named in mode 2 alone.
    int32_t want_class, want_leader;
    uint32_t want_ranked;
  };
  // One-player table 1000, 900, ... 100 then 0s from place 10; two-player
  // 5000 down by 100.
  const Case cases[] = {
      {"equal to the top entry", 0, 0, {1000, 0}, 0, -1, 1000},
      {"between places 1 and 2", 0, 1, {0, 850}, 2, -1, 850},
      {"place 5 counts as class 3", 0, 0, {500, 0}, 3, -1, 500},
      {"the pair sums into the two-player table", 2, 0, {2500, 2400}, 1, 0, 4900},
      {"mode 1 sums too", 1, 1, {4000, 1100}, 0, -1, 5100},
      {"below every entry", 2, 0, {1, 2}, -1, 1, 3},
  };
  settings::SaveBlock2 saved{};
  // Views the start of the save block as the ranking tables, so the scores written here land in
  // `saved`.
  score::RankingBlock& block = *reinterpret_cast<score::RankingBlock*>(&saved);
  for (int k = 0; k < score::kRankingEntries; ++k) {
    block.one_player.entries[k].score = k < 10 ? 1000u - 100u * static_cast<uint32_t>(k) : 0u;
    block.two_player.entries[k].score = 5000u - 100u * static_cast<uint32_t>(k);
  }
  block.one_player.entries[19].score = 0;
  // StoreSaveBlockB takes a guest address, so the block built on the host stack is first copied
  // into guest memory. It must be stored before the first ComputeScoreRank call, which ranks
  // against these tables.
  GuestStackScratch copy(sizeof(settings::SaveBlock2));
  *copy.as<settings::SaveBlock2>() = saved;
  settings::StoreSaveBlockB(copy.address());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(static_cast<void*>(&Body()), 0, sizeof(ActivityBody));
    SetKeyModePlayer(5, c.mode, c.player);
    Body().columns[0][kColumnTotal] = c.score[0];
    Body().columns[1][kColumnTotal] = c.score[1];
    ComputeScoreRank(BodyAddress());
    // The lifetime is a fixed number of frames, unlike the stage result's, which is scaled by the
    // frame factor.
    EXPECT_EQ(Body().lifetime.get(), kScoreRankFrames);
    EXPECT_EQ(Body().rank_class.get(), c.want_class);
    EXPECT_EQ(Body().leader.get(), c.want_leader);
    EXPECT_EQ(static_cast<uint32_t>(Body().ranked_score.get()), c.want_ranked);
  }
  // The front end's overlay mode never ranks.
  ui::gFrontEndManager->mode = 1;
  SetKeyModePlayer(5, 0, 0);
  // 9000 is above the one-player top of 1000 and would otherwise take place 0, so the -1 comes
  // from the overlay mode.
  Body().columns[0][kColumnTotal] = 9000;
  ComputeScoreRank(BodyAddress());
  EXPECT_EQ(Body().rank_class.get(), -1);
  // The manager is a global, so its mode is put back for whatever runs next.
  ui::gFrontEndManager->mode = 0;
}

}  // namespace
}  // namespace korvend::figures
