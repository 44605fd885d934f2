/*
 * Runs the ranking display as one task: creation stores the variant's settings, init gives the
 * work area its start values, each update sets up on the first pass and then runs the rank view or
 * the ranking show, and exit releases the objects of that kind. show_kind steers update, exit and
 * draw alike, so it must stay the same while the task holds scene objects. The countdown drops by
 * one per update, and at 0 or less the task reports its step and ends itself.
 */
#include "game/figures/rankings/variant_display_task.h"

#include "game/figures/rankings/ranking_views.h"
#include "game/figures/rankings/score_row_drawing.h"
#include "game/figures/rankings/score_rows.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/scene/scene_object.h"
#include "game/settings/save_image.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

#include <cstddef>

namespace korvend::figures {
namespace {

constexpr int32_t kVariantDisplayGroup = 6;

struct VariantSettings {
  int32_t show_kind, two_player_table, chain_two_player;
};
// Variant 1 carries the chain setting too, but only the ranking show's branch reads it, so it
// matters for variant 3 alone.
constexpr VariantSettings kVariantTable[kVariantCount] = {
    {kShowKindRankView, 0, 0}, {kShowKindRankView, 1, 1}, {kShowKindRankingShow, 0, 0}, {kShowKindRankingShow, 0, 1}};

VariantDisplayWork& Work(uint32_t work) { return *GuestRecord<VariantDisplayWork>(work); }
scene::SceneHandlePtr Object(uint32_t work, int32_t k) { return scene::SceneHandlePtr(DisplayObjectHandle(work, k)); }

// The table is switched before the set-up because ShownTable picks the rows' source from it. The
// same switch makes the update's chain test false from then on, so the chain runs once at most.
// Releasing the rows first returns their objects to state 0.
void ChainToTwoPlayerTable(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  scene::DestroySceneObject(Object(work, 2));
  scene::DestroySceneObject(Object(work, 3));
  ReleaseScoreRows(work);
  w.two_player_table = 1;
  SetUpRankingShow(work);
}

}  // namespace

uint32_t CreateVariantDisplayTask(int32_t variant) {
  // Tested before anything is created, whereas the core makes the task first and looks at the
  // variant only before it stores the settings.
  if (variant < 0 || variant >= kVariantCount) return 0;
  return CreateVariantDisplayTaskCore(variant);
}

uint32_t CreateVariantDisplayTaskCore(int32_t variant) {
  const tasks::TaskPtr record = tasks::CreateTask(kVariantDisplayTaskId, kVariantDisplayWorkSize, kVariantDisplayGroup);
  if (!record) {
    VELA_LOG("figures", spdlog::level::err, "CreateVariantDisplayTaskCore: no task record for variant {}", variant);
    return 0;
  }
  tasks::SetTaskHandlers(record, GuestAddressOf<&InitVariantDisplayTask>(), GuestAddressOf<&UpdateVariantDisplayTask>(),
                         GuestAddressOf<&ExitVariantDisplayTask>(), GuestAddressOf<&DrawVariantDisplayTask>());
  // Init runs before the settings are stored and touches none of the three, so neither step undoes
  // the other.
  tasks::RunTaskInitNow(record);
  const uint32_t work = tasks::GetTaskWorkArea(record);
  if (work == 0u || variant < 0 || variant >= kVariantCount) return 1;
  VariantDisplayWork& w = Work(work);
  const VariantSettings& s = kVariantTable[variant];
  w.show_kind = s.show_kind;
  w.two_player_table = s.two_player_table;
  w.chain_two_player = s.chain_two_player;
  return 1;
}

uint32_t KillVariantDisplayTask() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kVariantDisplayTaskId);
  if (!task || tasks::IsTaskAlive(kVariantDisplayTaskId) == 0u) return 0;
  return tasks::KillTask(task);
}

uint32_t IsVariantDisplayTaskAlive() { return tasks::IsTaskAlive(kVariantDisplayTaskId) != 0u ? 1u : 0u; }

void InitVariantDisplayTask(uint32_t work) {
  settings::CopySaveBlockB(work + static_cast<uint32_t>(offsetof(VariantDisplayWork, saved_tables)));
  VariantDisplayWork& w = Work(work);
  // The fade has to start at 1: a row figure goes on to its out-animation as soon as it sees a
  // smaller value.
  w.fade = math::kOne->get();
  for (int32_t i = 0; i < kScoreRowCount; ++i) {
    w.rows[i].entry_index = -1;
    // No table index equals -1, so the first rows shown all count as new.
    w.row_state[i] = -1;
  }
}

void UpdateVariantDisplayTask(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  w.countdown = w.countdown.get() - 1;
  if (w.show_kind.get() == kShowKindRankView) {
    if (w.set_up_done == 0) {
      SetUpPlayerRankView(work);
      w.set_up_done = 1;
    }
    for (int32_t k = 0; k < kDisplayObjectCount; ++k) scene::AdvanceSceneObjectAnimation(Object(work, k));
    UpdateScoreRows(work);
  } else if (w.show_kind.get() == kShowKindRankingShow) {
    if (w.set_up_done == 0) {
      SetUpRankingShow(work);
      w.set_up_done = 1;
    }
    // The chain comes before the end test below, which reads the countdown again. A set-up that
    // raises it there keeps the task alive for the second table; otherwise the task ends in this
    // same pass.
    if (w.chain_two_player.get() == 1 && w.two_player_table.get() == 0 && w.countdown.get() <= 0) {
      ChainToTwoPlayerTable(work);
    }
    RunRankingShowScript(work);
  }
  if (w.countdown.get() > 0) return;
  flow::SignalStepDone(kVariantDisplayStep);
  tasks::KillCurrentTask();
}

void ExitVariantDisplayTask(uint32_t work) {
  const int32_t kind = Work(work).show_kind.get();
  if (kind == kShowKindRankView) {
    for (int32_t k = 0; k < kDisplayObjectCount; ++k) scene::DestroySceneObject(Object(work, k));
    ReleaseScoreRows(work);
  } else if (kind == kShowKindRankingShow) {
    // The ranking show draws and releases objects 2 and 3 only; 0 and 1 belong to the rank view.
    scene::DestroySceneObject(Object(work, 2));
    scene::DestroySceneObject(Object(work, 3));
    ReleaseScoreRows(work);
    stage::SetSceneLayerOptionFlag(1);
  }
}

void DrawVariantDisplayTask(uint32_t work) {
  const int32_t kind = Work(work).show_kind.get();
  if (kind != kShowKindRankView && kind != kShowKindRankingShow) return;
  if (kind == kShowKindRankView) {
    // The calls run from objects 0 and 1 through 2 and 3 to the rows.
    scene::DrawSceneObject(Object(work, 0));
    scene::DrawSceneObject(Object(work, 1));
  }
  scene::DrawSceneObject(Object(work, 2));
  scene::DrawSceneObject(Object(work, 3));
  DrawScoreRows(work);
}

}  // namespace korvend::figures
