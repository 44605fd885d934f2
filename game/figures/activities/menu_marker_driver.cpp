/*
 * Keeps the marker board in step with the menu's current result. Each pass sets up the markers
 * still in state 0, rewrites the draw order, moves the centre one step on and then advances the
 * board's objects. The centre's steps share last_lit_marker, the marker being shown: state 0
 * settles on one, state 1 starts its final animation, and state 2 watches for a different
 * selection and returns to state 0.
 */
#include "game/figures/activities/menu_marker_driver.h"

#include "game/figures/activities/activity_marker_drivers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/scene/scene_object.h"
#include "game/ui/menu_result_screen.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <optional>

namespace korvend::figures {
namespace {

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

void ReportBadSelection(int32_t primary, int32_t secondary, int32_t selection) {
  // The flag lasts for the whole run and serves both callers, so a bad result met on every pass
  // gives a single log line.
  static bool logged = false;
  if (!logged) {
    VELA_LOG("figures", spdlog::level::warn,
             "menu result {} / {} selects no marker (selection {}); the board is left as it is", primary, secondary,
             selection);
  }
  logged = true;
}

// The marker the menu result selects; none outside the table or the board.
std::optional<int32_t> MenuSelection() {
  const int32_t primary = ui::GetMenuResultPrimary();
  const int32_t secondary = ui::GetMenuResultSecondary();
  // The table has two entries for each primary value: primary 3 with secondary 1 reads index 7.
  // The sum is made in 64 bits so that a large primary value cannot overflow before the range
  // check.
  const int64_t index = static_cast<int64_t>(primary) * 2 + secondary;
  if (index < 0 || index >= kMenuSelectionCount) {
    ReportBadSelection(primary, secondary, -1);
    return std::nullopt;
  }
  const int32_t selection = (*kMenuSelectionTable)[static_cast<size_t>(index)].get();
  if (selection < 0 || selection >= kActivityMarkerCount) {
    ReportBadSelection(primary, secondary, selection);
    return std::nullopt;
  }
  return selection;
}

void SetUpMenuMarker(uint32_t body, int32_t k, uint32_t desc) {
  FillBoardObjectDesc(desc, kPanelBankD->get());
  const scene::SceneHandlePtr marker = MarkerHandle(body, k);
  scene::SetupSceneObject(marker, GuestPtr<scene::SceneObjectDesc>(desc));
  // These three get a node flag in place of a selected node and the idle animation. Marker 30
  // takes a node name of its own, the others the first name in their descriptor.
  if (k == 27 || k == 29 || k == 31) {
    scene::SetSceneObjectNodeFlag(marker, 0u, 1u);
  } else {
    const uint32_t node =
        k == 30 ? kMenuMarker30Node.address() : (*kActivityMarkerDescriptors)[static_cast<size_t>(k)].node_names[0].get();
    scene::SelectSceneObjectNode(marker, node);
    scene::SetSceneObjectAnimation(marker, (*kMarkerAnimIdle)[0].get(), (*kMarkerAnimIdle)[1].get());
  }
  // Leaving state 0 keeps later passes from setting the marker up again.
  Body(body).markers[k].state = 1;
}

const AnimPair& FinalPair(int32_t selection) {
  return (*ActivityCentreAnimTable)[static_cast<size_t>(selection)].final_pair;
}

void StepMenuCentre(uint32_t body) {
  ActivityBody& b = Body(body);
  const scene::SceneHandlePtr centre = CentreHandle(body);
  switch (b.centre_state.get()) {
    case 0: {
      if (b.hold_timer.get() > 0) return;
      if (b.last_lit_marker.get() < 0) {
        const std::optional<int32_t> selection = MenuSelection();
        if (!selection) return;
        b.last_lit_marker = *selection;
      }
      const int32_t selection = b.last_lit_marker.get();
      if (selection >= kActivityMarkerCount) return;
      // A first word of 0 means there is no final animation to play, and the centre stays in state
      // 0.
      if (FinalPair(selection)[0].get() != 0u) b.centre_state = 1;
      return;
    }
    case 1: {
      scene::SetSceneObjectLoop(centre, 1);
      const int32_t selection = b.last_lit_marker.get();
      if (selection >= 0 && selection < kActivityMarkerCount) {
        scene::SetSceneObjectAnimation(centre, FinalPair(selection)[0].get(), FinalPair(selection)[1].get());
      }
      StopCentreSound(body);
      b.centre_state = 2;
      // Falling through checks the selection in the same pass that starts the animation.
      [[fallthrough]];
    }
    case 2: {
      const std::optional<int32_t> selection = MenuSelection();
      if (selection && *selection != b.last_lit_marker.get()) {
        b.last_lit_marker = *selection;
        // The new marker is already stored, so state 0 does not pick again. With the hold timer at
        // 0, the next pass moves to state 1 and the one after it starts the new animation.
        b.centre_state = 0;
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace

void UpdateActivityMarkersMenu(uint32_t body) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  const uint32_t desc = scratch.address();
  ActivityBody& b = Body(body);
  for (int32_t k = 0; k < kActivityMarkerCount; ++k) {
    if (b.markers[k].state.get() == 0) SetUpMenuMarker(body, k, desc);
    b.draw_order[k] = k;
  }
  StepMenuCentre(body);
  SetCentreOwnNodesFlag(body, ui::MenuResultScreenBusy());
  // Lowered after the centre's step: a timer of 1 still holds the centre in this pass and releases
  // it in the next.
  b.hold_timer = std::max(b.hold_timer.get() - 1, 0);
  AdvanceActivityObjects(body);
}

}  // namespace korvend::figures
