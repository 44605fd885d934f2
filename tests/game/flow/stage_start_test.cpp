// Step 7, the stage start: the wait for the loading screen, the stage tasks
// created in one frame under the task hold, and the leave.

#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_records.h"
#include "tests/game/flow/stage_load_fixture.h"
#include "game/actors/actor_pool_task.h"

#include "game/audio/sound_calls.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/sprite_batch_task.h"
#include "game/figures/brmv_task.h"
#include "game/score/object_holder_task.h"
#include "game/score/sdcl_task.h"
#include "game/score/skwv_task.h"
#include "game/flow/gswt_task.h"
#include "game/flow/gswt_work.h"
#include "game/flow/stage_start.h"
#include "game/models/model_registry.h"
#include "game/nodes/node_manager_task.h"
#include "game/objectives/objective_slot_records.h"
#include "game/stage_events/stage_event_draw.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_task.h"
#include "game/score/score_board_task.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/frame_driver.h"
#include "game/stage/twin_slot_task.h"
#include "game/tasks/task_record.h"
#include "generated/default/function_table.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <vector>
#include <optional>

namespace korvend::flow::test {
namespace {

constexpr int32_t kStageStartStep = 7;
constexpr int32_t kPlayStep = 8;

using tasks::MakeTaskTag;

class StageStartTest : public StageLoadTest {
 protected:
  void SetUp() override {
    StageLoadTest::SetUp();
    State().step = kStageStartStep;
    State().requested_step = kStageStartStep;
    korvend::test::ResetCueRequests();
    music_.emplace();
  }
  void TearDown() override {
    music_.reset();
    StageLoadTest::TearDown();
  }

  // Keys of the listed module tasks (group 2, the score board's, the ground
  // pool's and the sprite batch's group 6, 'SDCL' and 'SKWV' there too,
  // the node manager's 10, the model registry's 12 and 'BRMV''s 7), in list
  // order: the
  // id, or the tag of a tagged task.
  static bool IsModuleTask(tasks::TaskPtr task) {
    return task->group == 2 ||
           (task->group == object_pool::kKeyRegistryTaskGroup && task->key2 == object_pool::kKeyRegistryTaskId) ||
           (task->group == object_pool::kPoolTaskGroup && task->key2 == object_pool::kPoolTaskId) ||
           (task->group == score::kSdclTaskGroup && task->key2 == score::kSdclTag) ||
           (task->group == score::kSkwvTaskGroup && task->key2 == score::kSkwvTag) ||
           (task->group == score::kObjectHolderTaskGroup && task->key2 == score::kObjectHolderTaskId) ||
           (task->group == score::kScoreBoardTaskGroup && task->key2 == score::kScoreBoardTaskId) ||
           (task->group == effects::kSpriteBatchTaskGroup && task->key2 == effects::kSpriteBatchTaskId) ||
           (task->group == models::kModelRegistryTaskGroup && task->key2 == 14) ||
           (task->group == nodes::kNodeManagerGroup && task->key2 == nodes::kNodeManagerTaskId) ||
           (task->group == effects::kEffectManagerTaskGroup && task->key2 == effects::kEffectManagerTaskId) ||
           (task->group == effects::kEffectObjectRunnerGroup && task->key2 == effects::kEffectObjectRunnerTag) ||
           (task->group == actors::kActorPoolTaskGroup && task->key2 == actors::kActorPoolTaskId) ||
           (task->group == stage::kTwinSlotGroup && task->key2 == stage::kTwinSlotTaskId) ||
           (task->group == stage_events::kStageEventTaskGroup && task->key2 == stage_events::kStageEventTaskId) ||
           (task->group == figures::kBrmvTaskGroup && task->key2 == figures::kBrmvTag) ||
           (task->group == objectives::kObjectiveSlotTaskGroup && task->key2 == objectives::kObjectiveSlotTaskId);
  }
  static std::vector<uint32_t> ModuleTaskKeys() {
    std::vector<uint32_t> keys;
    for (tasks::TaskPtr task = tasks::gTaskManager->list_head; task; task = task->next) {
      if (IsModuleTask(task)) keys.push_back(task->key2);
    }
    return keys;
  }

  // The music slot let go and its slot free: the music stopped at once.
  static bool MusicStopped() { return audio::gSoundPlayer->music_slot == -1 && korvend::test::SoundSlotsInUse() == 0; }

