/*
 * Places four fixed corners through a matrix posed at a base or centre point, in two ways. The
 * single writers push the guest matrix stack, build the pose in a host copy, store it into the
 * pushed top and pop. The run functions read the base matrix and constants once, pose each quad
 * from them and keep just the last matrix for the finishing store. BeginOrientedQuadRun must have
 * returned true before a quad is written in a run, and FinishOrientedQuadRun comes after the last
 * one.
 */
#include "game/effects/oriented_quad_writers.h"

#include "game/effects/batch_vertex_streams.h"
#include "game/math/angle_steps.h"
#include "game/math/image_constants_math.h"
#include "game/math/fma_clones.h"
#include "game/math/matrix_stack.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"

#include <cmath>

namespace korvend::effects {

GuestGlobal<QuadCornerTable> gBeamQuadCorners{"BeamQuadCorners"};
GuestGlobal<QuadCornerTable> gSpriteQuadCorners{"SpriteQuadCorners"};

namespace {

// Sets bit 0 after all twelve floats are stored and keeps the other bits of the word as they were.
void Fill(QuadCornerTable& table, const float (&xy)[4][2]) {
  const float zero = *math::kZero;
  for (int i = 0; i < 4; ++i) {
    table.corners[i][0] = xy[i][0];
    table.corners[i][1] = xy[i][1];
    table.corners[i][2] = zero;
  }
  table.filled = table.filled | 1u;
}

const QuadCornerTable& BeamCorners() {
  QuadCornerTable& table = *gBeamQuadCorners;
  if ((table.filled & 1u) == 0u) {
    const float low = *K_cornerLow, high = *K_cornerHigh, unit = *math::kOne, zero = *math::kZero;
    // The y of a beam corner is zero or one, so scaling by the length puts vertices 2 and 3 level
    // with the base point and vertices 0 and 1 a full length away.
    Fill(table, {{low, unit}, {high, unit}, {high, zero}, {low, zero}});
  }
  return table;
}

const QuadCornerTable& SpriteCorners() {
  QuadCornerTable& table = *gSpriteQuadCorners;
  if ((table.filled & 1u) == 0u) {
    const float low = *K_cornerLow, high = *K_cornerHigh;
    // Goes round in the same order as the beam corners. Vertices 0 and 1 differ in x alone in both
    // tables, so their difference runs along the quad's width.
    Fill(table, {{low, high}, {high, high}, {high, low}, {low, low}});
  }
  return table;
}

// The writer's matrix, built as on the matrix stack (pushed, loaded, then
// post-multiplied step by step) but in a host copy: at the end the copy is
// stored into the pushed top and popped, so the stack ends as the steps on
// it would leave it.
struct WriterMatrix {
  // Row by row, with the translation in elements 3, 7 and 11.
  float m[16];

