/*
 * Builds the two vertices that a ribbon adds at one of its points, on either side of it and square
 * to both the ribbon and the line of sight. The three public routines go through WritePair, which
 * stores positions and colours and returns the line of sight. They differ in what they do with
 * that vector: store it, drop it, or fill the lit streams from it.
 */
#include "game/effects/ribbon_pair_writer.h"

#include "game/effects/batch_vertex_streams.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::effects {
namespace {

// One row of M x (p, 1), fused in single precision.
[[gnu::always_inline]] inline float Row(const be_f32* m, Vec3 p) {
  // Works inward from the translation m[3], rounding once per step; regrouping the terms can
  // change the low bits of the result.
  return std::fma(m[0].get(), p.x, std::fma(m[1].get(), p.y, std::fma(m[2].get(), p.z, m[3].get())));
}

[[gnu::always_inline]] inline Vec3 PointAt(uint32_t point, const be_f32* m) {
  const Vec3 p = LoadVec3(GuestRecord<be_f32>(point));
  if (m == nullptr) return p;
  return {Row(m, p), Row(m + 4, p), Row(m + 8, p)};
}

[[gnu::always_inline]] inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Writes the pair and answers the line of sight.
KORVEND_FMA_CLONES Vec3 WritePair(const VertexStreams& out, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
               uint32_t matrix, uint32_t order, float half_width) {
  const be_f32* m = matrix == 0u ? nullptr : GuestRecord<be_f32>(matrix);
  const Vec3 b = PointAt(current, m);
  // A missing neighbour takes B's value only as a filler: RibbonTangent gets the same two tests
  // and leaves that point out.
  const Vec3 a = previous == 0u ? b : PointAt(previous, m);
  const Vec3 c = next == 0u ? b : PointAt(next, m);
  // The eye is the origin here, so B itself points along the line of sight.
  const Vec3 sight = Normalise(b);
  // With B (0, 0, -4) and tangent (1, 0, 0), sight is (0, 0, -1) and across (0, 1, 0); a half
  // width of 0.5 puts the vertices at y 0.5 and -0.5.
  const Vec3 across = Normalise(Cross(RibbonTangent(previous != 0u, next != 0u, a, b, c), sight));
  const Vec3 plus = b + half_width * across;
  const Vec3 minus = b - half_width * across;
  // Just the low byte counts, so an order of 0x100 acts as 0.
  const bool plus_first = (order & 0xFFu) == 0u;
  StoreVec3(out.position + 0, plus_first ? plus : minus);
  StoreVec3(out.position + 3, plus_first ? minus : plus);
  FillColour(out, colour, 2);
  return sight;
}

}  // namespace

void BuildRibbonPair(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                     uint32_t output, uint32_t matrix, uint32_t order, float half_width) {
  const Vec3 sight = WritePair(StreamsAt(streams), previous, current, next, colour, matrix, order, half_width);
  StoreVec3(GuestRecord<be_f32>(output), sight);
}

void RibbonPairWriter(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                      uint32_t, uint32_t matrix, uint32_t order, float half_width) {
  WritePair(StreamsAt(streams), previous, current, next, colour, matrix, order, half_width);
}

void RibbonPairWriterLit(uint32_t streams, uint32_t previous, uint32_t current, uint32_t next, uint32_t colour,
                         uint32_t, uint32_t matrix, uint32_t order, float half_width) {
  const VertexStreams out = StreamsAt(streams);
  const Vec3 sight = WritePair(out, previous, current, next, colour, matrix, order, half_width);
  // Has to follow WritePair, since the attributes come from the two positions it stores.
  FillLitStreams(out, sight, 2);
}

}  // namespace korvend::effects
