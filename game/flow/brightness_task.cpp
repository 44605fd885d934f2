/*
 * Runs task 51 from creation to exit and turns the three brightness levels into the scale sent to
 * the fragment program. Each update combines the levels, or takes a set value while the player
 * status flag is on, and BrightnessScale then applies a fixed gain or the adapted scale.
 * AdaptScale divides by the level that the measurement step writes into the same BrightnessState.
 * Other code feeds the record through AddTimedImpulse and RegisterBrightModel, which drop their
 * input unless the task is alive.
 */
#include "game/flow/brightness_task.h"

#include "game/flow/flash_level.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/image_constants_brightness.h"
#include "game/flow/model_level.h"
#include "game/flow/sun_level.h"
#include "game/math/image_constants_math.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_record_queries.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvend::flow {
namespace {

constexpr uint32_t kGlStaticRead = 0x88E5;

uint32_t PackBufferNames() { return GuestPtrTo(gBrightnessState->pack_buffers).address(); }

// The smaller of the strongest level and the product of all three.
float CombinedLevel(object_pool::ParamSetBody& body) {
  BrightnessState& state = *gBrightnessState;
  const float s1 = ComputeSunLevel(GuestPtrTo(&state.sun), GuestPtrTo(&body.sun_level));
  const float s2 = ComputeModelLevel(GuestPtrTo(&state.model), GuestPtrTo(&body.model_level));
  // This call also ages the flash impulses and steps their envelope, so CombinedLevel may run only
  // once per update.
  const float s3 = ComputeFlashLevel(GuestPtrTo(&state.flash), GuestPtrTo(&body.flash_level));
  float m = s1 > s2 ? s1 : s2;
  if (s3 > m) m = s3;
  // The cap keeps bright levels from piling up, while a level below one still dims: 1.5, 1.2 and 1
  // have the product 1.8 and give 1.5, but 1.5, 1 and 0.5 give 0.75.
  const float q = s1 * (s2 * s3);
  return m < q ? m : q;
}

// One step of the adapted scale toward the measured scene level, bounded
// per step and then by the parameter set's limits.
float AdaptScale(const object_pool::BrightnessAdaptParams& p) {
  BrightnessState& state = *gBrightnessState;
  const float c = state.adapted_scale;
  const float r = p.step_numerator / state.measured_level;
  // The error is c * (r - 1), and the next line squares it but keeps its sign, so small errors
  // move the scale very little. With c = 1, a numerator of 0.5 and a measured level of 0.4, r is
  // 1.25, d is 0.25 and e is 0.0625.
  const float d = std::fma(r, c, -c);
  const float e = d * std::fabs(d);
  const float k2 = kAdaptStepMin->get();
  const float k3 = name_entry::WheelStartSpeed->get();
  const float step = e < k2 ? k2 : (e < k3 ? e : k3);
  const float s = c + step;
  state.adapted_scale = s;
  const float lo = p.scale_min;
  const float hi = p.scale_max;
  // The upper limit is tested first, so it wins if the two limits ever cross.
  const float t = std::max(s, lo) >= hi ? hi : (s < lo ? lo : s);
  state.adapted_scale = t;
  return t;
}

float BrightnessScale(float v, const object_pool::BrightnessAdaptParams& p) {
  BrightnessState& state = *gBrightnessState;
  if (player::PlayerGetStatusFlag() != 0) {
    // Both this path and the fixed gain store the scale they return, so later adaptation starts
    // from the brightness last shown instead of an old value.
    state.adapted_scale = v;
    return v;
  }
  if (p.mode == 0) {
    const float g = v * p.fixed_gain;
    state.adapted_scale = g;
    return g;
  }
  // At or below the threshold the adapted scale is applied but not stepped, so a dark combined
  // level does not drive the adaptation.
  if (v <= kAdaptThreshold->get()) return v * state.adapted_scale;
  return v * AdaptScale(p);
}

}  // namespace

void CreateBrightnessTask() {
  const tasks::TaskPtr task = tasks::CreateTask(kBrightnessTaskId, 0, kBrightnessTaskGroup);
  tasks::SetTaskHandlers(task, GuestAddressOf<&BrightnessTaskInit>(), GuestAddressOf<&BrightnessTaskUpdate>(),
                         GuestAddressOf<&BrightnessTaskExit>(), GuestAddressOf<&tasks::NullTaskHandler>());
  tasks::SetTaskRunsWhilePaused(task, 1);
}

