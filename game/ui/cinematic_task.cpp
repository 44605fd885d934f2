/*
 * Plays one scene on a small stage as a task with its own state machine. Init asks for the
 * resources and shows an icon; the update waits for them, builds the stage from child tasks,
 * starts the music, plays the scene object and counts down to a black fade. A cancel skips the
 * countdown and that fade. Both ways end in killing the task, and the exit handler then gives back
 * what Init acquired.
 */
#include "game/ui/cinematic_task.h"

#include "game/audio/sound_calls.h"
#include "game/audio/stop_all_sound.h"
#include "game/draw/asset_slots.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/sprite_batch_task.h"
#include "game/flow/game_state.h"
#include "game/models/model_registry.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/settings/user_settings_io.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/task_manager.h"
#include "game/ui/image_constants_opcr.h"
#include "game/ui/ui_draw.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::ui {
namespace {

constexpr uint32_t kAlternateMusicMask = 1;
constexpr int32_t kAlternateMusic = 20;
constexpr int32_t kSceneMusic = 21;
constexpr int32_t kMusicFadeFrames = 210;
constexpr uint32_t kSceneParamKey = 0x18000C;
constexpr int32_t kCurrentUser = -1;
constexpr uint32_t kFadeBlack = 0xFF000000;
constexpr uint32_t kFadeFromCurrent = 0xFFFFFFFF;
constexpr int32_t kFadeOutFrames = 2;
constexpr int32_t kFadeInFrames = 1;
constexpr int32_t kFadeValue = 10;

// The scene calls take guest pointers, so a member is reached by its offset from the work's
// address: the scene handle at work + 12, the icon at work + 16.
scene::SceneHandlePtr SceneOf(OpcrPtr work) { return scene::SceneHandlePtr(work.address() + offsetof(OpcrWork, scene)); }
UiIconPtr IconOf(OpcrPtr work) { return UiIconPtr(work.address() + offsetof(OpcrWork, icon)); }

// One unfinished resource is enough for true: the scene bank, the asset slot or one of the eleven
// packages.
bool ResourcesLoading() {
  if (scene::GetSceneBankSlotState(kOpcrSceneBank) != 0) return true;
  if (draw::IsAssetSlotLoading(kOpcrAssetSlot) != 0) return true;
  for (int32_t package : kOpcrSpritePackages) {
    if (sprites::IsSpritePackageLoading(package) != 0) return true;
  }
  return false;
}

// The small stage the scene plays on; its tasks are this task's children.
void BuildStage() {
  // The stage number is in place before the tasks are made, and the layer mode is set only when
  // the layer's task exists.
  flow::SetStageNumber(kOpcrStageNumber);
  models::CreateModelRegistryTask(0);
  effects::CreateSpriteBatchTask(0);
  effects::CreateEffectManagerTask(0);
  stage::CreateSceneLayerTask(0);
  object_pool::CreateLargePoolTask(0);
  stage::SetSceneLayerMode(kOpcrSceneLayerMode);
}

void Start(OpcrWork& w, OpcrPtr work) {
  sprites::SpriteSetPackageByte(0);
  UiIconSetVisible(IconOf(work), 0);
  // The music is chosen in this single update: a press matching the mask at that moment picks 20,
  // otherwise 21 plays.
  const bool alternate = tasks::FindButtonMaskPress(kAlternateMusicMask) != tasks::kNoSource;
  audio::RestartMusic(alternate ? kAlternateMusic : kSceneMusic);
  w.state = kOpcrPlaying;
}

// The scene object starts once the scene layer has run long enough; it ends
// the task when it has played to its end, and the music fades out before.
void Play(OpcrWork& w, OpcrPtr work) {
  const scene::SceneHandlePtr scene = SceneOf(work);
  object_pool::FindOrAddTask12Entry(kSceneParamKey);
  // Tested first, so a cancel works even before the scene object exists. The next update then
  // kills the task, with no award given by this path.
  if (tasks::FindCancelPress() != tasks::kNoSource) {
    w.state = kOpcrFinished;
  } else if (scene::IsSceneObjectActive(scene) == 0) {
    // Checked on each update for as long as no scene object is active; the object is created once
    // the layer's time reaches the threshold.
    if (stage::GetSceneLayerTime() >= kOpcrStartThreshold.value()) {
      scene::CreateSceneObjectFromData(scene, kOpcrSceneModel, kOpcrSceneLayer.value());
    }
  } else if (scene::IsSceneObjectAnimationDone(scene) != 0) {
    w.state = kOpcrEnding;
    // Set together with the state, because End counts this down from its first call.
    w.countdown = kOpcrEndingFrames;
    settings::AwardUserBit(kOpcrAwardBit, kCurrentUser);
    stage::RequestSceneLayerStop();
  } else if (w.music_faded == 0 && scene::GetSceneObjectTime(scene) >= kOpcrFadeThreshold.value()) {
    // The latch makes the fade-out a single request: the object's time stays past the threshold on
    // later updates, which would otherwise ask again each time.
    w.music_faded = 1;
    audio::StopMusic(kMusicFadeFrames);
  }
}

void End(OpcrWork& w) {
  // Starting from 60, the first 59 calls return below and the 60th reaches 0 and goes on to the
  // fade.
  w.countdown = w.countdown - 1;
  if (w.countdown > 0) return;
  screen_effects::PostScreenEffect(kFadeBlack, kFadeBlack, kFadeOutFrames, kFadeValue);
  w.state = kOpcrFinished;
  tasks::KillCurrentTask();
}

}  // namespace

