#include "game/math/overlap_tests.h"

#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::math {
namespace {

// dz² + (dx² + dy²) with d = p - q: dy² rounded, the others fused on.
float DistanceSquared(const be_f32* p, const be_f32* q) {
  const float dx = p[0] - q[0];
  const float dy = p[1] - q[1];
  const float dz = p[2] - q[2];
  return std::fma(dz, dz, std::fma(dx, dx, dy * dy));
}

// y product, plus z product, plus x product.
float Dot(const float* u, const float* v) { return std::fma(u[0], v[0], std::fma(u[2], v[2], u[1] * v[1])); }

}  // namespace

int32_t SpheresOverlap(GuestPtr<Sphere> p, GuestPtr<Sphere> q) {
  if (!p || !q) return 0;
  const float d2 = DistanceSquared(p->centre, q->centre);
  const float s = p->radius + q->radius;
  return d2 > s * s ? 0 : 1;
}

int32_t SphereSegmentOverlap(GuestPtr<Sphere> sphere, GuestPtr<Capsule> capsule) {
  if (!sphere || !capsule) return 0;
  const be_f32* centre = sphere->centre;
  const be_f32* p0 = capsule->first;
  const be_f32* p1 = capsule->second;
  const float reach = sphere->radius + capsule->radius;
  const float r = reach * reach;

  if (DistanceSquared(centre, p1) < r) return 1;
  const float d[3] = {p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]};
  const float epsilon = kEpsilon.value();
  if (std::fabs(d[0]) < epsilon && std::fabs(d[1]) < epsilon && std::fabs(d[2]) < epsilon) return 0;
  if (DistanceSquared(centre, p0) < r) return 1;

  const float to_centre[3] = {centre[0] - p1[0], centre[1] - p1[1], centre[2] - p1[2]};
  const float t = Dot(to_centre, d) / Dot(d, d);
  // Outside the segment the closest point is an end point, tested above.
  if (t < kZero.value() || t > kOne.value()) return 0;
  const be_f32 closest[3] = {be_f32{std::fma(d[0], t, float(p1[0]))}, be_f32{std::fma(d[1], t, float(p1[1]))},
                             be_f32{std::fma(d[2], t, float(p1[2]))}};
  return DistanceSquared(centre, closest) < r ? 1 : 0;
}

}  // namespace korvend::math
