/*
 * Steps a model cluster in one of four ways. Each update works out where the three models go, has
 * StepParts place them and run their delays, and marks the object finished once nothing is pending
 * or playing. A zeroed scratch block made per call carries vectors to other modules by address.
 * The scrolled and anchored updates place the parts before moving the position or anchor, so a
 * move shows one step later.
 */
#include "game/camera/effects/model_clusters.h"

#include "game/camera/effects/group_records.h"
#include "game/camera/effects/group_vectors.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/image_constants_group_motion.h"
#include "game/camera/effects/zeroed_scratch.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_object_access.h"
#include "game/effects/effect_objects.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/models/model_accessors.h"
#include "game/models/model_animation.h"
#include "generated/default/guest_thread.h"

#include <cstddef>
#include <cstring>

namespace korvend::camera {
namespace {

constexpr uint32_t kDriftSourceWord = 4;
constexpr uint32_t kCarriedSourceWord = 0;

struct UpdateLocals {
  be_f32 part_position[3];
  be_f32 scale[3];
  be_f32 point[3];
  be_f32 movement[3];
  effects::EffectTransformSource source;
};

class Locals {
 public:
  Locals() : scratch_(sizeof(UpdateLocals)) { ZeroScratch(scratch_.as<uint8_t>(), sizeof(UpdateLocals)); }
  UpdateLocals& operator*() const { return *scratch_.as<UpdateLocals>(); }
  UpdateLocals* operator->() const { return scratch_.as<UpdateLocals>(); }
  GuestPtr<be_f32> At(size_t offset) const {
    return GuestPtr<be_f32>(scratch_.address() + static_cast<uint32_t>(offset));
  }
  uint32_t Address(size_t offset) const { return scratch_.address() + static_cast<uint32_t>(offset); }

