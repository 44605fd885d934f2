/*
 * Starts a sphere with its visible effect and grows both on each update. SpawnSkwvWave takes an
 * element from the task, fills it, then describes the effect in a guest stack block whose pointer
 * words refer to values in the same block. UpdateSkwvElement advances the radius, marks the
 * element expired at its maximum and passes the new scale and drift to the effect; unlinking is
 * left to the task.
 */
#include "game/score/skwv_waves.h"

#include "game/camera/effects/emitter_slots.h"
#include "game/figures/brmv_points.h"
#include "game/flow/game_state.h"
#include "game/math/angles.h"
#include "game/math/matrix_stack.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/image_constants_shadows.h"
#include "game/score/skwv_task.h"
#include "game/tasks/game_clock.h"
#include "game/views/view_position.h"
#include "game/views/view_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstddef>

namespace korvend::score {
namespace {

constexpr int32_t kSphereEffectKind = 1;
constexpr int32_t kAnyEffectVariant = -1;
constexpr uint32_t kDriftPoint = 4;
constexpr int32_t kDefaultView = 8;

// The effect's parameter block, each pointer 0 when not given, and room for
// what it points at.
struct EffectBlock {
  be_u32 position, matrix, scale, value;
  be_f32 matrix_values[16];
  be_f32 scale_values[3];
  be_f32 value_value;
  be_f32 drift[3];
};

// The effect calls read guest memory, so block fields are passed as guest addresses, not host
// pointers.
uint32_t FieldOf(const GuestStackScratch& block, size_t offset) { return block.address() + static_cast<uint32_t>(offset); }

// The effect's drift: reference point (4, the element's index) times U over
// the clock rate.
void SetDrift(const SkwvElement& e, const GuestStackScratch& block) {
  const float r = tasks::GetGameClockRate();
  EffectBlock& b = *block.as<EffectBlock>();
  const uint32_t drift = FieldOf(block, offsetof(EffectBlock, drift));
  figures::GetBrmvGroupPointPosition(kDriftPoint, e.point_index, math::Vec3Ptr(drift));
  // Dividing by the clock rate makes the drift smaller as the clock runs faster: at rate 2 it is
  // half that at rate 1.
  const float factor = kShadowUnit->get() / r;
  for (be_f32& v : b.drift) v = v.get() * factor;
  camera::SetEmitterDrift(e.effect_handle, drift);
}

// The effect's matrix: at the position, turned towards the default view's
// eye and tilted when it faces the camera.
void BuildMatrix(const SkwvElement& e, uint32_t position, uint32_t face_camera, const GuestStackScratch& block) {
  // Floats 0 to 2 hold the eye and then the offset from it; the angles start at float 3.
  GuestStackScratch work(8 * sizeof(be_f32));
  be_f32* eye = work.as<be_f32>();
  views::PushView(kDefaultView);
  views::GetViewPosition(GuestPtr<be_f32>(work.address()));
  views::PopView();
  // The vector runs from the eye to the sphere: position 5 and eye 2 give 3.
  for (int axis = 0; axis < 3; ++axis) eye[axis] = e.position[axis].get() - eye[axis].get();
  const uint32_t angles = work.address() + 3 * sizeof(be_f32);
  math::VectorToAngles(GuestPtr<be_f32>(work.address()), GuestPtr<be_f32>(angles));
  math::MatrixPushIdentity();
  math::MatrixTranslateVecUnchecked(math::Vec3Ptr(position));
  // Only the low byte counts as the flag, as in SpawnSkwvWave, so 0x100 reads as not facing.
  if ((face_camera & 0xFFu) != 0u) {
    const be_f32* a = GuestRecord<be_f32>(angles);
    math::MatrixRotateY(a[1]);
    math::MatrixRotateX(a[0]);
    math::MatrixRotateX(*kSkwvTiltAngle);
  }
  math::MatrixStore(math::MatrixPtr(FieldOf(block, offsetof(EffectBlock, matrix_values))));
  math::MatrixPop();
}

}  // namespace

uint32_t SpawnSkwvWave(uint32_t position, int32_t kind, uint32_t face_camera, int32_t owner, float scale) {
  SkwvWork* w = FindSkwvWork();
  if (w == nullptr) return 0;
  const uint32_t added = AddSkwvElement(GuestPtrTo(w).address());
  if (added == 0u) return 0;
  SkwvElement& e = *GuestRecord<SkwvElement>(added);
  const be_f32* p = GuestRecord<be_f32>(position);
  for (int axis = 0; axis < 3; ++axis) e.position[axis] = p[axis];
  e.kind = kind;
  e.owner = owner;
  e.radius = *kShadowZero;
  float max_radius = scale * kSkwvMaxRadius->get();
  float growth = scale * kSkwvGrowth->get();
  e.point_index = (face_camera & 0xFFu) == 0u ? 1u : 0u;
  GuestStackScratch block(sizeof(EffectBlock));
  EffectBlock& b = *block.as<EffectBlock>();
  for (be_f32& v : b.scale_values) v = *kSkwvEffectScale;
  if (flow::GetStageTableFlag(-1) != 0u) {
    const float k = *kSkwvStageScale;
    growth *= k;
    max_radius *= k;
    const float m = static_cast<float>(scale * e.radius.get()) * k;
    for (be_f32& v : b.scale_values) v = v.get() * m;
  }
  e.max_radius = max_radius;
  e.growth_rate = growth;
  // The growing time in units of clock rate: a maximum of 30 and a growth of 2 give 15. The scale
  // and the stage factor are in both values, so they cancel out apart from rounding.
  b.value_value = max_radius / growth;
  BuildMatrix(e, position, face_camera, block);
  // No separate position is given, because the matrix already holds the translation.
  b.position = 0;
  b.matrix = FieldOf(block, offsetof(EffectBlock, matrix_values));
  b.scale = FieldOf(block, offsetof(EffectBlock, scale_values));
  b.value = FieldOf(block, offsetof(EffectBlock, value_value));
  // The handle is written straight into the pool node, which doesn't move while the element is
  // listed.
  camera::SpawnEmitterIntoHandle(kSphereEffectKind, kAnyEffectVariant, block.address(),
                                 GuestPtrTo(&e.effect_handle).address());
  // A sphere without an effect still counts as spawned; it grows and can be found by overlap tests
  // unseen.
  if (e.effect_handle != 0u) SetDrift(e, block);
  return 1;
}

void UpdateSkwvElement(uint32_t element) {
  SkwvElement& e = *GuestRecord<SkwvElement>(element);
  const float radius = std::fma(e.growth_rate.get(), tasks::GetGameClockRate(), e.radius.get());
  e.radius = radius;
  // Reaching the maximum exactly is enough: radius 9, growth 2 and rate 0.5 give 10, which expires
  // at a maximum of 10. The negated test also expires a radius that is not a number.
  if (!(e.max_radius.get() > radius)) e.flags = e.flags | kSkwvExpired;
  if (e.effect_handle == 0u) return;
  GuestStackScratch block(sizeof(EffectBlock));
  EffectBlock& b = *block.as<EffectBlock>();
  // The effect's scale is set from the full radius each time rather than multiplied up, so
  // rounding doesn't build up in it.
  const float s = kSkwvEffectScale->get() * radius;
  for (be_f32& v : b.scale_values) v = s;
  b.position = 0;
  b.matrix = 0;
  b.scale = FieldOf(block, offsetof(EffectBlock, scale_values));
  b.value = 0;
  camera::ApplyEmitterDescriptor(e.effect_handle, block.address());
  // Set again on every update because the factor depends on the current clock rate.
  SetDrift(e, block);
}

}  // namespace korvend::score
