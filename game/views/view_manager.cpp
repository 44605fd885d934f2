/*
 * Keeps the view table up to date: the init clears it, sets up the standing views and runs one
 * update, and each update then rebuilds everything that depends on the display or on view
 * settings. The steps feed one another, so their order matters: UpdateView needs the display size,
 * the slot table needs the enabled views, ChooseDefaultViews reads the slots, and the flipped view
 * copies a view that is already finished. Shared state lives in gViewTable, apart from a bit mask
 * that limits logging.
 */
#include "game/views/view_manager.h"

#include "game/score/view_settings.h"
#include "game/score/view_ratio.h"
#include "game/tasks/task_manager.h"
#include "game/views/image_constants_views.h"
#include "game/views/view_matrices.h"
#include "game/views/view_planes.h"
#include "game/views/view_pose.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/math_functions.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::views {
namespace {

constexpr int32_t kScreenView = 1;
constexpr int32_t kAlternateView = 2;
constexpr int32_t kFlippedView = 3;
constexpr int8_t kAlternateSlot = 2;

// Views whose bad slot was already logged.
uint32_t gBadSlotLogged = 0;

// The id and the pointer must name the same entry, so they are changed together.
void MakeCurrent(ViewTable& table, int32_t id) {
  table.current_id = static_cast<uint8_t>(id);
  table.current = ViewAt(id);
}

// Opens view `id`, resetting it when it was closed.
ViewRecord& OpenStandingView(int32_t id) {
  ViewRecord& view = gViewTable->views[id];
  if (view.open == 0) InitViewRecord(ViewAt(id));
  view.open = 1;
  return view;
}

void SetUpScreenView(ViewTable& table) {
  ViewRecord& view = OpenStandingView(kScreenView);
  MakeCurrent(table, kScreenView);
  InitViewRecord(ViewAt(kScreenView));
  view.mode = kViewModeScreen;
  // atan(0.57735) is 0.5236, doubled 1.0472 radians: sixty degrees across. The vertical angle then
  // follows from the aspect.
  view.horz_angle = *K_angleFactor * static_cast<float>(crt::atan(double{*K_view1AtanArg}));
  view.vert_angle = VerticalAngleOf(view.horz_angle, table.display_aspect);
}

// Tests that the slot can index slot_table. The mask holds one bit per view id, so a view with a
// bad slot is logged once and not on every update, until the init clears the mask.
bool HasFilableSlot(const ViewRecord& view, int32_t id) {
  if (view.slot >= 0 && view.slot < kViewSlotCount) return true;
  if ((gBadSlotLogged & (1u << id)) == 0u) {
    gBadSlotLogged |= 1u << id;
    VELA_LOG("views", spdlog::level::err, "View {} is enabled in slot {}, which does not exist (0..3); not filed", id,
             view.slot);
  }
  return false;
}

// Walks from the highest slot down, so the highest filled slot wins. With view 2 in slot 2 and
// view 0 in slot 0, default_view is view 2 while default_view_alt skips it and takes view 0. With
// no slot filled, both fall back to view 0, so neither is left null.
void ChooseDefaultViews(ViewTable& table) {
  table.default_view = GuestPtr<ViewRecord>();
  table.default_view_alt = GuestPtr<ViewRecord>();
  for (int32_t s = kViewSlotCount - 1; s >= 0; --s) {
    const GuestPtr<ViewRecord> view = table.slot_table[s];
    if (!view) continue;
    if (!table.default_view) table.default_view = view;
    if (!table.default_view_alt && view->id != kAlternateView) table.default_view_alt = view;
  }
  if (!table.default_view) table.default_view = ViewAt(0);
  if (!table.default_view_alt) table.default_view_alt = ViewAt(0);
}

// View 3 becomes the current view with its own id, slot and enabled byte
// and column 1 of its view matrix (rows 0..2) flipped.
void RefreshFlippedView(ViewTable& table) {
  // Holds view 3's old contents while the whole record is overwritten, so that its identity fields
  // can be put back afterwards.
  GuestStackScratch scratch(sizeof(ViewRecord));
  const GuestPtr<ViewRecord> kept(scratch.address());
  ConstructViewRecord(kept);
  ViewRecord& flipped = table.views[kFlippedView];
  if (const ViewRecord* current = CurrentView()) {
    std::memcpy(static_cast<void*>(kept.get()), &flipped, sizeof(ViewRecord));
    std::memcpy(static_cast<void*>(&flipped), current, sizeof(ViewRecord));
    flipped.id = kept->id;
    flipped.slot = kept->slot;
    flipped.enabled = kept->enabled;
  }
  const float flip = *FlipFloat;
  // Only the view matrix is flipped; the inverse, axis and planes keep the values they were copied
  // with.
  for (int e : {1, 5, 9}) flipped.view_matrix[e] = flipped.view_matrix[e] * flip;
}

}  // namespace

