/*
 * Runs the stage result through four handlers that share the ActivityBody reached from their
 * entry. Init prepares the body; each update counts down, steps the panels by mode once the delay
 * has passed, and then checks for the end. Drawing picks its board by the same mode, and exit
 * destroys the panels and the mark.
 */
#include "game/figures/activities/stage_result_activity.h"

#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_board_kinds.h"
#include "game/figures/activities/result_panels.h"
#include "game/figures/activities/stage_result_boards.h"
#include "game/figures/activities/stage_result_preparation.h"
#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "generated/default/function_table.h"

namespace korvend::figures {
namespace {

constexpr uint32_t kGameMaskMuted = 3;
constexpr int32_t kFirstTwinMode = 1;
constexpr int32_t kLastTwinMode = 2;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

}  // namespace

uint32_t StartStageResultActivity(uint32_t entry) {
  // The order is init, update, exit, draw. The handlers share one signature, so a swapped pair
  // would not stand out.
  return InstallActivityKind(entry, GuestAddressOf<&InitStageResultActivity>(), GuestAddressOf<&UpdateStageResultActivity>(), GuestAddressOf<&ExitStageResultActivity>(),
                             GuestAddressOf<&DrawStageResultActivity>());
}

void InitStageResultActivity(uint32_t entry) {
  const uint32_t body = BeginResultBoard(entry);
  // Needs the body that BeginResultBoard has set up, so it comes second.
  PrepareStageResult(body);
}

void UpdateStageResultActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = Body(body);
  StepResultCountdowns(b);
  // The delay holds back only the panels. The countdowns above and the end check below run on
  // every pass, in modes without panels too.
  if (b.delay.get() <= 0) {
    const int32_t mode = b.mode.get();
    if (mode == 0) {
      UpdateStageResultPanel(body);
    } else if (mode >= kFirstTwinMode && mode <= kLastTwinMode) {
      UpdateStageResultTwinPanels(body);
    }
  }
  EndResultBoardPass(entry, kStageResultOutroLead->get());
}

void ExitStageResultActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  // Slots 1 to 5 are contiguous: 1 and 2 the first panels, 3 and 4 the second, 5 the mark. Slot 6,
  // the rank object, is not used here.
  for (int32_t slot = kFirstPanelSlot; slot <= kExtraObjectSlot; ++slot) {
    scene::DestroySceneObject(ResultSlotHandle(body, slot));
  }
}

void DrawStageResultActivity(uint32_t entry) {
  // Only drawing stops under the mask; the update does not test it, so the board keeps running
  // unseen.
  if (flow::TestGameMaskWord(kGameMaskMuted) != 0u) return;
  const uint32_t body = ActivityBodyOf(entry);
  const int32_t mode = Body(body).mode.get();
  if (mode == 0) {
    DrawStageResultBoard(body);
  } else if (mode >= kFirstTwinMode && mode <= kLastTwinMode) {
    DrawActivityPanelE(body);
  }
}

}  // namespace korvend::figures
