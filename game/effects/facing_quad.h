#pragma once
// The facing quad's arithmetic on host values, for the writers and for the
// emitters that write their sprites' quads without a call through the
// function table. The constants it reads are read once into a
// FacingQuadShared, which also keeps the last roll's cosine and sine: a run
// of sprites with one roll takes them once.

#include "game/effects/batch_vertex_streams.h"
#include "game/math/image_constants_math.h"

#include <math.h>
#include <xmmintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace korvend::effects {

struct FacingQuadShared {
  float zero;
  float extent;
  Vec3 addend;
  bool has_roll;
  uint32_t roll_bits;
  float cosine;
  float sine;
};

inline FacingQuadShared ReadFacingQuadShared() {
  return {*math::kZero, *K_extentFactor, NormaliseAddend(), false, 0u, 0.0f, 0.0f};
}

// The roll's cosine and sine into k, from one sincosf (as the compiler
// pairs a cosine and a sine of one angle), unless k holds them already.
[[gnu::always_inline]] inline void TakeRoll(FacingQuadShared& k, float roll) {
  const uint32_t roll_bits = std::bit_cast<uint32_t>(roll);
  if (k.has_roll && roll_bits == k.roll_bits) return;
  ::sincosf(roll, &k.sine, &k.cosine);
  k.roll_bits = roll_bits;
  k.has_roll = true;
}

[[gnu::always_inline]] inline float FusedCrossTerm(float a, float b, float c, float d) {
  return std::fma(a, b, -(c * d));
}

// The quad's four positions around the view-space centre w; answers the
// unit direction towards it.
[[gnu::always_inline]] inline Vec3 WriteFacingQuadPositions(be_f32* position, Vec3 w, float width, float height,
                                                            float roll, FacingQuadShared& k) {
  const float zero = k.zero;
  const Vec3 u = Normalise(w, k.addend);
  const Vec3 r = Normalise({u.z - zero * u.y, zero * u.x - zero * u.z, zero * u.y - u.x}, k.addend);
  const Vec3 t{FusedCrossTerm(u.y, r.z, u.z, r.y), FusedCrossTerm(u.z, r.x, u.x, r.z),
               FusedCrossTerm(u.x, r.y, u.y, r.x)};
  TakeRoll(k, roll);
  const float c = k.cosine;
  const float s = k.sine;
  const float half_width = width * k.extent;
  const float half_height = height * k.extent;
  const Vec3 a = (half_width * c) * r + (half_width * s) * t;
  const Vec3 b = (half_height * c) * t - (half_height * s) * r;
  StoreVec3(position + 0, w + a + b);
  StoreVec3(position + 3, w - a + b);
  StoreVec3(position + 6, w - a - b);
  StoreVec3(position + 9, w + a - b);
  return u;
}

// Up to four plain quads waiting to be written side by side, one a lane:
// the same operations as WriteFacingQuadPositions, lane for lane, so each
// quad's square roots and divisions overlap with the others'.
inline constexpr int32_t kFacingQuadLanes = 4;

struct FacingQuadBatch {
  int32_t count;
  be_f32* position[kFacingQuadLanes];
  float x[kFacingQuadLanes], y[kFacingQuadLanes], z[kFacingQuadLanes];
  float width[kFacingQuadLanes], height[kFacingQuadLanes];
  float cosine[kFacingQuadLanes], sine[kFacingQuadLanes];
};

namespace facing_quad_lanes {

using Lanes = float __attribute__((vector_size(16)));
using Mask = int32_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Lanes Load(const float* v) {
  Lanes l;
  std::memcpy(&l, v, sizeof(l));
  return l;
}

[[gnu::always_inline]] inline Lanes Splat(float v) { return Lanes{v, v, v, v}; }

[[gnu::always_inline]] inline Lanes Fma(Lanes a, Lanes b, Lanes c) {
  Lanes r;
  for (int32_t i = 0; i < kFacingQuadLanes; ++i) r[i] = std::fma(a[i], b[i], c[i]);
  return r;
}

struct Vec3Lanes {
  Lanes x, y, z;
};

// Normalise, lane for lane: a length not positive and finite gives zero.
[[gnu::always_inline]] inline Vec3Lanes Normalise(Vec3Lanes v, Vec3 addend) {
  const Lanes length = _mm_sqrt_ps(v.x * v.x + v.y * v.y + v.z * v.z);
  const Mask usable = (length > Splat(0.0f)) & (length <= Splat(std::numeric_limits<float>::max()));
  const Lanes r = Splat(1.0f) / length;
  const auto keep = [&](Lanes l) { return reinterpret_cast<Lanes>(reinterpret_cast<Mask>(l) & usable); };
  return {keep(Fma(v.x, r, Splat(addend.x))), keep(Fma(v.y, r, Splat(addend.y))), keep(Fma(v.z, r, Splat(addend.z)))};
}

[[gnu::always_inline]] inline Lanes FusedCrossTerm(Lanes a, Lanes b, Lanes c, Lanes d) { return Fma(a, b, -(c * d)); }

}  // namespace facing_quad_lanes

