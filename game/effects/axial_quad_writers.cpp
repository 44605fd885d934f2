#include "game/effects/axial_quad_writers.h"

#include "game/effects/batch_vertex_streams.h"
#include "game/effects/beam_quads.h"
#include "game/effects/effect_quad_scratch.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"

namespace korvend::effects {
namespace {

[[gnu::always_inline]] inline Vec3 Through(const float* m, Vec3 v) {
  if (m == nullptr) return v;
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
          m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]};
}

[[gnu::always_inline]] inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Writes the quad and answers its facing vector.
KORVEND_FMA_CLONES Vec3 WriteAxialQuad(const VertexStreams& out, uint32_t centre, uint32_t colour, uint32_t point,
                                       uint32_t matrix, float w, float h) {
  const Vec3 c = LoadVec3(GuestRecord<be_f32>(centre));
  const be_f32* p = GuestRecord<be_f32>(point);
  const Vec3 n = Normalise({c.y - p[1], p[0] - c.x, *math::kZero});
  const float s1 = w * *K_extentFactor;
  const float s2 = h * *K_extentFactor;
  const Vec3 across = s1 * n;
  const Vec3 up{0.0f, 0.0f, s2};
  float rows[12];  // the matrix's first three rows, read once for the four corners
  const float* m = nullptr;
  if (matrix != 0u) {
    const be_f32* source = GuestRecord<be_f32>(matrix);
    for (int k = 0; k < 12; ++k) rows[k] = source[k];
    m = rows;
  }
  const Vec3 corners[4] = {c + across + up, c - across + up, c - across - up, c + across - up};
  Vec3 positions[4];
  for (uint32_t v = 0; v < 4; ++v) {
    positions[v] = Through(m, corners[v]);
    StoreVec3(out.position + 3 * v, positions[v]);
  }
  FillColour(out, colour, 4);
  const Vec3 p0 = positions[0];
  return Normalise(Cross(positions[1] - p0, positions[3] - p0));
}

uint32_t WriterVector() {
  EffectQuadScratch& scratch = *gEffectQuadScratch;
  StoreVec3(scratch.writer_vector, {*math::kZero, *math::kZero, *math::kZero});
  return ScratchAddress(scratch.writer_vector);
}

}  // namespace

void BuildAxialQuad(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t point,
                    uint32_t matrix, uint32_t facing, float w, float h) {
  StoreVec3(GuestRecord<be_f32>(facing), WriteAxialQuad(StreamsAt(streams), centre, colour, point, matrix, w, h));
}

void AxialQuadWriter(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                     uint32_t point, uint32_t matrix, float w, float h) {
  BuildAxialQuad(streams, centre, colour, unused_4, unused_5, point, matrix, WriterVector(), w, h);
}

void AxialQuadWriterLit(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t unused_4, uint32_t unused_5,
                        uint32_t point, uint32_t matrix, float w, float h) {
  const uint32_t facing = WriterVector();
  BuildAxialQuad(streams, centre, colour, unused_4, unused_5, point, matrix, facing, w, h);
  FillLitStreams(StreamsAt(streams), LoadVec3(GuestRecord<be_f32>(facing)), 4);
}

void QuadWriterB(uint32_t streams, uint32_t a, uint32_t b, uint32_t colour, uint32_t unused_5, uint32_t transform,
                 float half_width) {
  WriteBeamQuad(streams, a, b, colour, unused_5, transform, WriterVector(), half_width);
}

void QuadWriterBLit(uint32_t streams, uint32_t a, uint32_t b, uint32_t colour, uint32_t unused_5,
                    uint32_t transform, float half_width) {
  const uint32_t view = WriterVector();
  WriteBeamQuad(streams, a, b, colour, unused_5, transform, view, half_width);
  FillLitStreams(StreamsAt(streams), LoadVec3(GuestRecord<be_f32>(view)), 4);
}

}  // namespace korvend::effects
