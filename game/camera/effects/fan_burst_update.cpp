/*
 * Runs a fan burst's frame: flags it finished once its watched children are, passes the reference
 * point on to children and emitter, and relaunches the fan when the clock reaches a stage time. A
 * stage creates no objects but feeds new entries to the children made at the start. The drift
 * factor and the object's position carry state from one stage to the next. Debris and clock are
 * handled last, so the stage test sees the clock pair as it stood on entry.
 */
#include "game/camera/effects/fan_bursts.h"

#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/emitter_slots.h"
#include "game/camera/effects/group_reference_point.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/trail_burst_locals.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/object_flags.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/figures/brmv_points.h"
#include "game/tasks/game_clock.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"

#include <cmath>

namespace korvend::camera {
namespace {

// PartObjects 0..4: the fan, the scatter, the unused third, the front and
// the back.
bool WatchedChildrenFinished(const TrailBurstObject& o) {
  // One unset flag keeps the burst alive, and the unused third part is asked as well. Debris and
  // emitter are not waited for.
  for (int32_t part = kTrailChild; part <= kBackChild; ++part) {
    if (effects::IsObjectFlagSet(o.parts[part]) == 0u) return false;
  }
  return true;
}

Vec3f ReferencePoint(const TrailBurstObject& o, const TrailScratch& s) {
  const math::Vec3Ptr out(s.Address(offsetof(TrailLocals, reference)));
  GetGroupReferencePoint(o.frame.record_index.get(), out);
  return Read3(s->reference);
}

// R per clock rate, kept in the scratch's spare vector (a fan burst throws no
// impulse).
void CarryChildren(const TrailBurstObject& o, const TrailScratch& s, const Vec3f& r, float rate) {
  // Dividing by the rate turns a move per frame into one per clock unit: 6 at rate 2 is passed on
  // as 3.
  Write3(s->impulse, Scale(r, *math::kOne / rate));
  const uint32_t per_rate = s.Address(offsetof(TrailLocals, impulse));
  for (int32_t part = kTrailChild; part <= kBackChild; ++part) effects::SetInstancePosition(o.parts[part], per_rate);
  // An emitter may end before the burst; its release clears this word, so 0 here means there is
  // none left to steer.
  if (o.parts[kPartEmitter] != 0u) SetEmitterDrift(o.parts[kPartEmitter], per_rate);
}

// The first stage whose time the clock's whole part reached this frame, or
// -1.
int32_t StageReached(const TrailBurstObject& o) {
  // Without this test a stage would launch again on each frame the clock spends inside the same
  // unit, as at 5.0 and then 5.5.
  if (!CrossedUnit(o.clock, o.prev_clock)) return -1;
  const uint32_t unit = static_cast<uint32_t>(TruncateClock(o.clock));
  for (int32_t i = 0; i < kFanStages; ++i) {
    // The match is exact: a clock that goes from 3.5 to 5.2 compares 5, so a stage timed at 4 is
    // passed over.
    if (static_cast<uint32_t>(int32_t{(*FanStageTimes)[i]}) == unit) return i;
  }
  return -1;
}

// The stage's puffs: an angle and a speed drawn for each.
KORVEND_FMA_CLONES void ThrowStage(const TrailBurstParams& g, const TrailScratch& s, const SpeedRange* ranges, int32_t n,
                                   const Vec3f& x, float depth) {
  const float zero = *math::kZero;
  const float speed_low = g.trail_speed.low, speed_high = g.trail_speed.high, scale = g.scale;
  TrailLocals& l = *s.operator->();
  math::RandomRun draws;
  for (int32_t i = 0; i < n; ++i) {
    const float a = draws.FloatRange(ranges[i].low, ranges[i].high);
    const Vec3f u = NormaliseBiased({std::cos(a), std::sin(a), zero});
    const float speed = draws.FloatRange(speed_low, speed_high);
    const Vec3f w = RotateByRows(l.view, Scale(u, speed));
    // Depth is taken off after the turn by the view matrix but before the scale: a z of 5 with
    // depth 2 and scale 2 becomes 6.
    Write3(l.velocities[i], Scale({w[0], w[1], w[2] - depth}, scale));
    s.SetEntry(i, x, s.Velocity(i));
  }
}

void LaunchStage(TrailBurstObject& o, const TrailBurstParams& g, int32_t n, int32_t stage) {
  const TrailScratch s;
  const Vec3f p = Read3(o.frame.position);
  views::PushView(kDesignatedView);
  views::GetViewPosition(GuestPtr<be_f32>(s.Address(offsetof(TrailLocals, view_position))));
  views::CopyInverseViewMatrix(GuestPtr<be_f32>(s.Address(offsetof(TrailLocals, view))));
  views::PopView();
  const Vec3f v = Read3(s->view_position);
  const Vec3f d = NormaliseBiased({p[0] - v[0], p[1] - v[1], p[2] - v[2]});
  // Stage 0 starts at the object's position, and stage 2 lies two launch offsets along the line
  // from the view.
  const Vec3f x = Add(p, Scale(d, static_cast<float>(stage) * *TrailLaunchOffset));
  // Uses the factor drawn by the previous stage, or by the burst's start for the first one; the
  // new draw below is for the next stage.
  const float size = FanDriftFactor(o) * g.scale;
  s->pair[0] = size;
  s->pair[1] = size;
  const float depth = static_cast<float>(int32_t{(*FanStageTimes)[stage]}) * *FanDepthRate;
  if (const SpeedRange* ranges = AnglePairsOf(*TrailAngleRanges, n)) ThrowStage(g, s, ranges, n, x, depth);
  effects::ApplyObjectTransformRepeated(o.parts[kTrailChild], s.Entries(), n);
  if (n >= 1) {  // entry 0 is only filled by a fan puff
    effects::ApplyObjectTransform(o.parts[kScatterChild], s.Entries());
    effects::ApplyObjectTransform(o.parts[kFrontChild], s.Entries());
  }
  FanDriftFactor(o) = math::RandomFloatRange(*FanDriftMin, *FanDriftMax);
  // The shift words lie in the global itself, ahead of the table pointer, so they can be read
  // without a slot table.
  const be_f32* shift = gEmitterTableWords->fan_shift;
  const float y = math::RandomFloatRange(shift[1], shift[2]);
  // Raised only after the launch, so the lift shows in the next stage's start point and not in
  // this one's.
  o.frame.position[1] = o.frame.position[1] + *FanLift * y * g.scale;
}

}  // namespace

void UpdateFanBurst(uint32_t object) {
  TrailBurstObject& o = ObjectAs<TrailBurstObject>(object);
  // Setting the flag doesn't end the call: children, stages and debris still get this frame's
  // work.
  if (WatchedChildrenFinished(o)) o.frame.flags = o.frame.flags | effects::kEffectFinished;
  const TrailBurstParams& g = TrailParamsOf(o.frame.kind_param);
  const TrailScratch s;
  const float rate = tasks::GetGameClockRate();
  const Vec3f r = ReferencePoint(o, s);
  CarryChildren(o, s, r, rate);
  // The count is clamped as at the start, so a stage throws as many puffs as the fan began with
  // and reads the same row of angle ranges.
  if (const int32_t stage = StageReached(o); stage >= 0) LaunchStage(o, g, ClampedTrailCounts(g).trails, stage);
  RunBurstDebrisAndClock(object, r, *FanFadeStart);
}

}  // namespace korvend::camera