// Writes the waiting quads and empties the batch. The idle lanes hold what
// they last held (or zeros) and are written nowhere.
[[gnu::always_inline]] inline void WriteFacingQuadBatch(FacingQuadBatch& q, const FacingQuadShared& k) {
  using namespace facing_quad_lanes;
  const int32_t count = q.count;
  if (count == 0) return;
  const Lanes zero = Splat(k.zero);
  const Vec3Lanes w{Load(q.x), Load(q.y), Load(q.z)};
  const Vec3Lanes u = Normalise(w, k.addend);
  const Vec3Lanes r = Normalise({u.z - zero * u.y, zero * u.x - zero * u.z, zero * u.y - u.x}, k.addend);
  const Vec3Lanes t{FusedCrossTerm(u.y, r.z, u.z, r.y), FusedCrossTerm(u.z, r.x, u.x, r.z),
                    FusedCrossTerm(u.x, r.y, u.y, r.x)};
  const Lanes c = Load(q.cosine);
  const Lanes s = Load(q.sine);
  const Lanes half_width = Load(q.width) * Splat(k.extent);
  const Lanes half_height = Load(q.height) * Splat(k.extent);
  const Lanes aw = half_width * c, as = half_width * s, bc = half_height * c, bs = half_height * s;
  const Vec3Lanes a{aw * r.x + as * t.x, aw * r.y + as * t.y, aw * r.z + as * t.z};
  const Vec3Lanes b{bc * t.x - bs * r.x, bc * t.y - bs * r.y, bc * t.z - bs * r.z};
  const Vec3Lanes plus{w.x + a.x, w.y + a.y, w.z + a.z};
  const Vec3Lanes minus{w.x - a.x, w.y - a.y, w.z - a.z};
  const Vec3Lanes corner[4] = {{plus.x + b.x, plus.y + b.y, plus.z + b.z},
                               {minus.x + b.x, minus.y + b.y, minus.z + b.z},
                               {minus.x - b.x, minus.y - b.y, minus.z - b.z},
                               {plus.x - b.x, plus.y - b.y, plus.z - b.z}};
  for (int32_t i = 0; i < count; ++i) {
    be_f32* p = q.position[i];
    for (int32_t v = 0; v < 4; ++v) {
      p[3 * v + 0] = corner[v].x[i];
      p[3 * v + 1] = corner[v].y[i];
      p[3 * v + 2] = corner[v].z[i];
    }
  }
  q.count = 0;
}

// Adds a plain quad to the batch, writing the batch once it is full.
[[gnu::always_inline]] inline void QueueFacingQuad(FacingQuadBatch& q, be_f32* position, Vec3 w, float width,
                                                   float height, float roll, FacingQuadShared& k) {
  TakeRoll(k, roll);
  const int32_t i = q.count;
  q.position[i] = position;
  q.x[i] = w.x;
  q.y[i] = w.y;
  q.z[i] = w.z;
  q.width[i] = width;
  q.height[i] = height;
  q.cosine[i] = k.cosine;
  q.sine[i] = k.sine;
  q.count = i + 1;
  if (q.count == kFacingQuadLanes) WriteFacingQuadBatch(q, k);
}

// The same four floats of colour into each vertex of the quad.
[[gnu::always_inline]] inline void FillQuadColour(be_f32* colour, const be_f32* rgba) {
  for (uint32_t v = 0; v < 4; ++v) std::memcpy(colour + 4 * v, rgba, 4 * sizeof(be_f32));
}

}  // namespace korvend::effects
