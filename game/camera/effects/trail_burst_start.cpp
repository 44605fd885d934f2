/*
 * Starts a trail burst for one of three members that share the same steps. StartBurst gathers the
 * object, its record, the clamped counts, the kinds and a guest scratch into one Start, then runs
 * the throws in a fixed order. The first steps settle the burst's position and the direction from
 * the view, on which the later ones build. The throws share the same scratch slots, so a child is
 * created from them before the next throw overwrites them. Cosines, sines and the last vector also
 * pass from one throw to later ones, so the order matters.
 */
#include "game/camera/effects/trail_bursts.h"

#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/group_reference_point.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/trail_burst_locals.h"
#include "game/effects/effect_manager_records.h"
#include "game/flow/brightness_task.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/figures/brmv_points.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace korvend::camera {
namespace {

constexpr int32_t kBurstEmitterKind = 0;

enum class Member { kFirst, kSecond, kThird };

// Working state of one start. It refers to the object, the record and the scratch that StartBurst
// holds, so it must not outlive that call.
struct Start {
  uint32_t object;
  TrailBurstObject& o;
  const TrailBurstParams& g;
  TrailCounts n;
  Member member;
  std::array<int32_t, kTrailChildKinds> kinds;
  const TrailScratch& s;
  Vec3f p;  // the moved position
  Vec3f d;  // the unit direction from the view
  Vec3f last;  // the last unrotated particle vector, which the spray reuses
  // Filled by ThrowTrails and read again by ThrowRing, which sends ring particle i out at trail
  // i's angle.
  float cosines[kTrailLimit];
  float sines[kTrailLimit];
};

// The third member creates its ring, scatter and spray children even when their count is zero; the
// other two leave those parts unwritten then.
bool AlwaysCreates(const Start& b) { return b.member == Member::kThird; }

Vec3f Along(const Vec3f& from, float distance, const Vec3f& d) { return Add(from, Scale(d, distance)); }

float RangeOf(const SpeedRange& r) { return math::RandomFloatRange(r.low, r.high); }

void MoveByReferencePoint(Start& b) {
  const math::Vec3Ptr r(b.s.Address(offsetof(TrailLocals, reference)));
  GetGroupReferencePoint(b.o.frame.record_index.get(), r);
  b.p = Add(Read3(b.o.frame.position), Read3(b.s->reference));
  Write3(b.o.frame.position, b.p);
}

// Needs `p` already moved. The designated view is current just for the two reads and popped again,
// so the caller's view comes back. `d` points away from the viewer: a positive distance along it
// lies beyond the burst, a negative one lies nearer the viewer.
void ReadDesignatedView(Start& b) {
  views::PushView(kDesignatedView);
  views::GetViewPosition(GuestPtr<be_f32>(b.s.Address(offsetof(TrailLocals, view_position))));
  views::CopyInverseViewMatrix(GuestPtr<be_f32>(b.s.Address(offsetof(TrailLocals, view))));
  views::PopView();
  const Vec3f v = Read3(b.s->view_position);
  b.d = NormaliseBiased({b.p[0] - v[0], b.p[1] - v[1], b.p[2] - v[2]});
}

const AngleTable& AnglesOf(Member member) {
  if (member == Member::kSecond) return *TrailAngleRangesB;
  return member == Member::kThird ? *TrailAngleRangesC : *TrailAngleRanges;
}

void ThrowTrails(Start& b) {
  const int32_t n = b.n.trails;
  const SpeedRange* ranges = AnglePairsOf(AnglesOf(b.member), n);
  if (ranges == nullptr) return;  // no trails, and no trail child (the third member's too)
  const float scale = b.g.scale;
  const Vec3f t = b.member == Member::kSecond ? Add(b.p, b.d) : Along(b.p, *TrailLaunchOffset, b.d);
  for (int32_t i = 0; i < n; ++i) {
    const float a = RangeOf(ranges[i]);
    b.cosines[i] = std::cos(a);
    b.sines[i] = std::sin(a);
    Vec3f u{};
    // The second member keeps just the sine of the drawn angle and draws x and z at random, so its
    // trails vary in depth as well.
    if (b.member == Member::kSecond) {
      const float z = math::RandomFloatRange(*DebrisDirLow, *math::kCentringFactor);
      const float x = math::RandomFloatRange(*DebrisDirLow, *math::kOne);
      u = NormaliseBiased({x, b.sines[i], z});
    } else {
      u = NormaliseBiased({b.cosines[i], b.sines[i], *TrailDepth});
    }
    b.last = Scale(u, scale * RangeOf(b.g.trail_speed));
    const Vec3f v = RotateByRows(b.s->view, b.last);
    Write3(b.s->velocities[i], v);
    b.s.SetEntry(i, t, b.s.Velocity(i));
    // The angles come from the rotated velocity, because the updates rebuild each trail's heading
    // from them when they puff.
    const uint32_t angles = b.object + static_cast<uint32_t>(offsetof(TrailBurstObject, trail_angles)) + 12u * static_cast<uint32_t>(i);
    math::VectorToAngles(GuestPtr<be_f32>(b.s.Velocity(i)), GuestPtr<be_f32>(angles));
    Write3(b.o.trail_points[i], Add(t, Scale(v, b.g.trail_start_offset * scale)));
    b.o.trail_speeds[i] = RangeOf(b.g.trail_start_speed);
    // Entry i holds the address of this velocity, so the child is created with z flattened, while
    // the angles and the trail point above were taken from the full vector. Moving this line up
    // would change both.
    if (b.member == Member::kSecond) b.s->velocities[i][2] = *math::kZero;
  }
  b.o.parts[kTrailChild] = b.s.CreateChildren(b.kinds[kKindTrail], n);
}

void ThrowRing(Start& b) {
  const int32_t m = b.n.ring;
  if (m > 0) {
    const Vec3f centre = Along(b.p, *RingOffset, b.d);
    for (int32_t i = 0; i < m; ++i) {
      // Index i has a drawn angle here because ClampedTrailCounts keeps the ring count within the
      // trail count.
      const Vec3f u = NormaliseBiased({b.cosines[i], b.sines[i], *math::kZero});
      const Vec3f q = Add(centre, Scale(u, b.g.ring_radius));
      b.last = Scale(u, b.g.scale * RangeOf(b.g.ring_speed));
      Write3(b.s->velocities[i], RotateByRows(b.s->view, b.last));
      b.s.SetEntry(i, q, b.s.Velocity(i));
    }
  }
  if (m > 0 || AlwaysCreates(b)) b.o.parts[kRingChild] = b.s.CreateChildren(b.kinds[kKindRing], m);
}

void ThrowScatter(Start& b) {
  const int32_t k = b.n.scatter;
  const float spread = *SparkSpreadScale;
  const float c = *math::kCentringFactor;
  for (int32_t i = 0; i < k; ++i) {
    Vec3f u{};
    if (b.member == Member::kSecond) {
      const float y = math::RandomUnitFloat();
      const float x = spread * (math::RandomUnitFloat() - c);
      u = NormaliseBiased({x, y, spread});
    } else {
      // x and y are drawn around a centre and z is zero, so these sparks spread across the view,
      // not towards or away from it.
      const float y = spread * (math::RandomUnitFloat() - c);
      const float x = spread * (math::RandomUnitFloat() - c);
      u = NormaliseBiased({x, y, *math::kZero});
    }
    b.last = Scale(u, b.g.scale * RangeOf(b.g.scatter_speed));
    Write3(b.s->velocities[i], RotateByRows(b.s->view, b.last));
    b.s.SetEntry(i, b.p, b.s.Velocity(i));
  }
  if (k > 0 || AlwaysCreates(b)) b.o.parts[kScatterChild] = b.s.CreateChildren(b.kinds[kKindScatter], k);
}

void ThrowSpray(Start& b) {
  const int32_t count = b.n.spray;
  // `last` is what the latest non-empty throw left: the final scatter vector, or the final ring or
  // trail vector when the counts after it were zero. The whole spray shares its direction and
  // differs by the drawn speed. Adding a throw in between would redirect the spray.
  const Vec3f l0 = b.last;
  for (int32_t i = 0; i < count; ++i) {
    Write3(b.s->velocities[i], Scale(l0, b.g.scale * RangeOf(b.g.spray_speed)));
    b.s.SetEntry(i, b.p, b.s.Velocity(i));
  }
  if (count > 0 || AlwaysCreates(b)) b.o.parts[kSprayChild] = b.s.CreateChildren(b.kinds[kKindSpray], count);
}

void PlaceFrontAndBack(Start& b) {
  b.s.SetEntry(0, Along(b.p, *FrontOffset, b.d), 0u);
  b.o.parts[kFrontChild] = effects::CreateEffectObject(static_cast<uint32_t>(b.kinds[kKindFront]), -1, b.s.Entries());
  if (b.member == Member::kSecond) return;
  // Entry 0 is refilled for the back child, which sits at the ring's distance on the opposite side
  // of the burst.
  b.s.SetEntry(0, Along(b.p, -*RingOffset, b.d), 0u);
  b.o.parts[kBackChild] = effects::CreateEffectObject(static_cast<uint32_t>(b.kinds[kKindBack]), -1, b.s.Entries());
}

// The entries carry no velocity: the burst keeps each piece's motion in its own object and the
// updates move it. The directions are not rotated by the view, so debris speeds apply along the
// world axes. Both debris children are created from the same entries.
void ThrowDebris(Start& b) {
  const Vec3f start = Along(b.p, *DebrisOffset, b.d);
  const float zero = *math::kZero;
  for (int32_t j = 0; j < b.n.debris; ++j) {
    b.s.SetEntry(j, start, 0u);
    // Separate statements fix the order of the draws as z, y, x; another order would use the
    // random sequence differently.
    const float z = math::RandomFloatRange(*DebrisDirLow, zero);
    const float y = math::RandomFloatRange(zero, *math::kOne);
    const float x = math::RandomFloatRange(*DebrisDirLow, *math::kOne);
    const Vec3f u = NormaliseBiased({x, y, z});
    DebrisMotion& piece = DebrisAt(b.o, j);
    Write3(piece.position, start);
    Write3(piece.spare, {zero, zero, zero});
    Write3(piece.velocity, {b.g.debris_speed[0] * u[0], b.g.debris_speed[1] * u[1], b.g.debris_speed[2] * u[2]});
  }
  b.o.debris_a = b.s.CreateChildren(b.kinds[kKindDebrisA], b.n.debris);
  DebrisObjectB(b.o) = b.s.CreateChildren(b.kinds[kKindDebrisB], b.n.debris);
}

void AttachEmitterAndImpulse(Start& b) {
  // The descriptor points at the object's own position, so the object has to stay in place while
  // the emitter reads it; the other three words stay zero from the scratch.
  b.s->emitter[0] = b.object + static_cast<uint32_t>(offsetof(SpawnFrame, position));
  SpawnEmitterIntoHandle(kBurstEmitterKind, -1, b.s.Address(offsetof(TrailLocals, emitter)),
                         b.object + static_cast<uint32_t>(offsetof(TrailBurstObject, parts) + 4u * kPartEmitter));
  Write3(b.s->impulse, Along(b.p, *FrontOffset, b.d));
  flow::AddTimedImpulse(0, GuestPtr<const be_f32>(b.s.Address(offsetof(TrailLocals, impulse))), *ImpulseStrength,
                        *ImpulseTime);
}

// The first two members' kinds are their own; the third's come from the
// image's table its record names.
constexpr std::array<int32_t, kTrailChildKinds> kFirstMemberKinds = {46, 49, 45, 30, 47, 48, 65, 64};
// The second member gets no back child and no debris, so three of its entries are not read.
constexpr std::array<int32_t, kTrailChildKinds> kSecondMemberKinds = {82, 85, 81, 80, 83, 0, 0, 0};

std::array<int32_t, kTrailChildKinds> KindsOf(Member member, const TrailBurstParams& g) {
  if (member == Member::kSecond) return kSecondMemberKinds;
  if (member == Member::kFirst) return kFirstMemberKinds;
  const TrailKindTable& table = (g.kind_set_flag & kSecondKindSet) != 0u ? *TrailBurstKindsB : *TrailBurstKindsA;
  std::array<int32_t, kTrailChildKinds> kinds{};
  for (int32_t i = 0; i < kTrailChildKinds; ++i) kinds[i] = table[i];
  return kinds;
}

uint32_t StartBurst(uint32_t object, Member member) {
  TrailBurstObject& o = ObjectAs<TrailBurstObject>(object);
  const TrailBurstParams& g = TrailParamsOf(o.frame.kind_param);
  const TrailScratch s;
  Start b{object, o, g, ClampedTrailCounts(g), member, KindsOf(member, g), s, {}, {}, {}, {}, {}};
  BeginBurst(o, g, s);
  MoveByReferencePoint(b);
  ReadDesignatedView(b);
  ThrowTrails(b);
  ThrowRing(b);
  ThrowScatter(b);
  ThrowSpray(b);
  PlaceFrontAndBack(b);
  if (member != Member::kSecond) ThrowDebris(b);
  AttachEmitterAndImpulse(b);
  return 1;
}

}  // namespace

