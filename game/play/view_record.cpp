#include "game/play/view_record.h"

#include "game/play/view_table.h"

#include <cstring>

namespace korvend::play {
namespace {

ViewRecord* CurrentView() {
  const GuestPtr<ViewRecord> view = *gCurrentView;
  return view ? view.get() : nullptr;
}

void CopyFloats(GuestPtr<be_f32> dst, const be_f32* src, size_t count) {
  if (!dst) return;
  std::memcpy(static_cast<void*>(dst.get()), src, count * sizeof(be_f32));
}

}  // namespace

GuestPtr<be_f32> CopyViewMatrix(GuestPtr<be_f32> dst) {
  ViewRecord* view = CurrentView();
  if (!view) return GuestPtr<be_f32>();
  CopyFloats(dst, view->view_matrix, 16);
  return GuestPtrTo(&view->view_matrix[0]);
}

void CopyViewProjection(GuestPtr<be_f32> dst) {
  if (const ViewRecord* view = CurrentView()) CopyFloats(dst, view->inverse_matrix, 16);
}

void GetViewPair(GuestPtr<be_f32> dst) {
  if (const ViewRecord* view = CurrentView()) CopyFloats(dst, &view->centre_x, 2);
}

float GetViewScale() {
  const ViewRecord* view = CurrentView();
  return view ? float{view->focal_scale} : 0.0f;
}

}  // namespace korvend::play