  // MatrixPushLoad(matrix): the pushed top, replaced by the matrix when one
  // is given.
  WriterMatrix() = default;
  // The push comes before the read, so with matrix 0 the copy is taken from the new top. Each use
  // must end in StoreAndPop, or the stack stays one level too deep.
  explicit WriterMatrix(uint32_t matrix) {
    math::MatrixPush();
    const be_f32* source = matrix != 0u ? GuestRecord<be_f32>(matrix) : math::MatrixTop();
    for (int k = 0; k < 16; ++k) m[k] = source[k];
  }
  // Pairs with the constructor that pushes. The run functions use the default constructor, which
  // leaves the stack alone, so they must not call this.
  void StoreAndPop() const {
    be_f32* top = math::MatrixTop();
    for (int k = 0; k < 16; ++k) top[k] = m[k];
    math::MatrixPop();
  }
  // Translate(t), RotateZ(az), RotateY(ay), RotateX(ax), then Scale(x, y,
  // 1): each step changes a row from that row alone, so each row runs
  // through all of them in registers, with the same operations in the same
  // order.
  [[gnu::always_inline]] void TranslateRotateScale(Vec3 t, float az, float ay, float ax, float x, float y) {
    TranslateRotateScale(t, az, ay, ax, x, y, *math::kOne);
  }
  [[gnu::always_inline]] void TranslateRotateScale(Vec3 t, float az, float ay, float ax, float x, float y,
                                                   float unit) {
    const math::SinCosValues z_turn = math::SinCosOfAngle(az);
    const math::SinCosValues y_turn = math::SinCosOfAngle(ay);
    const math::SinCosValues x_turn = math::SinCosOfAngle(ax);
    for (int r = 0; r < 4; ++r) {
      float c0 = m[4 * r + 0], c1 = m[4 * r + 1], c2 = m[4 * r + 2], c3 = m[4 * r + 3];
      // Uses c0 to c2 before the turns change them, so the move is along the base matrix's axes.
      // Placed after the turns, it would carry the quad along its own turned axes instead.
      c3 = c3 + math::matrix_steps::TranslateRowSum(r, c0, c1, c2, t.x, t.y, t.z);
      // Because each step is post-multiplied, a corner meets them in reverse: it is scaled first,
      // then turned about x, y and z, then moved.
      math::matrix_steps::RotateRowXZ(c0, c1, z_turn.sin, z_turn.cos);
      math::matrix_steps::RotateRowY(c0, c2, y_turn.sin, y_turn.cos);
      math::matrix_steps::RotateRowXZ(c1, c2, x_turn.sin, x_turn.cos);
      // Row 3 takes the translation and the turns but not the scale.
      if (r < 3) {
        c0 = math::matrix_steps::ScaleElement(c0, x);
        c1 = math::matrix_steps::ScaleElement(c1, y);
        c2 = math::matrix_steps::ScaleElement(c2, unit);
      }
      m[4 * r + 0] = c0;
      m[4 * r + 1] = c1;
      m[4 * r + 2] = c2;
      m[4 * r + 3] = c3;
    }
  }
  // The stack's transform of a vector: row 2, then row 1, then row 0, each
  // a product with a fused chain after it.
  [[gnu::always_inline]] Vec3 Vector(Vec3 p) const {
    const float z = std::fma(m[10], p.z, std::fma(m[8], p.x, m[9] * p.y));
    const float y = std::fma(m[6], p.z, std::fma(m[4], p.x, m[5] * p.y));
    const float x = std::fma(m[0], p.x, std::fma(m[1], p.y, m[2] * p.z));
    return {x, y, z};
  }
  // The stack's transform of a point: the vector's, then column 3 added.
  [[gnu::always_inline]] Vec3 Point(Vec3 p) const {
    const Vec3 v = Vector(p);
    return {v.x + m[3], v.y + m[7], v.z + m[11]};
  }
};

// Pitch and yaw of v (zero when v is the zero vector).
[[gnu::always_inline]] inline void AnglesOf(Vec3 v, float (&out)[2], const math::AngleConstants& k) {
  out[0] = k.zero;
  out[1] = k.zero;
  math::ValuesToAnglesWith(v.x, v.y, v.z, out, k);
}

// Positions = M x (corner i, 1), written straight into the stream.
[[gnu::always_inline]] inline void TransformCorners(const float (&corners)[4][3], const WriterMatrix& m,
                                                    be_f32* position) {
  // Three floats a vertex, so vertex 2 starts at float 6 and the quad fills twelve.
  for (uint32_t i = 0; i < 4; ++i) StoreVec3(position + 3 * i, m.Point({corners[i][0], corners[i][1], corners[i][2]}));
}

[[gnu::always_inline]] inline void TransformCorners(const QuadCornerTable& table, const WriterMatrix& m,
                                                    uint32_t streams) {
  be_f32* position = GuestRecord<be_f32>(GuestRecord<BatchStreams>(streams)->position);
  for (uint32_t i = 0; i < 4; ++i) StoreVec3(position + 3 * i, m.Point(LoadVec3(table.corners[i])));
}

// A zero direction collapses the quad onto its transformed base point.
float ScaleOrZero(Vec3 direction, float scale) {
  // The comparison is exact: a direction with any nonzero component, however small, keeps the full
  // scale.
  const bool zero = direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f;
  return zero ? math::kZero->get() : scale;
}

// `direction` is where the writer keeps its direction: the caller's vector
// in guest memory or a host one of the writer's own.
KORVEND_FMA_CLONES void BeamQuad(uint32_t streams, uint32_t base, uint32_t colour, uint32_t aim, uint32_t up,
                                 uint32_t matrix, be_f32* direction, float width, float length) {
  const QuadCornerTable& corners = BeamCorners();
  const Vec3 b = LoadVec3(GuestRecord<be_f32>(base));
  // Runs from the base to the aim point, whereas the sprite's direction runs from the other point
  // to its centre.
  const Vec3 n = Normalise(LoadVec3(GuestRecord<be_f32>(aim)) - b);
  StoreVec3(direction, n);
  const math::AngleConstants k = math::ReadAngleConstants();
  float angles[2];
  AnglesOf(n, angles, k);
  const Vec3 u = LoadVec3(GuestRecord<be_f32>(up));
  float roll_angles[2];
  // The up vector is remapped so that plain up means no roll. (0, 1, 0) becomes (0, 0, -1), whose
  // pitch and yaw are both zero, while (1, 0, 0) stays as it is and has a yaw of minus a quarter
  // turn.
  AnglesOf({u.x, -u.z, -u.y}, roll_angles, k);
  WriterMatrix m(matrix);
  // The turns mix two sources: z and x come from the yaw and pitch of the remapped up vector, y
  // from the yaw of the aim direction.
  m.TranslateRotateScale(b, roll_angles[1], angles[1], roll_angles[0], ScaleOrZero(n, width), ScaleOrZero(n, length));
  TransformCorners(corners, m, streams);
  // The unit direction stored above is now replaced by its image as a point under the finished
  // pose, so the quad's own move, turns and scale are all in it.
  StoreVec3(direction, m.Point(LoadVec3(direction)));
  m.StoreAndPop();
  FillColour(StreamsAt(streams), colour, 4);
}

KORVEND_FMA_CLONES void SpriteQuad(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t away_from,
                                   uint32_t matrix, be_f32* direction, float width, float height, float roll) {
  const QuadCornerTable& corners = SpriteCorners();
  const Vec3 q = LoadVec3(GuestRecord<be_f32>(centre));
  const Vec3 n = Normalise(q - LoadVec3(GuestRecord<be_f32>(away_from)));
  StoreVec3(direction, n);
  float angles[2];
  AnglesOf(n, angles, math::ReadAngleConstants());
  WriterMatrix m(matrix);
  // Must precede TranslateRotateScale: here m is still the base matrix, so the direction gets
  // neither the quad's own turns and scale nor any translation.
  StoreVec3(direction, m.Vector(LoadVec3(direction)));
  m.TranslateRotateScale(q, roll, angles[1], angles[0], ScaleOrZero(n, width), ScaleOrZero(n, height));
  TransformCorners(corners, m, streams);
  m.StoreAndPop();
  FillColour(StreamsAt(streams), colour, 4);
}

// The direction of the forms that keep theirs to themselves.
struct LocalDirection {
  // Held as be_f32 so that the quad functions can write here through the same pointer type they
  // use for a vector in guest memory.
  be_f32 v[3];
  LocalDirection() {
    const float zero = *math::kZero;
    StoreVec3(v, {zero, zero, zero});
  }
  Vec3 value() const { return LoadVec3(v); }
};

void ReadCorners(OrientedQuadRun& run, const QuadCornerTable& table) {
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 3; ++k) run.corners[i][k] = table.corners[i][k];
  }
  run.corners_read = true;
}

}  // namespace

