/*
 * Runs a trail burst's update for its three members until its children have finished. Update
 * snapshots the clock, rate and counts into a Frame, reads how far the reference point carries the
 * burst, and hands that drift to the children. It then puffs new particles along the trails, moves
 * and fades the debris where the member has any, and advances the clock last. The steps share one
 * zeroed guest scratch, and later ones read what earlier ones wrote there. RunBurstDebrisAndClock
 * offers the debris and clock steps alone to a caller with its own drift.
 */
#include "game/camera/effects/trail_bursts.h"

#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/group_reference_point.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/trail_burst_locals.h"
#include "game/camera/effects/zeroed_scratch.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/object_flags.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/figures/brmv_points.h"
#include "game/tasks/game_clock.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"

#include <cmath>

namespace korvend::camera {
namespace {

// Debris B puffs once in this many clock units, while debris A puffs at each unit crossing.
constexpr int32_t kDebrisBPeriod = 3;
constexpr int32_t kThirdDebrisBPeriod = 5;
constexpr uint32_t kReEmitPeriod = 5;

// Vectors, pairs and entries that other modules read by guest address, so they live in guest
// scratch and not in ordinary locals.
struct UpdateLocals {
  be_f32 reference[3];
  be_f32 per_rate[3];
  be_f32 puff_direction[3];
  be_f32 puff_velocity[3];
  be_f32 pair[2];
  be_f32 debris_pair[2];
  effects::EffectTransformSource puff;
  effects::EffectTransformSource debris[kDebrisLimit];
};

class Scratch {
 public:
  Scratch() : scratch_(sizeof(UpdateLocals)) { ZeroScratch(scratch_.as<uint8_t>(), sizeof(UpdateLocals)); }
  UpdateLocals* operator->() const { return scratch_.as<UpdateLocals>(); }
  uint32_t Address(size_t offset) const { return scratch_.address() + static_cast<uint32_t>(offset); }

