/*
 * Builds upright quads that face a point and writes them to the vertex streams, singly or as a
 * run. The single writers read their inputs from guest memory and leave the facing vector in the
 * scratch's writer_vector. A run needs BeginAxialQuadRun first, then WriteAxialQuadInRun per quad,
 * then FinishAxialQuadRun to store that vector. Both ways share AxialPositions and Facing. The
 * beam writers at the end wrap WriteBeamQuad and use the same scratch vector.
 */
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

// The quad's four positions around c, facing the point (px, py), through
// the rows m when there are any.
[[gnu::always_inline]] inline void AxialPositions(Vec3 c, float px, float py, const float* m, float w, float h,
                                                  float extent, float zero, Vec3 addend, Vec3 (&positions)[4]) {
  // The direction from centre to point, turned a quarter turn about z. With the centre at the
  // origin and the point at (0, -5) it is (5, 0), so the quad widens along x.
  const Vec3 n = Normalise({c.y - py, px - c.x, zero}, addend);
  // Reach from the centre to an edge: the quad is twice s1 wide and twice s2 high before the
  // matrix.
  const float s1 = w * extent;
  const float s2 = h * extent;
  const Vec3 across = s1 * n;
  const Vec3 up{0.0f, 0.0f, s2};
  // The order runs round the quad. Vertex 0 minus vertex 1 must stay the across direction, because
  // FillLitStreams derives its attribute from those two.
  const Vec3 corners[4] = {c + across + up, c - across + up, c - across - up, c + across - up};
  for (uint32_t v = 0; v < 4; ++v) positions[v] = Through(m, corners[v]);
}

// Crosses the edges from vertex 0 to vertices 1 and 3. For across +x and up +z this gives -y,
// towards the point at (0, -5) of the example above. It works on transformed corners, so the
// matrix is already included.
[[gnu::always_inline]] inline Vec3 Facing(const Vec3 (&positions)[4], Vec3 addend) {
  const Vec3 p0 = positions[0];
  return Normalise(Cross(positions[1] - p0, positions[3] - p0), addend);
}

// Writes the quad and answers its facing vector.
KORVEND_FMA_CLONES Vec3 WriteAxialQuad(const VertexStreams& out, uint32_t centre, uint32_t colour, uint32_t point,
                                       uint32_t matrix, float w, float h) {
  const Vec3 c = LoadVec3(GuestRecord<be_f32>(centre));
  const be_f32* p = GuestRecord<be_f32>(point);
  float rows[12];  // the matrix's first three rows, read once for the four corners
  // Stays null without a matrix, which makes Through return the corners unchanged.
  const float* m = nullptr;
  const float px = p[0], py = p[1];
  if (matrix != 0u) {
    const be_f32* source = GuestRecord<be_f32>(matrix);
    for (int k = 0; k < 12; ++k) rows[k] = source[k];
    m = rows;
  }
  const Vec3 addend = NormaliseAddend();
  Vec3 positions[4];
  AxialPositions(c, px, py, m, w, h, *K_extentFactor, *math::kZero, addend, positions);
  for (uint32_t v = 0; v < 4; ++v) StoreVec3(out.position + 3 * v, positions[v]);
  FillColour(out, colour, 4);
  return Facing(positions, addend);
}

// Clears the shared vector and returns its guest address, so it must be called before the quad is
// written, not after.
uint32_t WriterVector() {
  EffectQuadScratch& scratch = *gEffectQuadScratch;
  StoreVec3(scratch.writer_vector, {*math::kZero, *math::kZero, *math::kZero});
  return ScratchAddress(scratch.writer_vector);
}

}  // namespace

// Copies the point and matrix, so later changes to the guest values do not reach the run. Without
// a matrix, rows stays unset and has_matrix keeps it from being read.
void BeginAxialQuadRun(AxialQuadRun& run, uint32_t point, uint32_t matrix, bool lit) {
  const be_f32* p = GuestRecord<be_f32>(point);
  run.point_x = p[0];
  run.point_y = p[1];
  run.has_matrix = matrix != 0u;
  if (run.has_matrix) {
    const be_f32* source = GuestRecord<be_f32>(matrix);
    for (int k = 0; k < 12; ++k) run.rows[k] = source[k];
  }
  run.lit = lit;
  // An empty run must leave writer_vector as it was; FinishAxialQuadRun tests this flag, and last
  // holds nothing until it is set.
  run.written = false;
  run.extent = *K_extentFactor;
  run.zero = *math::kZero;
  run.addend = NormaliseAddend();
}

KORVEND_FMA_CLONES void WriteAxialQuadInRun(AxialQuadRun& run, const VertexStreams& out, Vec3 centre, float w,
                                            float h) {
  Vec3 positions[4];
  AxialPositions(centre, run.point_x, run.point_y, run.has_matrix ? run.rows : nullptr, w, h, run.extent, run.zero,
                 run.addend, positions);
  for (uint32_t v = 0; v < 4; ++v) {
    StoreVec3(out.position + 3 * v, positions[v]);
    // Kept because the plain form works out no facing vector per quad; FinishAxialQuadRun derives
    // it from these corners.
    run.last[v] = positions[v];
  }
  run.written = true;
  if (run.lit) FillLitStreams(out, Facing(positions, run.addend), 4);
}

KORVEND_FMA_CLONES void FinishAxialQuadRun(const AxialQuadRun& run) {
  if (run.written) StoreVec3(gEffectQuadScratch->writer_vector, Facing(run.last, run.addend));
}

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
  // The address is kept for the read below; a second WriterVector call would zero the result.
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
  // WriteBeamQuad stores its view direction here, and the fill below uses it as the normal of all
  // four vertices.
  const uint32_t view = WriterVector();
  WriteBeamQuad(streams, a, b, colour, unused_5, transform, view, half_width);
  FillLitStreams(StreamsAt(streams), LoadVec3(GuestRecord<be_f32>(view)), 4);
}

}  // namespace korvend::effects
