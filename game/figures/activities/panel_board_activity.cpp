/*
 * Runs a marker board with result panels over it as one kind of keyed activity. Init clears and
 * tallies the body, sets its lifetime and readies the markers; each update then lowers the
 * lifetime, which decides when the panels start, when they begin to leave and when the entry ends.
 * The mode chosen at init selects between one panel and a pair, in the update and in the draw
 * alike.
 */
#include "game/figures/activities/panel_board_activity.h"

#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/activity_marker_drivers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/activity_result_panels.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_board_kinds.h"
#include "game/figures/activities/result_panels.h"
#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/function_table.h"

namespace korvend::figures {
namespace {

constexpr uint32_t kGameMaskMuted = 3;
constexpr int32_t kPairedMode = 1;
constexpr int32_t kComparedMode = 2;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

// The result is a column index: totals of 500 and 300 give 0. Outside mode 2 nothing is compared
// and -1 stands for no leader, as it does for equal totals.
int32_t LeaderByTotals(const ActivityBody& b) {
  if (b.mode.get() != kComparedMode) return -1;
  const uint32_t t0 = b.columns[0][kColumnTotal].get(), t1 = b.columns[1][kColumnTotal].get();
  if (t0 > t1) return 0;
  return t1 > t0 ? 1 : -1;
}

}  // namespace

uint32_t StartPanelBoardActivity(uint32_t entry) {
  return InstallActivityKind(entry, GuestAddressOf<&InitPanelBoardActivity>(), GuestAddressOf<&UpdatePanelBoardActivity>(), GuestAddressOf<&ExitPanelBoardActivity>(),
                             GuestAddressOf<&DrawPanelBoardActivity>());
}

void InitPanelBoardActivity(uint32_t entry) {
  // This has to come first: it clears the body and then fills in the mode, player and totals that
  // the lines below read.
  const uint32_t body = BeginResultBoard(entry);
  ActivityBody& b = Body(body);
  b.lifetime = tasks::ScaleByFrameFactorToInt(kResultCountdownC->get());
  b.ending = 0;
  for (int32_t g = 0; g < 2; ++g) {
    if (b.mode.get() != 0 || b.player.get() == g) scene::CreateSceneObject(ResultSlotHandle(body, kFirstPanelSlot + g));
    // Slots are numbered from 1, so slot 1 is side_slots[0].
    b.side_slots[kFirstPanelSlot - 1 + g].state = 0;
  }
  b.leader = LeaderByTotals(b);
  SetupActivityMarkers(body);
}

void UpdatePanelBoardActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = Body(body);
  StepResultCountdowns(b);
  if (b.lifetime.get() <= tasks::ScaleByFrameFactorToInt(kPanelBoardLeadTime->get())) {
    if (b.mode.get() == 0) {
      UpdateSinglePanel(body);
    } else if (b.mode.get() == kPairedMode || b.mode.get() == kComparedMode) {
      UpdateTwinPanels(body);
    }
  }
  UpdateActivityMarkers(body);
  // Done before the end check, so the entry's ending bit is set in this same pass.
  if (stage::GetSceneLayerMode() == 0) b.lifetime = 0;
  // Runs after the panels have stepped, so an ending raised here is first seen by them in the next
  // pass.
  EndResultBoardPass(entry, kPanelBoardEndThreshold->get());
}

void ExitPanelBoardActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  // All five slots are released whatever the mode, so the destroy call also reaches slots that
  // were never set up.
  for (int32_t slot : {kFirstPanelSlot, kSecondPanelSlot, kFirstPanelSlot + 1, kSecondPanelSlot + 1, kExtraObjectSlot}) {
    scene::DestroySceneObject(ResultSlotHandle(body, slot));
  }
  ReleaseActivityObjects(body);
}

void DrawPanelBoardActivity(uint32_t entry) {
  // This leaves out the markers and the centre as well as the panels; the update goes on
  // regardless.
  if (flow::TestGameMaskWord(kGameMaskMuted) != 0u) return;
  const uint32_t body = ActivityBodyOf(entry);
  const int32_t mode = Body(body).mode.get();
  if (mode == 0) {
    DrawActivityResultPanel(body);
  } else if (mode == kPairedMode || mode == kComparedMode) {
    DrawActivityResultColumnsC(body);
  }
  DrawItemBoardActivity(entry);
}

}  // namespace korvend::figures