bool BeginOrientedQuadRun(OrientedQuadRun& run, uint32_t matrix) {
  constexpr uint32_t kSlotBytes = 16 * sizeof(be_f32);
  const uint32_t stack = math::gCurrentMatrixStack->address();
  const math::MatrixStack& s = *GuestRecord<math::MatrixStack>(stack);
  const int64_t depth = s.depth.get();
  // The sum is taken in 64 bits and cannot overflow. With a capacity of 8, depths 0 to 6 pass and
  // 7 is refused.
  if (depth < 0 || depth + 1 >= int64_t{s.capacity.get()}) return false;
  // Slots are 64 bytes each from the start of the stack record, so at depth 2 the top is at offset
  // 128 and the slot above it at 192.
  const uint32_t top = stack + static_cast<uint32_t>(depth) * kSlotBytes;
  const uint32_t above = top + kSlotBytes;
  if (s.top.address() != top) return false;
  // Two ranges overlap when each starts before the other ends. An overlapping matrix is refused
  // because quads written one by one would change it as they go, while a run reads it just once.
  if (matrix != 0u && matrix < above + kSlotBytes && above < matrix + kSlotBytes) return false;
  const be_f32* source = GuestRecord<be_f32>(matrix != 0u ? matrix : top);
  for (int k = 0; k < 16; ++k) run.source[k] = source[k];
  run.slot = GuestRecord<be_f32>(above);
  run.written = false;
  run.corners_read = false;
  run.angles = math::ReadAngleConstants();
  run.addend = NormaliseAddend();
  run.unit = *math::kOne;
  return true;
}

