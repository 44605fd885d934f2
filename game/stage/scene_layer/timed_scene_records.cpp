// The timed scene records: each fires an actor along the line between its
// two points, an effect oriented the same way, and the light scan at the
// first point, every frame (kind 0) or every fourth whole frame (kinds 1
// and 2), until its time is up.

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_records.h"
#include "game/actors/actor_spawn.h"
#include "game/core/float_truncation.h"
#include "game/effects/one_frame_model_effects.h"
#include "game/flow/ltet_points.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/stage/scene_layer/image_constants_scene_effects.h"
#include "game/stage/scene_layer/layer_timed_records.h"
#include "game/stage/scene_layer/reference_points.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::stage {
namespace {

// Fired by kinds 0 and 2; kind 1 uses the other actor and its own effect parameter.
constexpr int32_t kStreakActorA = 13;
constexpr int32_t kStreakActorB = 14;
constexpr int32_t kFireEveryFrames = 4;
constexpr int32_t kLightScanList = 1;

// Kept in guest scratch memory because the routines called here take guest addresses. One set
// serves the whole pass, so every record has to refill a, b and v before it fires.
struct TimedLocals {
  actors::ActorSpawnRecord spawn;
  be_f32 a[3];
  be_f32 b[3];
  be_f32 v[3];
  be_f32 n[3];
  be_f32 angles[3];
  be_f32 zero[3];
  be_f32 m[16];
};

template <typename T>
GuestPtr<T> At(const GuestStackScratch& scratch, size_t offset) {
  return GuestPtr<T>(scratch.address() + static_cast<uint32_t>(offset));
}

// Takes its input from the scratch: a is the start point and v the unscaled direction, both set by
// the caller. The actor, the effect and the light offer all use the same a.
void Fire(const GuestStackScratch& scratch, int32_t index, int32_t actor_kind, float effect_param) {
  TimedLocals& l = *scratch.as<TimedLocals>();
  const float vx = l.v[0], vy = l.v[1], vz = l.v[2];
  const float d = std::sqrt(vx * vx + vy * vy + vz * vz);
  // Coinciding points have no direction, and 1 / d would be infinite. The negated test also stops
  // a NaN length.
  if (!(d > 0.0f)) {
    VELA_LOG("stage", spdlog::level::debug, "timed scene record {}: its two points coincide, nothing fired", index);
    return;
  }
  const float r = 1.0f / d;
  const std::array<be_f32, 4>& bias = *kNormalizeBias;
  // Scales v to unit length and adds a per-axis bias in one rounding step. For v = (3, 0, 4), d is
  // 5 and r is 0.2, which gives (0.6, 0, 0.8) before the bias.
  for (int c = 0; c < 3; ++c) l.n[c] = std::fma(float{l.v[c]}, r, float{bias[static_cast<size_t>(c)]});

  const uint32_t spawn = At<uint8_t>(scratch, offsetof(TimedLocals, spawn)).address();
  actors::InitActorNode(spawn);
  // These fields are set after InitActorNode has prepared the record, so that call cannot
  // overwrite them.
  l.spawn.kind_index = actor_kind;
  for (int c = 0; c < 3; ++c) {
    l.spawn.spawn_position[c] = l.a[c];
    l.spawn.spawn_direction[c] = l.n[c];
  }
  // The actor gets the distance separately, since the direction has lost its length.
  l.spawn.kind_values[1] = d;
  actors::SpawnActor(spawn);

  const GuestPtr<be_f32> angles = At<be_f32>(scratch, offsetof(TimedLocals, angles));
  for (int c = 0; c < 3; ++c) l.angles[c] = *math::kZero;
  math::VectorToAngles(At<be_f32>(scratch, offsetof(TimedLocals, n)), angles);
  const GuestPtr<be_f32> m = At<be_f32>(scratch, offsetof(TimedLocals, m));
  // The effect is placed at a and turned by two angles only, Y and then X; angles[2] is not
  // applied.
  math::MatrixSetIdentity(m);
  math::ApplyTranslation(m, At<be_f32>(scratch, offsetof(TimedLocals, a)));
  math::ApplyRotationY(m, l.angles[1]);
  math::ApplyRotationX(m, l.angles[0]);
  for (int c = 0; c < 3; ++c) l.zero[c] = *math::kZero;
  effects::SpawnEffectObjectAtMatrix(m.address(), At<be_f32>(scratch, offsetof(TimedLocals, zero)).address(),
                                     effect_param);
  flow::OfferLtetLight(kLightScanList, At<be_f32>(scratch, offsetof(TimedLocals, a)));
}

}  // namespace

