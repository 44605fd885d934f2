#pragma once
// The ribbon pair: the two vertices a ribbon (a trail drawn as a strip) adds
// for one of its points, one on each side of the point, across both the
// ribbon and the line of sight, so that the strip shows its face to the eye.
//
// Arguments: streams (six stream pointers of two reserved vertices), A (the
// previous point, or 0), B (the current point), C (the next point, or 0),
// colour (four floats), output (vec3: the line of sight, normalised), M (3 x
// 4 row-major matrix, or 0), order flag; w the half width. The tangent is
// C - B without A, B - A without C, else C - A; the across vector is
// normalise(tangent x line of sight). Order flag 0 writes (B + w n, B - w n),
// any other value the reverse. A point alone (neither A nor C), a tangent
// along the line of sight or a point at the eye give n = 0: both vertices
// lie on B.

#include "game/effects/facing_quad.h"

#include <cstdint>

namespace korvend::effects {

void BuildRibbonPair(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                     uint32_t output, uint32_t matrix, uint32_t order, float half_width);
// BuildRibbonPair with a zeroed output vector of its own in place of the
// sixth argument.
void RibbonPairWriter(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                      uint32_t output, uint32_t matrix, uint32_t order, float half_width);
// The same, then the line of sight as both normals and the normalised
// vertex 0 - vertex 1 as both attributes.
void RibbonPairWriterLit(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                         uint32_t output, uint32_t matrix, uint32_t order, float half_width);

// The tangent at B from the neighbours that exist; zero for a point alone.
[[gnu::always_inline]] inline Vec3 RibbonTangent(bool has_previous, bool has_next, Vec3 a, Vec3 b, Vec3 c) {
  if (!has_previous) return has_next ? c - b : Vec3{0.0f, 0.0f, 0.0f};
  return has_next ? c - a : b - a;
}

// RibbonPairWriter's positions (no matrix) from host values, up to four
// pairs waiting to be written side by side: the same operations lane for
// lane, so the pairs' square roots and divisions overlap.
inline constexpr int32_t kRibbonPairLanes = 4;

struct RibbonPairBatch {
  int32_t count;
  Vec3 addend;  // the normalisation addend, read once
  be_f32* position[kRibbonPairLanes];
  float bx[kRibbonPairLanes], by[kRibbonPairLanes], bz[kRibbonPairLanes];
  float tx[kRibbonPairLanes], ty[kRibbonPairLanes], tz[kRibbonPairLanes];
  float half_width[kRibbonPairLanes];
  bool plus_first[kRibbonPairLanes];
};

// Writes the waiting pairs and empties the batch; idle lanes are written
// nowhere.
[[gnu::always_inline]] inline void WriteRibbonPairBatch(RibbonPairBatch& q) {
  using namespace facing_quad_lanes;
  const int32_t count = q.count;
  if (count == 0) return;
  const Vec3Lanes b{Load(q.bx), Load(q.by), Load(q.bz)};
  const Vec3Lanes t{Load(q.tx), Load(q.ty), Load(q.tz)};
  const Vec3Lanes sight = Normalise(b, q.addend);
  const Vec3Lanes across =
      Normalise({t.y * sight.z - t.z * sight.y, t.z * sight.x - t.x * sight.z, t.x * sight.y - t.y * sight.x}, q.addend);
  const Lanes w = Load(q.half_width);
  const Vec3Lanes plus{b.x + w * across.x, b.y + w * across.y, b.z + w * across.z};
  const Vec3Lanes minus{b.x - w * across.x, b.y - w * across.y, b.z - w * across.z};
  for (int32_t i = 0; i < count; ++i) {
    const Vec3Lanes& first = q.plus_first[i] ? plus : minus;
    const Vec3Lanes& second = q.plus_first[i] ? minus : plus;
    be_f32* p = q.position[i];
    p[0] = first.x[i];
    p[1] = first.y[i];
    p[2] = first.z[i];
    p[3] = second.x[i];
    p[4] = second.y[i];
    p[5] = second.z[i];
  }
  q.count = 0;
}

// Adds a pair at B with its tangent, writing the batch once it is full.
// `order` is the writer's order flag.
[[gnu::always_inline]] inline void QueueRibbonPair(RibbonPairBatch& q, be_f32* position, Vec3 b, Vec3 tangent,
                                                   uint32_t order, float half_width) {
  const int32_t i = q.count;
  q.position[i] = position;
  q.bx[i] = b.x;
  q.by[i] = b.y;
  q.bz[i] = b.z;
  q.tx[i] = tangent.x;
  q.ty[i] = tangent.y;
  q.tz[i] = tangent.z;
  q.half_width[i] = half_width;
  q.plus_first[i] = (order & 0xFFu) == 0u;
  q.count = i + 1;
  if (q.count == kRibbonPairLanes) WriteRibbonPairBatch(q);
}

}  // namespace korvend::effects
