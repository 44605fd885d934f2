/*
 * Runs an effect built from four child effect objects that are carried, faded and finished as one
 * group. Init creates the children around the spawn position and adds a timed impulse; each update
 * then moves the children, applies the fade and re-places two of them on certain clock units.
 * Parameters reach the effect calls through a zeroed scratch record whose entry holds the guest
 * addresses of its neighbouring fields. The group's clock advances last, so every step of an
 * update sees the same time.
 */
#include "game/camera/effects/four_child_groups.h"

#include "game/camera/effects/group_records.h"
#include "game/camera/effects/group_reference_point.h"
#include "game/camera/effects/group_vectors.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/trail_bursts.h"
#include "game/camera/effects/zeroed_scratch.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_objects.h"
#include "game/effects/object_flags.h"
#include "game/flow/brightness_task.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/random_numbers.h"
#include "game/figures/brmv_points.h"
#include "game/tasks/game_clock.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::camera {
namespace {

constexpr uint32_t kCarriedWord = 8;
constexpr uint32_t kStepPeriod = 15;
constexpr uint32_t kStepResidueA = 0;
constexpr uint32_t kStepResidueB = 6;
// Bit n stands for clock unit n modulo 32, so unit 61 tests bit 29 and jitters again.
constexpr uint32_t kJitterSteps = 0x21041041u;

// Lives in guest memory because the entry refers to the other fields by guest address; the scratch
// must therefore outlast the calls that take the entry.
struct FourLocals {
  be_f32 eye[3];
  be_f32 front[4];
  be_f32 carried[3];
  be_f32 pair[2];
  be_f32 scale;
  effects::EffectTransformSource entry;
};

class FourScratch {
 public:
  FourScratch() : scratch_(sizeof(FourLocals)) { ZeroScratch(scratch_.as<uint8_t>(), sizeof(FourLocals)); }
  FourLocals* operator->() const { return scratch_.as<FourLocals>(); }
  uint32_t Address(size_t offset) const { return scratch_.address() + static_cast<uint32_t>(offset); }
  uint32_t Entry() const { return Address(offsetof(FourLocals, entry)); }
  // The entry's words; a field's address or 0.
  void Set(uint32_t position, uint32_t scale, uint32_t matrix, uint32_t pair, uint32_t word) const {
    effects::EffectTransformSource& e = scratch_.as<FourLocals>()->entry;
    e.position = position;
    e.second = 0u;
    e.factor = scale;
    e.matrix = matrix;
    e.pair = pair;
    e.word = word;
  }

