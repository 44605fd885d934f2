/*
 * Runs the score rank through four handlers that reach one shared ActivityBody from their entry.
 * Init fills the body, update counts it down and steps the panels or the reveal by mode, draw
 * shows the state that update left, and exit destroys the scene objects. A mode outside 0 to 2
 * shows only the marker board but still counts down and ends.
 */
#include "game/figures/activities/score_rank_activity.h"

#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/activity_marker_drivers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/activity_result_panels.h"
#include "game/figures/activities/activity_result_reveal.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_board_kinds.h"
#include "game/figures/activities/result_panels.h"
#include "game/figures/activities/score_rank.h"
#include "game/figures/activities/score_rank_board.h"
#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "generated/default/function_table.h"

namespace korvend::figures {
namespace {

constexpr uint32_t kGameMaskMuted = 3;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

bool TwoPlayer(int32_t mode) { return mode == 1 || mode == 2; }

}  // namespace

uint32_t StartScoreRankActivity(uint32_t entry) {
  return InstallActivityKind(entry, GuestAddressOf<&InitScoreRankActivity>(), GuestAddressOf<&UpdateScoreRankActivity>(), GuestAddressOf<&ExitScoreRankActivity>(),
                             GuestAddressOf<&DrawScoreRankActivity>());
}

void InitScoreRankActivity(uint32_t entry) {
  const uint32_t body = BeginResultBoard(entry);
  // Reads the mode, player and totals and sets its own lifetime, so it has to follow
  // BeginResultBoard.
  ComputeScoreRank(body);
  SetupActivityMarkers(body);
}

void UpdateScoreRankActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = Body(body);
  // Comes before the panels because they compare the lifetime to choose their next state.
  StepResultCountdowns(b);
  if (b.mode.get() == 0) {
    UpdateScoreRankPanels(body);
  } else if (TwoPlayer(b.mode.get())) {
    UpdateResultReveal(body);
  }
  UpdateActivityMarkers(body);
  // Scene layer mode 0 cuts the board short. The lifetime is zeroed before EndResultBoardPass so
  // that the end is taken in this pass, without waiting for an outro.
  if (stage::GetSceneLayerMode() == 0) b.lifetime = 0;
  EndResultBoardPass(entry, kStageResultOutroLead->get());
}

void ExitScoreRankActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  // Every slot is destroyed whatever state the panel had reached. The mode 0 panel machine
  // destroys the panel and the rank object in its state 5 but never the highlight in slot 5, which
  // is left to this loop.
  for (int32_t slot : {kFirstPanelSlot, kSecondPanelSlot, kFirstPanelSlot + 1, kSecondPanelSlot + 1, kExtraObjectSlot,
                       kRankObjectSlot}) {
    scene::DestroySceneObject(ResultSlotHandle(body, slot));
  }
  ReleaseActivityObjects(body);
}

void DrawScoreRankActivity(uint32_t entry) {
  if (flow::TestGameMaskWord(kGameMaskMuted) != 0u) return;
  DrawItemBoardActivity(entry);
  const uint32_t body = ActivityBodyOf(entry);
  const int32_t mode = Body(body).mode.get();
  if (mode == 0) {
    DrawScoreRankBoard(body);
  } else if (TwoPlayer(mode)) {
    DrawActivityResultColumnsD(body);
  }
}

}  // namespace korvend::figures