 private:
  GuestStackScratch scratch_;
};

// State of one update. `t` is the clock as the update began, and the object's own clock stays
// unchanged until AdvanceClock.
struct Frame {
  uint32_t object;
  TrailBurstObject& o;
  const TrailBurstParams& g;
  TrailCounts n;
  const Scratch& s;
  float rate;
  float t;
  Vec3f r;
};

// The emitter and the two debris objects are not asked, so they do not hold a burst open.
bool ChildrenFinished(const TrailBurstObject& o) {
  for (int32_t part : {kTrailChild, kScatterChild, kRingChild, kSprayChild, kFrontChild, kBackChild}) {
    if (effects::IsObjectFlagSet(o.parts[part]) == 0u) return false;
  }
  return true;
}

void ReadReferencePoint(Frame& f) {
  const math::Vec3Ptr out(f.s.Address(offsetof(UpdateLocals, reference)));
  GetGroupReferencePoint(f.o.frame.record_index.get(), out);
  f.r = Read3(f.s->reference);
}

void FollowReferencePoint(Frame& f, bool moves_itself) {
  // Nothing moves while the clock is not above zero. Just the third member also moves its own
  // position, from which ReEmit later throws its new volleys.
  if (!(f.t > *math::kZero)) return;
  for (int32_t i = 0; i < f.n.trails; ++i) Write3(f.o.trail_points[i], Add(Read3(f.o.trail_points[i]), f.r));
  if (moves_itself) Write3(f.o.frame.position, Add(Read3(f.o.frame.position), f.r));
}

void CarryChildren(Frame& f) {
  // The drift of this update is divided by the clock rate to give a drift per unit of rate: 2
  // units at a rate of 0.5 become 4. RunDebrisAndFade reads the same scratch vector, so it must be
  // filled first.
  Write3(f.s->per_rate, Scale(f.r, *math::kOne / f.rate));
  const uint32_t per_rate = f.s.Address(offsetof(UpdateLocals, per_rate));
  // Relies on the parts from trail to ring having consecutive indices.
  for (int32_t part = kTrailChild; part <= kRingChild; ++part) effects::SetInstancePosition(f.o.parts[part], per_rate);
  if (f.o.parts[kPartEmitter] != 0u) SetEmitterDrift(f.o.parts[kPartEmitter], per_rate);
}

// Turns a fixed vector along z by the trail's stored angles, with fresh jitter on the pitch. The
// stored angles stay unchanged, so jitter does not build up from puff to puff. The matrix push and
// pop must stay paired, or the shared stack is left shifted for later users.
Vec3f PuffDirection(const Frame& f, int32_t i) {
  Write3(f.s->puff_direction, {*math::kZero, *math::kZero, *DebrisDirLow});
  const float j = math::RandomFloatRange(-f.g.pitch_jitter, f.g.pitch_jitter);
  math::MatrixPushIdentity();
  math::MatrixRotateY(f.o.trail_angles[i][1]);
  math::MatrixRotateX(f.o.trail_angles[i][0] + j);
  const math::Vec3Ptr b(f.s.Address(offsetof(UpdateLocals, puff_direction)));
  math::MatrixTransformVector(b, b);
  math::MatrixPop();
  return Read3(f.s->puff_direction);
}

void PuffTrails(Frame& f) {
  const float window_low = f.g.emission_window.low;
  const float window_high = f.g.emission_window.high;
  // Both ends of the emission window count as inside.
  if (!CrossedUnit(f.t, f.o.prev_clock) || !(window_low <= f.t && f.t <= window_high)) return;
  const float scale = f.g.scale;
  f.s->pair[0] = *math::kZero;
  f.s->pair[1] = *math::kZero;
  for (int32_t i = 0; i < f.n.trails; ++i) {
    const Vec3f b = PuffDirection(f, i);
    const float speed = f.o.trail_speeds[i];
    // The new speed is drawn relative to the old one and stored, so changes compound. With a range
    // of 0.8 to 0.9, a speed of 10 becomes 8 to 9, and 6.4 to 8.1 at the next puff.
    const float s = math::RandomFloatRange(f.g.trail_speed_change.low * speed, f.g.trail_speed_change.high * speed);
    f.o.trail_speeds[i] = s;
    // The trail point itself steps forward, so puffs are laid one after another along the path.
    // Scale 2, speed 5 and step 0.5 move it 5 units.
    Write3(f.o.trail_points[i], Add(Read3(f.o.trail_points[i]), Scale(b, scale * (s * f.g.trail_step))));
    f.s->pair[0] = scale * s;
    f.s->pair[1] = scale * s;
    Write3(f.s->puff_velocity, Scale(b, f.g.puff_speed * scale));
    effects::EffectTransformSource& puff = f.s->puff;
    puff.position = f.object + static_cast<uint32_t>(offsetof(TrailBurstObject, trail_points)) + 12u * static_cast<uint32_t>(i);
    puff.second = f.s.Address(offsetof(UpdateLocals, puff_velocity));
    puff.factor = 0u;
    puff.matrix = 0u;
    puff.pair = f.s.Address(offsetof(UpdateLocals, pair));
    puff.word = 0u;
    // One entry serves every trail, so it has to be applied before the next pass refills it.
    effects::ApplyObjectTransform(f.o.parts[kTrailChild], f.s.Address(offsetof(UpdateLocals, puff)));
  }
}

float Fade(float t, float start) {
  if (t < start) return *math::kOne;
  // Falls in a straight line from one and is held at zero. With a start of 10 and a rate of 0.1, a
  // clock of 15 gives 0.5, and from 20 on it gives 0.
  const float fade = *math::kOne - (t - start) * *FadeRate;
  return fade < *math::kZero ? float{*math::kZero} : fade;
}

void MoveDebris(Frame& f) {
  if (f.n.debris <= 0) return;
  const float dt = f.rate * *DebrisStepScale;
  const float step = f.g.scale * f.rate;
  for (int32_t k = 0; k < f.n.debris; ++k) {
    DebrisMotion& piece = DebrisAt(f.o, k);
    effects::EffectTransformSource& e = f.s->debris[k];
    // Entries point straight at the pieces in the object, so puffs start where the pieces are
    // after this step. The first two pieces lie in an array and a further one in its own field,
    // which is why the address is chosen by index.
    e.position = f.object + static_cast<uint32_t>(k < 2 ? offsetof(TrailBurstObject, pieces) + sizeof(DebrisPiece) * k
                                                        : offsetof(TrailBurstObject, last_piece));
    e.second = 0u;
    e.factor = 0u;
    e.matrix = 0u;
    e.pair = f.s.Address(offsetof(UpdateLocals, debris_pair));
    e.word = 0u;
    Vec3f v = Read3(piece.velocity);
    // Gravity comes first, then drag on the result, and the position uses the new velocity. With y
    // speed 10, gravity 2, drag 0.1 and dt 1, the speed becomes 8 and then 7.2. The position
    // advances by scale times rate, not by dt, and the drift is added unscaled.
    v[1] -= f.g.debris_gravity * dt;
    for (float& c : v) c -= c * f.g.debris_drag * dt;
    Write3(piece.velocity, v);
    Write3(piece.position, Add(Add(Read3(piece.position), Scale(v, step)), f.r));
  }
}

void PuffDebris(Frame& f, float fade, int32_t period) {
  // A fully faded burst puffs no more debris, though its pieces still move.
  if (!CrossedUnit(f.o.prev_clock, f.t) || !(fade > *math::kZero)) return;
  const uint32_t entries = f.s.Address(offsetof(UpdateLocals, debris));
  effects::ApplyObjectTransformRepeated(f.o.debris_a, entries, f.n.debris);
  // With a period of 3, debris B puffs at units 3 and 6 but not at 4 or 5.
  if (TruncateUnit(f.t) % period == 0) effects::ApplyObjectTransformRepeated(DebrisObjectB(f.o), entries, f.n.debris);
}

// Debris carried, faded and puffing; the three faded children told.
void RunDebrisAndFade(Frame& f, int32_t period, float fade_start) {
  // MoveDebris points its entries at this pair and PuffDebris applies those entries, so the three
  // steps must stay in this order.
  f.s->debris_pair[0] = f.g.scale;
  f.s->debris_pair[1] = f.g.scale;
  const uint32_t per_rate = f.s.Address(offsetof(UpdateLocals, per_rate));
  effects::SetInstancePosition(f.o.debris_a, per_rate);
  effects::SetInstancePosition(DebrisObjectB(f.o), per_rate);
  const float fade = Fade(f.t, fade_start);
  MoveDebris(f);
  PuffDebris(f, fade, period);
  effects::SetInstanceFactor(f.o.parts[kTrailChild], fade);
  effects::SetInstanceFactor(f.o.debris_a, fade);
  effects::SetInstanceFactor(DebrisObjectB(f.o), fade);
}

void AdvanceClock(Frame& f) {
  f.o.prev_clock = f.t;
  f.o.clock = f.t + f.rate;
}

bool ReEmissionDue(const Frame& f) {
  // The crossing test limits a volley to one per unit, even when several updates fall within it.
  // Units 5 and 10 qualify, 7 does not, and none do from the end time on.
  return CrossedUnit(f.t, f.o.prev_clock) && f.t < *ReEmitEnd &&
         static_cast<uint32_t>(TruncateClock(f.t)) % kReEmitPeriod == 0u;
}

// A new volley of trails, scatter and front from a point shifted in x and
// y, into the existing children.
void ReEmit(Frame& f) {
  // The stored trail points, angles and speeds are left alone, so PuffTrails goes on along the
  // first volley's paths. The shift applies to a local point and does not move the burst.
  const TrailScratch s;
  const float scale = f.g.scale;
  Vec3f p = Read3(f.o.frame.position);
  // The size of the shift and its side are drawn separately, so the offset can fall on either side
  // of the burst.
  p[0] += math::RandomFloatRange(*ReEmitShiftXMin, *ReEmitShiftXMax) * static_cast<float>(math::RandomSign()) * scale;
  p[1] += math::RandomFloatRange(*ReEmitShiftYMin, *ReEmitShiftYMax) * static_cast<float>(math::RandomSign()) * scale;
  const float q = math::RandomFloatRange(*ReEmitPairMin, *ReEmitPairMax);
  s->pair[0] = scale * q;
  s->pair[1] = scale * q;
  views::PushView(kDesignatedView);
  views::GetViewPosition(GuestPtr<be_f32>(s.Address(offsetof(TrailLocals, view_position))));
  views::CopyInverseViewMatrix(GuestPtr<be_f32>(s.Address(offsetof(TrailLocals, view))));
  views::PopView();
  const Vec3f v = Read3(s->view_position);
  const Vec3f d = NormaliseBiased({p[0] - v[0], p[1] - v[1], p[2] - v[2]});
  const Vec3f t = Add(p, Scale(d, *TrailLaunchOffset));
  if (const SpeedRange* ranges = AnglePairsOf(*TrailAngleRanges, f.n.trails)) {
    for (int32_t i = 0; i < f.n.trails; ++i) {
      const float a = math::RandomFloatRange(ranges[i].low, ranges[i].high);
      const float c = std::cos(a);
      const float sn = std::sin(a);
      const Vec3f u = NormaliseBiased({c, sn, *TrailDepth});
      Write3(s->velocities[i], RotateByRows(s->view, Scale(u, scale * math::RandomFloatRange(f.g.trail_speed.low,
                                                                                            f.g.trail_speed.high))));
      s.SetEntry(i, t, s.Velocity(i));
    }
  }
  // Applied before the scatter loop, which reuses the same entries and velocities.
  effects::ApplyObjectTransformRepeated(f.o.parts[kTrailChild], s.Entries(), f.n.trails);
  const float spread = *SparkSpreadScale;
  const float centre = *math::kCentringFactor;
  for (int32_t i = 0; i < f.n.scatter; ++i) {
    const float y = spread * (math::RandomUnitFloat() - centre);
    const float x = spread * (math::RandomUnitFloat() - centre);
    const Vec3f u = NormaliseBiased({x, y, *math::kZero});
    Write3(s->velocities[i], RotateByRows(s->view, Scale(u, scale * math::RandomFloatRange(f.g.scatter_speed.low,
                                                                                          f.g.scatter_speed.high))));
    s.SetEntry(i, p, s.Velocity(i));
  }
  effects::ApplyObjectTransformRepeated(f.o.parts[kScatterChild], s.Entries(), f.n.scatter);
  s.SetEntry(0, Add(p, Scale(d, *FrontOffset)), 0u);
  effects::ApplyObjectTransform(f.o.parts[kFrontChild], s.Entries());
}

enum class Member { kFirst, kSecond, kThird };

void Update(uint32_t object, Member member) {
  TrailBurstObject& o = ObjectAs<TrailBurstObject>(object);
  // Checked before anything else, so a finished burst is just flagged for the manager, with its
  // clock left as it was.
  if (ChildrenFinished(o)) {
    o.frame.flags = o.frame.flags | effects::kEffectFinished;
    return;
  }
  const TrailBurstParams& g = TrailParamsOf(o.frame.kind_param);
  const Scratch s;
  Frame f{object, o, g, ClampedTrailCounts(g), s, tasks::GetGameClockRate(), o.clock, {}};
  ReadReferencePoint(f);
  FollowReferencePoint(f, member == Member::kThird);
  CarryChildren(f);
  // Follows FollowReferencePoint, so the volley starts from this update's position.
  if (member == Member::kThird && ReEmissionDue(f)) ReEmit(f);
  PuffTrails(f);
  // The second member was started without debris, so it has no debris objects to carry, puff or
  // fade.
  if (member != Member::kSecond) {
    RunDebrisAndFade(f, member == Member::kThird ? kThirdDebrisBPeriod : kDebrisBPeriod, *FadeStart);
  }
  AdvanceClock(f);
}

}  // namespace

// Neither checks for finished children nor moves trails. It advances the clock itself, so running
// it and Update on one object in the same frame would advance the clock twice.
void RunBurstDebrisAndClock(uint32_t object, const Vec3f& r, float fade_start) {
  TrailBurstObject& o = ObjectAs<TrailBurstObject>(object);
  const TrailBurstParams& g = TrailParamsOf(o.frame.kind_param);
  const Scratch s;
  Frame f{object, o, g, ClampedTrailCounts(g), s, tasks::GetGameClockRate(), o.clock, r};
  Write3(s->per_rate, Scale(r, *math::kOne / f.rate));
  RunDebrisAndFade(f, kDebrisBPeriod, fade_start);
  AdvanceClock(f);
}

void UpdateTrailBurst(uint32_t object) { Update(object, Member::kFirst); }
void UpdateTrailBurstB(uint32_t object) { Update(object, Member::kSecond); }
void UpdateTrailBurstC(uint32_t object) { Update(object, Member::kThird); }

}  // namespace korvend::camera
