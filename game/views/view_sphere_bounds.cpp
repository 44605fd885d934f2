/*
 * Snapshots the current view's clip distances and side planes, regrouping four consecutive plane
 * triples by component.
 */
#include "game/views/view_sphere_bounds.h"

#include "game/views/view_table.h"

namespace korvend::views {

ViewSphereBounds CurrentViewSphereBounds() {
  ViewSphereBounds b{};
  const GuestPtr<ViewRecord> current = gViewTable->current;
  if (!current) return b;
  const ViewRecord& view = *current;
  b.has_view = true;
  // The view looks along negative z, so a near distance of 4 becomes the limit -4.
  b.near_limit = -float{view.near_dist};
  b.far_limit = -float{view.far_dist};
  for (int32_t i = 0; i < 4; ++i) {
    b.plane_x[i] = view.side_planes[3 * i];
    b.plane_y[i] = view.side_planes[3 * i + 1];
    b.plane_z[i] = view.side_planes[3 * i + 2];
  }
  return b;
}

}  // namespace korvend::views
