// The pause menu, frame-stepped over the services: what pauses and with
// which source, resuming with START after the countdown, the disabled item
// skipped, the dialogs' answers, the finish's restores, and the items that
// start a service or a request and wait for it.

#include "tests/game/ui/options_fixture.h"

#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_record.h"
#include "game/flow/game_state.h"
#include "game/player/player_module_bits.h"
#include "game/player/player_records.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/platform_requests.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/input_map.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/pause_menu.h"
#include "game/ui/ranking_service.h"

namespace korvend::ui::test {
namespace {

// Takes the pause menu through its states one service frame at a time, with the stage events,
// player module, sound player and input map as shared state around it. A pause moves from idle to
// the menu, from there to a dialog, a service, a request or a countdown, and then back to the
// menu, to idle, or to the end of the service. SetUp puts the shared state into a condition that
// allows a pause before it starts the controller service. Most helpers act on controller 0, and
// those that wait pump until a state is reached instead of counting frames.
class PauseMenuTest : public OptionsFixture {
 protected:
  void SetUp() override {
    OptionsFixture::SetUp();
    ConstructPauseMenu();
    services::ConstructOnlineOperationService();
    ConstructRankingService();
    // These stage event values let a pause through; with the flags cleared, START has no effect.
    stage_events::gStageEventStatus->mode = stage_events::StageEventMode::Running;
    stage_events::gStageEventStatus->flags = stage_events::StageEventFlag::IntroElapsed;
    stage_events::gStageEventStatus->rewind_request = 0;
    player::gPlayerModuleState->flags = player::kModuleRequestsAllowed;
    // Both pads begin with nothing pressed, so no button left by an earlier test reaches the first
    // frames.
    for (int pad = 0; pad < 2; ++pad) Press(pad, 0);
    tasks::AssignSourcePads(0);  // the active user's controller 0 on source 0
    core::gAppState->system_ui_showing = 0;
    *gFrontEndMode = 1;
    StartControllerService();
    Pump(2);
  }
  void TearDown() override {
    // The service gets four frames to finish before the base class runs the exit handlers.
    StopControllerService();
    Pump(4);
    OptionsFixture::TearDown();
  }

