// The director's scene steps: what a presentation acquires, when it is
// ready, the stage tasks it creates in its first ready frame and what its
// exit releases, each by start-up state.

#include "game/stage/stage_director.h"

#include "game/actors/actor_pool_task.h"
#include "game/audio/sound_calls.h"
#include "game/camera/main_camera_task.h"
#include "game/draw/asset_slots.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/sprite_batch_task.h"
#include "game/figures/brmv_task.h"
#include "game/figures/rankings/variant_display_task.h"
#include "game/flow/game_state.h"
#include "game/models/model_registry.h"
#include "game/nodes/node_manager_task.h"
#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/object_pool/param_sets/param_set_override.h"
#include "game/stage_events/stage_event_status.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/objectives/objective_slot_task.h"
#include "game/score/object_holder_task.h"
#include "game/score/score_board_task.h"
#include "game/stage_events/stage_event_task.h"
#include "game/stage/twin_slot_task.h"
#include "game/player/main_record_reset.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_record_setup.h"
#include "game/player/player_resets.h"
#include "game/player/player_tasks.h"
#include "game/roster/roster.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input_demo.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_thread.h"

#include <array>

namespace korvend::stage {
namespace {

// The sprite packages of the scene-layer show, requested, waited for and
// released in this order.
constexpr std::array<int32_t, 11> kSceneLayerShowPackages = {3, 20, 24, 22, 21, 31, 39, 6, 7, 8, 9};

constexpr int32_t kSceneLayerShowStage = 23;
constexpr int32_t kFigureShowStage = 26;
constexpr int32_t kDisplayShowStage = 0;
constexpr int32_t kFigureShowParamSet = 1;
constexpr int32_t kFigureShowResourceSet = 1;
constexpr int32_t kDisplayShowParamSet = 27;
constexpr int32_t kDisplayShowSceneBankSlot = 6;
constexpr int32_t kDemoStageParamSetKey = 7;
constexpr uint32_t kBackdropModel = 0x70000u;
constexpr uint32_t kDisplayShowAuxFlag = 2;
constexpr uint32_t kOptionsNone = 0;
constexpr uint32_t kOptionsHeld = 2;

// Passes the address of the handle's own field, so the scene calls work on the handle kept in the
// work area and not on a copy.
scene::SceneHandlePtr Handle(scene::SceneObjectHandle& handle) { return GuestPtrTo(&handle); }

// States 1 and 2 share their build, readiness test, task creation and teardown; the few
// differences are picked by a second test of the state inside those steps.
bool IsPlayedStage(int32_t state) { return state == kDemoStage || state == kFigureShow; }

// The demo stage's and the figure show's set-up: the players, the stage, its
// packages and the pad demo.
void BuildPlayedStage(StageDirectorWork& work) {
  // The resets come first, so that the player type, variant, count and stage number set below are
  // not exposed to them.
  stage_events::ResetStageEventStatus();
  player::ResetMainPlayerRecords();
  flow::SetGameValueC(0);
  float duration;
  int32_t resource_set;
  if (work.startup_state == kDemoStage) {
    // The index must already lie inside the table. By the code rule, director code 10 gives 10 mod
    // 3 = 1, this state, and (10 / 3) mod 6 = 3, the table's entry 3.
    const DemoStageEntry& entry = (*kDemoStageTable)[static_cast<size_t>(work.stage_index.get())];
    flow::SetStageNumber(entry.stage);
    // The lookup stores its result through a guest pointer, so the result needs guest memory and a
    // big-endian read; the scratch space lasts only to the end of this block.
    GuestStackScratch scratch(sizeof(be_i32));
    object_pool::LookupParamSet(kDemoStageParamSetKey, entry.stage, GuestPtr<be_i32>(scratch.address()));
    object_pool::ForceParamSetIndex(*scratch.as<be_i32>());
    player::PlayerSetType(-1, entry.player_type);
    player::PlayerSetVariant(-1, entry.player_variant);
    player::PlayerSetCount(1);
    duration = *kDemoStageDuration;
    resource_set = entry.resource_set;
  } else {
    flow::SetStageNumber(kFigureShowStage);
    object_pool::ForceParamSetIndex(kFigureShowParamSet);
    duration = *kFigureShowDuration;
    resource_set = kFigureShowResourceSet;
  }
  // Turns the duration into frames. RunDemoStage and RunFigureShow compute their end again from
  // the same constants and do not read this field, so a changed duration must reach both places.
  work.end_frame = tasks::ScaleByFrameFactorToInt(duration);
  // Has to follow both branches, as it copies the stage number they have just set.
  flow::SetNextStageNumber(flow::GetStageNumber());
  object_pool::LoadStageSpritePackages(0);
  // The hold goes on before the demo is started and stays on until CreatePlayedStageTasks has made
  // the stage's tasks, so the recording is not played to a stage that is still loading.
  tasks::SetDemoHold(1);
  tasks::StartDemo(resource_set);
}

// Tasks 14, 41, 13 (with 'EOSO'), 39 and 11 (with 12 and 'SDCL').
void CreateLayerTasks(uint32_t options) {
  // The smaller task set of states 0 and 3, which have no players, camera or score board. All five
  // tasks get the same options: none for the scene-layer show, held for the display show.
  models::CreateModelRegistryTask(options);
  effects::CreateSpriteBatchTask(options);
  effects::CreateEffectManagerTask(options);
  CreateSceneLayerTask(options);
  object_pool::CreateLargePoolTask(options);
}

// Runs once, after IsStageReady has passed. The scene objects are made first, then the tasks, and
// the demo hold is lifted near the end.
void CreatePlayedStageTasks(StageDirectorWork& work) {
  if (work.startup_state == kDemoStage) {
    scene::CreateSceneObject(Handle(work.backdrop));
    scene::CreateSceneObjectFromData(Handle(work.backdrop), kBackdropModel, *kBackdropCreateValue);
    scene::SetSceneObjectLoop(Handle(work.backdrop), 1);
  } else {
    // The four figures start as bare scene objects; unlike the backdrop they are given no model
    // data or loop here.
    for (scene::SceneObjectHandle& figure : work.figures) scene::CreateSceneObject(Handle(figure));
  }
  models::CreateModelRegistryTask(kOptionsNone);
  effects::CreateSpriteBatchTask(kOptionsNone);
  effects::CreateEffectManagerTask(kOptionsNone);
  stage_events::CreateStageEventTask(kOptionsNone);
  score::CreateScoreBoardTask(kOptionsNone);
  player::PlayerTasksCreate(kOptionsNone);
  camera::CreateMainCameraTask(kOptionsNone);
  CreateSceneLayerTask(kOptionsNone);
  object_pool::CreateLargePoolTask(kOptionsNone);
  nodes::CreateNodeManagerTask(kOptionsNone);
  objectives::CreateObjectiveSlotTask(kOptionsNone);
  score::CreateObjectHolderTask(kOptionsNone);
  CreateTwinSlotTask(kOptionsNone);
  actors::CreateActorPoolTask(kOptionsNone);
  figures::CreateBrmvTask(kOptionsNone);
  player::PlayerSetStageFlag(1);
  // The demo stage replays its recording to its end; the figure show lets
  // its player stand still once the recording has played out.
  if (work.startup_state == kDemoStage) tasks::RefuseDemoShorterThan(work.end_frame, "the demo stage");
  // Ends the hold set in BuildPlayedStage, now that the tasks the recording drives exist.
  tasks::SetDemoHold(0);
  player::PlayerModuleSetHighFlag();
}

}  // namespace

// Acquires bank slot 7 for every state, then what the state itself needs. The scene-layer show
// gets nothing more here, because its packages are requested in CreateStageTasks.
void BuildStageScene(StageDirectorWork& work) {
  work.asset_slot_a = scene::AcquireSceneBankSlot(7);
  draw::AcquireAssetSlot(static_cast<uint32_t>(work.asset_slot_a.get()));
  const int32_t state = work.startup_state;
  if (IsPlayedStage(state)) {
    BuildPlayedStage(work);
  } else if (state == kDisplayShow) {
    // The returned slot is stored because IsStageReady polls that asset slot later.
    work.asset_slot_b = scene::AcquireSceneBankSlot(kDisplayShowSceneBankSlot);
    draw::AcquireAssetSlot(static_cast<uint32_t>(work.asset_slot_b.get()));
    flow::SetStageNumber(kDisplayShowStage);
    object_pool::ForceParamSetIndex(kDisplayShowParamSet);
    object_pool::LoadStageSpritePackages(0);
  }
}

// A poll that stops at the first item still loading, so the later calls in a case are not made
// until the earlier ones pass.
bool IsStageReady(const StageDirectorWork& work) {
  switch (work.startup_state.get()) {
    case kSceneLayerShow:
      // The packages are requested by CreateStageTasks, which itself waits for a ready frame. This
      // test therefore has to pass once before any request of this show, and afterwards holds the
      // script back while they load.
      for (int32_t package : kSceneLayerShowPackages) {
        if (sprites::IsSpritePackageLoading(package) != 0u) return false;
      }
      return true;
    case kDemoStage:
    case kFigureShow:
      // Zero means the stage's packages are done; only then is the demo asked about.
      if (object_pool::SwitchStageSpritePackages() != 0u) return false;
      return tasks::IsDemoLoaded() != 0u;
    case kDisplayShow:
      if (scene::GetSceneBankSlotState(kDisplayShowSceneBankSlot) != 0u) return false;
      if (draw::IsAssetSlotLoading(static_cast<uint32_t>(work.asset_slot_b.get())) != 0u) return false;
      return object_pool::SwitchStageSpritePackages() == 0u;
    default:
      // No table names another state: such a director waits.
      return false;
  }
}

void CreateStageTasks(StageDirectorWork& work) {
  const int32_t state = work.startup_state;
  if (IsPlayedStage(state)) {
    CreatePlayedStageTasks(work);
  } else if (state == kDisplayShow) {
    // The layer tasks are created held and stay so until RunDisplayShow has drained the roster
    // counter and calls SetTaskHold(0).
    tasks::SetTaskHold(1);
    CreateLayerTasks(kOptionsHeld);
  } else if (state == kSceneLayerShow) {
    flow::SetStageNumber(kSceneLayerShowStage);
    CreateLayerTasks(kOptionsNone);
    for (int32_t package : kSceneLayerShowPackages) sprites::RequestSpritePackage(package);
    // RunSceneLayerShow ends the show once this mode reads 0, so the mode has to be set before the
    // script's first run.
    SetSceneLayerMode(kShowSceneMode);
    SetSceneLayerOptionFlag(0);
  }
}

// Undoes the state's set-up and must also cope with an exit before the script has finished, so it
// does not look at the script phase.
void TeardownStageScene(StageDirectorWork& work) {
  const int32_t state = work.startup_state;
  if (IsPlayedStage(state)) {
    object_pool::ClearParamSetOverride();
    player::PlayerModuleClearFlags();
    tasks::StartDemo(-1);
    // Mirrors CreatePlayedStageTasks: the figure show owns the four figures, the demo stage the
    // backdrop.
    if (state == kFigureShow) {
      for (scene::SceneObjectHandle& figure : work.figures) scene::DestroySceneObject(Handle(figure));
    } else {
      scene::DestroySceneObject(Handle(work.backdrop));
    }
    tasks::KillChildTasks(tasks::TaskPtr());
  } else if (state == kDisplayShow) {
    // The script clears this flag itself when the drain ends; clearing it here covers an exit
    // before that point.
    roster::RosterClearAuxFlags(kDisplayShowAuxFlag);
    figures::KillVariantDisplayTask();
    audio::StopMusic(0);
    // Puts back a standard volume, since the script sets the show's own before it restarts the
    // music.
    audio::SetMusicVolume(*kRestoredMusicVolume);
    object_pool::ClearParamSetOverride();
    tasks::KillChildTasks(tasks::TaskPtr());
    // Releasing the bank slot returns the asset slot to release, so the bank slot has to go first.
    draw::ReleaseAssetSlot(static_cast<uint32_t>(scene::ReleaseSceneBankSlot(kDisplayShowSceneBankSlot)));
  } else if (state == kSceneLayerShow) {
    SetSceneLayerOptionFlag(1);
    // The tasks are killed before the packages are released, so that no layer task outlives the
    // sprites loaded for it.
    tasks::KillChildTasks(tasks::TaskPtr());
    for (int32_t package : kSceneLayerShowPackages) sprites::ReleaseSpritePackage(package);
  }
  // Runs for every state, including one that matches none of the branches.
  player::ResetPlayerStageState();
}

}  // namespace korvend::stage
