// Objective kind 8 stepped frame by frame over a live task 7's counters,
// and the count display it shares with kind 6, read back from the text
// state.

#include "game/app_modes/app_mode_record.h"
#include "game/audio/sound_calls.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/flow/game_state.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_manager_work.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_counting.h"
#include "game/objectives/objective_kind8.h"
#include "game/objectives/objective_protocol.h"
#include "game/settings/settings_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/text/draw_state.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_memory.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/objectives/objective_kind_fixture.h"
#include "tests/support/final_roster.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::objectives::test {
namespace {

// Each test starts a slot under the kind 8 key and steps it with Pass, where one call stands for
// one frame. The tests write the destroyed counters straight into the live node manager's work,
// the pass turns them into the slot's total, and the checks read back phase, result and the
// overlay effect asked for. An effect has to be ended with TakeEffect before a script moves on, so
// those calls also drive the objective. The display tests at the end call the draw function
// directly and read the first text draw state.
constexpr int32_t kKind8Key = 0x80000;

class Kind8Test : public ObjectiveKindFixture {
 protected:
  static nodes::NodeManagerWork& Manager() { return *nodes::FindNodeManagerWork(); }
  // Counter A falls back to 0 when it is left out, so a call with one argument also clears an A
  // set earlier.
  static void SetCounters(int16_t b, int16_t a = 0) {
    Manager().player_flagged_destroyed_count = b;
    Manager().untallied_destroyed_count = a;
  }
  static void CloseStage() { stage_events::gStageEventStatus->transition_step = 1; }
  // Starts kind 8 and runs it into phase 20 (its start script taken).
  static int32_t StartRunning() {
    // The fixture puts the player's scalar at 5, so a start value of 1 is already reached and the
    // objective does not wait. The count test passes 9 to hold it in the waiting phase.
    const int32_t index = StartObjectiveSlot(kKind8Key, 1.0f);
    Pass();
    Pass();
    // Ends the start script's effect. Left in place, it would be what the next TakeEffect returns,
    // and a check for a hint would see the wrong id.
    TakeEffect();
    return index;
  }
  // Usable only between the slot's first pass, which allocates the block, and its release, which
  // sets handlerData back to 0.
  static Kind8ObjectiveData& Data(int32_t index) { return *GuestRecord<Kind8ObjectiveData>(Slot(index).handlerData); }
};

TEST_F(Kind8Test, TheHalfwayHintPlaysOnceAtHalfTheRequiredNumber) {
  for (const bool flag23 : {false, true}) {
    SCOPED_TRACE(flag23 ? "required 10" : "required 8");
    Restart();
    SetGameFlag23(flag23);
    const int32_t index = StartRunning();
    ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
    // With 8 required the counter goes 3, 4, 5 and the hint is due at 4; with 10 required it goes
    // 4, 5, 6 and the hint is due at 5.
    const int32_t half = flag23 ? 5 : 4;
    EXPECT_EQ(Data(index).required.get(), flag23 ? 10 : 8);
    SetCounters(static_cast<int16_t>(half - 1));
    Pass();
    EXPECT_EQ(TakeEffect(), -1) << "below half";
    SetCounters(static_cast<int16_t>(half));
    Pass();
    const int32_t hint = TakeEffect();
    // Either of the two halfway scripts will do; the test does not depend on which one is picked.
    EXPECT_TRUE(hint == EffectOf(kKind8HalfwayScriptA) || hint == EffectOf(kKind8HalfwayScriptB)) << hint;
    SetCounters(static_cast<int16_t>(half + 1));
    Pass();
    EXPECT_EQ(TakeEffect(), -1) << "only once";
  }
}

TEST_F(Kind8Test, TheWarningPlaysOnceAtCounterAThreeButNotInTheHintsPass) {
  const int32_t index = StartRunning();
  SetCounters(4, 3);  // halfway and the warning's counter in one pass
  Pass();
  const int32_t hint = TakeEffect();
  EXPECT_TRUE(hint == EffectOf(kKind8HalfwayScriptA) || hint == EffectOf(kKind8HalfwayScriptB)) << hint;
  // Equality, not a bit test: the warning must not be marked as played when the hint took the
  // pass, or the next pass would skip it.
  EXPECT_EQ(Data(index).hintBits.get(), kKind8HalfwayPlayed);
  Pass();
  EXPECT_EQ(TakeEffect(), EffectOf(kKind8WarningScript)) << "the next pass";
  // Counter A rises from 3 to 5 here, so it is the played mark that keeps the warning silent, not
  // an unchanged counter.
  SetCounters(4, 5);
  Pass();
  EXPECT_EQ(TakeEffect(), -1) << "once";
}

TEST_F(Kind8Test, TheStageEventGradesTheTotal) {
  const struct {
    const char* name;
    int16_t total;
    int16_t counter_a;
    int32_t value;
  } cases[] = {
      {"eleven with counter A 0", 11, 0, kResultTopGrade},
      {"eleven with counter A 1", 11, 1, kResultCleared},
      {"the required eight", 8, 0, kResultCleared},
      {"seven fails", 7, 0, kResultFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const int32_t index = StartRunning();
    SetCounters(c.total, c.counter_a);
    Pass();
    EXPECT_EQ(Slot(index).resultValue.get(), 0) << "nothing before the stage event";
    // Every total in the table is past half of 8, so this ends a halfway hint before the result's
    // own script is checked.
    TakeEffect();
    CloseStage();
    Pass();
    EXPECT_EQ(Slot(index).phase.get(), kPhaseResultShown);
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    // Indexed by the result value, which makes failed 1, cleared 2 and top grade 3. Entry 0 only
    // fills the place of "no result".
    const int32_t script[] = {0, EffectOf(kKind8FailedScript), EffectOf(kKind8ClearedScript),
                              EffectOf(kKind8TopGradeScript)};
    EXPECT_EQ(TakeEffect(), script[c.value]);
    int passes = 0;
    // Effects are ended before each pass so that the result script cannot hold the slot. The limit
    // of 600 turns an objective that never ends into a failed check instead of a hang.
    while (GetObjectiveSlot(index) != ObjectiveSlotPtr() && passes++ < 600) {
      TakeEffect();
      Pass();
    }
    EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "ended after the marker's end";
  }
}

TEST_F(Kind8Test, TheCountAddsRisesOfCounterBAndOfThePeerCountOnly) {
  OpenPeerRoster();
  SetCounters(5);  // before the first pass: all of it counts
  const int32_t index = StartObjectiveSlot(kKind8Key, 9.0f);  // above the scalar: it waits
  // Builds the peer's status word: the kind 8 bit plus the count from bit 24 up, so peer(3) is
  // 0x03000000 with the kind bit added.
  const auto peer = [](uint32_t count) { Work().externalStatus = kKind8StatusBit | (count << 24); };
  Pass();
  EXPECT_EQ(Data(index).total.get(), 5);
  peer(3);
  Pass();
  EXPECT_EQ(Data(index).total.get(), 8);
  EXPECT_EQ(Slot(index).count.get(), 5) << "the slot's count leaves the peer's part out";
  peer(5);
  Pass();
  EXPECT_EQ(Data(index).total.get(), 10) << "3 -> 5 adds 2";
  // Both sources fall in one pass, the peer from 5 to 1 and counter B from 5 to 2. The total stays
  // 10, but the lower values become the new base, so the next rises to 2 and 3 add 1 each and give
  // 12.
  peer(1);
  SetCounters(2);
  Pass();
  EXPECT_EQ(Data(index).total.get(), 10) << "falls add nothing";
  EXPECT_EQ(Data(index).lastPeerCount.get(), 1);
  peer(2);
  SetCounters(3);
  Pass();
  EXPECT_EQ(Data(index).total.get(), 12) << "rises count from the lower values";
  EXPECT_EQ(Slot(index).phase.get(), kPhaseWaiting) << "counted while waiting";
  peer(0xFF);  // bits above the 7-bit count are not part of it
  Pass();
  EXPECT_EQ(Data(index).lastPeerCount.get(), 0x7F);
}

TEST_F(Kind8Test, ARiseOfSeveralPlaysOneSoundWhileRunning) {
  StartRunning();
  const auto rises = [] {
    int n = 0;
    for (uint32_t played : korvend::test::PlayedCues()) n += played == static_cast<uint32_t>(kCueCountRise) ? 1 : 0;
    return n;
  };
  // Drops the cues requested during the start, so that the count begins at zero.
  korvend::test::ResetCueRequests();
  SetCounters(3);
  Pass();
  EXPECT_EQ(rises(), 1);
  Pass();
  EXPECT_EQ(rises(), 1) << "no rise, no sound";
}

TEST_F(Kind8Test, AFinishedStageEntryEndsWithoutAResult) {
  stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
  // Entry 0 names stage 0 and carries the 0x80 flag. With completed at 0 the search reaches that
  // entry, and stage 0 is made current to match it.
  block.rows[0] = {0, 0x80};
  block.completed = 0;
  flow::SetStageNumber(0);
  const int32_t index = StartObjectiveSlot(kKind8Key, 0.0f);
  Pass();
  Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseFinal);
  Pass();
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
}

TEST_F(Kind8Test, ARefusedBlockEndsTheObjectiveInItsFirstPass) {
  const int32_t index = StartObjectiveSlot(kKind8Key, 0.0f);
  // This has to be the slot's first pass, since that is when the data block is requested. The slot
  // itself lives in the task's work, so its result can still be read after it ended.
  PassWithoutMemory();
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
}

class CountDisplayTest : public Kind8Test {
 protected:
  static void ResetText() {
    // After this a font_index of 0 means the draw wrote no text to the first state, which is how
    // the tests tell a hidden count from a shown one.
    std::memset(GuestRecord<uint8_t>(text::gFirstDrawState.address()), 0, 2 * sizeof(text::DrawState));
    *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
  }
  static std::string LastText() { return text::gFirstDrawState->narrow_text; }
};

TEST_F(CountDisplayTest, TheTotalTurnsYellowAtTheRequiredNumberAtTheFallbackAnchor) {
  const int32_t index = StartRunning();
  Slot(index).markerState = 1;
  for (const int16_t total : {7, 8}) {
    SCOPED_TRACE(total);
    // The slot is kept between the two rounds, so the total climbs from 0 to 7 and then by 1 to 8,
    // the required number.
    SetCounters(total);
    Pass();
    ResetText();
    DrawObjectiveKind8(GuestPtrTo(&Slot(index)).address());
    EXPECT_EQ(text::gFirstDrawState->font_index, 2);
    EXPECT_EQ(LastText(), std::to_string(total));
    // The top byte is masked off because the pulse changes it; only the colour is compared, white
    // below 8 and yellow from 8.
    EXPECT_EQ(text::gFirstDrawState->colour & 0xFFFFFFu, total < 8 ? 0xFFFFFFu : 0xFFFF00u);
    EXPECT_GT(text::gFirstDrawState->colour >> 24, 0u) << "the pulse fades it in";
    EXPECT_FLOAT_EQ(text::gFirstDrawState->line_start_x, (*kCountFallbackAnchor)[0]) << "no anchor part";
  }
}

TEST_F(CountDisplayTest, NothingOutsidePhaseTwentyOrUnderOptionByteTenFour) {
  const int32_t index = StartRunning();
  const uint32_t slot = GuestPtrTo(&Slot(index)).address();
  Slot(index).markerState = 1;
  ResetText();
  DrawObjectiveKind8(slot);
  // Shows that a draw in the running phase raises the pulse, without which the zero expected below
  // would prove nothing.
  EXPECT_GT(Data(index).pulse.get(), 0.0f);
  Slot(index).phase = kPhaseResultShown;
  ResetText();
  DrawObjectiveKind8(slot);
  EXPECT_EQ(Data(index).pulse.get(), 0.0f) << "the pulse resets";
  EXPECT_EQ(text::gFirstDrawState->font_index, 0) << "nothing drawn";
  Slot(index).phase = kPhaseRunning;
  // The phase is back at running, so the option byte, together with this mode and the main game
  // front end, is what hides the count.
  app_modes::gAppModeRecord->current_mode = 7;
  *ui::gFrontEndMode = ui::kFrontEndMainGame;
  settings::gSettingsBlockA->options.bytes[10] = 4;
  ResetText();
  DrawObjectiveKind8(slot);
  settings::gSettingsBlockA->options.bytes[10] = 0;
  EXPECT_EQ(text::gFirstDrawState->font_index, 0) << "hidden under option byte ten = 4";
}

}  // namespace
}  // namespace korvend::objectives::test