  static PauseMenuPtr Menu() { return PauseMenuPtr(gPauseMenu.address()); }
  static PauseWindowPtr Window() { return PauseMenuWindow(Menu()); }
  static int32_t State() { return Menu()->state; }
  // START both opens and closes the menu, so it is down for a single frame and then released.
  static void Start(int pad = 0) {
    Press(pad, core::PadStart);
    Pump(1);
    Release(pad);
  }
  // Paused with START on controller 0 and the window taking input.
  static void PauseAndWait() {
    Start();
    WaitForMenu();
  }
  static void WaitForMenu() {
    // The state alone is not enough: the window's panel must also be open before a press on an
    // item counts.
    ASSERT_TRUE(PumpUntil([] { return State() == kPauseInMenu && UiPanelIsOpen(PauseWindowPanel(Window())) != 0u; }));
  }
  static void Down() {
    Press(0, 0, core::PadDown);
    Pump(1);
    Release(0);
  }
  static void Confirm() {
    Press(0, core::PadA);
    Pump(1);
    Release(0);
  }
  // Confirms `item` from the top of the window.
  static void Choose(int32_t item) {
    // Writing the cursor bypasses the stepping, and with it the skipping of disabled items.
    Window()->cursor = item;
    Confirm();
  }
  // Stands in for the player at the dialog. The answer is written before the dialog's service is
  // stopped, so it is already there when the menu sees the dialog gone. Value 0 carries the action
  // out, and 1 goes back to the menu.
  static void Answer(int32_t value) {
    ASSERT_TRUE(PumpUntil([] { return core::IsServiceListed(PauseMenuDialog(Menu()).address()); }));
    PauseMenuDialog(Menu())->answered = 1;
    PauseMenuDialog(Menu())->value = value;
    core::StopService(PauseMenuDialog(Menu()).address());
  }
  static bool SoundPaused() { return (uint32_t{audio::gSoundPlayer->flags} & audio::kSoundPaused) != 0u; }
};

TEST_F(PauseMenuTest, AnUnpluggedSourcePadPausesWithThatSourceAlone) {
  tasks::gInputMap->controllers.controllers[0].connected = 0;
  Pump(1);
  EXPECT_EQ(Menu()->source, 0);
  EXPECT_EQ(Window()->source, 0);
  EXPECT_NE(State(), kPauseIdle);
  EXPECT_EQ(tasks::IsInputSourceEnabled(0), 1u);
  EXPECT_EQ(tasks::IsInputSourceEnabled(1), 0u) << "only the pausing source controls the menu";
  EXPECT_TRUE(SoundPaused()) << "the sound player paused";
  // SetUp leaves only kModuleRequestsAllowed set, so any other bit here was raised by the pause.
  EXPECT_NE(player::gPlayerModuleState->flags & ~player::kModuleRequestsAllowed, 0u) << "the player's pause signal";
  ASSERT_TRUE(PumpUntil([] { return State() == kPauseInMenu; }));
  EXPECT_TRUE(core::IsServiceListed(PauseMenuDisplay(Menu()).address())) << "the legend while the menu is up";
}

TEST_F(PauseMenuTest, NothingPausesWhileTheStageEventsDoNotGiveControl) {
  stage_events::gStageEventStatus->flags = 0u;
  Start();
  Pump(2);
  EXPECT_EQ(State(), kPauseIdle);
  EXPECT_EQ(Menu()->source, -1);
}

TEST_F(PauseMenuTest, TheSystemInterfaceOverTheActiveUsersPadPauses) {
  ASSERT_EQ(tasks::GetSourcePad(0), 0);
  Pump(2);
  EXPECT_EQ(State(), kPauseIdle) << "the interface closed";
  core::gAppState->system_ui_showing = 1;
  Pump(1);
  // One frame with the interface showing is enough; the pause stays after the flag drops.
  core::gAppState->system_ui_showing = 0;
  EXPECT_EQ(Menu()->source, 0);
  EXPECT_NE(State(), kPauseIdle);
}

TEST_F(PauseMenuTest, StartClosesTheWindowAndResumesNineStepsAfterTheCountdownBegins) {
  PauseAndWait();
  // Frame by frame: START sets the resume state, the next pump starts the countdown at 9, eight
  // more pumps leave it running with the sound still paused, and the ninth returns to idle and
  // resumes the sound.
  Start();
  EXPECT_EQ(State(), kPauseResume);
  Pump(1);
  EXPECT_EQ(State(), kPauseCountdown);
  EXPECT_EQ(Menu()->countdown, 9);
  Pump(8);
  EXPECT_EQ(State(), kPauseCountdown);
  EXPECT_TRUE(SoundPaused());
  Pump(1);
  EXPECT_EQ(State(), kPauseIdle);
  EXPECT_FALSE(SoundPaused()) << "the sound player resumed";
  EXPECT_EQ(tasks::IsInputSourceEnabled(1), 1u) << "both sources again";
  EXPECT_FALSE(core::IsServiceListed(PauseMenuDisplay(Menu()).address()));
}

TEST_F(PauseMenuTest, APauseThatFindsTheSoundPlayerPausedResumesItPaused) {
  for (const bool paused_before : {false, true}) {
    SCOPED_TRACE(paused_before);
    // Written before the pause because saved_sound records what the pause finds. With the bit
    // already set it holds 1, and resuming then leaves the sound player paused.
    audio::gSoundPlayer->flags = paused_before ? uint32_t{audio::kSoundPaused} : 0u;
    PauseAndWait();
    EXPECT_EQ(Menu()->saved_sound, paused_before ? 1u : 0u);
    EXPECT_NE(uint32_t{audio::gSoundPlayer->flags} & audio::kSoundPaused, 0u);
    Start();
    ASSERT_TRUE(PumpUntil([] { return State() == kPauseIdle; }));
    EXPECT_EQ((uint32_t{audio::gSoundPlayer->flags} & audio::kSoundPaused) != 0u, paused_before);
  }
}

TEST_F(PauseMenuTest, ItemOneIsDisabledOutsideFrontEndModesOneAndThreeAndSkipped) {
  struct Case {
    int32_t mode;
    uint8_t disabled;
    int32_t after_down;
  };
  // Each new pause starts with the cursor on item 0, so one step down lands on 1 when that item is
  // enabled and on 2 when it is skipped.
  for (const Case c : {Case{1, 0, 1}, Case{2, 1, 2}, Case{3, 0, 1}, Case{0, 1, 2}}) {
    SCOPED_TRACE(c.mode);
    *gFrontEndMode = c.mode;
    PauseAndWait();
    EXPECT_EQ(Window()->disabled[1], c.disabled);
    Down();
    EXPECT_EQ(Window()->cursor, c.after_down);
    Start();
    ASSERT_TRUE(PumpUntil([] { return State() == kPauseIdle; }));
  }
}

TEST_F(PauseMenuTest, ANoReturnsToTheMenuWithTheCursorKept) {
  PauseAndWait();
  Choose(5);
  ASSERT_TRUE(PumpUntil([] { return State() == kPauseRestartAnswer; }));
  Answer(1);
  ASSERT_TRUE(PumpUntil([] { return State() == kPauseInMenu; }));
  // Returning from a dialog keeps the item, unlike a new pause, which starts at the top.
  EXPECT_EQ(Window()->cursor, 5);
  EXPECT_EQ(flow::gGameState->flags & flow::kGameFlagResetRequested, 0u);
}

TEST_F(PauseMenuTest, RestartEndsTheServiceAndTheFinishRestoresInputSoundAndThePlayer) {
  PauseAndWait();
  Choose(5);
  Answer(0);
  // Wipes the signal the pause raised, so a bit found after the service ends must come from its
  // finish.
  player::gPlayerModuleState->flags = player::kModuleRequestsAllowed;
  // Restart takes the service off the list, while resuming only returns it to idle.
  ASSERT_TRUE(PumpUntil([] { return !core::IsServiceListed(gPauseMenu.address()); }));
  EXPECT_NE(flow::gGameState->flags & flow::kGameFlagResetRequested, 0u);
  EXPECT_FALSE(SoundPaused()) << "the sound player resumed";
  EXPECT_NE(player::gPlayerModuleState->flags & ~player::kModuleRequestsAllowed, 0u) << "the resume signal";
  EXPECT_EQ(tasks::IsInputSourceEnabled(0), 1u);
  EXPECT_EQ(tasks::IsInputSourceEnabled(1), 1u);
}

TEST_F(PauseMenuTest, ItemOneQuitsInModeOneAndMarksTheStageEventInModeThree) {
  PauseAndWait();
  Choose(1);
  Answer(0);
  ASSERT_TRUE(PumpUntil([] { return !core::IsServiceListed(gPauseMenu.address()); }));
  EXPECT_EQ(flow::gGameState->requested_step, 2);
  // Quitting ended the service, so it has to be started again before the mode 3 half can pause.
  StartControllerService();
  Pump(2);
  *gFrontEndMode = 3;
  PauseAndWait();
  Choose(1);
  // In mode 3 the item needs no dialog answer: it goes straight back to idle, and the service
  // stays in use.
  ASSERT_TRUE(PumpUntil([] { return State() == kPauseIdle; }));
  EXPECT_EQ(stage_events::gStageEventStatus->rewind_request, 1);
}

TEST_F(PauseMenuTest, ItemsTwoToFourStartTheirServiceOrRequestAndWaitForIt) {
  PauseAndWait();
  Choose(2);
  ASSERT_TRUE(PumpUntil([] { return State() == kPauseInOptions; }));
  EXPECT_TRUE(core::IsServiceListed(gOptionsComposite.address()));
  // The menu leaves its waiting state once the service it started has stopped; the rankings below
  // work the same way.
  OptionsCompositeStop();
  WaitForMenu();
  Choose(3);
  ASSERT_TRUE(PumpUntil([] { return State() == kPauseInRankings; }));
  EXPECT_EQ(IsGlobalServiceBusy(), 1u);
  RankingServiceStop();
  WaitForMenu();
  Choose(4);
  ASSERT_TRUE(PumpUntil([] { return State() == kPauseInRequest; }));
  // A request has no listed service to watch, so its end is recognised by the system interface
  // showing and then closing. The frame in between must keep the menu waiting.
  core::gAppState->system_ui_showing = 1;  // the achievements screen, as its notice reports it
  core::UpdateServices();
  EXPECT_EQ(State(), kPauseInRequest) << "waits for the screen to close";
  core::gAppState->system_ui_showing = 0;
  EXPECT_TRUE(PumpUntil([] { return State() == kPauseInMenu; }));
}

}  // namespace
}  // namespace korvend::ui::test