 private:
  GuestStackScratch scratch_;
};

// A kind outside the table, or one with a null entry, gets an all-zero record, so its scale reads
// as 0.
const FourChildGroupParams& ParamsOf(const FourChildObject& o) {
  static const FourChildGroupParams kNone{};
  const int32_t kind = o.frame.kind_param;
  const uint32_t at = kind >= 0 && kind < kEffectGroupKindCount ? uint32_t{(*EffectGroupParams)[kind]} : 0u;
  return at != 0u ? *GuestRecord<FourChildGroupParams>(at) : kNone;
}

bool MatrixMode(const FourChildObject& o) {
  return (static_cast<uint32_t>(o.frame.kind.get()) & kGroupMatrixGiven) != 0u;
}

uint32_t MatrixOf(uint32_t object) { return object + static_cast<uint32_t>(offsetof(FourChildObject, matrix)); }

bool AllFinished(const FourChildObject& o) {
  for (uint32_t child : {uint32_t{o.child_a}, uint32_t{o.child_b}, uint32_t{o.child_d}, uint32_t{o.child_c}}) {
    if (effects::IsObjectFlagSet(child) == 0u) return false;
  }
  return true;
}

void Carry(uint32_t object, FourChildObject& o, const FourScratch& s, float rate) {
  const uint32_t children[] = {o.child_a, o.child_b, o.child_c, o.child_d};
  if (MatrixMode(o)) {
    // With a matrix the children follow it alone, and the group's own position is left unchanged.
    s.Set(0u, 0u, MatrixOf(object), 0u, kCarriedWord);
    for (uint32_t child : children) effects::ApplyObjectTransform(child, s.Entry());
    return;
  }
  const math::Vec3Ptr v(s.Address(offsetof(FourLocals, carried)));
  GetGroupReferencePoint(o.frame.record_index.get(), v);
  const Vec3f r = Read3(s->carried);
  // The reference point acts as a movement added to the position, and is held back while the
  // elapsed time is still zero.
  if (o.elapsed > *math::kZero) Write3(o.frame.position, Add(Read3(o.frame.position), r));
  // Divides the movement by the clock rate: 4 units at a rate of 2 are handed to the children as
  // 2.
  Write3(s->carried, Scale(r, *math::kOne / rate));
  for (uint32_t child : children) effects::SetInstancePosition(child, s.Address(offsetof(FourLocals, carried)));
}

float Fade(FourChildObject& o) {
  float f = o.fade_level;
  if (o.fade_mode == 0u) return f;
  // The step is taken once per update and not scaled by the clock rate. The level stops at zero:
  // 0.1 less a step of 0.25 gives 0, not -0.15.
  f -= o.fade_mode == 1u ? float{*FadeStepA} : float{*RingOffset};
  if (!(f > *math::kZero)) f = *math::kZero;
  o.fade_level = f;
  for (uint32_t child : {uint32_t{o.child_a}, uint32_t{o.child_b}, uint32_t{o.child_c}, uint32_t{o.child_d}}) {
    effects::SetInstanceFactor(child, f);
  }
  return f;
}

// Child B re-placed on units 0 and 6 of every 15, else flickering; child A
// re-placed with jitter on units 0, 6, 12, 18, 24 and 29 of every 32.
void StepChildren(uint32_t object, FourChildObject& o, const FourScratch& s, float f) {
  if (!CrossedUnit(o.elapsed, o.prev_elapsed) || !(o.elapsed < *BurstEndTime)) return;
  // One unit number is tested per update, so units passed over within a long step are not made up.
  const uint32_t n = static_cast<uint32_t>(TruncateClock(o.elapsed));
  const float scale = ParamsOf(o).scale;
  const uint32_t position = object + static_cast<uint32_t>(offsetof(SpawnFrame, position));
  const uint32_t factor = s.Address(offsetof(FourLocals, scale));
  const uint32_t pair = s.Address(offsetof(FourLocals, pair));
  s->pair[0] = scale;
  s->pair[1] = scale;
  // Units 0, 6, 15, 21, 30 and so on re-place child B. This pattern and child A's run separately:
  // unit 21 gives 21 % 15 = 6 and moves B, while bit 21 of the jitter mask is clear.
  if (n % kStepPeriod == kStepResidueA || n % kStepPeriod == kStepResidueB) {
    s->scale = f;
    s.Set(position, factor, 0u, pair, 0u);
    effects::ApplyObjectTransform(o.child_b, s.Entry());
  } else if (o.child_b != 0u) {
    const float u = math::RandomUnitFloat();
    // The random number only picks between two strengths: below the centring factor child B gets
    // that factor times the fade level, otherwise the full level.
    const float k = *math::kCentringFactor > u ? float{*math::kCentringFactor} : float{*math::kOne};
    s->scale = k * f;
    s.Set(0u, factor, 0u, 0u, kCarriedWord);
    effects::ApplyObjectTransform(o.child_b, s.Entry());
  }
  if ((kJitterSteps >> (n & 31u)) & 1u) {
    // Works on a copy, so the jitter never builds up in the group's position.
    Vec3f q = Read3(o.frame.position);
    q[0] += math::RandomFloatRange(*JitterXMin, *ImpulseTime);
    q[1] += math::RandomFloatRange(*JitterYMin, *JitterYMax);
    const float size = math::RandomFloatRange(*SizeJitterMin, *SizeJitterMax);
    // Starts again from the plain scale, and uses one random size for both components to keep the
    // sprite's proportions.
    s->pair[0] = scale * size;
    s->pair[1] = scale * size;
    Write3(s->front, q);
    s->scale = f;
    s.Set(s.Address(offsetof(FourLocals, front)), factor, 0u, pair, 0u);
    effects::ApplyObjectTransform(o.child_a, s.Entry());
  }
}

}  // namespace

