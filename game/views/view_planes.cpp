/*
 * Derives the side planes in eye space, where the camera looks along -z and the display is a
 * rectangle at distance proj_scale; UpdateView must have set proj_scale and centre_pixels first.
 */
#include "game/views/view_planes.h"

#include "game/views/image_constants_views.h"
#include "game/views/view_table.h"

#include <cmath>

namespace korvend::views {
namespace {

// v x (1 / sqrt(v . v)), each step rounded.
void StoreNormalised(be_f32* plane, float x, float y, float z) {
  // A zero vector would divide by zero here; a nonzero proj_scale keeps the length above 0.
  const float length = std::sqrt(x * x + y * y + z * z);
  const float inverse = *UnitFloat / length;
  plane[0] = x * inverse;
  plane[1] = y * inverse;
  plane[2] = z * inverse;
}

}  // namespace

void BuildViewPlanes(GuestPtr<ViewRecord> record) {
  ViewRecord& view = *record;
  const ViewTable& table = *gViewTable;
  const float e = view.proj_scale, clear = *ClearFloat;
  const float hw = *K_projFactor * table.display_width;
  const float hh = *K_projFactor * table.display_height;
  const float ox = view.centre_pixels[0], oy = view.centre_pixels[1];
  // With e = 600, hw = 640 and ox = 0 the normal points along (600, 0, -640); the left edge point
  // (-640, 0, -600) gives -384000 + 384000 = 0, so it lies on the plane.
  StoreNormalised(&view.side_planes[0], e, clear, -hw - ox);
  StoreNormalised(&view.side_planes[3], -e, clear, ox - hw);
  StoreNormalised(&view.side_planes[6], clear, e, -hh - oy);
  StoreNormalised(&view.side_planes[9], clear, -e, oy - hh);
}

}  // namespace korvend::views