KORVEND_FMA_CLONES void WriteOrientedBeamQuadInRun(OrientedQuadRun& run, const VertexStreams& out, Vec3 b, Vec3 aim,
                                                   Vec3 u, float width, float length, bool lit) {
  // The run keeps whichever corners its first quad loads, so beams and sprites cannot share one
  // run.
  if (!run.corners_read) ReadCorners(run, BeamCorners());
  const Vec3 n = Normalise(aim - b, run.addend);
  float angles[2];
  AnglesOf(n, angles, run.angles);
  float roll_angles[2];
  AnglesOf({u.x, -u.z, -u.y}, roll_angles, run.angles);
  WriterMatrix m;
  for (int k = 0; k < 16; ++k) m.m[k] = run.source[k];
  m.TranslateRotateScale(b, roll_angles[1], angles[1], roll_angles[0], ScaleOrZero(n, width), ScaleOrZero(n, length),
                         run.unit);
  TransformCorners(run.corners, m, out.position);
  const Vec3 direction = m.Point(n);
  // Each quad overwrites the last one's matrix, as successive pushes would have used the same
  // slot. The stack itself is not touched until the run is finished.
  for (int k = 0; k < 16; ++k) run.last[k] = m.m[k];
  run.written = true;
  // Comes after the positions are written, since the attribute is derived from vertices 0 and 1 of
  // this quad.
  if (lit) FillLitStreams(out, direction, 4);
}

KORVEND_FMA_CLONES void WriteOrientedSpriteQuadInRun(OrientedQuadRun& run, const VertexStreams& out, Vec3 q,
                                                     Vec3 away_from, float width, float height, float roll,
                                                     bool lit) {
  if (!run.corners_read) ReadCorners(run, SpriteCorners());
  const Vec3 n = Normalise(q - away_from, run.addend);
  float angles[2];
  AnglesOf(n, angles, run.angles);
  WriterMatrix m;
  for (int k = 0; k < 16; ++k) m.m[k] = run.source[k];
  // Taken while m is still the base matrix, as in SpriteQuad.
  const Vec3 direction = m.Vector(n);
  m.TranslateRotateScale(q, roll, angles[1], angles[0], ScaleOrZero(n, width), ScaleOrZero(n, height), run.unit);
  TransformCorners(run.corners, m, out.position);
  for (int k = 0; k < 16; ++k) run.last[k] = m.m[k];
  run.written = true;
  // The base matrix may carry a scale, so the direction is brought back to unit length here; the
  // beam passes its transformed point as it is.
  if (lit) FillLitStreams(out, Normalise(direction, run.addend), 4);
}

void FinishOrientedQuadRun(const OrientedQuadRun& run) {
  // With no quad written there would have been no push either, so the slot keeps its old contents
  // and run.last, never filled, is not read.
  if (!run.written) return;
  for (int k = 0; k < 16; ++k) run.slot[k] = run.last[k];
}

void WriteOrientedBeamQuad(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t, uint32_t aim,
                           uint32_t up, uint32_t matrix, uint32_t direction, float width, float length, float) {
  BeamQuad(streams, base, colour, aim, up, matrix, GuestRecord<be_f32>(direction), width, length);
}

void WriteOrientedBeamQuadPlain(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t, uint32_t aim,
                                uint32_t up, uint32_t matrix, uint32_t, float width, float length, float) {
  // Serves only as the place BeamQuad writes to; the result is dropped on return.
  LocalDirection local;
  BeamQuad(streams, base, colour, aim, up, matrix, local.v, width, length);
}

void WriteOrientedBeamQuadLit(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t, uint32_t aim,
                              uint32_t up, uint32_t matrix, uint32_t, float width, float length, float) {
  LocalDirection local;
  BeamQuad(streams, base, colour, aim, up, matrix, local.v, width, length);
  // By now the local holds the transformed direction and the positions are in the stream; both are
  // needed here, so BeamQuad must run first.
  FillLitStreams(StreamsAt(streams), local.value(), 4);
}

void WriteOrientedSpriteQuad(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t,
                             uint32_t away_from, uint32_t matrix, uint32_t direction, float width, float height,
                             float roll) {
  SpriteQuad(streams, centre, colour, away_from, matrix, GuestRecord<be_f32>(direction), width, height, roll);
}

void WriteOrientedSpriteQuadPlain(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t,
                                  uint32_t away_from, uint32_t matrix, uint32_t, float width, float height,
                                  float roll) {
  LocalDirection local;
  SpriteQuad(streams, centre, colour, away_from, matrix, local.v, width, height, roll);
}

void WriteOrientedSpriteQuadLit(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t,
                                uint32_t away_from, uint32_t matrix, uint32_t, float width, float height,
                                float roll) {
  LocalDirection local;
  SpriteQuad(streams, centre, colour, away_from, matrix, local.v, width, height, roll);
  // Normalised for the same reason as in the run form: the vector has been through a base matrix
  // that may scale it.
  FillLitStreams(StreamsAt(streams), Normalise(local.value()), 4);
}

}  // namespace korvend::effects
