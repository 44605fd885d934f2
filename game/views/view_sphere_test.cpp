#include "game/views/view_sphere_test.h"

#include "game/math/fma_clones.h"
#include "game/views/image_constants_views.h"
#include "game/views/view_table.h"

#include <cmath>

namespace korvend::views {
namespace {

// Near, the four side planes, far; the first test that holds culls. Inlined
// into both builds of each test, so the fused steps are single instructions
// where the processor has them.
[[gnu::always_inline]] inline bool Culled(const ViewRecord& view, const be_f32* c, float r) {
  const float x = c[0], y = c[1], z = c[2];
  if (z - r > -float{view.near_dist}) return true;
  for (int i = 0; i < 4; ++i) {
    const be_f32* p = &view.side_planes[3 * i];
    const float d = std::fma(float{p[0]}, x, std::fma(float{p[1]}, y, p[2] * z));
    if (-r > d) return true;
  }
  return -float{view.far_dist} > z + r;
}

// The table's current view read in place, without a call.
[[gnu::always_inline]] inline const ViewRecord* Current() {
  const GuestPtr<ViewRecord> view = gViewTable->current;
  return view ? view.get() : nullptr;
}

}  // namespace

KORVEND_FMA_CLONES uint32_t IsSphereInView(GuestPtr<const be_f32> centre, float radius) {
  const ViewRecord* view = Current();
  if (!view) return 1;
  return Culled(*view, centre.get(), radius) ? 0 : 1;
}

KORVEND_FMA_CLONES uint32_t IsSphereInViewScaled(GuestPtr<const be_f32> centre, float radius) {
  const ViewRecord* view = Current();
  if (!view) return 1;
  const be_f32* c = centre.get();
  if (Culled(*view, c, radius)) return 0;
  const float z = c[2];
  if (!(z < *ClearFloat)) return 1;  // level with or behind the eye, or NaN
  const float q = view->proj_scale / z;
  const float p = radius * q;
  const float size = *K_projSizeFactor * p;
  return *K_minProjSize > size ? 0 : 1;
}

}  // namespace korvend::views