uint32_t InitFourChildGroup(uint32_t object) {
  FourChildObject& o = ObjectAs<FourChildObject>(object);
  const float scale = ParamsOf(o).scale;
  const FourScratch s;
  o.frame.type = kFourChildObjectType;
  o.fade_level = *math::kOne;
  s->pair[0] = scale;
  s->pair[1] = scale;
  views::PushView(kDesignatedView);
  views::GetViewPosition(GuestPtr<be_f32>(s.Address(offsetof(FourLocals, eye))));
  views::PopView();
  const Vec3f p = Read3(o.frame.position);
  const Vec3f e = Read3(s->eye);
  const Vec3f d = NormaliseBiased({p[0] - e[0], p[1] - e[1], p[2] - e[2]});
  const uint32_t matrix = MatrixMode(o) ? MatrixOf(object) : 0u;
  // Lies on the line from the eye through the position: with the eye at z = 0 and the position at
  // z = 10, an offset of -2 would give about z = 8.
  Write3(s->front, Add(p, Scale(d, *FrontOffset)));
  s->front[3] = *math::kOne;
  const uint32_t front = s.Address(offsetof(FourLocals, front));
  const uint32_t pair = s.Address(offsetof(FourLocals, pair));
  s.Set(front, 0u, matrix, pair, 0u);
  o.child_c = effects::CreateEffectObject(76, -1, s.Entry());
  o.child_d = effects::CreateEffectObject(75, -1, s.Entry());
  // Children B and A are created without a position of their own; C and D have already taken the
  // front point.
  s->entry.position = 0u;
  o.child_b = effects::CreateEffectObject(74, -1, s.Entry());
  const float size = math::RandomFloatRange(*SizeJitterMin, *SizeJitterMax);
  // Drawn after the other three are created, so the random size affects child A alone.
  s->pair[0] = s->pair[0] * size;
  s->pair[1] = s->pair[1] * size;
  o.child_a = effects::CreateEffectObject(73, -1, s.Entry());
  if (matrix != 0u) {
    // The impulse takes a point and no matrix, so the front point is transformed here. Doing it
    // earlier would hand C and D the transformed point along with the matrix.
    math::TransformVectorByMatrix(GuestPtr<be_f32>(matrix), GuestPtr<be_f32>(front), GuestPtr<be_f32>(front));
  }
  flow::AddTimedImpulse(0, GuestPtr<const be_f32>(front), *FourChildImpulseStrength, *ImpulseTime);
  return 1;
}

void UpdateFourChildGroup(uint32_t object) {
  FourChildObject& o = ObjectAs<FourChildObject>(object);
  if (AllFinished(o)) {
    // Nothing else ends the group: it goes with its last child.
    o.frame.flags = o.frame.flags | effects::kEffectFinished | effects::kEffectAutoRemove;
    return;
  }
  const FourScratch s;
  const float rate = tasks::GetGameClockRate();
  // Runs before StepChildren, which re-places children at the position this call has just moved.
  Carry(object, o, s, rate);
  // The level is passed on because re-placing a child sends a factor again, and it has to match
  // the fade.
  const float f = Fade(o);
  StepChildren(object, o, s, f);
  // Keeps the old time for the next update's unit test: from 5.5 at a rate of 1 the pair becomes
  // 5.5 and 6.5, so unit 6 is acted on next time.
  o.prev_elapsed = o.elapsed;
  o.elapsed = o.elapsed + rate;
}

}  // namespace korvend::camera
