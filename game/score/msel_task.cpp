/*
 * Registers and runs the selection scene as a task with init, update, exit and draw handlers that
 * share one work area. Each update goes through input, timer, side, items and model in that order,
 * and later steps rely on flags and phases set by earlier ones. When the timer reaches 0 the scene
 * stays alive in its closing phase until the main figure reports its last animation done; only
 * then is the game step signalled and the task ended. Exit stores the choice and puts the settings
 * made at the start to fixed defaults.
 */
#include "game/score/msel_task.h"

#include "game/audio/sound_calls.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/sprite_batch_task.h"
#include "game/figures/draw_pass_switches.h"
#include "game/flow/game_state.h"
#include "game/models/model_registry.h"
#include "game/object_pool/param_sets/param_set_override.h"
#include "game/player/player_record_setup.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/msel_choice.h"
#include "game/score/msel_figures.h"
#include "game/score/msel_model.h"
#include "game/score/msel_work.h"
#include "game/score/slot_bank_operations.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_angle.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::score {
namespace {

constexpr int32_t kSelectionMusicStream = 11;
constexpr int32_t kSelectionMusic = 0x55014350;
constexpr int32_t kSelectionSlotSize = 1024;
constexpr int32_t kDefaultSlotSize = 512;
constexpr int32_t kSelectionParamSet = 28;
constexpr int32_t kCurrentPlayer = -1;

MselWork& WorkAt(uint32_t work) { return *GuestRecord<MselWork>(work); }

void UpdateItems(uint32_t work) {
  MselWork& w = WorkAt(work);
  // The main figure comes first because it may change the phase that the side figure reads next.
  for (int32_t item = 0; item < 4; ++item) {
    if (item == kMselMainItem) {
      UpdateMselMainFigure(work);
    } else if (item == kMselSideItem) {
      UpdateMselSideFigure(work);
    } else {
      UpdateMselBackdrop(work, item);
    }
    // Advanced after the state code, so an animation started in this update also takes its first
    // step in it.
    scene::AdvanceSceneObjectAnimation(GuestPtrTo(&w.items[item].object));
  }
}

}  // namespace

uint32_t CreateMselTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kMselTag, sizeof(MselWork), kMselTaskGroup);
  if (!task) {
    VELA_LOG("score", spdlog::level::err, "CreateMselTask: no task record for tag {:#010x}", kMselTag);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitMselTask>(), GuestAddressOf<&UpdateMselTask>(),
                         GuestAddressOf<&ExitMselTask>(), GuestAddressOf<&DrawMselTask>());
  return 1;
}

void InitMselTask(uint32_t work) {
  // Zero is the create state of each item, so the objects are made on the first update and not
  // here.
  std::memset(GuestRecord<uint8_t>(work), 0, sizeof(MselWork));
  MselWork& w = WorkAt(work);
  audio::SwitchMusic(kSelectionMusicStream);
  models::CreateModelRegistryTask(0);
  effects::CreateSpriteBatchTask(0);
  effects::CreateEffectManagerTask(0);
  w.phase = kMselOpening;
  w.model_phase = kMselModelWait;
  w.selection = 1;
  // The timer counts updates, so the choice time is scaled by the frame factor first.
  w.timer = tasks::ScaleByFrameFactorToInt(*kMselChoiceTime);
  w.flags = w.flags | kMselStarted;
  views::SetViewAngle(*kMselViewAngle);
  SetSlotBankSlotValues(kSelectionSlotSize);
  figures::SetBrmvModeByte(1);
  object_pool::ForceParamSetIndex(kSelectionParamSet);
  audio::PlayMusic(kSelectionMusic);
}

void UpdateMselTask(uint32_t work) {
  MselWork& w = WorkAt(work);
  // Both copies must be taken before input and timer change the fields; the side and the tick
  // compare against them.
  const int32_t previous_selection = w.selection;
  const int32_t previous_timer = w.timer;
  ReadMselChoiceInput(w);
  StepMselTimer(w);
  UpdateMselSide(w, previous_selection);
  UpdateItems(work);
  UpdateMselModel(work);
  // Raised after the items and the model have run. A reset to 0 therefore reads as 1 on the next
  // update, which the idle and enter states depend on.
  w.counter = w.counter + 1;
  TickMselCountdown(previous_timer, w.timer);
  if (w.timer > 0) return;
  // Written again on each update once the timer is 0. This is needed because a main figure that
  // finishes a turn sets the phase back to choosing, and its idle state reopens the input.
  w.phase = kMselClosing;
  w.flags = w.flags & ~kMselChoiceInput;
  // Set by the main figure's confirm state when its animation has ended.
  if ((w.flags & kMselClosingDone) == 0u) return;
  flow::SignalStepDone(kMselGameStep);
  tasks::KillCurrentTask();
}

void ExitMselTask(uint32_t work) {
  MselWork& w = WorkAt(work);
  // Both indexes are clamped to their ranges before the table lookups.
  const size_t type = static_cast<size_t>(std::clamp(w.selection.get(), 0, kMselTypeCount - 1));
  const size_t variant = static_cast<size_t>(std::clamp(w.variant.get(), 0, kMselVariantCount - 1));
  player::PlayerSetType(kCurrentPlayer, static_cast<int32_t>((*MselTypeTable)[type].player_type.get()));
  // Uses the same word table as the model rebuild, so the player record gets the variant the model
  // was built with.
  player::PlayerSetVariant(kCurrentPlayer, static_cast<int32_t>((*MselVariantWords)[variant].get()));
  for (MselItem& item : w.items) scene::DestroySceneObject(GuestPtrTo(&item.object));
  scene::DestroyModelInstance(GuestPtr<scene::ModelInstance>(w.model_instance));
  w.model_instance = 0;
  tasks::KillChildTasks(tasks::TaskPtr());
  // These put 512 and 0 in place of the 1024 and 1 set at init. They are constants, not saved
  // values, so whatever was set before the scene is not brought back.
  SetSlotBankSlotValues(kDefaultSlotSize);
  figures::SetBrmvModeByte(0);
  object_pool::ClearParamSetOverride();
}

}  // namespace korvend::score
