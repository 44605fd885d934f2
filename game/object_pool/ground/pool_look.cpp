/*
 * Turns a pool layer's colour, or the current parameter set's fog, into the packed clear colour,
 * submits the screen effects listed under the current parameter set's key, and works out how far
 * rows fade with distance. The effect step keeps its running time in the work area between calls.
 * FitRowValueRangeToView writes the far end of rowValueA, which UpdateLayerRowValues hands to
 * RowRamp for every shown row.
 */
#include "game/object_pool/ground/pool_look.h"

#include "game/flow/frame_draw_state.h"
#include "game/math/colour_packing.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_record_queries.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstring>

namespace korvend::object_pool {
namespace {

float Rest() { return math::kZero->get(); }
float Unit() { return math::kOne->get(); }

// Without a parameter set, or with its fog off, the colour comes back unchanged, so the marker
// kPoolTintFromFog itself is then used as the colour. Otherwise each channel multiplies fog
// colour, fragment parameter and the fog's fourth component into x and gives 1 - base^-(x * (x +
// offset)); an x of 0 therefore gives 0.
uint32_t FogTint(uint32_t colour) {
  const GuestPtr<ParamSetBody> body = GetCurrentParamSet(GuestPtr<be_u32>());
  if (!body || body->fog_enabled == 0) return colour;
  GuestStackScratch scratch(8 * sizeof(be_f32));
  GuestPtr<be_f32> frag(scratch.address());
  GuestPtr<be_f32> rgba(scratch.address() + 4 * sizeof(be_f32));
  flow::GetFragmentParamVector(frag.address());
  const double base = kPoolTintBase->get();
  const float offset = kPoolTintOffset->get();
  for (int i = 0; i < 3; ++i) {
    const float x = body->fog_color[i].get() * frag[i].get() * body->fog_color[3].get();
    rgba[i] = static_cast<float>(Unit() - std::pow(base, -static_cast<double>(x * (x + offset))));
  }
  rgba[3] = Rest();
  return math::PackColor(rgba, GuestPtr<be_u32>());
}

}  // namespace

uint32_t ApplyPoolLayerTint(PoolLayer& layer) {
  if ((layer.flags & kLayerInUse) == 0u) return 0;
  uint32_t colour = layer.tintColour;
  if (colour == kPoolTintFromFog) colour = FogTint(colour);
  flow::SetClearColorPacked(colour);
  return 1;
}

void SubmitPoolScreenEffects(PoolWorkArea& work) {
  GuestStackScratch scratch(sizeof(be_u32) + sizeof(screen_effects::ScreenEffectRequest));
  GuestPtr<be_u32> key_word(scratch.address());
  GetCurrentParamSet(key_word);
  // The key is read as signed, so a word with its top bit set counts as negative and is turned
  // away before it can index the table.
  const int32_t key = static_cast<int32_t>(key_word->get());
  if (key < 0 || key >= kScreenEffectKeyCount) return;
  const ScreenEffectTableEntry& entry = (*kScreenEffectTable)[static_cast<size_t>(key)];
  work.screenEffectEntry = GuestPtrTo(&entry).address();
  const uint32_t copy = scratch.address() + sizeof(be_u32);
  for (int32_t i = 0; i < entry.count; ++i) {
    const screen_effects::ScreenEffectRequest& request = entry.requests.get()[i];
    if (request.kind != kTimedScreenEffectKind) {
      screen_effects::SubmitScreenEffect(GuestPtrTo(&request).address());
      continue;
    }
    if (player::PlayerGetStatusFlag() == 0u) {
      // While the status flag is 0 a timed request is not submitted and the time goes back to
      // zero, so the next one submitted starts from there.
      work.screenEffectTime = Rest();
      continue;
    }
    // The time goes into a scratch copy, as float bits in the first parameter, which leaves the
    // shared table entry unchanged. The value is stored before it is advanced: the first
    // submission after a reset carries 0, the next 1.
    std::memcpy(static_cast<void*>(GuestRecord<screen_effects::ScreenEffectRequest>(copy)), &request, sizeof(request));
    GuestRecord<screen_effects::ScreenEffectRequest>(copy)->params[0] = std::bit_cast<uint32_t>(work.screenEffectTime.get());
    work.screenEffectTime = work.screenEffectTime + Unit();
    screen_effects::SubmitScreenEffect(copy);
  }
}

void FitRowValueRangeToView(PoolLayer& layer) {
  if ((layer.rowValueAOn >> 24) != 0u && layer.rowValueA[1] < kPoolRangeFloor->get()) return;
  const float depth = layer.scale[2] * layer.pitchZ;
  const float m = static_cast<float>(layer.rowOrigin - layer.shownRows) * depth;
  GuestStackScratch scratch(2 * sizeof(be_f32));
  GuestPtr<be_f32> near_out(scratch.address()), far_out(scratch.address() + 4);
  views::GetViewClipRange(near_out, far_out);
  // Distances ahead are negative, so the smaller value is the farther one. With rowOrigin 4,
  // shownRows 20 and a depth of 10, m is -160; against a far distance of 100 the result is -160,
  // which the margin then pushes out further.
  const double nearest = std::fmin(m, -far_out->get());
  layer.rowValueA[1] = static_cast<float>(std::fma(-static_cast<double>(depth), kPoolRangeMargin->get(), nearest));
}

// Works on magnitudes, so the signs of low and high don't matter. With ends 100 and 300, a row 200
// away gives 1 - 100/200 = 0.5, and one 350 away is clamped to 0.
float RowRamp(const PoolLayer& layer, int32_t row, float low, float high) {
  const float a = std::fabs(low), b = std::fabs(high);
  const float along = static_cast<float>(layer.rowOrigin - row) * layer.scale[2] * layer.pitchZ;
  const float d = static_cast<float>(std::fabs(static_cast<double>(along) - static_cast<double>(layer.scroll[2])));
  const float u = Unit();
  if (a > d) return u;
  // Ends that nearly coincide would make the division below blow up, so such a range does not fade
  // at all.
  if (std::fabs(a - b) < kPoolFadeTolerance->get()) return u;
  float f = u - (d - a) / (b - a);
  if (f < 0.0f) f = Rest();
  // Written as a negated test so that a NaN also ends up as full value.
  if (!(f < u)) f = u;
  return f;
}

}  // namespace korvend::object_pool