void CreateOpcrTask() {
  tasks::TaskPtr record = tasks::CreateTaggedTask(kCinematicTaskTag, sizeof(OpcrWork), kCinematicTaskGroup);
  tasks::SetTaskHandlers(record, GuestAddressOf<&OpcrTaskInit>(), GuestAddressOf<&OpcrTaskUpdate>(),
                         GuestAddressOf<&OpcrTaskExit>(), GuestAddressOf<&OpcrTaskDraw>());
  tasks::SetTaskRunsWhilePaused(record, 1);
  // Init itself writes only state and music_faded before creating the two objects, so the other
  // fields rely on this zeroing. A record without a work area is skipped.
  if (uint32_t area = tasks::GetTaskWorkArea(record)) std::memset(GuestRecord<uint8_t>(area), 0, sizeof(OpcrWork));
}

uint32_t IsCinematicTaskAlive() { return tasks::IsTaggedTaskAlive(kCinematicTaskTag); }

void OpcrTaskInit(OpcrPtr work) {
  work->state = kOpcrLoading;
  work->music_faded = 0;
  scene::CreateSceneObject(SceneOf(work));
  UiIconCreate(IconOf(work));
  UiIconLoad(IconOf(work));
  UiIconSetVisible(IconOf(work), 1);
  sprites::SpriteSetPackageByte(1);
  scene::AcquireSceneBankSlot(kOpcrSceneBank);
  draw::AcquireAssetSlot(kOpcrAssetSlot);
  for (int32_t package : kOpcrSpritePackages) sprites::RequestSpritePackage(package);
}

void OpcrTaskUpdate(OpcrPtr work) {
  OpcrWork& w = *work;
  // Both advance in every state, so the icon keeps moving while the resources load.
  scene::AdvanceSceneObjectAnimation(SceneOf(work));
  UiIconAdvance(IconOf(work));
  switch (w.state.get()) {
    case kOpcrLoading:
      // Nothing is built until all resources are in; the same test is repeated on the next update.
      if (ResourcesLoading()) return;
      BuildStage();
      w.state = kOpcrStarting;
      return;
    case kOpcrStarting:
      Start(w, work);
      return;
    case kOpcrPlaying:
      Play(w, work);
      return;
    case kOpcrEnding:
      End(w);
      return;
    default:
      // Reached after a cancel, and for a state value outside the enum.
      tasks::KillCurrentTask();
      return;
  }
}

void OpcrTaskExit(OpcrPtr work) {
  // The stage tasks go first, so that they do not outlive the packages and banks they may draw
  // from.
  tasks::KillChildTasks(tasks::TaskPtr());
  for (int32_t package : kOpcrSpritePackages) sprites::ReleaseSpritePackage(package);
  scene::DestroySceneObject(SceneOf(work));
  UiIconReset(IconOf(work));
  // The icon's address is used as that of a scene handle, so the icon's handle has to stay its
  // first word.
  scene::DestroySceneObject(scene::SceneHandlePtr(IconOf(work).address()));
  draw::ReleaseAssetSlot(kOpcrAssetSlot);
  scene::ReleaseSceneBankSlot(kOpcrSceneBank);
  // Posted on every exit, also after a cancel, where End posted no black.
  screen_effects::PostScreenEffect(kFadeFromCurrent, kFadeFromCurrent, kFadeInFrames, kFadeValue);
  audio::StopAllSound(0);
}

}  // namespace korvend::ui