  std::optional<korvend::test::MusicSlots> music_;
};

TEST_F(StageStartTest, PhaseThreeCreatesTheSixteenCreatorsTasksHeldInOrderAndRequestsPlay) {
  State().phase = kStageStartCreateTasks;
  StageStart(StatePtr());
  // Task 46 (group 5), the model registry, task 41 and the effect manager
  // with its runner, made first, the score board (42), the key registry and
  // the ground pool (12 and 11, all group 6), 'SDCL', 'BRMV', the node
  // manager, tasks 8 and 9 (group 10), the twin slots and the actor pool are
  // listed in their own groups after the others.
  const std::vector<uint32_t> expected = {
      46, 41, 42, 12, 11, MakeTaskTag("SDCL"), MakeTaskTag("SKWV"), MakeTaskTag("BRMV"), 7, 8, 9, 4, 22,
      MakeTaskTag("EOSO"), 14, 13};
  EXPECT_EQ(ModuleTaskKeys(), expected);
  // The player tasks, the camera and task 54 are real: 'PLCT', 'GMCM' and 54
  // in group 6 and 'PLET' in group 9, held too.
  for (uint32_t tag : {MakeTaskTag("PLCT"), MakeTaskTag("PLET"), MakeTaskTag("GMCM")}) {
    const tasks::TaskPtr task = tasks::FindTaskByTag(tag);
    ASSERT_TRUE(task) << tag;
    EXPECT_NE(task->flags & tasks::kTaskHeld, 0u) << tag;
  }
  ASSERT_TRUE(tasks::FindTaskById(54));
  EXPECT_NE(tasks::FindTaskById(54)->flags & tasks::kTaskHeld, 0u);
  // Task 46 runs the stage events on their status record.
  const tasks::TaskPtr events = tasks::FindTaskById(stage_events::kStageEventTaskId);
  ASSERT_TRUE(events);
  EXPECT_EQ(events->work_area, stage_events::gStageEventStatus.address());
  EXPECT_EQ(events->init_handler, GuestAddressOf<&stage_events::StageEventInit>());
  EXPECT_EQ(events->update_handler, GuestAddressOf<&stage_events::StageEventUpdate>());
  EXPECT_EQ(events->exit_handler, GuestAddressOf<&stage_events::StageEventExit>());
  EXPECT_EQ(events->draw_handler, GuestAddressOf<&stage_events::StageEventDraw>());
  // The scene layer is real too: task 39 in group 6, held, idle.
  const tasks::TaskPtr layer = tasks::FindTaskById(39);
  ASSERT_TRUE(layer);
  EXPECT_EQ(layer->group, 6);
  EXPECT_NE(layer->flags & tasks::kTaskHeld, 0u);
  EXPECT_EQ(layer->work_size, 5864);
  EXPECT_EQ(stage::GetSceneLayerMode(), 0);
  // 'SKWV' alone is made without options, so it is not held.
  for (tasks::TaskPtr task = tasks::gTaskManager->list_head; task; task = task->next) {
    if (IsModuleTask(task) && task->key2 != score::kSkwvTag) {
      EXPECT_NE(task->flags & tasks::kTaskHeld, 0u) << task->key2;
    }
  }
  EXPECT_EQ(tasks::gTaskManager->hold, 0) << "the hold is released in the same frame";
  EXPECT_EQ(State().phase, kStageStartRelease);
  EXPECT_EQ(State().requested_step, kPlayStep);
}

TEST_F(StageStartTest, ItEndsTheLoadingScreenAndWaitsForItBeforeCreatingTasks) {
  ASSERT_EQ(CreateGswtTask(), 1u);
  audio::RestartMusic(1);
  StageStart(StatePtr());
  EXPECT_EQ(State().phase, kStageStartWaitScreen);
  EXPECT_GT(GuestRecord<GswtWork>(tasks::GetTaskWorkArea(tasks::FindTaskByTag(kGswtTag)))->end_countdown, 0)
      << "the presentation was told to end";
  EXPECT_TRUE(MusicStopped());
  audio::RestartMusic(1);
  StageStart(StatePtr());
  EXPECT_EQ(State().phase, kStageStartWaitScreen);
  EXPECT_EQ(audio::GetMusicCategory(), 1) << "the wait stops nothing";

  tasks::KillTask(tasks::FindTaskByTag(kGswtTag));
  StageStart(StatePtr());
  EXPECT_EQ(State().phase, kStageStartCreateTasks);
  EXPECT_TRUE(MusicStopped());
  EXPECT_TRUE(ModuleTaskKeys().empty()) << "the tasks come in the next frame";
  EXPECT_EQ(State().requested_step, kStageStartStep);

  StageStart(StatePtr());
  EXPECT_EQ(ModuleTaskKeys().size(), 16u);  // with 'PLCT', 'PLET', 'GMCM', 39 and 54 in their own groups
  EXPECT_EQ(State().requested_step, kPlayStep);
  StageStart(StatePtr());
  EXPECT_EQ(ModuleTaskKeys().size(), 16u) << "phase 0x40 creates nothing more";
}

TEST_F(StageStartTest, TheLeaveMarksSharedPlayOnlyWithFlag22) {
  struct Case {
    uint32_t flags;
    uint32_t flags_after;
    uint8_t run_mark;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{kGameFlag22, kGameFlag22 | kGameFlagLocalPresence, 1}}) {
    SCOPED_TRACE(c.flags);
    settings::gRunStats->mark_b = 0;
    State().flags = c.flags;
    State().phase = kStepPhaseLeave;
    StageStart(StatePtr());
    EXPECT_EQ(State().flags, c.flags_after);
    EXPECT_EQ(settings::gRunStats->mark_b, c.run_mark);
  }
}

}  // namespace
}  // namespace korvend::flow::test
