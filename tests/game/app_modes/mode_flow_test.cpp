// The application modes' road through boot, the start screen and the attract
// loop, joins and the modes around them, over task 1's machine.

#include "game/app_modes/mode_handlers.h"

#include "game/app_modes/mmie_task.h"
#include "game/audio/stop_all_sound.h"
#include "game/core/service_manager.h"
#include "game/flow/game_sequence_task.h"
#include "game/flow/input_state_block.h"
#include "game/flow/timed_effects.h"
#include "game/player/player_records.h"
#include "game/stage/stage_director.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/camera/state/sub_record_accessors.h"
#include "game/render/frame_record_access.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/startup_load_task.h"
#include "game/tasks/task_manager.h"
#include "game/ui/cinematic_task.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_services.h"
#include "tests/game/app_modes/mode_flow_fixture.h"
#include "tests/support/bare_timed_effect_task.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

namespace korvend::app_modes::testing_support {
namespace {

// Steps the application mode machine one update at a time and checks the requested mode, the
// current mode and the side effects after each step. A requested change takes two more updates:
// the first runs the old mode's exit handler, the second enters the new mode. Tasks that a mode
// creates never run here, so a test moves the flow on by ending a task or by writing to a work
// area or to Record(). Tests that loop over cases call TearDown and SetUp themselves after each
// pass, so that no case inherits the state of the one before.
bool ManagerStopRequested() { return ui::gFrontEndManager->base.requested_state == core::kServiceRequestStop; }

int32_t References(int32_t slot) {
  return sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(slot)).references;
}

constexpr uint32_t kStartPress = 0x100;

// Nothing here takes the press back, so it stays set over later updates unless the code under test
// overwrites it.
void PressStart() { tasks::PadInputSlot(0)->pressed = kStartPress; }

// The work area is looked up on each call because a later playback gets a new director task. Don't
// keep the reference across a mode change, and call this only while the director is alive.
stage::StageDirectorWork& Director() {
  return *GuestRecord<stage::StageDirectorWork>(tasks::FindTaskWorkArea(stage::kStageDirectorTaskId));
}

TEST_F(ModeFlowTest, BootWaitsForTaskTwoThenPausesBeforeTheStartScreen) {
  // Created before Boot, because the hold checked below is set while booting.
  const flow::TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
  Boot();
  EXPECT_EQ(Record().current_mode, kBootMode);
  EXPECT_TRUE(tasks::IsTaskAlive(tasks::kStartupLoadTaskId));
  EXPECT_EQ(effects.blink_hold, 1);
  // The load task is still alive, so no number of further updates may produce a request.
  Update(3);
  EXPECT_EQ(Record().requested_mode, kNoMode);

  EndTask(tasks::kStartupLoadTaskId);
  Update();
  EXPECT_EQ(Record().requested_mode, kStartScreenMode);
  // The pause belongs to the exit handler alone: no idle call when the change is requested, all of
  // them in the next update, and none added when the start screen is entered.
  EXPECT_EQ(IdleCalls(), 0);
  Update();  // the exit handler's frame
  EXPECT_EQ(Record().current_mode, kBootMode);
  EXPECT_EQ(IdleCalls(), kBootExitIdleFrames);
  EXPECT_EQ(IdleMicroseconds(), int64_t{kBootExitIdleFrames} * 20'000);
  Update();
  EXPECT_EQ(Record().current_mode, kStartScreenMode);
  EXPECT_EQ(IdleCalls(), kBootExitIdleFrames);
}

TEST_F(ModeFlowTest, BootWithTheSceneByteSetPassesThroughToTheTitle) {
  // Set before Boot so that it is in place whenever boot reads it. With this byte at 1 the end of
  // the load task leads to kPassToModeOneMode instead of the start screen.
  GuestRecord<uint8_t>(camera::gCurrentSaveSubRecord.address())[24] = 1;
  Boot();
  EndTask(tasks::kStartupLoadTaskId);
  Update();
  EXPECT_EQ(Record().requested_mode, kPassToModeOneMode);
  // 8 -> 1 -> 5, each pass-through leaving through its empty exit handler.
  for (int32_t mode : {kPassToModeOneMode, kPassToTitleMode}) {
    // Set to 1 first, so that the 0 found afterwards must have been written on the way into the
    // mode.
    Record().mode_byte = 1;
    ASSERT_TRUE(UpdateUntilMode(mode)) << mode;
    EXPECT_EQ(Record().mode_byte, 0);
  }
  EXPECT_TRUE(UpdateUntilMode(kPackageWaitMode));
}

TEST_F(ModeFlowTest, StartScreenWaitsForItsServiceAndPackagesThenPlaysTheDemo) {
  WalkTo(kStartScreenMode);
  for (int32_t slot : kTitleSpritePackages) EXPECT_TRUE(sprites::IsSpritePackageHeld(slot)) << slot;
  EXPECT_TRUE(ui::IsStartScreenServiceListed());
  EXPECT_EQ(Showcase().state, tasks::kShowcasePresentation);
  // The start screen's service is still unfinished, so these updates must leave the mode where it
  // is.
  Update(3);
  EXPECT_EQ(Record().current_mode, kStartScreenMode);
  EXPECT_EQ(Record().requested_mode, kNoMode);

  FinishStartScreen();
  Update();
  EXPECT_EQ(Record().requested_mode, kStagePlaybackMode);
  Update();  // the exit handler resets the front end's words
  EXPECT_EQ(*ui::gFrontEndMode, -1);
  Update();
  EXPECT_EQ(Record().current_mode, kStagePlaybackMode);
  // The director gets the stage from before the step: it plays 0 while the record already holds 1
  // for the next playback.
  EXPECT_EQ(Director().code, 0);
  EXPECT_EQ(Record().playback_stage, 1);
}

TEST_F(ModeFlowTest, PlaybackAndTitleAlternateOnTheNextStage) {
  WalkTo(kStagePlaybackMode);
  EXPECT_EQ(Record().waiting_byte, 1);
  Update(2);
  EXPECT_EQ(Record().requested_mode, kNoMode);

  // The director's end is what playback waits for; without it the two updates above made no
  // request.
  EndTask(stage::kStageDirectorTaskId);
  Update();
  EXPECT_EQ(Record().requested_mode, kPackageWaitMode);
  ASSERT_TRUE(UpdateUntilMode(kPackageWaitMode));
  EXPECT_EQ(Showcase().state, tasks::kShowcaseTimedSequence);
  EXPECT_FALSE(tasks::IsTaskAlive(stage::kStageDirectorTaskId));
  Update(2);
  EXPECT_EQ(Record().requested_mode, kNoMode);
  EXPECT_EQ(Record().waiting_byte, 1);

  // Drops the idle calls counted during the walk from boot, so that the single call expected below
  // is the title's own.
  ClearIdle();
  // A showcase that is no longer active counts as finished, which lets the title leave for
  // playback.
  Showcase().active = 0;
  Update();
  EXPECT_EQ(Record().requested_mode, kStagePlaybackMode);
  EXPECT_EQ(IdleCalls(), 1);
  ASSERT_TRUE(UpdateUntilMode(kStagePlaybackMode));
  // Second round of the same step: the director gets 1 and the record moves on to 2.
  EXPECT_EQ(Director().code, 1);
  EXPECT_EQ(Record().playback_stage, 2);
}

TEST_F(ModeFlowTest, StartOnPadZeroCutsPlaybackAndTitleShort) {
  WalkTo(kStagePlaybackMode);
  PressStart();
  Update();
  EXPECT_EQ(Record().requested_mode, kPackageWaitMode);
  EXPECT_EQ(Record().start_press_byte, 1);
  ClearIdle();
  // This stops on the update that enters the title, and that same update already handles the
  // press, so the next request can be read without another Update.
  ASSERT_TRUE(UpdateUntilMode(kPackageWaitMode));
  // Start still held: the title's first frame leaves for playback.
  EXPECT_EQ(Record().requested_mode, kStagePlaybackMode);
  EXPECT_EQ(IdleCalls(), 1);
}

TEST_F(ModeFlowTest, PlaybackStageWrapsAfter255) {
  WalkTo(kPackageWaitMode);
  // The last value before the wrap: the director must still get 255, and the step after it must
  // leave 0 in the record, not 256.
  Record().playback_stage = 255;
  Showcase().active = 0;
  ASSERT_TRUE(UpdateUntilMode(kStagePlaybackMode));
  EXPECT_EQ(Director().code, 255);
  EXPECT_EQ(Record().playback_stage, 0);
}

TEST_F(ModeFlowTest, TitlePackagesHeldAlreadyAreNotRequestedAgain) {
  WalkTo(kPackageWaitMode);
  // The walk passes the start screen, which already took these packages. A second request by the
  // title would make the count 2.
  for (int32_t slot : kTitleSpritePackages) EXPECT_EQ(References(slot), 1) << slot;
}

TEST_F(ModeFlowTest, TitleWaitsWhileAPackageIsNotHeld) {
  WalkTo(kPackageWaitMode);
  // With no references the package in slot 10 is not held. The showcase is ended as well, so the
  // package is the only thing left that can keep the title waiting.
  sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(10)).references = 0;
  Showcase().active = 0;
  const flow::TimedEffectWork& effects = korvend::test::CreateBareTimedEffectTask();
  Update(3);
  EXPECT_EQ(Record().requested_mode, kNoMode);
  // Unlike the wait for the showcase, where this byte is 1, the wait for a package leaves it 0 and
  // starts no timed effect.
  EXPECT_EQ(Record().waiting_byte, 0);
  for (const flow::TimedEffectChannel& channel : effects.channels) EXPECT_EQ(channel.duration, 0);
}

TEST_F(ModeFlowTest, AJoinDuringPlaybackStartsGameplayAfterTheWindDown) {
  WalkTo(kStagePlaybackMode);
  JoinPlayer();
  Update();
  EXPECT_EQ(Record().deferred_mode, kGameplayMode);
  // The delay is set and counted down once within the join's own update, hence one less than the
  // full count. The director's frame limit below gets the full count.
  EXPECT_EQ(Record().defer_delay, kJoinDeferFrames - 1);
  EXPECT_EQ(Record().waiting_byte, 0);
  EXPECT_EQ(Director().end_request, 1);
  EXPECT_EQ(Director().frame_limit, kJoinDeferFrames);

  // A pending deferral outweighs a sign-out.
  Record().sign_out_byte = 1;
  // Starts at 1 because the join's update above is the first frame of the delay. The bound of 40
  // ends the loop if the request never comes.
  int32_t updates = 1;
  while (Record().requested_mode == kNoMode && updates < 40) {
    Update();
    ++updates;
  }
  EXPECT_EQ(updates, kJoinDeferFrames);
  EXPECT_EQ(Record().requested_mode, kGameplayMode);

  // Armed only now, so that a stop seen afterwards comes from leaving playback or entering
  // gameplay.
  korvend::test::ArmStopAllSound();
  Update(2);  // exit, then enter
  EXPECT_EQ(Record().current_mode, kGameplayMode);
  EXPECT_TRUE(flow::IsGameSequenceAlive());
  EXPECT_TRUE(korvend::test::StoppedAllSound());
}

TEST_F(ModeFlowTest, AJoinOnTheTitleStartsGameplayAtOnce) {
  WalkTo(kPackageWaitMode);
  JoinPlayer();
  Update();
  EXPECT_EQ(Record().requested_mode, kGameplayMode);
  // The title has no playback to wind down, so the join is requested directly and the deferral
  // stays unused.
  EXPECT_EQ(Record().deferred_mode, kNoMode);
}

TEST_F(ModeFlowTest, GameplayEndsOnTheTitleWithTheFrontEndRunningOrOnTheStartScreenAfterASignOut) {
  for (bool signed_out : {false, true}) {
    SCOPED_TRACE(signed_out);
    WalkTo(kPackageWaitMode);
    JoinPlayer();
    ASSERT_TRUE(UpdateUntilMode(kGameplayMode));
    // Taking the player out of play does not end gameplay: the next two updates make no request.
    // Only the end of task 37 does.
    player::PlayerRecordAt(1)->play_state = 0;
    Update(2);
    EXPECT_EQ(Record().requested_mode, kNoMode);

    if (signed_out) Record().sign_out_byte = 1;
    EndTask(37);
    Update();
    EXPECT_EQ(Record().requested_mode, kPackageWaitMode);
    Update();  // the exit handler
    // Gameplay itself asks for the title in both cases. Its exit handler then replaces that
    // request with the start screen after a sign-out, or else starts the front end manager.
    EXPECT_EQ(Record().requested_mode, signed_out ? kStartScreenMode : kPackageWaitMode);
    EXPECT_EQ(ui::FrontEndManagerIsListed(), signed_out ? 0u : 1u);
    Update();
    EXPECT_EQ(Record().current_mode, signed_out ? kStartScreenMode : kPackageWaitMode);
    TearDown();
    SetUp();
  }
}

// The front end's claims on the playback and title frames, in their order.
TEST_F(ModeFlowTest, FrontEndClaimsOnTheAttractModes) {
  struct Case {
    const char* name;
    bool sign_out;
    int32_t manager_state;
    int32_t screen_state;
    int32_t expected;
  };
  // The first row sets every condition, so its result shows that the sign-out wins. The second
  // drops the sign-out, and the same two states lead to kForwardModeB. The third leaves state 7
  // alone, which leads to kFrontEndTaskMode.
  const Case cases[] = {
      {"sign-out first", true, ui::kFrontEndMenuCancelled, 7, kStartScreenMode},
      {"settled and state 7 together", false, ui::kFrontEndMenuCancelled, 7, kForwardModeB},
      {"state 7", false, 0, 7, kFrontEndTaskMode},
      {"nothing", false, 0, 0, kNoMode},
  };
  for (int32_t mode : {kStagePlaybackMode, kPackageWaitMode}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ": " << c.name);
      WalkTo(mode);
      ui::FrontEndManagerStart();
      Record().sign_out_byte = c.sign_out ? 1 : 0;
      // Both states are written after the manager's start, so that the start cannot overwrite
      // them.
      ui::gFrontEndManager->state = c.manager_state;
      ui::gOptionsComposite->state = c.screen_state;
      Update();
      EXPECT_EQ(Record().requested_mode, c.expected);
      EXPECT_EQ(Record().waiting_byte, c.expected == kNoMode ? 1 : 0);
      EXPECT_EQ(ManagerStopRequested(), c.expected == kStartScreenMode);
      ui::FrontEndManagerStop();
      // The stop is only a request on the service, so one service update follows before the
      // fixture is taken down.
      core::UpdateServices();
      TearDown();
      SetUp();
    }
  }
}

