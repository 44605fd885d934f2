/*
 * Starts a fan burst: moves the object by its group's reference point, then creates the fan,
 * scatter, front, back and debris children and an emitter around it. The steps share one bundle
 * and one scratch, whose entries are refilled for each create call, so a create must come before
 * the next step's entries. Directions are drawn flat in the view's plane and turned by the inverse
 * view matrix, except for the debris, which uses its drawn direction directly. The view step has
 * to come first, since the later ones need its position, direction and matrix.
 */
#include "game/camera/effects/fan_bursts.h"

#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/group_reference_point.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/trail_burst_locals.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/effects/effect_manager_records.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/figures/brmv_points.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"

#include <cmath>

namespace korvend::camera {
namespace {

constexpr int32_t kFanChildKind = 67;
constexpr int32_t kScatterChildKind = 66;
constexpr int32_t kFrontChildKind = 68;
constexpr int32_t kBackChildKind = 48;
constexpr int32_t kDebrisAKind = 65;
constexpr int32_t kDebrisBKind = 69;
constexpr int32_t kFanEmitterKind = 0;

// Holds references to InitFanBurst's locals, so it must not outlive that call. The counts come
// clamped, and the loops index the scratch arrays by them without a further check.
struct Start {
  uint32_t object;
  TrailBurstObject& o;
  const TrailBurstParams& g;
  TrailCounts n;
  const TrailScratch& s;
  Vec3f p;  // the moved position, before the lift and drift
  Vec3f d;  // the unit direction from the view
};

Vec3f Along(const Vec3f& from, float distance, const Vec3f& d) { return Add(from, Scale(d, distance)); }

void MoveByReferencePointAndView(Start& b) {
  const math::Vec3Ptr r(b.s.Address(offsetof(TrailLocals, reference)));
  GetGroupReferencePoint(b.o.frame.record_index.get(), r);
  b.p = Add(Read3(b.o.frame.position), Read3(b.s->reference));
  Write3(b.o.frame.position, b.p);
  views::PushView(kDesignatedView);
  views::GetViewPosition(GuestPtr<be_f32>(b.s.Address(offsetof(TrailLocals, view_position))));
  views::CopyInverseViewMatrix(GuestPtr<be_f32>(b.s.Address(offsetof(TrailLocals, view))));
  views::PopView();
  const Vec3f v = Read3(b.s->view_position);
  // Points from the view to the burst: a positive distance in Along leads away from the viewer, a
  // negative one towards it.
  b.d = NormaliseBiased({b.p[0] - v[0], b.p[1] - v[1], b.p[2] - v[2]});
}

void ThrowFan(Start& b) {
  const Vec3f t = Along(b.p, *TrailLaunchOffset, b.d);
  // The row of ranges depends on the number of puffs, and puff i draws its angle from range i
  // alone. Angle 0 at speed 2 gives about (2, 0, 0) before the turn by the view matrix.
  if (const SpeedRange* ranges = AnglePairsOf(*TrailAngleRanges, b.n.trails)) {
    for (int32_t i = 0; i < b.n.trails; ++i) {
      const float a = math::RandomFloatRange(ranges[i].low, ranges[i].high);
      const Vec3f u = NormaliseBiased({std::cos(a), std::sin(a), *math::kZero});
      const float speed = math::RandomFloatRange(b.g.trail_speed.low, b.g.trail_speed.high);
      Write3(b.s->velocities[i], RotateByRows(b.s->view, Scale(u, speed)));
      b.s.SetEntry(i, t, b.s.Velocity(i));
    }
  }
  b.o.parts[kTrailChild] = b.s.CreateChildren(kFanChildKind, b.n.trails);
}

// Moves the object's position but not b.p, so the children made after this still start from the
// unlifted point. The drift factor is stored because the first later stage sizes its puffs by it.
// With drift 2, shift[0] 0.5 and scale 3, z falls by 3.
void LiftAndDrift(Start& b) {
  const be_f32* shift = gEmitterTableWords->fan_shift;
  const float drift = math::RandomFloatRange(*FanDriftMin, *FanDriftMax);
  FanDriftFactor(b.o) = drift;
  const float y = math::RandomFloatRange(shift[1], shift[2]);
  b.o.frame.position[1] = b.o.frame.position[1] + *FanLift * y * b.g.scale;
  b.o.frame.position[2] = b.o.frame.position[2] - drift * shift[0] * b.g.scale;
}

void ThrowScatter(Start& b) {
  const float spread = *SparkSpreadScale;
  const float centre = *math::kCentringFactor;
  for (int32_t i = 0; i < b.n.scatter; ++i) {
    // y is drawn before x; swapping the lines would hand the drawn numbers to the other axis.
    // Unlike the fan, these pieces start at b.p itself, with no launch offset.
    const float y = spread * (math::RandomUnitFloat() - centre);
    const float x = spread * (math::RandomUnitFloat() - centre);
    const Vec3f u = NormaliseBiased({x, y, *math::kZero});
    const float speed = math::RandomFloatRange(b.g.scatter_speed.low, b.g.scatter_speed.high);
    Write3(b.s->velocities[i], RotateByRows(b.s->view, Scale(u, speed)));
    b.s.SetEntry(i, b.p, b.s.Velocity(i));
  }
  b.o.parts[kScatterChild] = b.s.CreateChildren(kScatterChildKind, b.n.scatter);
}

void PlaceFrontAndBack(Start& b) {
  // Both children are built from entry 0, so the front one must be created before the entry is
  // overwritten for the back one.
  b.s.SetEntry(0, Along(b.p, *FrontOffset, b.d), 0u);
  b.o.parts[kFrontChild] = effects::CreateEffectObject(kFrontChildKind, -1, b.s.Entries());
  b.s.SetEntry(0, Along(b.p, -*RingOffset, b.d), 0u);
  b.o.parts[kBackChild] = effects::CreateEffectObject(kBackChildKind, -1, b.s.Entries());
}

// Every piece's entry names the one walked point, so both debris children
// start where the walk ended.
void ThrowDebris(Start& b) {
  // The walk adds up over the pieces in x and y only: with y steps of 1 and 2, piece 0 lies at +1
  // and piece 1 at +3.
  Vec3f walk = Along(b.p, *DebrisOffset, b.d);
  const float zero = *math::kZero;
  const float scale = b.g.scale;
  for (int32_t j = 0; j < b.n.debris; ++j) {
    const float sy = scale * math::RandomFloatRange(*DebrisWalkMin, *DebrisWalkMax);
    const float sx = scale * math::RandomFloatRange(*DebrisWalkMin, *DebrisWalkMax);
    walk[1] += sy;
    walk[0] += sx;
    b.s.SetEntry(j, walk, 0u);
    b.s->entries[j].position = b.s.Position(0);
    // Rewritten on each pass, so after the loop it holds the last point of the walk. The piece's
    // own position below keeps the point it was reached at.
    Write3(b.s->positions[0], walk);
    const float z = math::RandomFloatRange(*DebrisDirLow, *DebrisZHigh);
    const float y = math::RandomFloatRange(zero, *math::kOne);
    const float x = math::RandomFloatRange(*DebrisDirLow, *math::kOne);
    const Vec3f u = NormaliseBiased({x, y, z});
    DebrisMotion& piece = DebrisAt(b.o, j);
    Write3(piece.position, walk);
    Write3(piece.spare, {sx, sy, zero});
    Write3(piece.velocity, {b.g.debris_speed[0] * u[0], b.g.debris_speed[1] * u[1], b.g.debris_speed[2] * u[2]});
  }
  b.o.debris_a = b.s.CreateChildren(kDebrisAKind, b.n.debris);
  DebrisObjectB(b.o) = b.s.CreateChildren(kDebrisBKind, b.n.debris);
}

// The descriptor names the object's own position, so the emitter starts from the lifted point. The
// part word serves as the handle: it holds 0 after a refused spawn and is cleared again when the
// emitter is released.
void AttachEmitter(Start& b) {
  b.s->emitter[0] = b.object + static_cast<uint32_t>(offsetof(SpawnFrame, position));
  SpawnEmitterIntoHandle(kFanEmitterKind, -1, b.s.Address(offsetof(TrailLocals, emitter)),
                         b.object + static_cast<uint32_t>(offsetof(TrailBurstObject, parts) + 4u * kPartEmitter));
}

}  // namespace

uint32_t InitFanBurst(uint32_t object) {
  TrailBurstObject& o = ObjectAs<TrailBurstObject>(object);
  const TrailBurstParams& g = TrailParamsOf(o.frame.kind_param);
  const TrailScratch s;
  Start b{object, o, g, ClampedTrailCounts(g), s, {}, {}};
  BeginBurst(o, g, s);
  MoveByReferencePointAndView(b);
  ThrowFan(b);
  LiftAndDrift(b);
  ThrowScatter(b);
  PlaceFrontAndBack(b);
  ThrowDebris(b);
  AttachEmitter(b);
  return 1;
}

}  // namespace korvend::camera
