#pragma once
// The facing quad's arithmetic on host values, for the writers and for the
// emitters that write their sprites' quads without a call through the
// function table. The constants it reads are read once into a
// FacingQuadShared, which also keeps the last roll's cosine and sine: a run
// of sprites with one roll takes them once.

#include "game/effects/batch_vertex_streams.h"
#include "game/math/image_constants_math.h"

#include <bit>
#include <cmath>
#include <cstdint>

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
  const uint32_t roll_bits = std::bit_cast<uint32_t>(roll);
  if (!k.has_roll || roll_bits != k.roll_bits) {
    k.cosine = std::cos(roll);
    k.sine = std::sin(roll);
    k.roll_bits = roll_bits;
    k.has_roll = true;
  }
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

// The same four floats of colour into each vertex of the quad.
[[gnu::always_inline]] inline void FillQuadColour(be_f32* colour, const be_f32* rgba) {
  for (uint32_t v = 0; v < 4; ++v) std::memcpy(colour + 4 * v, rgba, 4 * sizeof(be_f32));
}

}  // namespace korvend::effects