 private:
  GuestStackScratch scratch_;
};

using PartPositions = std::array<Vec3f, kClusterParts>;

// Places, counts down and shows each part; true while one is pending or
// playing.
bool StepParts(ModelClusterObject& o, const PartPositions& at, bool anchored, const Locals& l) {
  bool busy = false;
  const GuestPtr<be_f32> scale = anchored ? l.At(offsetof(UpdateLocals, scale)) : GuestPtr<be_f32>();
  if (anchored) Write3(l->scale, {*AnchoredPartScale, *AnchoredPartScale, *AnchoredPartScale});
  for (int32_t i = 0; i < kClusterParts; ++i) {
    const uint32_t key = o.part_keys[i];
    Write3(l->part_position, at[i]);
    models::SetModelNodeTransform(key, 0, l.At(offsetof(UpdateLocals, part_position)), GuestPtr<be_f32>(), scale);
    // With a delay of 2 the first step leaves 1; the second reaches 0, shows the part and starts
    // its animation. A part whose delay is already 0 skips this, so its animation is not started
    // again.
    if (o.part_delays[i] > 0) {
      o.part_delays[i] = o.part_delays[i] - 1;
      // Set even on the step that starts the animation, so the object cannot finish between
      // countdown and play.
      busy = true;
      if (o.part_delays[i] == 0) {
        models::SetModelPartVisible(key, 0, 1);
        models::StartModelAnimation(key, *math::kZero, *math::kOne);
      }
    }
    if (models::IsModelPlaying(key) != 0u) busy = true;
    // Applied again each step and after the start above, so a part begun in this step gets the
    // anchored rate too.
    if (anchored) models::SetModelAnimSpeed(key, *AnchoredPartRate);
  }
  return busy;
}

void FinishUnlessBusy(ModelClusterObject& o, bool busy) {
  if (!busy) o.frame.flags = o.frame.flags | effects::kEffectFinished;
}

PartPositions OffsetPositions(const ModelClusterObject& o) {
  const Vec3f p = Read3(o.frame.position);
  PartPositions at = {p, p, p};
  for (int32_t i = 1; i < kClusterParts; ++i) {
    at[i][0] += o.part_offsets[i - 1][0];
    at[i][1] += o.part_offsets[i - 1][1];
  }
  return at;
}

// Hands the getter a zeroed buffer, so one that writes nothing yields the zero point. The result
// is returned by value, which lets an update fetch points A and B through the same buffer.
Vec3f GamePoint(const Locals& l, void (*get)(GuestPtr<be_f32>)) {
  Write3(l->point, {*math::kZero, *math::kZero, *math::kZero});
  get(l.At(offsetof(UpdateLocals, point)));
  return Read3(l->point);
}

// The unit drift of game point A with the bias, times `factor`; the zero
// point itself when it is zero.
Vec3f DriftOf(const Vec3f& g, float factor) {
  const float zero = *math::kZero;
  if (g[0] == zero && g[1] == zero && g[2] == zero) return g;
  return Scale(NormaliseBiased(g), factor);
}

// Wraps at most once per call, which keeps an angle below the wrap as long as it began there and
// the step is smaller than the wrap. The compare and the subtraction run in double.
float Spun(float angle) {
  const double wrap = *AngleWrap;
  const float turned = angle + *ClusterUnit;
  return static_cast<double>(turned) >= wrap ? static_cast<float>(static_cast<double>(turned) - wrap) : turned;
}

// Each spark falls, moves by its velocity and `extra`, is applied to its
// child and spins; `carried` also hands the movement to the child's record.
void MoveSparks(ModelClusterObject& o, uint32_t object, const Vec3f& extra, bool carried, const Locals& l) {
  const float fall = *GravityScale * ClusterParamsOf(o.frame.kind_param).gravity;
  if (carried) Write3(l->movement, extra);
  for (int32_t k = 0; k < kClusterParts; ++k) {
    SparkSlot& s = o.sparks[k];
    // Gravity goes into the velocity before the move, so the fall already counts in this step's
    // position.
    s.velocity[1] = s.velocity[1] - fall;
    Write3(s.position, Add(Read3(s.position), Add(Read3(s.velocity), extra)));
    std::memset(static_cast<void*>(&l->source), 0, sizeof(l->source));
    // Points at the slot inside the object, not at scratch, so the new position must be stored
    // before the transform is applied.
    l->source.position = object + static_cast<uint32_t>(offsetof(ModelClusterObject, sparks) + sizeof(SparkSlot) * k +
                                                         offsetof(SparkSlot, position));
    l->source.word = carried ? kCarriedSourceWord : kDriftSourceWord;
    effects::ApplyObjectTransform(s.child, l.Address(offsetof(UpdateLocals, source)));
    if (carried) effects::SetInstancePosition(s.child, l.Address(offsetof(UpdateLocals, movement)));
    for (be_f32& angle : s.angles) angle = Spun(angle);
  }
}

}  // namespace

void UpdateModelClusterScrolled(uint32_t object) {
  ModelClusterObject& o = ObjectAs<ModelClusterObject>(object);
  const Locals l;
  const bool busy = StepParts(o, OffsetPositions(o), false, l);
  const Vec3f g = GamePoint(l, flow::GetGamePointA);
  const Vec3f p = Read3(o.frame.position);
  // The parts were placed from the old position: at x 10 with game point x 2 they show at 10, and
  // the object moves to 8 for the next step.
  Write3(o.frame.position, {p[0] - g[0], p[1] - g[1], p[2] - g[2]});
  Write3(o.direction, Read3(o.frame.position));
  FinishUnlessBusy(o, busy);
}

void UpdateModelClusterAnchored(uint32_t object) {
  ModelClusterObject& o = ObjectAs<ModelClusterObject>(object);
  const Locals l;
  Vec3f a = Add(GamePoint(l, flow::GetGamePointB), Read3(o.direction));
  PartPositions at{};
  for (int32_t i = 0; i < kClusterParts; ++i) {
    if (i > 0) {
      // The point carries over from part to part: with scales of 1 and x offsets 3 and 4, part 1
      // sits 3 and part 2 sits 7 from part 0.
      a[0] += o.part_offsets[i - 1][0] * *AnchoredOffsetScaleX;
      a[1] += o.part_offsets[i - 1][1] * *AnchoredOffsetScaleY;
    }
    at[i] = a;
  }
  const bool busy = StepParts(o, at, true, l);
  const Vec3f d = DriftOf(GamePoint(l, flow::GetGamePointA), *AnchorDriftSpeed);
  const Vec3f anchor = Read3(o.direction);
  Write3(o.direction, {anchor[0] - d[0], anchor[1] - d[1], anchor[2] - d[2]});
  FinishUnlessBusy(o, busy);
}

void UpdateModelClusterDrift(uint32_t object) {
  ModelClusterObject& o = ObjectAs<ModelClusterObject>(object);
  const Locals l;
  const Vec3f v = DriftOf(GamePoint(l, flow::GetGamePointA), -effects::GetEffectTimeScale());
  PartPositions at{};
  for (int32_t i = 0; i < kClusterParts; ++i) {
    Write3(l->part_position, {*math::kZero, *math::kZero, *math::kZero});
    // Reads back where each model stands and adds the drift, so the movement builds up in the
    // models and the offsets play no part. All reads finish before StepParts reuses the
    // part_position buffer.
    models::GetModelPartTransform(o.part_keys[i], 0, l.At(offsetof(UpdateLocals, part_position)), GuestPtr<be_f32>(),
                                  GuestPtr<be_f32>());
    at[i] = Add(Read3(l->part_position), v);
  }
  FinishUnlessBusy(o, StepParts(o, at, false, l));
  MoveSparks(o, object, v, false, l);
}

void UpdateModelClusterCarried(uint32_t object) {
  ModelClusterObject& o = ObjectAs<ModelClusterObject>(object);
  const Locals l;
  const bool busy = StepParts(o, OffsetPositions(o), false, l);
  const Vec3f p = Read3(o.frame.position);
  const Vec3f d = Read3(o.direction);
  // direction still holds the position of the last step: from 9 to 12 on x the sparks are carried
  // by 3. The new position is stored after the difference is taken, or the movement would be zero.
  MoveSparks(o, object, {p[0] - d[0], p[1] - d[1], p[2] - d[2]}, true, l);
  Write3(o.direction, p);
  FinishUnlessBusy(o, busy);
}

}  // namespace korvend::camera
