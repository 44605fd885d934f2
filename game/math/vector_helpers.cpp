/*
 * Does three-float vector arithmetic directly on guest memory, converting operands to host floats
 * as they are read. Callers that only compare distances can use the squared form and skip the
 * root.
 */
#include "game/math/vector_helpers.h"

#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/score/view_settings.h"

#include <cmath>

namespace korvend::math {

float Vec3DistanceSquared(GuestPtr<be_f32> a, GuestPtr<be_f32> b) {
  const be_f32* p = GuestRecord<const be_f32>(a.address());
  const be_f32* q = GuestRecord<const be_f32>(b.address());
  const float dx = p[0] - q[0];
  const float dy = p[1] - q[1];
  const float dz = p[2] - q[2];
  return std::fma(dz, dz, std::fma(dx, dx, dy * dy));
}

float Vec3Distance(GuestPtr<be_f32> a, GuestPtr<be_f32> b) { return std::sqrt(Vec3DistanceSquared(a, b)); }

KORVEND_FMA_CLONES void Vec3Lerp(GuestPtr<be_f32> out, GuestPtr<be_f32> a, GuestPtr<be_f32> b, float t) {
  const be_f32* p = GuestRecord<const be_f32>(a.address());
  const be_f32* q = GuestRecord<const be_f32>(b.address());
  be_f32* o = GuestRecord<be_f32>(out.address());
  for (int i = 0; i < 3; ++i) {
    // Component i of both inputs is read before o[i] is stored, which is what lets out be a or b.
    const float from = p[i];
    o[i] = std::fma(q[i] - from, t, from);
  }
}

GuestPtr<be_f32> CentredToScreen(GuestPtr<be_f32> src, GuestPtr<be_f32> dst) {
  const be_f32* in = GuestRecord<const be_f32>(src.address());
  const float x = in[0], y = in[1], z = in[2];
  const float centring = kCentringFactor.value();
  const float screen_x = std::fma(score::GetViewWidth(), centring, x);
  // Negating y turns y-up into y-down: in a 720-high view y = 360 gives 0 and y = -360 gives 720.
  const float screen_y = std::fma(score::GetViewHeight(), centring, -y);
  be_f32* out = GuestRecord<be_f32>(dst.address());
  out[0] = screen_x;
  out[1] = screen_y;
  out[2] = z;
  return dst;
}

}  // namespace korvend::math
