/*
 * Connects two marker-board activities to their task entries and runs their work for each frame.
 * The installers share init, exit and draw and differ only in the update handler. Init clears and
 * fills the body behind the entry, an update steps two countdowns and then hands the body to one
 * marker driver, and draw follows the order held in the body.
 */
#include "game/figures/activities/activity_kinds.h"

#include "game/figures/activities/activity_marker_drivers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/menu_marker_driver.h"
#include "game/flow/game_state.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/scene/scene_object.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/results_screen.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::figures {
namespace {

constexpr int32_t kMenuFrontEndMode = 3;
constexpr int32_t kBoardKeyWithRosterGate = 4;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

uint32_t Install(uint32_t entry, uint32_t update) {
  if (entry == 0u) return 0;
  Task47Entry& e = *GuestRecord<Task47Entry>(entry);
  e.init = GuestAddressOf<&InitItemBoardActivity>();
  e.update = update;
  e.exit = GuestAddressOf<&ExitItemBoardActivity>();
  e.draw = GuestAddressOf<&DrawItemBoardActivity>();
  return 1;
}

// Stops at 0 and leaves a negative counter alone: 2, 1, 0, 0.
void CountDown(be_i32& counter) {
  if (counter.get() > 0) counter = counter.get() - 1;
}

void StepCountdowns(ActivityBody& b) {
  CountDown(b.lifetime);
  CountDown(b.delay);
}

}  // namespace

uint32_t StartTimedItemBoardActivity(uint32_t entry) {
  return Install(entry, GuestAddressOf<&UpdateTimedItemBoard>());
}

uint32_t StartItemBoardActivity(uint32_t entry) { return Install(entry, GuestAddressOf<&UpdateItemBoardActivity>()); }

void SelectActivityMode(uint32_t body) {
  ActivityBody& b = Body(body);
  int32_t mode = 0;
  if (flow::IsGameFlag23() != 0u) {
    // The two gates are read in opposite senses: key 4 gets mode 1 when RosterCheckGate answers 0,
    // other keys when CheckRosterGateB answers nonzero.
    if (b.key.get() == kBoardKeyWithRosterGate) {
      mode = roster::RosterCheckGate() == 0u ? 1 : 2;
    } else {
      mode = flow::CheckRosterGateB() != 0u ? 1 : 2;
    }
  }
  b.mode = mode;
}

void InitItemBoardActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = Body(body);
  // The clear has to come first, as it would wipe the player, key and mode. The key in turn must
  // be stored before SelectActivityMode, which reads it from the body.
  std::memset(static_cast<void*>(&b), 0, sizeof(ActivityBody));
  b.player = player::PlayerGetId();
  b.key = GuestRecord<Task47Entry>(entry)->key.get();
  SelectActivityMode(body);
  SetupActivityMarkers(body);
}

void UpdateTimedItemBoard(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  StepCountdowns(Body(body));
  UpdateActivityMarkers(body);
}

void UpdateItemBoardActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  StepCountdowns(Body(body));
  // A busy results screen wins over front-end mode 3 when both hold.
  if (ui::ResultsScreenIsBusy() != 0u) {
    UpdateActivityMarkersReplay(body);
  } else if (ui::GetFrontEndMode() == kMenuFrontEndMode) {
    UpdateActivityMarkersMenu(body);
  } else {
    UpdateActivityMarkers(body);
  }
}

void ExitItemBoardActivity(uint32_t entry) { ReleaseActivityObjects(ActivityBodyOf(entry)); }

void DrawItemBoardActivity(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) {
    const int32_t marker = Body(body).draw_order[k].get();
    // An index outside the marker range is skipped rather than used to look up a handle.
    if (marker < 0 || marker >= kActivityMarkerCount) continue;
    scene::DrawSceneObject(MarkerHandle(body, marker));
  }
  scene::DrawSceneObject(CentreHandle(body));
}

void ReleaseActivityObjects(uint32_t body) {
  // Goes by marker index, not by draw_order, so each marker is destroyed once whatever order the
  // drivers left.
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) scene::DestroySceneObject(MarkerHandle(body, k));
  scene::DestroySceneObject(CentreHandle(body));
  StopCentreSound(body);
}

}  // namespace korvend::figures