// Limits the counts to the room in the scratch and the object. Just the upper end is cut: a
// negative count of trails, scatter, spray or debris passes through, and the loops over it do not
// run.
TrailCounts ClampedTrailCounts(const TrailBurstParams& g) {
  TrailCounts n{g.trail_count, g.scatter_count, g.spray_count, g.ring_count, g.debris_count};
  const TrailCounts given = n;
  n.trails = std::min(n.trails, kTrailLimit);
  n.scatter = std::min(n.scatter, kTrailLimit);
  n.spray = std::min(n.spray, kTrailLimit);
  n.debris = std::min(n.debris, kDebrisLimit);
  // Uses the trail count after its own clamp. With 12 trails at most, a record of 20 trails and 15
  // ring particles gives 12 and 12, and one of 5 and 8 gives 5 and 5.
  n.ring = std::min(n.ring, std::max(n.trails, 0));
  const bool clamped = n.trails != given.trails || n.scatter != given.scatter || n.spray != given.spray ||
                       n.debris != given.debris || n.ring != given.ring;
  // Keyed by the record's address, so a record that bursts often, and is clamped again in every
  // update, warns once.
  static std::set<const TrailBurstParams*> logged;
  if (clamped && logged.insert(&g).second) {
    VELA_LOG("camera", spdlog::level::warn,
             "trail burst record: counts trails {}, scatter {}, spray {}, ring {}, debris {} clamped to {}, {}, {}, "
             "{}, {}",
             given.trails, given.scatter, given.spray, given.ring, given.debris, n.trails, n.scatter, n.spray, n.ring,
             n.debris);
  }
  return n;
}

uint32_t InitTrailBurst(uint32_t object) { return StartBurst(object, Member::kFirst); }
uint32_t InitTrailBurstB(uint32_t object) { return StartBurst(object, Member::kSecond); }
uint32_t InitTrailBurstC(uint32_t object) { return StartBurst(object, Member::kThird); }

}  // namespace korvend::camera
