/*
 * Moves through the stage start by the phase word, doing as much per call as it can. Entering sets
 * the roster flags, ends the GSWT task and then waits until that task is gone; the stage tasks are
 * created on a later call, which also lifts the hold and requests the next step. The leave phase
 * is separate and only adjusts flags.
 */
#include "game/flow/stage_start.h"

#include "game/actors/actor_pool_task.h"
#include "game/audio/sound_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/camera/main_camera_task.h"
#include "game/effects/sprite_batch_task.h"
#include "game/figures/brmv_task.h"
#include "game/flow/gswt_task.h"
#include "game/models/model_registry.h"
#include "game/nodes/node_manager_task.h"
#include "game/effects/effect_manager_task.h"
#include "game/objectives/objective_slot_task.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/score/object_holder_task.h"
#include "game/score/score_board_task.h"
#include "game/stage_events/stage_event_task.h"
#include "game/player/player_tasks.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/stage/twin_slot_task.h"
#include "game/roster/roster.h"
#include "game/settings/play_stats.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/frame_driver.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kRosterFlagStageStarting = 0x1000;
constexpr uint32_t kRosterFlagStageReady = 4;
constexpr uint32_t kRosterFlagStageLeft = 0x2004;
constexpr uint32_t kRosterFlagPlayShared = 0x800;
constexpr int32_t kStopAtOnce = 0;
constexpr int32_t kPlayStep = 8;

// The stage tasks in the order the game creates them; the later ones find
// the earlier ones in the task list.
void CreateStageTasks() {
  models::CreateModelRegistryTask(kStageTaskOptions);
  effects::CreateSpriteBatchTask(kStageTaskOptions);
  effects::CreateEffectManagerTask(kStageTaskOptions);
  stage_events::CreateStageEventTask(kStageTaskOptions);
  player::PlayerTasksCreate(kStageTaskOptions);
  camera::CreateMainCameraTask(kStageTaskOptions);
  score::CreateScoreBoardTask(kStageTaskOptions);
  stage::CreateSceneLayerTask(kStageTaskOptions);
  object_pool::CreateLargePoolTask(kStageTaskOptions);
  nodes::CreateNodeManagerTask(kStageTaskOptions);
  objectives::CreateObjectiveSlotTask(kStageTaskOptions);
  camera::CreateOverlayEffectTask(kStageTaskOptions);
  score::CreateObjectHolderTask(kStageTaskOptions);
  stage::CreateTwinSlotTask(kStageTaskOptions);
  actors::CreateActorPoolTask(kStageTaskOptions);
  figures::CreateBrmvTask(kStageTaskOptions);
}

void LeaveStageStart(GameState& state) {
  if ((state.flags & kGameFlag22) != 0u) {
    state.flags = state.flags | kGameFlagLocalPresence;
    roster::RosterSetFlags(kRosterFlagPlayShared);
    settings::SetRunMarkB();
  }
  // 0x2004 contains bit 4, so leaving also clears the ready flag that the enter phase set, while
  // 0x1000 is left as it is.
  roster::RosterClearFlags(kRosterFlagStageLeft);
}

}  // namespace

void StageStart(GameStatePtr gs) {
  GameState& state = *gs;
  switch (state.phase.get()) {
    case kStepPhaseLeave:
      LeaveStageStart(state);
      return;
    case kStepPhaseEnter:
      roster::RosterSetFlags(kRosterFlagStageStarting);
      roster::RosterSetFlags(kRosterFlagStageReady);
      state.phase = kStageStartFinishScreen;
      sprites::SpriteSetPackageByte(1);
      [[fallthrough]];
    case kStageStartFinishScreen:
      FinishGswtTask();
      audio::StopMusic(kStopAtOnce);
      // The phase is stored before falling through, so a call that returns from the wait resumes
      // there and does not end the screen again.
      state.phase = kStageStartWaitScreen;
      [[fallthrough]];
    case kStageStartWaitScreen:
      if (IsGswtTaskAlive() != 0u) return;
      // The second stop, after the wait, also catches music that started while the screen task was
      // still alive.
      audio::StopMusic(kStopAtOnce);
      state.phase = kStageStartCreateTasks;
      return;
    case kStageStartCreateTasks:
      // The hold goes on before the first task is created, so that no stage task runs while the
      // later ones are still missing.
      tasks::SetTaskHold(1);
      CreateStageTasks();
      // The phase moves on once the tasks exist; if the step is still current on the next call,
      // only the release and the request are repeated and no task is created twice.
      state.phase = kStageStartRelease;
      [[fallthrough]];
    case kStageStartRelease:
      tasks::SetTaskHold(0);
      if (state.step != kPlayStep) state.requested_step = kPlayStep;
      return;
    default:
      return;
  }
}

}  // namespace korvend::flow
