/*
 * Runs a stage sequence as a task, from building its scene to taking it down. A start code is
 * stored in the work record, and the init splits it into a stage index and a startup state. The
 * update waits until the scene bank, the asset slot and the stage are ready, creates the stage's
 * tasks once, and then steps the script until it reports the end or a frame limit runs out. The
 * draw picks its objects by startup state and caption kind, and the exit releases what the
 * director holds.
 */
#include "game/stage/stage_director.h"

#include "game/audio/sound_player_task.h"
#include "game/audio/stop_all_sound.h"
#include "game/camera/state/sub_record_accessors.h"
#include "game/draw/asset_slots.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage/stage_script.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::stage {
namespace {

constexpr int32_t kDirectorSceneBankSlot = 7;

// The exit's screen effect: from and to the current colours, one frame.
constexpr uint32_t kExitEffectColour = 0xFFFFFFFFu;
constexpr int32_t kExitEffectFrames = 1;
constexpr int32_t kScreenEffectValue = 10;

scene::SceneHandlePtr Handle(scene::SceneObjectHandle& handle) { return GuestPtrTo(&handle); }

// The % operator keeps the sign of the value, so -1 % 5 is -1 and becomes 4 here. The divisor has
// to be positive.
int32_t PositiveModulo(int32_t value, int32_t divisor) {
  const int32_t r = value % divisor;
  return r < 0 ? r + divisor : r;
}

}  // namespace

StageDirectorWork* FindStageDirector() {
  const uint32_t address = tasks::FindTaskWorkArea(kStageDirectorTaskId);
  return address != 0u ? GuestRecord<StageDirectorWork>(address) : nullptr;
}

// The init is not run from here, because it reads the code that StartStageDirector stores only
// after the task exists.
uint32_t CreateStageDirectorTask() {
  const tasks::TaskPtr record = tasks::CreateTask(kStageDirectorTaskId, sizeof(StageDirectorWork), kStageDirectorGroup);
  if (!record) return 0;
  tasks::SetTaskHandlers(record, GuestAddressOf<&StageDirectorInit>(), GuestAddressOf<&StageDirectorUpdate>(),
                         GuestAddressOf<&StageDirectorExit>(), GuestAddressOf<&StageDirectorDrawEntry>());
  tasks::SetTaskRunsWhilePaused(record, 1);
  *GuestRecord<StageDirectorWork>(tasks::GetTaskWorkArea(record)) = StageDirectorWork{};
  return 1;
}

void StartStageDirector(int32_t code) {
  StageDirectorWork* work = FindStageDirector();
  if (work == nullptr) {
    CreateStageDirectorTask();
    work = FindStageDirector();
  }
  // With a director that has already been through its init, this changes only the stored code; the
  // stage index and startup state were derived from the earlier one.
  if (work != nullptr) work->code = code;
}

// A limit of 3 ends the task on the third update that gets past the waiting. With 0 or less no
// limit applies, and only end_request reaches the script.
void RequestStageDirectorEnd(int32_t frames) {
  StageDirectorWork* work = FindStageDirector();
  if (work == nullptr) return;
  work->frame_limit = frames;
  work->limit_counter = 0;
  work->end_request = 1;
}

void StageDirectorInit(DirectorPtr work_ptr) {
  StageDirectorWork& work = *work_ptr;
  const int32_t code = work.code;
  // The code packs two numbers. If there were 4 startup states, code 9 would give stage 9 / 4 = 2
  // and state entry 9 % 4 = 1. The positive modulo keeps both indices in range for a negative
  // code.
  work.stage_index = PositiveModulo(code / kDirectorStartupStateCount, kDemoStageCount);
  work.startup_state = (*kDirectorStartupStates)[static_cast<size_t>(PositiveModulo(code, kDirectorStartupStateCount))];
  work.frame_counter = 0;
  work.end_frame = 0;
  work.script_phase = 0;
  work.limit_counter = 0;
  work.frame_limit = 0;
  if (camera::IsSceneFlagSet() == 0u) audio::SetSoundPlayerRequestBit(1);
  BuildStageScene(work);
  work.stage_tasks_created = 0;
}

void StageDirectorUpdate(DirectorPtr work_ptr) {
  StageDirectorWork& work = *work_ptr;
  // A frame spent waiting counts nothing: no frame, no script, no limit.
  if (scene::GetSceneBankSlotState(kDirectorSceneBankSlot) != 0u) return;
  if (draw::IsAssetSlotLoading(static_cast<uint32_t>(work.asset_slot_a.get())) != 0u) return;
  if (!IsStageReady(work)) return;
  // Done on the first update that finds everything ready, and before the script's first step,
  // which then sees frame_counter at 1.
  if (work.stage_tasks_created == 0u) {
    CreateStageTasks(work);
    work.stage_tasks_created = 1;
  }
  work.frame_counter = work.frame_counter + 1;
  bool done = RunStageScript(work);
  if (work.frame_limit > 0) {
    work.limit_counter = work.limit_counter + 1;
    if (work.limit_counter >= work.frame_limit) done = true;
  }
  // The lines after this still run. The script must have been stepped before end_request is
  // cleared, so one request is offered to exactly one script step.
  if (done) tasks::KillCurrentTask();
  work.end_request = 0;
  if (work.wait_countdown > 0) work.wait_countdown = work.wait_countdown - 1;
}

void StageDirectorDrawEntry(DirectorPtr work) { StageDirectorDraw(work); }

void StageDirectorDraw(DirectorPtr work_ptr) {
  StageDirectorWork& work = *work_ptr;
  const int32_t state = work.startup_state;
  if (state == kDemoStage) {
    scene::DrawSceneObject(Handle(work.backdrop));
  } else if (state == kFigureShow) {
    for (scene::SceneObjectHandle& figure : work.figures) scene::DrawSceneObject(Handle(figure));
  }
  const int32_t kind = work.caption_kind;
  // Caption kinds 1 and 2 show in three startup states, kind 3 only in kDemoStage; any other kind
  // draws no caption.
  const bool shown_kind = (kind == 1 || kind == 2) && (state == kDemoStage || state == kFigureShow || state == kDisplayShow);
  if (shown_kind || (kind == 3 && state == kDemoStage)) scene::DrawSceneObject(Handle(work.caption));
}

void StageDirectorExit(DirectorPtr work_ptr) {
  StageDirectorWork& work = *work_ptr;
  TeardownStageScene(work);
  scene::DestroySceneObject(Handle(work.caption));
  // Releasing the scene bank slot yields the number of the asset slot to release, so the inner
  // call has to come first.
  draw::ReleaseAssetSlot(static_cast<uint32_t>(scene::ReleaseSceneBankSlot(kDirectorSceneBankSlot)));
  screen_effects::PostScreenEffect(kExitEffectColour, kExitEffectColour, kExitEffectFrames, kScreenEffectValue);
  audio::SetSoundPlayerRequestBit(0);
  audio::StopAllSound(0);
}

}  // namespace korvend::stage