TEST_F(ModeFlowTest, FrontEndTaskModeWaitsForItsTaskOrASignOut) {
  for (bool signed_out : {false, true}) {
    SCOPED_TRACE(signed_out);
    Boot();
    // Writing the request directly enters the mode without walking the flow to it.
    Record().requested_mode = kFrontEndTaskMode;
    ASSERT_TRUE(UpdateUntilMode(kFrontEndTaskMode));
    EXPECT_TRUE(ui::IsCinematicTaskAlive());
    Update();
    EXPECT_EQ(Record().requested_mode, kNoMode);
    if (signed_out) {
      // The sign-out must ask a manager to stop, so one has to exist; the other case never starts
      // one.
      ui::FrontEndManagerStart();
      Record().sign_out_byte = 1;
    } else {
      EndTaggedTask(ui::kCinematicTaskTag);
    }
    Update();
    EXPECT_EQ(Record().requested_mode, signed_out ? kStartScreenMode : kPackageWaitMode);
    EXPECT_EQ(ManagerStopRequested(), signed_out);
    TearDown();
    SetUp();
  }
}

TEST_F(ModeFlowTest, ForwardModesLeaveForTheStartScreenAtOnceWithoutAScreenBehind) {
  for (int32_t mode : {kForwardModeB, kForwardModeA}) {
    SCOPED_TRACE(mode);
    Boot();
    Record().requested_mode = mode;
    ASSERT_TRUE(UpdateUntilMode(mode));
    EXPECT_EQ(Record().requested_mode, kStartScreenMode);
    // Started after the mode has asked to leave, so that the exit handler finds a service to stop.
    ui::StartSecondScreenService();
    Update();  // the exit handler
    EXPECT_EQ(ui::gSecondScreenService->base.requested_state, core::kServiceRequestStop);
    // Set before the start screen is entered, because entering it must use up the sign-out.
    Record().sign_out_byte = 1;
    Update();
    EXPECT_EQ(Record().current_mode, kStartScreenMode);
    EXPECT_EQ(Record().sign_out_byte, 0);
    TearDown();
    SetUp();
  }
}

TEST_F(ModeFlowTest, ErrorMessageModeReturnsToModeOneOnceItsTaskEndsAndClearsBothWords) {
  Boot();
  // The status code alone brings the error mode on; no mode is requested here. It must therefore
  // be back at 0 by the end of the test.
  flow::SetSystemStatusCode(-104);
  ASSERT_TRUE(UpdateUntilMode(kErrorMessageMode));
  EXPECT_TRUE(tasks::IsTaggedTaskAlive(kMmieTag));
  Update(2);
  EXPECT_EQ(Record().current_mode, kErrorMessageMode);
  EXPECT_EQ(Record().requested_mode, kNoMode);

  EndTaggedTask(kMmieTag);
  ASSERT_TRUE(UpdateUntilMode(kPassToTitleMode));
  EXPECT_EQ(render::GetForcedModeRequest(), 0);
  EXPECT_EQ(flow::GetSystemStatusCode(), 0);
}

}  // namespace
}  // namespace korvend::app_modes::testing_support
