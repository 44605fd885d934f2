/*
 * Keeps track of which views are open and enabled and which one is current. Opening, closing and
 * disabling go by id through NamedView, which logs an id outside the table and yields null, while
 * the slot, enable and reset calls act on the current view. PushView saves the current id on the
 * table's stack and selects another view; one PopView per successful push, in reverse order,
 * brings the earlier views back.
 */
#include "game/views/view_table.h"

#include "platform/runtime/logging.h"

namespace korvend::views {
namespace {

bool IsViewId(int32_t id) { return id >= 0 && id < kViewCount; }

// Selects view `id`; kNoViewId (saved before the view manager's init)
// selects none and leaves the id byte, so a push and pop restore it.
void MakeCurrent(ViewTable& table, uint8_t id) {
  if (!IsViewId(id)) {
    // The null pointer alone marks that no view is current; current_id may still name an earlier
    // one.
    table.current = GuestPtr<ViewRecord>();
    return;
  }
  table.current_id = id;
  table.current = GuestPtrTo(&table.views[id]);
}

ViewRecord* RefusedView(const char* operation, int32_t id) {
  VELA_LOG("views", spdlog::level::err, "{}: view {} does not exist (0..7)", operation, id);
  return nullptr;
}

ViewRecord* NamedView(const char* operation, int32_t id) {
  return IsViewId(id) ? &gViewTable->views[id] : RefusedView(operation, id);
}

}  // namespace

GuestGlobal<ViewTable> gViewTable{"ViewTable", PinnedAt{0x83C51210}};

ViewRecord* CurrentView() {
  const GuestPtr<ViewRecord> view = gViewTable->current;
  return view ? view.get() : nullptr;
}

// There is no range check here, so the caller must pass 0..7.
GuestPtr<ViewRecord> ViewAt(int32_t id) { return GuestPtrTo(&gViewTable->views[id]); }

void ConstructViewTableRecords() {
  for (int32_t id = 0; id < kViewCount; ++id) ConstructViewRecord(ViewAt(id));
}

uint8_t OpenView(int32_t id) {
  ViewTable& table = *gViewTable;
  // With views 0 and 1 open and 2 closed, the scan stops at 2; with all eight open it reaches 8
  // and opens nothing.
  if (id < 0) {
    id = 0;
    while (id < kViewCount && table.views[id].open != 0) ++id;
    if (id == kViewCount) return kNoFreeView;
  } else if (!NamedView("OpenView", id)) {
    return kNoFreeView;
  }
  ViewRecord& view = table.views[id];
  if (view.open == 0) InitViewRecord(ViewAt(id));
  view.open = 1;
  // The answer is the record's own id byte, which neither this function nor InitViewRecord writes,
  // so it must already hold the index.
  return view.id;
}

uint32_t CloseView(int32_t id) {
  // The current pointer is left alone, so a current view stays current after it is closed.
  if (ViewRecord* view = NamedView("CloseView", id)) view->open = 0;
  return 0;
}

uint32_t DisableView(int32_t id) {
  if (ViewRecord* view = NamedView("DisableView", id)) view->enabled = 0;
  return 0;
}

uint8_t SetViewEnabled(uint8_t value) {
  ViewRecord* view = CurrentView();
  if (!view) return 0;
  view->enabled = value;
  return value;
}

uint32_t SetViewSlot(uint8_t slot) {
  ViewRecord* view = CurrentView();
  if (!view) return 0;
  // The argument is unsigned, so this one bound also refuses a caller's -1, which arrives as 255.
  if (slot >= kViewSlotCount) {
    VELA_LOG("views", spdlog::level::err, "SetViewSlot: slot {} of view {} does not exist (0..3)", slot, view->id);
    return 0;
  }
  view->slot = static_cast<int8_t>(slot);
  return 1;
}

int32_t GetDefaultViewId() {
  const GuestPtr<ViewRecord> view = gViewTable->default_view_alt;
  // A result of 0 can mean view 0 as well as no default view.
  return view ? int32_t{static_cast<int8_t>(view->id)} : 0;
}

void ResetCurrentView() {
  if (ViewRecord* view = CurrentView()) InitViewRecord(GuestPtrTo(view));
}

uint32_t PushView(int32_t id) {
  ViewTable& table = *gViewTable;
  // Before the view manager sets a default view, 8 selects no view: the
  // frame pushes it every frame, and its pop must still match.
  uint8_t next = kNoViewId;
  if (id == kDefaultViewId) {
    const GuestPtr<ViewRecord> default_view = table.default_view;
    if (default_view) next = default_view->id;
  } else if (IsViewId(id)) {
    next = static_cast<uint8_t>(id);
  } else {
    RefusedView("PushView", id);
    return 0;
  }
  // A refused push saves nothing, so the caller must not pop for it.
  if (table.stack_count >= kViewStackCapacity) return 0;
  const ViewRecord* current = CurrentView();
  table.stack_ids[table.stack_count] = current ? current->id : kNoViewId;
  MakeCurrent(table, next);
  table.stack_count = static_cast<int8_t>(table.stack_count + 1);
  return 1;
}

uint32_t PopView() {
  ViewTable& table = *gViewTable;
  if (table.stack_count <= 0) return 0;
  // The count is one past the newest id, so it drops first: with three saved, the entry taken is
  // stack_ids[2].
  table.stack_count = static_cast<int8_t>(table.stack_count - 1);
  MakeCurrent(table, table.stack_ids[table.stack_count]);
  return 1;
}

}  // namespace korvend::views
