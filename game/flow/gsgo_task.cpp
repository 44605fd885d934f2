#include "game/flow/gsgo_task.h"

#include "game/audio/sound_player.h"
#include "game/audio/sound_player_task.h"
#include "game/draw/shared_factor.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/scene/scene_object.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::flow {
namespace {

scene::SceneHandlePtr Object(GsgoWorkPtr work) { return GuestPtrTo(&work->object); }

void StartShow(GsgoWorkPtr work) {
  const GsgoShow& show = IsGameFlag30() ? kGsgoFlag30Show : kGsgoShow;
  audio::StartDefaultMusicStream(show.stream);
  audio::PlayUiSound(show.cue);
  // The creation float shares its image word with the game points' length limit.
  scene::CreateSceneObjectFromData(Object(work), show.model, kPointMaxLength.value());
  // An object left without its model would never finish its animation and
  // hold the step for ever: a failed set-up leaves the handle empty, which
  // counts as done at once.
  const scene::SceneObjectHandle object = work->object;
  if (object && !object->root_group) scene::DestroySceneObject(Object(work));
}

}  // namespace

uint32_t CreateGsgoTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kGsgoTag, sizeof(GsgoWork), kGsgoGroup);
  return tasks::SetTaskHandlers(task, GuestAddressOf<&GsgoTaskInit>(), GuestAddressOf<&GsgoTaskUpdate>(),
                                GuestAddressOf<&GsgoTaskExit>(), GuestAddressOf<&GsgoTaskDraw>());
}

void KillGsgoTask() { tasks::KillTask(tasks::FindTaskByTag(kGsgoTag)); }

void GsgoTaskInit(GsgoWorkPtr work) {
  std::memset(static_cast<void*>(work.get()), 0, sizeof(GsgoWork));
  scene::CreateSceneObject(Object(work));
}

// The stream is started once: a second start with flag 30 set is not made.
void GsgoTaskUpdate(GsgoWorkPtr work) {
  if (work->state == kGsgoStart) {
    StartShow(work);
    work->state = kGsgoPlaying;
  }
  if (work->state == kGsgoPlaying) {
    scene::AdvanceSceneObjectAnimation(Object(work));
    if (scene::IsSceneObjectAnimationDone(Object(work))) work->state = kGsgoDone;
  }
  if (work->state >= kGsgoDone) SignalStepDone(kGsgoReportedStep);
  // Wraps instead of overflowing after 2^31 frames.
  work->frame_count = static_cast<int32_t>(static_cast<uint32_t>(work->frame_count.get()) + 1u);
  draw::MulSharedFactor(math::kZero.value());
}

void GsgoTaskExit(GsgoWorkPtr work) { scene::DestroySceneObject(Object(work)); }

void GsgoTaskDraw(GsgoWorkPtr work) { scene::DrawSceneObject(Object(work)); }

}  // namespace korvend::flow
