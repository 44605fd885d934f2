/*
 * Copies matrices, the centre pair and the look-at point out of the current view, which each query
 * looks up afresh. Without a current view nothing is copied, and queries with a result return a
 * null address or 0.
 */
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
  // A null dst skips only the copy; the matrix address is still returned.
  CopyFloats(dst, view->view_matrix, 16);
  return GuestPtrTo(&view->view_matrix[0]);
}

void CopyViewProjection(GuestPtr<be_f32> dst) {
  // The matrix copied here is the eye-to-world inverse.
  if (const ViewRecord* view = CurrentView()) CopyFloats(dst, view->inverse_matrix, 16);
}

void GetViewPair(GuestPtr<be_f32> dst) {
  // centre_x and centre_y are adjacent, at 352 and 356, so two floats from centre_x cover both.
  if (const ViewRecord* view = CurrentView()) CopyFloats(dst, &view->centre_x, 2);
}

float GetViewScale() {
  const ViewRecord* view = CurrentView();
  return view ? float{view->focal_scale} : 0.0f;
}

uint32_t GetViewFocusPoint(GuestPtr<be_f32> dst) {
  const ViewRecord* view = CurrentView();
  if (!view || !dst) return 0;
  if (view->kind == 1) {
    CopyFloats(dst, view->kind1_look_at, 3);
  } else if (view->kind == 2) {
    CopyFloats(dst, view->kind2_look_at, 3);
  } else {
    return 0;
  }
  return 1;
}

}  // namespace korvend::play
