/*
 * Reads and writes the current view's matrices, scale, clip distances and centre pairs. Each call
 * looks the view up afresh, so a PushView or PopView in between changes which record it works on.
 * The setters only store numbers; no matrix or side plane is recomputed here.
 */
#include "game/views/view_values.h"

#include "game/views/image_constants_views.h"
#include "game/views/view_table.h"

#include <cstring>

namespace korvend::views {
namespace {

void CopyFloats(GuestPtr<be_f32> out, const be_f32* source, size_t count) {
  if (out) std::memcpy(static_cast<void*>(out.get()), source, count * sizeof(be_f32));
}

GuestPtr<be_f32> CopyMatrix(be_f32* matrix, GuestPtr<be_f32> out) {
  CopyFloats(out, matrix, 16);
  return GuestPtrTo(matrix);
}

float Clamped(float c) {
  const float low = *FlipFloat, high = *UnitFloat;
  if (c < low) return low;
  // A NaN fails both comparisons and so lands here; testing `c > high` instead would let it
  // through.
  if (!(c < high)) return high;  // also NaN
  return c;
}

}  // namespace

GuestPtr<be_f32> CopyViewMatrix(GuestPtr<be_f32> out) {
  ViewRecord* view = CurrentView();
  return view ? CopyMatrix(view->view_matrix, out) : GuestPtr<be_f32>();
}

GuestPtr<be_f32> CopyInverseViewMatrix(GuestPtr<be_f32> out) {
  ViewRecord* view = CurrentView();
  return view ? CopyMatrix(view->inverse_view_matrix, out) : GuestPtr<be_f32>();
}

float GetViewScale() {
  const ViewRecord* view = CurrentView();
  return view ? float{view->proj_scale} : 0.0f;
}

void GetViewClipRange(GuestPtr<be_f32> near_out, GuestPtr<be_f32> far_out) {
  const ViewRecord* view = CurrentView();
  if (!view) return;
  if (near_out) *near_out = view->near_dist;
  if (far_out) *far_out = view->far_dist;
}

void SetViewClipRange(float near_dist, float far_dist) {
  ViewRecord* view = CurrentView();
  if (!view) return;
  // Both are distances in front of the eye, which the sphere tests negate and read at each call; a
  // ViewSphereBounds taken earlier keeps the old range.
  view->near_dist = near_dist;
  view->far_dist = far_dist;
}

void GetViewClampedPair(GuestPtr<be_f32> out) {
  if (const ViewRecord* view = CurrentView()) CopyFloats(out, view->centre_offset, 2);
}

void GetViewPair(GuestPtr<be_f32> out) {
  if (const ViewRecord* view = CurrentView()) CopyFloats(out, view->centre_pixels, 2);
}

void SetViewClampedPair(GuestPtr<const be_f32> pair) {
  ViewRecord* view = CurrentView();
  if (!view || !pair) return;
  // centre_pixels is not refreshed here, so GetViewPair goes on answering the earlier pixel values
  // until something else writes them.
  for (int i = 0; i < 2; ++i) view->centre_offset[i] = Clamped(pair[static_cast<uint32_t>(i)]);
}

}  // namespace korvend::views