void CreateViewManagerTask() {
  tasks::TaskPtr task = tasks::CreateTask(kViewManagerTaskId, 0, kViewManagerTaskGroup);
  tasks::SetTaskHandlers(task, GuestAddressOf<&ViewManagerInit>(), GuestAddressOf<&ViewManagerUpdate>(),
                         GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
  tasks::SetTaskRunsWhilePaused(task, 1);
  tasks::RunTaskInitNow(task);
}

void ViewManagerInit(uint32_t /*work*/) {
  ViewTable& table = *gViewTable;
  std::memset(static_cast<void*>(&table), 0, sizeof(table));
  table.current = ViewAt(0);
  table.default_view = ViewAt(0);
  // The clear set every id to 0. Each entry needs its own index because ChooseDefaultViews
  // recognises the alternate view by id.
  for (int32_t i = 0; i < kViewCount; ++i) table.views[i].id = static_cast<uint8_t>(i);
  // Has to precede SetUpScreenView, which derives a vertical angle from this aspect.
  table.display_aspect = *K_defaultAspect;
  table.current_id = 0;
  SetUpScreenView(table);
  OpenStandingView(kAlternateView);
  MakeCurrent(table, kAlternateView);
  table.views[kAlternateView].slot = kAlternateSlot;
  OpenStandingView(kFlippedView);
  OpenStandingView(0);
  MakeCurrent(table, 0);
  table.views[0].enabled = 1;
  gBadSlotLogged = 0;
  // Fills the slots, defaults and matrices before the init returns.
  ViewManagerUpdate(0);
}

void ViewManagerUpdate(uint32_t /*work*/) {
  ViewTable& table = *gViewTable;
  // Emptied first, so a view disabled since the last update drops out of its slot.
  for (GuestPtr<ViewRecord>& slot : table.slot_table) slot = GuestPtr<ViewRecord>();
  table.display_width = score::GetViewWidth();
  table.display_height = score::GetViewHeight();
  table.display_aspect = score::GetViewAspect();
  for (int32_t i = 0; i < kViewCount; ++i) {
    UpdateView(ViewAt(i));
    const ViewRecord& view = table.views[i];
    // When two enabled views share a slot, the one with the higher index is filed later and
    // replaces the other.
    if (view.enabled != 0 && HasFilableSlot(view, i)) table.slot_table[view.slot] = ViewAt(i);
  }
  ChooseDefaultViews(table);
  // RefreshFlippedView takes its source from CurrentView, hence the push. The pop runs only if the
  // push succeeded, which keeps the two balanced.
  const uint32_t pushed = PushView(kDefaultViewId);
  RefreshFlippedView(table);
  if (pushed != 0) PopView();
}

void UpdateView(GuestPtr<ViewRecord> record) {
  ViewRecord& view = *record;
  if (view.open == 0) return;
  UpdateViewPose(record);
  const ViewTable& table = *gViewTable;
  const float factor = *K_projFactor;
  // The offset counts in half displays: at a width of 1280, an offset of 0.25 gives 1280 * 0.25 *
  // 0.5 = 160 pixels.
  view.centre_pixels[0] = (table.display_width * view.centre_offset[0]) * factor;
  view.centre_pixels[1] = (table.display_height * view.centre_offset[1]) * factor;
  const float tangent = static_cast<float>(crt::tan(static_cast<double>(factor * view.vert_angle)));
  // Distance in pixels at which half the display height fills half the vertical angle: for a
  // height of 720 and sixty degrees, 360 / 0.57735 is about 623.5. The angle must lie strictly
  // between 0 and pi to give a finite, positive scale.
  view.proj_scale = (factor * table.display_height) / tangent;
  // Planes and projection both read centre_pixels and proj_scale, and the view matrix reads the
  // pose, so these builders come last.
  BuildViewPlanes(record);
  BuildViewMatrices(record);
}

void UpdateCurrentView() {
  if (ViewRecord* view = CurrentView()) UpdateView(GuestPtrTo(view));
}

}  // namespace korvend::views
