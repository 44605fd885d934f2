/*
 * Keeps one of eight view records current and saves ids on a bounded stack, so that drawing code
 * can switch views and return to the earlier one. PushView stores the current record's id and
 * selects another; PopView takes that id back and selects it, so a push that returned 1 needs one
 * pop. The clip-range functions read and write whichever record this selection has left current.
 * All of this state lives in the one table behind gViewTable.
 */
#include "game/play/view_table.h"

#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::play {
namespace {

// Goes by the pointer and not by current_id, because gCurrentView hands out a writable reference
// to the pointer alone and the two can differ.
ViewRecord* CurrentView() {
  const GuestPtr<ViewRecord> view = gViewTable->current;
  return view ? view.get() : nullptr;
}

// Selects view `id`, or none for an id outside the table.
void MakeCurrent(ViewTable& table, uint8_t id) {
  table.current_id = id;
  // Any id from 8 up, kNoViewId included, gives a null pointer, while current_id keeps the number
  // as passed.
  table.current = id < kViewCount ? GuestPtrTo(&table.views[id]) : GuestPtr<ViewRecord>();
}

}  // namespace

ViewTableGlobal gViewTable{"ViewTable", PinnedAt{0x83C51210}};
const CurrentViewWord gCurrentView{};

GuestPtr<ViewRecord>& CurrentViewWord::operator*() const { return gViewTable->current; }

void ViewTableGlobal::WriteInitialValue(uint8_t* host) const {
  ViewTable table{};
  for (int32_t i = 0; i < kViewCount; ++i) {
    ViewRecord& view = table.views[i];
    view.id = static_cast<uint8_t>(i);
    for (int32_t e = 0; e < 16; ++e) {
      // Elements 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so both matrices start as the
      // identity.
      const float value = e % 5 == 0 ? 1.0f : 0.0f;
      view.view_matrix[e] = value;
      view.inverse_matrix[e] = value;
    }
    view.near_distance = 1.0f;
    view.axis[2] = -1.0f;
  }
  // The zero left by value-initialisation would name view 0 although no view is selected.
  table.current_id = kNoViewId;
  std::memcpy(host, &table, sizeof(table));
}

uint32_t PushView(int32_t id) {
  ViewTable& table = *gViewTable;
  const int32_t requested = id;
  // Until the view manager sets a default view, 8 selects no view: the frame
  // pushes it every frame, and its pop must still match.
  uint8_t next = kNoViewId;
  if (id == kDefaultViewId) {
    const GuestPtr<ViewRecord> default_view = table.default_view;
    if (default_view) next = default_view->id;
  } else if (id >= 0 && id < kViewCount) {
    next = static_cast<uint8_t>(id);
  } else {
    VELA_LOG("render", spdlog::level::err, "PushView: view {} does not exist (0..8)", requested);
    return 0;
  }
  // Checked before anything is written. After a refused push the caller must not pop, since that
  // pop would undo an older push.
  if (table.stack_count >= kViewStackCapacity) return 0;
  const ViewRecord* current = CurrentView();
  // Must run before MakeCurrent, which replaces the pointer this id is read through. With two ids
  // saved, the new one goes to index 2 and the count then becomes 3.
  table.stack_ids[table.stack_count] = current ? current->id : kNoViewId;
  MakeCurrent(table, next);
  table.stack_count = static_cast<int8_t>(table.stack_count + 1);
  return 1;
}

uint32_t PopView() {
  ViewTable& table = *gViewTable;
  if (table.stack_count <= 0) return 0;
  // The count is the index of the next free slot, so it drops first: from 3 it becomes 2, where
  // the newest id lies.
  table.stack_count = static_cast<int8_t>(table.stack_count - 1);
  MakeCurrent(table, table.stack_ids[table.stack_count]);
  return 1;
}

void GetViewClipRange(GuestPtr<be_f32> near_out, GuestPtr<be_f32> far_out) {
  const ViewRecord* view = CurrentView();
  if (!view) return;
  if (near_out) *near_out = view->near_distance;
  if (far_out) *far_out = view->far_distance;
}

void SetViewClipRange(float near_distance, float far_distance) {
  ViewRecord* view = CurrentView();
  if (!view) return;
  view->near_distance = near_distance;
  view->far_distance = far_distance;
}

}  // namespace korvend::play
