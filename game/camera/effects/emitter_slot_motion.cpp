/*
 * Steps and draws one emitter slot by its index, without touching the object that owns it. The
 * update changes size, angles, position, fade and age in the slot; the draw reads the slot, tests
 * it against the view, builds its matrix on the matrix stack and queues the captured-frame
 * callback. The two meet only in the slot and its kind's config. Fade links them: the update runs
 * it down to zero, where the draw stops queueing.
 */
#include "game/camera/effects/emitter_slot_motion.h"

#include "game/camera/effects/captured_frame_sprite.h"
#include "game/camera/effects/emitter_records.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_emitters.h"
#include "game/effects/effect_object_access.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_stack.h"
#include "game/player/player_vector_queries.h"
#include "game/render/gl/matrix_multiply.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_requests.h"
#include "game/tasks/game_clock.h"
#include "game/views/view_sphere_test.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::camera {
namespace {

inline constexpr uint32_t kCaptureBucket = 31;
inline constexpr uint32_t kDefaultBucket = 16;

// The sprite pass calls `routine` with `data` (translucent when the word is
// set) at the depth.
struct DeferredSprite {
  be_u32 routine;
  be_u32 data;
  be_u32 translucent;
  be_f32 depth;
};

// Called routines reach these by guest address, so they sit in guest stack scratch instead of host
// locals. The product is kept apart from the view so that no multiply writes into its own operand.
struct DrawLocals {
  be_f32 view[16];
  be_f32 product[16];
  be_f32 centre_in[4];
  be_f32 centre[4];
  DeferredSprite deferred;
};

float Length3(const be_f32* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Moves the slot against the horizontal of game point A with the player's
// vertical, by the frame's rate times the effect time scale.
void Push(EmitterSlot& s, float rate) {
  GuestStackScratch scratch(24);
  be_f32* a = scratch.as<be_f32>();
  flow::GetGamePointA(GuestPtr<be_f32>(scratch.address()));
  player::PlayerGetVectorE(GuestPtr<be_f32>(scratch.address() + 12));
  const float zero = *math::kZero;
  const float d[3] = {a[0], a[4], a[2]};
  // A zero vector has no direction, and its zero length would be the divisor below.
  if (d[0] == zero && d[1] == zero && d[2] == zero) return;
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // With rate times scale at 1 and d = (3, 0, 4), the length is 5 and the slot moves by (-0.6, 0,
  // -0.8) less the bias.
  const float k = -(rate * effects::GetEffectTimeScale());
  const auto& bias = *SparkDirectionBias;
  for (int i = 0; i < 3; ++i) s.position[i] = s.position[i] + k * (d[i] / length + bias[i]);
}

}  // namespace

uint32_t UpdateEmitterSlot(int32_t i) {
  const float rate = tasks::GetGameClockRate();
  EmitterSlot* s = EmitterSlotAt(i);
  if (s == nullptr) return 0;
  const EmitterKindConfig* c = EmitterConfigOf(s->emitter_kind);
  if (c == nullptr) return 0;
  const float zero = *math::kZero;
  // The first step after a claim finds age 0 and only adds the rate, so the start state lasts one
  // step. Size, angle and drift steps are added whole per call; push, fade and age follow the
  // clock rate.
  if (s->slot_age > zero) {
    for (int a = 0; a < 3; ++a) {
      s->size[a] = s->size[a] + c->size_step[a];
      s->angles[a] = s->angles[a] + c->angle_step[a];
      s->position[a] = s->position[a] + s->drift[a];
    }
    if (s->push_flag != 0u) Push(*s, rate);
    // At rate 1 and lifetime 40 a step takes 0.025 off the fade, which is held at zero or above.
    const float fade = s->capture.fade - rate / s->lifetime;
    s->capture.fade = fade > zero ? fade : zero;
  }
  s->slot_age = s->slot_age + rate;
  return 1;
}

uint32_t DrawEmitterSlot(int32_t i) {
  EmitterSlot* s = EmitterSlotAt(i);
  if (s == nullptr) return 1;
  const EmitterKindConfig* c = EmitterConfigOf(s->emitter_kind);
  if (c == nullptr) return 1;
  GuestStackScratch scratch(sizeof(DrawLocals));
  DrawLocals& l = *scratch.as<DrawLocals>();
  const auto address = [&](const auto& field) { return GuestPtr<be_f32>(GuestPtrTo(&field[0]).address()); };
  for (be_f32& f : l.view) f = 0.0f;
  views::CopyViewMatrix(address(l.view));
  render::MultiplyMatrix4x4(l.product, l.view, s->emitter_matrix);
  std::memcpy(l.view, l.product, sizeof(l.view));
  if (s->kind_param >= 0 && s->kind_param < effects::kEffectKindCount) {
    if (const uint32_t entry = effects::GetEffectKindEntry(s->kind_param); entry != 0u) {
      render::MultiplyMatrix4x4(l.product, l.view, GuestRecord<effects::EffectKindEntry>(entry)->matrix);
      std::memcpy(l.view, l.product, sizeof(l.view));
    }
  }
  // Sixteen bytes take position and position_w together; the w of 1 set at the claim lets the
  // matrix's translation count.
  std::memcpy(l.centre_in, s->position, sizeof(l.centre_in));
  math::TransformVectorByMatrix(address(l.view), address(l.centre_in), address(l.centre));
  if (!(s->capture.fade > *math::kZero)) return 1;
  // The product of the two lengths is never below the length of the scaled size: size and scale
  // both (2, 2, 1) give 9, against about 5.7 for (4, 4, 1).
  const float radius = Length3(s->size) * Length3(s->emitter_scale) * *math::kCentringFactor;
  if (views::IsSphereInViewScaled(GuestPtr<const be_f32>(GuestPtrTo(&l.centre[0]).address()), radius) == 0u) {
    return 1;
  }
  l.deferred.routine = GuestAddressOf<&DrawCapturedFrameEffect>();
  l.deferred.data = GuestPtrTo(&s->capture).address();
  l.deferred.translucent = 1u;
  l.deferred.depth = l.centre[2];
  // The early returns all lie above this push, so it is matched by the pop at the end. The overlay
  // is drawn before that pop, with the slot's matrix still on the stack.
  math::MatrixPushIdentity();
  math::MatrixTranslate(s->position[0], s->position[1], s->position[2]);
  math::MatrixMultiply(GuestPtr<be_f32>(GuestPtrTo(&s->emitter_matrix[0]).address()));
  math::MatrixRotateZYXVec(GuestPtr<be_f32>(GuestPtrTo(&s->angles[0]).address()));
  math::MatrixScale(s->size[0] * s->emitter_scale[0], s->size[1] * s->emitter_scale[1],
                    s->size[2] * s->emitter_scale[2]);
  math::MatrixSubmitTop();
  sprites::SpriteSetParamByteA(kCaptureBucket);
  sprites::QueueSpriteCallback(GuestPtrTo(&l.deferred).address());
  sprites::SpriteSetParamByteA(kDefaultBucket);
  if (c->overlay_sprite_id != -1) {
    sprites::DrawSpriteByIdAlt(static_cast<uint32_t>(int32_t{c->overlay_sprite_id}), 0, s->capture.fade);
  }
  math::MatrixPop();
  return 1;
}

}  // namespace korvend::camera