void BrightnessTaskInit(uint32_t) {
  BrightnessState& state = *gBrightnessState;
  // This also empties the model key slots and sets the buffer names to 0, the value
  // MeasureSceneBrightness takes as "no buffer". The scale and the outputs must then become one,
  // since they are used as factors.
  std::memset(static_cast<void*>(&state), 0, sizeof(state));
  state.ring_index = 0;
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  state.adapted_scale = one;
  state.sun.visibility = zero;
  state.sun.accumulator = zero;
  state.sun.rate = zero;
  state.model.peak = zero;
  state.model.clock = zero;
  state.model.output = one;
  state.flash.clock = zero;
  state.flash.peak = zero;
  state.flash.output = one;
  for (FlashImpulse& impulse : state.flash.impulses) impulse.duration = zero;

  render::glGenBuffers(kBrightnessPackBufferCount, PackBufferNames());
  for (const be_u32& name : state.pack_buffers) {
    render::glBindBuffer(render::kGlPixelPackBuffer, name);
    // 4096 bytes hold one 32 x 32 RGBA image; the null data pointer reserves the storage without
    // filling it.
    render::glBufferData(render::kGlPixelPackBuffer, kBrightnessPackBufferBytes, 0, kGlStaticRead);
  }
  render::glBindBuffer(render::kGlPixelPackBuffer, 0);
}

// The names stay in the record after the delete, so users must check that the task is alive first,
// as UpdateBrightnessMeasurement does.
void BrightnessTaskExit(uint32_t) { render::glDeleteBuffers(kBrightnessPackBufferCount, PackBufferNames()); }

void BrightnessTaskUpdate(uint32_t) {
  const GuestPtr<object_pool::ParamSetBody> set = object_pool::GetCurrentParamSet(GuestPtr<be_u32>());
  // Without a current set there are no levels to read: the last scale stays.
  if (!set) return;
  object_pool::ParamSetBody& body = *set;
  // While the status flag is set the three levels are not computed at all, so flash impulses stop
  // ageing as well.
  const float v = player::PlayerGetStatusFlag() == 0 ? CombinedLevel(body) : body.status_brightness.get();
  const float g = BrightnessScale(v, body.luminance.brightness);
  GuestStackScratch vector(4 * sizeof(be_f32));
  be_f32* out = vector.as<be_f32>();
  out[0] = g;
  out[1] = g;
  out[2] = g;
  out[3] = math::kOne->get();
  SetFragmentParamVector(vector.address());
}

void AddTimedImpulse(uint32_t, GuestPtr<const be_f32> position, float lifetime, float radius) {
  const float zero = math::kZero->get();
  // A zero duration marks a free entry, so an impulse with no lifetime could not be told from an
  // empty slot.
  if (lifetime == zero) return;
  if (tasks::IsTaskAlive(kBrightnessTaskId) == 0) return;
  for (FlashImpulse& impulse : gBrightnessState->flash.impulses) {
    if (impulse.duration != zero) continue;
    impulse.age = zero;
    // Scaled by the same step that ages the impulse each update. With a step of 0.5, lifetime 4
    // gives duration 2, which the age reaches after four updates.
    impulse.duration = static_cast<float>(static_cast<double>(lifetime) * kBrightnessTimeStep->get());
    std::memcpy(static_cast<void*>(impulse.position), position.get(), sizeof(impulse.position));
    impulse.radius = radius;
    impulse.taken = 0;
    return;
  }
}

void RegisterBrightModel(uint32_t key) {
  if (key == 0 || tasks::IsTaskAlive(kBrightnessTaskId) == 0) return;
  // Takes the first empty slot without looking for the key, so a key registered twice fills two
  // slots.
  for (be_u32& slot : gBrightnessState->model.key_slots) {
    if (slot != 0) continue;
    slot = key;
    return;
  }
}

// Sets positions only; the durations, which decide whether an entry is free, are set by
// BrightnessTaskInit.
void InitFlashImpulsePositions() {
  const float zero = math::kZero->get();
  for (FlashImpulse& impulse : gBrightnessState->flash.impulses) {
    for (be_f32& word : impulse.position) word = zero;
  }
}

}  // namespace korvend::flow
