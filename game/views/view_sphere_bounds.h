#pragma once
// The current view's culling bounds read once into host values, for a
// caller that tests many view-space spheres against a view nothing changes
// meanwhile. The test is IsSphereInView's, operation for operation; the four
// side planes are tested side by side. Main thread only.

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>

namespace korvend::views {

using BoundsLanes = float __attribute__((vector_size(16)));

struct ViewSphereBounds {
  bool has_view;  // false: no view is current and every sphere passes
  float near_limit;  // minus the near distance
  float far_limit;   // minus the far distance
  // The side planes' components, one plane a lane.
  BoundsLanes plane_x, plane_y, plane_z;
};

ViewSphereBounds CurrentViewSphereBounds();

// IsSphereInView(centre, radius) != 0 for the bounds' view.
[[gnu::always_inline]] inline bool IsSphereInBounds(const ViewSphereBounds& b, float x, float y, float z, float r) {
  if (!b.has_view) return true;
  if (z - r > b.near_limit) return false;
  const BoundsLanes xs{x, x, x, x}, ys{y, y, y, y}, zs{z, z, z, z};
  const BoundsLanes inner = b.plane_z * zs;
  BoundsLanes d;
  for (int32_t i = 0; i < 4; ++i) d[i] = std::fma(b.plane_x[i], xs[i], std::fma(b.plane_y[i], ys[i], inner[i]));
  const BoundsLanes outside = reinterpret_cast<BoundsLanes>(BoundsLanes{-r, -r, -r, -r} > d);
  if (_mm_movemask_ps(outside) != 0) return false;
  return !(b.far_limit > z + r);
}

}  // namespace korvend::views
