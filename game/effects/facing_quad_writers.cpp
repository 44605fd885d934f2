/*
 * Writes the positions and colours of one facing quad into vertex streams the caller has reserved.
 * The three writers share WriteQuad and differ in what becomes of the unit direction it answers:
 * stored, dropped, or used to fill the lit streams.
 */
#include "game/effects/facing_quad_writers.h"

#include "game/effects/batch_vertex_streams.h"
#include "game/effects/facing_quad.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"

#include <cmath>

namespace korvend::effects {
namespace {

// One row of M x (p, 1), fused in double and rounded once.
[[gnu::always_inline]] inline float Row(const be_f32* m, Vec3 p) {
  // The translation m[3] enters at the innermost step. A row {1, 0, 0, 5} with p = {2, 3, 4} gives
  // 5, 5, then 7.
  const double sum = std::fma(double{m[0]}, p.x, std::fma(double{m[1]}, p.y, std::fma(double{m[2]}, p.z, double{m[3]})));
  return static_cast<float>(sum);
}

[[gnu::always_inline]] inline Vec3 Centre(uint32_t point, uint32_t matrix) {
  const Vec3 p = LoadVec3(GuestRecord<be_f32>(point));
  // Address 0 means the point is taken as it stands. Otherwise three rows of four floats are
  // applied and the fourth row is not read.
  if (matrix == 0u) return p;
  const be_f32* m = GuestRecord<be_f32>(matrix);
  return {Row(m, p), Row(m + 4, p), Row(m + 8, p)};
}

// Writes the quad and answers the unit direction towards its centre.
KORVEND_FMA_CLONES Vec3 WriteQuad(const VertexStreams& out, uint32_t point, uint32_t colour, uint32_t matrix, float width,
                                  float height, float roll) {
  // A fresh record holds no roll, so the cosine and sine are taken on each call.
  FacingQuadShared shared = ReadFacingQuadShared();
  const Vec3 u = WriteFacingQuadPositions(out.position, Centre(point, matrix), width, height, roll, shared);
  FillColour(out, colour, 4);
  return u;
}

}  // namespace

void WriteFacingQuad(uint32_t streams, uint32_t point, uint32_t colour, uint32_t, uint32_t, uint32_t, uint32_t matrix,
                     uint32_t direction, float width, float height, float roll) {
  const Vec3 u = WriteQuad(StreamsAt(streams), point, colour, matrix, width, height, roll);
  StoreVec3(GuestRecord<be_f32>(direction), u);
}

void WriteFacingQuadPlain(uint32_t streams, uint32_t point, uint32_t colour, uint32_t, uint32_t, uint32_t,
                          uint32_t matrix, uint32_t, float width, float height, float roll) {
  WriteQuad(StreamsAt(streams), point, colour, matrix, width, height, roll);
}

void WriteFacingQuadLit(uint32_t streams, uint32_t point, uint32_t colour, uint32_t, uint32_t, uint32_t,
                        uint32_t matrix, uint32_t, float width, float height, float roll) {
  const VertexStreams out = StreamsAt(streams);
  const Vec3 u = WriteQuad(out, point, colour, matrix, width, height, roll);
  // Has to follow WriteQuad, which supplies the direction.
  FillLitStreams(out, u, 4);
}

}  // namespace korvend::effects
