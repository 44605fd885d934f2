// Task 4: the slots' accessors, stock refills, fire gates, the per-frame
// launcher update and the restart.

#include "game/audio/sound_player_task.h"
#include "game/settings/option_predicates.h"
#include "game/settings/settings_records.h"
#include "game/stage_events/stage_event_accessors.h"
#include "tests/game/stage/twin_slot_fixture.h"
#include "tests/game/stage_events/stage_event_status_writes.h"
#include "tests/support/log_recorder.h"
#include "tests/support/cue_requests.h"

namespace korvend::stage::test {
namespace {

// Cue counted to tell an accepted refill from a refused one: it plays once for the first and not
// at all for the second.
constexpr uint32_t kRefillSound = 0x100BF;

// The fixture leaves slot 0 active and slot 1 not in use, which is why the tests use slot 1 for
// their refusals.
class TwinSlotTest : public TwinSlotFixture {};

TEST_F(TwinSlotTest, AccessorsAnswerByIndexKindAndUse) {
  // The second argument picks the launcher: 0 gives kind 1 and 1 gives kind 2. An index out of
  // range gives 0, which is no launcher's kind here.
  EXPECT_EQ(GetLauncherKind(1, 0), 1);
  EXPECT_EQ(GetLauncherKind(1, 1), 2);
  EXPECT_EQ(GetLauncherKind(2, 0), 0);
  EXPECT_EQ(GetLauncherKind(0, -1), 0);
  EXPECT_NE(GetTwinSlot(1), nullptr) << "the slot exists though it is not in use";
  EXPECT_EQ(GetTwinSlot(2), nullptr);
  EXPECT_EQ(GetSlotLauncher(1, 0), nullptr) << "slot 1 is not in use";
  EXPECT_EQ(GetSlotLauncher(0, 2), nullptr);
  // The last argument is the kind the caller expects. Launcher 1 is of kind 2, so 2 finds its
  // stock, -1 accepts whatever kind is there, and 1 finds nothing.
  EXPECT_EQ(FindLauncherStock(0, 1, 2), &Launcher(1).stock);
  EXPECT_EQ(FindLauncherStock(0, 1, -1), &Launcher(1).stock);
  EXPECT_EQ(FindLauncherStock(0, 1, 1), nullptr);
  EXPECT_EQ(FindLauncherStock(1, 1, 2), nullptr);
  EXPECT_EQ(Launcher(0).stock.count, kFreeStockCap);
  EXPECT_EQ(Launcher(1).stock.count, 8);
  EXPECT_EQ(Launcher(1).stock.side_toggle, -1);
  EXPECT_EQ(Launcher(1).last_target_id, -1);

  // The second argument of IsTwinSlotFiring works as a mask, bit 0 for launcher 0 and bit 1 for
  // launcher 1. With launcher 1 alone firing, 3 and 2 match while 1 and 0 do not.
  Launcher(1).fire_flag = 1;
  EXPECT_EQ(IsTwinSlotFiring(0, 3), 1u);
  EXPECT_EQ(IsTwinSlotFiring(0, 2), 1u);
  EXPECT_EQ(IsTwinSlotFiring(0, 1), 0u);
  EXPECT_EQ(IsTwinSlotFiring(0, 0), 0u);
  EXPECT_EQ(IsTwinSlotFiring(1, 3), 0u);
  EXPECT_EQ(SetTwinSlotMultiFire(1), 0u);
  EXPECT_EQ(SetTwinSlotMultiFire(0), 1u);
  EXPECT_EQ(Launcher(1).multi_fire, 1);

  SlotLauncher scratch{};
  // An arbitrary count that would be lost if a refused kind still wrote to the record.
  scratch.stock.count = 77;
  EXPECT_EQ(InitLauncherStock(scratch, scratch.stock, 3), 0u);
  EXPECT_EQ(InitLauncherStock(scratch, scratch.stock, -1), 0u);
  EXPECT_EQ(scratch.stock.count, 77) << "a refused kind leaves the record untouched";

  // Without task 4 there is no slot record at all, so the accessors must answer null or 0 and not
  // reach into a work area that is gone.
  tasks::DestroyAllTasks();
  EXPECT_EQ(GetTwinSlot(0), nullptr);
  EXPECT_EQ(ActivateTwinSlot(0), 0u);
  EXPECT_EQ(TriggerTwinSlotEvent(0, 1), 0u);
  EXPECT_EQ(IsTwinSlotFiring(0, 3), 0u);
}

TEST_F(TwinSlotTest, RefillsStopAtTheCapAndWaitForTheDelay) {
  struct Case {
    const char* what;
    int32_t cap, count, amount;
    uint32_t result;
    int32_t count_after;
  };
  // A refill adds the amount or the room left, whichever is smaller: 5 plus 10 under a cap of 8
  // stops at 8, while 2 plus 4 gives 6. Above a cap of 1000 the refill's ceiling stays 1000, so
  // 990 rises to 1000, and a stock of 1200 is refused but not cut down.
  const Case cases[] = {
      {"a negative amount fills", 8, 3, -1, 1, 8},
      {"ten with room for three", 8, 5, 10, 1, 8},
      {"less than the room", 8, 2, 4, 1, 6},
      {"at the cap", 8, 8, 10, 0, 8},
      {"a cap above 1000 at its start", 1200, 1200, -1, 0, 1200},
      {"a cap above 1000 refills to 1000", 1200, 990, -1, 1, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*LauncherKindParams)[2].cap = c.cap;
    // Activation sets the stock from the kind's parameters, so the slot has to be activated again
    // after each change of the cap.
    ASSERT_EQ(ActivateTwinSlot(0), 1u);
    if (c.cap > kFreeStockCap) {
      EXPECT_EQ(Launcher(1).stock.count, c.cap) << "the start is not clamped";
    }
    Launcher(1).stock.count = c.count;
    korvend::test::ResetCueRequests();
    EXPECT_EQ(TriggerTwinSlotEvent(0, c.amount), c.result);
    EXPECT_EQ(Launcher(1).stock.count, c.count_after);
    EXPECT_EQ(Plays(kRefillSound), c.result != 0u ? 1 : 0);
    EXPECT_EQ((Launcher(1).change_flags & kLauncherRefilled) != 0u, c.result != 0u);
  }

  // During the refill delay nothing is added.
  *LauncherKindParams = saved_params_;
  ASSERT_EQ(ActivateTwinSlot(0), 1u);
  Launcher(1).stock.count = 3;
  EXPECT_EQ(TriggerTwinSlotEvent(0, -1), 1u);
  // Putting the count back to 3 leaves room for five more, so a full stock cannot be the reason
  // for the refusal below.
  Launcher(1).stock.count = 3;
  RunFrame();
  EXPECT_EQ(TriggerTwinSlotEvent(0, -1), 0u) << "the refill delay runs";
  // The frame in between added nothing either, although the timed refill's timer starts at 0: the
  // delay holds back both kinds of refill.
  EXPECT_EQ(Launcher(1).stock.count, 3);
  EXPECT_EQ(TriggerTwinSlotEvent(1, 10), 0u) << "slot 1 is not in use";
}

TEST_F(TwinSlotTest, TheReleaseLatchHoldsHeldFireUntilAPress) {
  // A reference, since TestLauncherInput clears the latch in the launcher's own flags. The checks
  // below build on each other, so their order matters.
  be_u32& flags = Launcher(0).input_flags;
  ASSERT_NE(flags & kLauncherReleaseLatch, 0u) << "set at activation";
  Hold(kMainButton);
  EXPECT_EQ(TestLauncherInput(0, 2, flags), 0u) << "mode 2 waits for the latch even with the button held";
  EXPECT_EQ(TestLauncherInput(0, 1, flags), 0u) << "held is no press";
  Press(kMainButton);
  EXPECT_EQ(TestLauncherInput(0, 1, flags), 1u);
  EXPECT_EQ(flags & kLauncherReleaseLatch, 0u) << "the first press clears the latch";
  Hold(kMainButton);
  EXPECT_EQ(TestLauncherInput(0, 2, flags), 1u);
  // The button is held and the latch is clear, as in the line above; the player number alone makes
  // the difference.
  EXPECT_EQ(TestLauncherInput(1, 2, flags), 0u) << "another player's launcher";
}

TEST_F(TwinSlotTest, FireModesReadPadZero) {
  struct Case {
    int32_t mode;
    uint32_t pressed, held;
    uint32_t result;
  };
  // Each row is the mode, the pressed and held buttons, and the answer. Modes 1 and 3 need a fresh
  // press, modes 2 and 4 accept a held button. Modes 0, 5 and 7 answer 0 even with the low sixteen
  // buttons down.
  const Case cases[] = {
      {1, kMainButton, kMainButton, 1}, {1, 0, kMainButton, 0}, {2, 0, kMainButton, 1}, {2, 0, 0, 0},
      {3, kTargetButton, kTargetButton, 1}, {3, 0, kTargetButton, 0}, {4, 0, kTargetButton, 1},
      {5, 0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 0xFFFF, 0}, {7, 0xFFFF, 0xFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    tasks::gPadInputModule->states[0].pressed = c.pressed;
    tasks::gPadInputModule->states[0].held = c.held;
    EXPECT_EQ(TestFireInput(c.mode), c.result);
  }
  Press(kTargetButton);
  // Mode 3 accepted this same press in the table above, so the running transition is the one thing
  // that can refuse it.
  stage_events::gStageEventStatus->transition_step = 1;
  ASSERT_NE(stage_events::IsStageEventTransitionRunning(), 0u);
  EXPECT_EQ(TestFireInput(3), 0u) << "no targeted fire during a stage event's transition";
  stage_events::gStageEventStatus->transition_step = 0;
}

// The timer turns every 24 frames, but a turn adds to the stock only if the refill delay has run
// out. After a refill that delay lasts 30 frames, so the turn at 24 is lost and the next gain
// comes at 48.
TEST_F(TwinSlotTest, TheTimedRefillAddsOneEvery24FramesInFreePlay) {
  SlotLauncher& second = Launcher(1);
  second.stock.count = 5;
  RunFrame();
  EXPECT_EQ(second.stock.count, 6) << "the timer starts at 0";
  EXPECT_EQ(second.auto_refill_timer, 24);
  int32_t frames = 0;
  // The bound of 100 keeps a refill that never comes from hanging the test; the frame count then
  // fails below.
  while (second.stock.count == 6 && frames < 100) {
    RunFrame();
    ++frames;
  }
  // The timer runs out at 24 while the 30-frame delay still runs; the next
  // turn of the timer refills.
  EXPECT_EQ(frames, 48);
  EXPECT_EQ(second.stock.count, 7);
  EXPECT_EQ(Launcher(0).stock.count, kFreeStockCap) << "the first launcher's kind has no timed refill";

  // Room in the stock, a timer at 0 and no delay are what let the first frame refill, so option
  // byte three is left as the cause when nothing is added.
  second.stock.count = 5;
  second.auto_refill_timer = 0;
  second.refill_delay = 0;
  settings::gSettingsBlockA->options.bytes[3] = 1;
  PlayMode();
  ASSERT_NE(settings::OptionByteThreeIsOne(), 0u);
  RunFrame();
  EXPECT_EQ(second.stock.count, 5) << "option byte three at 1 stops the timed refill";
}

TEST_F(TwinSlotTest, TheCooldownStepsByOneOrThePoolsScale) {
  GuestStackScratch scale(4);
  *scale.as<be_f32>() = 0.25f;
  ASSERT_EQ(actors::ActorPoolTimeScaleA(GuestPtr<be_f32>(scale.address())), 0.25f);
  struct Case {
    bool status;
    int32_t which;
    float after;
  };
  // Launcher 0 steps by the pool's scale while the player's status flag is up: 5 - 0.25 = 4.75.
  // Launcher 1 ignores the flag, and without it both step by one: 5 - 1 = 4.
  const Case cases[] = {{false, 0, 4.0f}, {true, 0, 4.75f}, {true, 1, 4.0f}, {false, 1, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    // The record is shared by all cases, so the flag is cleared as well as set.
    Record(0).flags = c.status ? (Record(0).flags | player::kPlayerStatus) : (Record(0).flags & ~player::kPlayerStatus);
    Launcher(c.which).cooldown = 5.0f;
    UpdateSlotLauncher(Launcher(c.which));
    EXPECT_EQ(float{Launcher(c.which).cooldown}, c.after);
  }
}

TEST_F(TwinSlotTest, ABadHandlerIndexFiresNothingAndIsLoggedOnce) {
  korvend::test::LogRecorder log;
  Launcher(0).stock.handler_index = 7;
  Hold(kMainButton);
  // Clearing the flags drops the release latch set at activation. With the latch up, the held
  // button could be ignored before the handler index matters.
  Launcher(0).input_flags = 0u;
  RunFrame();
  // The second frame meets the same bad index again and shows that the warning is not repeated.
  RunFrame();
  EXPECT_EQ(Launcher(0).fire_flag, 0);
  EXPECT_TRUE(Shots().empty());
  size_t logged = 0;
  for (const auto& line : log.LinesAt(spdlog::level::warn)) logged += line.text.find("handler index 7") != std::string::npos;
  EXPECT_EQ(logged, 1u) << "logged once for the launcher";
}

TEST_F(TwinSlotTest, TheRestartClearsTheSlotsAndStopsTheFireLoop) {
  Launcher(0).fire_loop_sound = 1;
  korvend::test::ResetCueRequests();
  // The cue is put in the queue by hand so that the restart has something to drop.
  korvend::test::PendCue(0x100C1);
  tasks::RestartTask(tasks::FindLiveTask(kTwinSlotTaskId));
  EXPECT_TRUE(korvend::test::CueDropped(0x100C1)) << "the fire loop's cue stopped";
  // A restart keeps the task and its slot record and just marks the slot as unused, so GetTwinSlot
  // still answers here, unlike after the task is destroyed.
  EXPECT_EQ(GetTwinSlot(0)->in_use, 0);
  EXPECT_EQ(GetSlotLauncher(0, 0), nullptr);
  EXPECT_EQ(ActivateTwinSlot(0), 1u) << "a slot comes back only when activated again";
}

}  // namespace
}  // namespace korvend::stage::test
