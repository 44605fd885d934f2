/*
 * Chooses one bright model from the key slots and turns its weight into a brightness level through
 * an envelope. ComputeModelLevel calls SelectBrightModel, which empties the slots of keys that
 * fail or lose, and then starts or steps the envelope kept in ModelLevelState. Both work on the
 * same state, and selection must come first because the takeover test needs its key and weight.
 */
#include "game/flow/model_level.h"

#include "game/flow/image_constants_brightness.h"
#include "game/flow/level_envelope.h"
#include "game/flow/screen_share.h"
#include "game/math/image_constants_math.h"
#include "game/models/model_accessors.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <optional>

namespace korvend::flow {
namespace {

// How much the model's matrix scales: its upper 3x3 applied to a probe of
// length 1, (k, k, k).
float ModelScale(const be_f32* matrix) {
  const float k = static_cast<float>(static_cast<double>(math::kOne->get()) / std::sqrt(kModelScaleProbe->get()));
  float v[3];
  for (int row = 0; row < 3; ++row) {
    const be_f32* r = matrix + 4 * row;
    // The fourth float of each row is skipped. Uniform scaling comes back exactly; unequal axes
    // give a root mean square, so scales 1, 1 and 2 give sqrt(6 / 3), about 1.41.
    v[row] = std::fma(r[2].get(), k, std::fma(r[1].get(), k, r[0].get() * k));
  }
  return std::sqrt(std::fma(v[2], v[2], std::fma(v[1], v[1], v[0] * v[0])));
}

// The key's weight; none when the key is to leave its slot before the
// screen share (not bright, or the registry does not answer).
std::optional<float> KeyWeight(const ScreenShareFrame& frame, uint32_t key) {
  if (models::IsModelPlaying(key) == 0) return std::nullopt;
  const uint32_t sphere_address = models::GetModelBoundingSphere(key, GuestPtr<be_f32>());
  const uint32_t matrix_address = models::GetModelMatrix(key, 0, GuestPtr<be_f32>());
  if (sphere_address == 0 || matrix_address == 0) return std::nullopt;
  const be_f32* sphere = GuestRecord<be_f32>(sphere_address);
  const float centre[3] = {sphere[0], sphere[1], sphere[2]};
  const float radius = sphere[3].get() * ModelScale(GuestRecord<be_f32>(matrix_address));
  return ScreenShareWeight(frame, centre, radius);
}

}  // namespace

void SelectBrightModel(GuestPtr<ModelLevelState> s, GuestPtr<object_pool::LevelParams> params, GuestPtr<be_u32> chosen,
                       GuestPtr<be_f32> weight) {
  ModelLevelState& state = *s;
  *weight = math::kZero->get();
  *chosen = 0;
  const ScreenShareFrame frame = MakeScreenShareFrame(*params);
  for (be_u32& slot : state.key_slots) {
    const uint32_t key = slot;
    if (key == 0) continue;
    if (key == state.current_key) {
      slot = 0;
      continue;
    }
    const std::optional<float> w = KeyWeight(frame, key);
    // Each kept key raises the bar for later slots, and an equal weight passes, so the later key
    // wins a tie. With 0.2, 0.5 and 0.3 the third slot is emptied and the second key chosen, while
    // the first key stays in its slot although it was beaten.
    if (!w || weight->get() > *w) {
      slot = 0;
      continue;
    }
    *weight = *w;
    *chosen = key;
  }
}

float ComputeModelLevel(GuestPtr<ModelLevelState> s, GuestPtr<object_pool::LevelParams> params) {
  ModelLevelState& state = *s;
  const object_pool::LevelParams& p = *params;
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  // When disabled, waiting keys are dropped, a running envelope is reset, and the level is one.
  if (p.enable == 0) {
    for (be_u32& slot : state.key_slots) slot = 0;
    if (state.current_key != 0) {
      state.current_key = 0;
      state.ramp_phase = kEnvelopeIdle;
      state.blend_phase = kEnvelopeIdle;
      state.peak = zero;
    }
    state.output = one;
    return one;
  }
  float weight;
  uint32_t key;
  {
    GuestStackScratch out(2 * sizeof(be_u32));
    SelectBrightModel(s, params, GuestPtr<be_u32>(out.address()), GuestPtr<be_f32>(out.address() + 4));
    key = out.as<be_u32>()[0];
    weight = GuestRecord<be_f32>(out.address() + 4)->get();
  }
  LevelEnvelope e = ReadEnvelope(state);
  // A new key interrupts a running envelope only if it is at least as strong as the peak, or once
  // the output is down to one. With peak 0.6 and output 1.3, a key of 0.5 has to wait and one of
  // 0.6 takes over.
  if (key != 0 && key != state.current_key && (weight >= e.peak || e.output <= one)) {
    e.clock = models::GetModelEntryTime(key);
    state.current_key = key;
    e.ramp_phase = kEnvelopeWaiting;
    e.peak = weight;
    e.blend_phase = kEnvelopeWaiting;
  }
  e.clock = e.clock + kBrightnessTimeStep->get();
  // Clearing the current key when the step returns true lets the same model compete again.
  if (StepLevelEnvelope(e, p)) state.current_key = 0;
  WriteEnvelope(state, e);
  return e.output;
}

}  // namespace korvend::flow
