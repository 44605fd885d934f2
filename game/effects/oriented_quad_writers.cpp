#include "game/effects/oriented_quad_writers.h"

#include "game/effects/batch_vertex_streams.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "generated/default/guest_thread.h"

namespace korvend::effects {

GuestGlobal<QuadCornerTable> gBeamQuadCorners{"BeamQuadCorners"};
GuestGlobal<QuadCornerTable> gSpriteQuadCorners{"SpriteQuadCorners"};

namespace {

// Guest scratch: a vector, its two angles, a second pair of angles and the
// local direction of the forms that have none.
struct WriterScratch {
  be_f32 vector[3];
  be_f32 angles[2];
  be_f32 roll_angles[2];
  be_f32 direction[3];
};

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
    Fill(table, {{low, unit}, {high, unit}, {high, zero}, {low, zero}});
  }
  return table;
}

const QuadCornerTable& SpriteCorners() {
  QuadCornerTable& table = *gSpriteQuadCorners;
  if ((table.filled & 1u) == 0u) {
    const float low = *K_cornerLow, high = *K_cornerHigh;
    Fill(table, {{low, high}, {high, high}, {high, low}, {low, low}});
  }
  return table;
}

uint32_t Address(const GuestStackScratch& scratch, const be_f32* field) {
  return scratch.address() + static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(field) -
                                                    scratch.as<const uint8_t>());
}

// Pitch and yaw of v into out (zero when v is the zero vector).
void AnglesOf(const GuestStackScratch& scratch, Vec3 v, be_f32 (&out)[2]) {
  WriterScratch& s = *scratch.as<WriterScratch>();
  StoreVec3(s.vector, v);
  out[0] = *math::kZero;
  out[1] = *math::kZero;
  math::VectorToAngles(GuestPtr<be_f32>(Address(scratch, s.vector)), GuestPtr<be_f32>(Address(scratch, out)));
}

// Positions = top x (corner i, 1), written straight into the stream.
void TransformCorners(const QuadCornerTable& table, uint32_t streams) {
  const uint32_t position = GuestRecord<BatchStreams>(streams)->position;
  const uint32_t corners = GuestPtrTo(&table).address();
  for (uint32_t i = 0; i < 4; ++i) {
    math::MatrixTransformPoint(math::Vec3Ptr(position + 12 * i), math::Vec3Ptr(corners + 12 * i));
  }
}

// A zero direction collapses the quad onto its transformed base point.
float ScaleOrZero(Vec3 direction, float scale) {
  const bool zero = direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f;
  return zero ? math::kZero->get() : scale;
}

void BeamQuad(uint32_t streams, uint32_t base, uint32_t colour, uint32_t aim, uint32_t up, uint32_t matrix,
              uint32_t direction, float width, float length) {
  const QuadCornerTable& corners = BeamCorners();
  GuestStackScratch scratch(sizeof(WriterScratch));
  WriterScratch& s = *scratch.as<WriterScratch>();
  const Vec3 b = LoadVec3(GuestRecord<be_f32>(base));
  const Vec3 n = Normalise(LoadVec3(GuestRecord<be_f32>(aim)) - b);
  StoreVec3(GuestRecord<be_f32>(direction), n);
  AnglesOf(scratch, n, s.angles);
  const Vec3 u = LoadVec3(GuestRecord<be_f32>(up));
  AnglesOf(scratch, {u.x, -u.z, -u.y}, s.roll_angles);
  math::MatrixPushLoad(math::MatrixPtr(matrix));
  math::MatrixTranslate(b.x, b.y, b.z);
  math::MatrixRotateZ(s.roll_angles[1]);
  math::MatrixRotateY(s.angles[1]);
  math::MatrixRotateX(s.roll_angles[0]);
  math::MatrixScale(ScaleOrZero(n, width), ScaleOrZero(n, length), *math::kOne);
  TransformCorners(corners, streams);
  math::MatrixTransformPoint(math::Vec3Ptr(direction), math::Vec3Ptr(direction));
  math::MatrixPop();
  FillColour(StreamsAt(streams), colour, 4);
}

void SpriteQuad(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t away_from, uint32_t matrix,
                uint32_t direction, float width, float height, float roll) {
  const QuadCornerTable& corners = SpriteCorners();
  GuestStackScratch scratch(sizeof(WriterScratch));
  WriterScratch& s = *scratch.as<WriterScratch>();
  const Vec3 q = LoadVec3(GuestRecord<be_f32>(centre));
  const Vec3 n = Normalise(q - LoadVec3(GuestRecord<be_f32>(away_from)));
  StoreVec3(GuestRecord<be_f32>(direction), n);
  AnglesOf(scratch, n, s.angles);
  math::MatrixPushLoad(math::MatrixPtr(matrix));
  math::MatrixTransformVector(math::Vec3Ptr(direction), math::Vec3Ptr(direction));
  math::MatrixTranslate(q.x, q.y, q.z);
  math::MatrixRotateZ(roll);
  math::MatrixRotateY(s.angles[1]);
  math::MatrixRotateX(s.angles[0]);
  math::MatrixScale(ScaleOrZero(n, width), ScaleOrZero(n, height), *math::kOne);
  TransformCorners(corners, streams);
  math::MatrixPop();
  FillColour(StreamsAt(streams), colour, 4);
}

// A zeroed scratch direction for the forms that keep theirs to themselves.
struct LocalDirection {
  GuestStackScratch scratch{12};
  LocalDirection() {
    const float zero = *math::kZero;
    StoreVec3(scratch.as<be_f32>(), {zero, zero, zero});
  }
  uint32_t address() const { return scratch.address(); }
  Vec3 value() const { return LoadVec3(scratch.as<be_f32>()); }
};

}  // namespace

void WriteOrientedBeamQuad(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t, uint32_t aim,
                           uint32_t up, uint32_t matrix, uint32_t direction, float width, float length, float) {
  BeamQuad(streams, base, colour, aim, up, matrix, direction, width, length);
}

void WriteOrientedBeamQuadPlain(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t, uint32_t aim,
                                uint32_t up, uint32_t matrix, uint32_t, float width, float length, float) {
  LocalDirection local;
  BeamQuad(streams, base, colour, aim, up, matrix, local.address(), width, length);
}

void WriteOrientedBeamQuadLit(uint32_t streams, uint32_t base, uint32_t colour, uint32_t, uint32_t, uint32_t aim,
                              uint32_t up, uint32_t matrix, uint32_t, float width, float length, float) {
  LocalDirection local;
  BeamQuad(streams, base, colour, aim, up, matrix, local.address(), width, length);
  FillLitStreams(StreamsAt(streams), local.value(), 4);
}

void WriteOrientedSpriteQuad(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t,
                             uint32_t away_from, uint32_t matrix, uint32_t direction, float width, float height,
                             float roll) {
  SpriteQuad(streams, centre, colour, away_from, matrix, direction, width, height, roll);
}

void WriteOrientedSpriteQuadLit(uint32_t streams, uint32_t centre, uint32_t colour, uint32_t, uint32_t, uint32_t,
                                uint32_t away_from, uint32_t matrix, uint32_t, float width, float height,
                                float roll) {
  LocalDirection local;
  SpriteQuad(streams, centre, colour, away_from, matrix, local.address(), width, height, roll);
  FillLitStreams(StreamsAt(streams), Normalise(local.value()), 4);
}

}  // namespace korvend::effects
