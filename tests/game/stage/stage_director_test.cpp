// Task 16: the codes' presentations, the wait for the data, the stage tasks
// of the first ready frame, the frame limit and the exit's releases.

#include "tests/game/stage/stage_director_fixture.h"

#include "game/tasks/frame_driver.h"


#include "game/audio/stop_all_sound.h"
#include "game/effects/effect_manager_task.h"
#include "game/flow/game_state.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/param_sets/param_set_override.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/stage_script.h"
#include "game/stage_events/stage_event_task.h"
#include "game/tasks/task_record.h"
#include "generated/default/function_table.h"
#include "tests/support/cue_requests.h"
#include "tests/support/log_recorder.h"

namespace korvend::stage::test {
namespace {

using tasks::MakeTaskTag;

// Package slots whose reference counts the scene-layer show test checks. The fixture starts each
// slot at 2, so a count that differs after an update shows what the director and its stage tasks
// took, and 2 again after the exit shows that everything was given back.
constexpr int32_t kShowPackages[] = {3, 20, 24, 22, 21, 31, 39, 6, 7, 8, 9};
// Stage 23's layout packages: the ground's 24 and the tiles' 20 and 22.
bool IsShowGroundPackage(int32_t package) { return package == 24 || package == 20 || package == 22; }

// A code is first wrapped to 6 * length; its remainder by length picks the startup state and its
// quotient the stage index. Code 2 * length + 1 gives table entry 1 with stage index 2. The loop
// includes 6 * length itself, which wraps to entry 0 and stage index 0.
TEST_F(StageDirectorTest, EveryCodeGivesAStateOfTheTableAndAStageIndexAndTheWalkRepeats) {
  // Every authored state is one the director can stage: another would wait.
  for (const be_i32& state : *kDirectorStartupStates) {
    EXPECT_GE(state.get(), 0);
    EXPECT_LE(state.get(), 3);
  }
  const int32_t length = kDirectorStartupStateCount;
  for (int32_t code = 0; code <= 6 * length; ++code) {
    SCOPED_TRACE(code);
    Start(code);
    const int32_t walked = code % (6 * length);
    EXPECT_EQ(Work().startup_state.get(), (*kDirectorStartupStates)[walked % length].get());
    EXPECT_EQ(Work().stage_index.get(), (walked / length) % 6);
    EXPECT_EQ(Work().code.get(), code);
    // The director must be gone before the next code: starting one that is already there changes
    // just its code, so the state and index of the first code would stay.
    tasks::UnlinkTask(Director());
  }
}

TEST_F(StageDirectorTest, StartingARunningDirectorOnlyChangesItsCode) {
  Start(1);
  const tasks::TaskPtr first = tasks::FindTaskById(kStageDirectorTaskId);
  EXPECT_EQ(first->group.get(), kStageDirectorGroup);
  EXPECT_NE(first->flags & tasks::kTaskRunsWhilePaused, 0u);
  const int32_t frames = Work().frame_counter;
  // Called directly and not through Start, which would also run StageDirectorInit and overwrite
  // the state that has to survive here.
  StartStageDirector(5);
  EXPECT_EQ(tasks::FindTaskById(kStageDirectorTaskId), first);
  EXPECT_EQ(Work().code.get(), 5);
  EXPECT_EQ(Work().startup_state.get(), 1) << "the init does not run again";
  EXPECT_EQ(Work().stage_index.get(), 0);
  EXPECT_EQ(Work().frame_counter.get(), frames);
  RequestStageDirectorEnd(4);
  EXPECT_EQ(Work().end_request, 1);
  EXPECT_EQ(Work().frame_limit.get(), 4);
  tasks::UnlinkTask(Director());
  RequestStageDirectorEnd(4);  // no director: nothing
  EXPECT_FALSE(Alive());
}

TEST_F(StageDirectorTest, SceneLayerShowRunsOnceInItsCreationFrameThenWaitsForItsElevenPackages) {
  Start(0);
  ASSERT_EQ(Work().startup_state.get(), kSceneLayerShow);
  EXPECT_EQ(Work().frame_counter.get(), 0);
  // One update is enough for the stage tasks and the first script run, because the fixture holds
  // every package as loaded and both banks as filled.
  Update();
  EXPECT_EQ(flow::GetStageNumber(), 23);
  EXPECT_EQ(Work().frame_counter.get(), 1) << "the script ran in the creation frame";
  EXPECT_EQ(Work().stage_tasks_created, 1);
  EXPECT_EQ(ChildKeys(), (std::vector<uint32_t>{14, 41, 13, effects::kEffectObjectRunnerTag, 39, 12, 11,
                                                MakeTaskTag("SDCL")}));
  EXPECT_EQ(GetSceneLayerMode(), 9);
  // The ground pool's layer holds stage 23's layout packages as well.
  for (int32_t package : kShowPackages) {
    // With the base of 2, an ordinary package stands at 3, and packages 20, 22 and 24 at 4, since
    // the ground pool's layer holds them a second time.
    EXPECT_EQ(Package(package).references.get(), kBaseReferences + 1 + (IsShowGroundPackage(package) ? 1 : 0))
        << package;
  }
  // The requested packages load: the frames wait, counting nothing.
  Package(8).loaded = 0;
  // The end is requested while package 8 is still loading, so the five updates that follow could
  // use up the limit of 2 if waiting frames were counted.
  RequestStageDirectorEnd(2);
  for (int i = 0; i < 5; ++i) Update();
  EXPECT_EQ(Work().frame_counter.get(), 1);
  EXPECT_EQ(Work().limit_counter.get(), 0) << "a waiting director does not count towards its limit";
  Package(8).loaded = 1;
  Update();
  EXPECT_EQ(Work().frame_counter.get(), 2);
  EXPECT_TRUE(object_pool::FindKeyRegistryEntry(0x18000C)) << "the script adds the registry's sprite 12";
  // The limit ends it; the exit gives the packages back and kills the tasks.
  korvend::test::ArmStopAllSound();
  // The update after package 8 loaded was the first frame counted towards the limit of 2, so one
  // more reaches it.
  EXPECT_EQ(UpdatesUntilEnded(10), 1);
  Exit();
  tasks::RunTaskPass();  // the killed tasks' exits: the pool lets its layers go
  for (int32_t package : kShowPackages) EXPECT_EQ(Package(package).references.get(), kBaseReferences) << package;
  EXPECT_FALSE(tasks::IsTaskAlive(11));
  EXPECT_FALSE(tasks::IsTaskAlive(39));
  EXPECT_FALSE(tasks::IsTaskAlive(14));
  EXPECT_TRUE(korvend::test::StoppedAllSound());
  // The fixture gave the bank one reference of its own; a count of 1 means the director's
  // reference is gone while the fixture's is left.
  EXPECT_EQ(scene::gSceneBankModule->slots[7].references.get(), 1) << "bank 7 released";
}

TEST_F(StageDirectorTest, DemoStageWaitsForItsDemoThenCreatesTheStageTasksInOrder) {
  Start(kDirectorStartupStateCount * 2 + 1);  // state 1, stage index 2
  // Start marks the demo as loaded once the init has run, so the flag has to be cleared after it
  // to make the director wait.
  tasks::gPadInputModule->demo_loaded = 0;
  ASSERT_EQ(Work().startup_state.get(), kDemoStage);
  const DemoStageEntry& entry = (*kDemoStageTable)[2];
  EXPECT_EQ(flow::GetStageNumber(), entry.stage.get());
  EXPECT_EQ(player::PlayerRecordAt(0)->type.get(), entry.player_type.get());
  EXPECT_EQ(player::PlayerRecordAt(0)->variant.get(), entry.player_variant.get());
  // At the fixture's factor of 60 frames a second, 1800 frames are 30 seconds.
  EXPECT_EQ(Work().end_frame.get(), 1800);
  EXPECT_EQ(tasks::gPadInputModule->player.demo_number.get(), entry.resource_set.get());
  for (int i = 0; i < 3; ++i) Update();
  EXPECT_EQ(Work().stage_tasks_created, 0) << "the demo has not loaded";
  tasks::gPadInputModule->demo_loaded = 1;
  Update();
  // The three waiting updates left the counter at 0; the fourth creates the tasks and counts as
  // frame 1.
  EXPECT_EQ(Work().frame_counter.get(), 1);
  const std::vector<uint32_t> expected = {14, 41, 13, effects::kEffectObjectRunnerTag, 46, 42,
                                          MakeTaskTag("PLCT"), MakeTaskTag("PLET"), MakeTaskTag("GMCM"), 39, 12, 11,
                                          MakeTaskTag("SDCL"), 7, MakeTaskTag("SKWV"), 8, 9, 4, 22,
                                          MakeTaskTag("BRMV")};
  // The keys come in creation order, so this compare fails on a task that moved as well as on one
  // that is lacking or extra. Numbers are task ids, the rest are tags.
  EXPECT_EQ(ChildKeys(), expected);
  EXPECT_EQ(tasks::FindTaskById(46)->update_handler, GuestAddressOf<&stage_events::StageEventUpdate>())
      << "task 46 runs the stage events";
  EXPECT_TRUE(Work().backdrop) << "the backdrop object exists";
  EXPECT_EQ(tasks::gPadInputModule->player.hold, 0) << "the demo plays";
  // The exit: the override gone, the demo stopped, the backdrop destroyed.
  Exit();
  EXPECT_FALSE(object_pool::GetParamSetOverride().has_value());
  EXPECT_EQ(tasks::gPadInputModule->player.active, 0);
  // No task pass runs between the exit and these checks, so they describe the state as soon as the
  // exit returns.
  EXPECT_FALSE(tasks::IsTaggedTaskAlive(MakeTaskTag("GMCM")));
}

// The demo stage replays its recording to its end: one that ends before is
// refused when the stage starts it; the figure show plays a shorter one.
TEST_F(StageDirectorTest, TheDemoStageRefusesARecordingThatEndsBeforeItAndTheFigureShowDoesNot) {
  struct Case {
    int32_t code;
    int32_t frames;
    int32_t kept;
  };
  // Each row is the code, the recording's length and the length left after the first update. The
  // demo stage ends at frame 1800, so 1800 is long enough and 1200 is refused, which sets the
  // length to 0. The figure show keeps its 1200.
  const Case cases[] = {
      {kDirectorStartupStateCount * 2 + 1, 1800, 1800},
      {kDirectorStartupStateCount * 2 + 1, 1200, 0},
      {kFigureShow, 1200, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The framework has already run SetUp for the first case, and it runs the TearDown for the
    // last one. The cases in between rebuild the fixture by hand, so no director or recording
    // carries over.
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    Start(c.code);
    // The length goes in after the init and before the first update, because that update starts
    // the recording and checks how long it is.
    tasks::gPadInputModule->player.frame_count = c.frames;
    korvend::test::LogRecorder log;
    Update();
    EXPECT_EQ(tasks::gPadInputModule->player.frame_count.get(), c.kept) << c.frames;
    // A refusal logs one error under "tasks"; an accepted recording logs none.
    EXPECT_EQ(log.Texts("tasks", spdlog::level::err).size(), c.kept == 0 ? 1u : 0u) << c.frames;
  }
}

// Forty frames pass without a limit before one is set. They do not count towards it: the director
// takes the full 15 updates from the request on.
TEST_F(StageDirectorTest, FrameLimitZeroNeverEndsAndFifteenEndsInTheFifteenthReadyFrame) {
  Start(1);
  for (int i = 0; i < 40; ++i) Update();
  EXPECT_TRUE(Alive()) << "no limit";
  RequestStageDirectorEnd(15);
  EXPECT_EQ(UpdatesUntilEnded(40), 15);
}

TEST_F(StageDirectorTest, DisplayShowHoldsItsTasksUntilTheScriptReleasesThemAndLastsWhileTaskFiftyLives) {
  Start(3);
  ASSERT_EQ(Work().startup_state.get(), kDisplayShow);
  EXPECT_EQ(flow::GetStageNumber(), 0);
  EXPECT_EQ(object_pool::GetParamSetOverride(), 27);
  Update();
  EXPECT_EQ(ChildKeys(), (std::vector<uint32_t>{14, 41, 13, effects::kEffectObjectRunnerTag, 39, 12, 11,
                                                MakeTaskTag("SDCL"), 50}));
  for (uint32_t id : {14u, 41u, 13u, 39u, 12u, 11u}) {
    // The held flag on a task and the manager's hold are separate: these six keep the flag they
    // were created with although the manager's hold is already back at 0.
    EXPECT_NE(tasks::FindTaskById(id)->flags & tasks::kTaskHeld, 0u) << id;
  }
  // Without a roster nobody waits: the same run released the hold and made task 50.
  EXPECT_EQ(tasks::gTaskManager->hold, 0);
  EXPECT_TRUE(tasks::IsTaskAlive(50));
  EXPECT_EQ(Work().script_phase.get(), kScriptPhaseFadeWindow);
  EXPECT_EQ(Work().end_frame.get(), 2800);
  for (int i = 0; i < 10; ++i) Update();
  EXPECT_TRUE(Alive()) << "task 50 lives";
  // About a dozen frames have run by now, far from the end frame of 2800, so the end that follows
  // must come from task 50 being gone and not from the show's duration.
  tasks::KillTask(tasks::FindTaskById(50));
  EXPECT_EQ(UpdatesUntilEnded(5), 1);
  // The volume is changed right before the exit, so the compare below shows the value the exit
  // itself puts back.
  audio::SetMusicVolume(0.25f);
  Exit();
  EXPECT_EQ(float{audio::gSoundPlayer->music_volume}, float{*kRestoredMusicVolume});
}

}  // namespace
}  // namespace korvend::stage::test