void UpdateTimedSceneRecords(LayerWorkPtr work) {
  // The point transforms below work with the current matrix, so the base matrix stays loaded for
  // the whole loop. The loop is left only at its end, which keeps this push paired with the pop.
  math::MatrixPushLoadUnchecked(GuestPtrTo(work->base_matrix));
  GuestStackScratch scratch(sizeof(TimedLocals));
  TimedLocals& l = *scratch.as<TimedLocals>();
  const GuestPtr<be_f32> a = At<be_f32>(scratch, offsetof(TimedLocals, a));
  const GuestPtr<be_f32> b = At<be_f32>(scratch, offsetof(TimedLocals, b));
  for (int c = 0; c < 3; ++c) l.a[c] = l.b[c] = *math::kZero;

  for (int32_t i = 0; i < kTimedSceneRecords; ++i) {
    TimedSceneRecord& r = *TimedRecordAt(work, i);
    if (r.in_use == 0u) continue;
    const float p = float{r.progress} + float{work->frame_step};
    r.progress = p;
    // A record whose time is up is freed here but still goes through the firing code once more.
    // With duration 10, progress 9.5 and step 1 it is cut to 10, and kind 0 fires a last time.
    if (p > r.duration) {
      r.progress = r.duration;
      r.in_use = 0;
    }
    if (r.kind == 0) {
      // Kind 0 carries its points in the record itself, as six floats: the first point, then the
      // second 12 bytes on.
      const GuestPtr<be_f32> points = GuestPtrTo(reinterpret_cast<be_f32*>(r.words));
      math::MatrixTransformPointAlt(a, points);
      math::MatrixTransformPointAlt(b, GuestPtr<be_f32>(points.address() + 12u));
      // The direction runs from the second point to the first, the opposite sign to kinds 1 and 2
      // below.
      for (int c = 0; c < 3; ++c) l.v[c] = float{l.a[c]} - float{l.b[c]};
      Fire(scratch, i, kStreakActorA, *kTimedEffectParamA);
    } else if (r.kind == 1 || r.kind == 2) {
      // Only the whole part counts: a progress of 8.6 gives 8 and fires, while 9.2 gives 9 and
      // waits. After the cut to a duration of 10, 10 % 4 = 2, so such a record ends without
      // firing.
      const int32_t n = core::TruncateSaturating<int32_t>(r.progress);
      if (n % kFireEveryFrames != 0) continue;
      GetSceneReferencePoint(work, r.value_a, a, GuestPtr<be_f32>());
      // Transformed in place: the reference point is fetched into a and then replaced by its value
      // under the base matrix.
      math::MatrixTransformPointAlt(a, a);
      GetSceneReferencePoint(work, r.value_b, b, GuestPtr<be_f32>());
      math::MatrixTransformPointAlt(b, b);
      for (int c = 0; c < 3; ++c) l.v[c] = float{l.b[c]} - float{l.a[c]};
      if (r.kind == 1) {
        Fire(scratch, i, kStreakActorB, *kTimedEffectParamB);
      } else {
        Fire(scratch, i, kStreakActorA, *kTimedEffectParamA);
      }
    }
  }
  math::MatrixPop();
}

}  // namespace korvend::stage
