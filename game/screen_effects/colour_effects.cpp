/*
 * Computes the fade's current colour and the vectors of the grading matrix. The fade works in two
 * steps that share state word 0 of its entry: UpdateColorFade writes the mixed colour there and
 * DrawColorOverlay reads it, so an update has to come before the draw that shows it.
 * BuildColorMatrixParams touches no entry and only fills the caller's eight vectors, which the
 * colour matrix program reads as its parameters.
 */
#include "game/screen_effects/colour_effects.h"

#include <cmath>

#include "game/draw/draw_screen.h"
#include "game/math/interpolation.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/screen_effect_records.h"

namespace korvend::screen_effects {
namespace {

constexpr int kFadeStartColour = 0;
constexpr int kFadeEndColour = 1;
constexpr int kFadeValue = 2;

void Fill(float* out, float a, float b, float c, float d) {
  out[0] = a;
  out[1] = b;
  out[2] = c;
  out[3] = d;
}

}  // namespace

void UpdateColorFade(uint32_t /*work*/, uint32_t entry_address) {
  ScreenEffectEntry& entry = *GuestRecord<ScreenEffectEntry>(entry_address);
  const int32_t frames = entry.frames;
  // With 30 frames and 30 left t is 0, with 15 left it is 0.5 and with 1 left 29/30, so the end
  // colour itself is not reached while a frame remains.
  const int32_t elapsed = frames - entry.frames_left;
  const float t = static_cast<float>(elapsed) / static_cast<float>(frames);
  entry.state->words[0] = math::LerpPackedColor(GuestPtr<be_u32>(0), entry.params[kFadeStartColour],
                                                 entry.params[kFadeEndColour], t);
}

void DrawColorOverlay(uint32_t /*work*/, uint32_t entry_address) {
  const ScreenEffectEntry& entry = *GuestRecord<ScreenEffectEntry>(entry_address);
  // P2 holds an integer, so its value is converted; EntryParamFloat would reinterpret its bits
  // instead.
  const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(entry.params[kFadeValue]));
  draw::DrawItemAtScreen(entry.state->words[0], static_cast<float>(value));
}

// `tint` must hold three floats and each output four. The tint is read after out0 to out4 are
// written, so it must not overlap them.
void BuildColorMatrixParams(float x, float y, float saturation, const float* tint, float* out0, float* out1,
                            float* out2, float* out3, float* out4, float* out5, float* out6, float* out7) {
  const float a = kOriginValue->get();
  const float b = kDefaultScale->get();
  const float c = kDefaultAnchor->get();
  const float e = kFxConstE->get();
  const float p = kFxConstP->get();
  const float q = kFxConstQ->get();
  const float r = kFxConstR->get();
  const float t = kFxConstT->get();
  const float u = kFxConstU->get();

  const float slope = q / ((r - y) * e);
  float v = std::fma(x - r, slope, r);
  // NaN passes neither comparison and ends at the upper clamp.
  if (p > v) {
    v = p;
  } else if (!(u > v)) {
    v = u;
  }
  const float level = t * v;
  const float gain = slope * c;
  const float offset = c * std::fma(level, c, b);
  // With b = 1 and c = 1/2, which give the weight (1 - s) / 2, a saturation of 0.4 yields 0.3
  // here. Each row then sums to 0.4 + 0.3 + 0.3 = 1, so a grey input stays as it is.
  const float off_diagonal = c * (b - saturation);

  Fill(out0, gain, gain, gain, a);
  Fill(out1, offset, offset, offset, a);
  Fill(out2, saturation, off_diagonal, off_diagonal, a);
  Fill(out3, off_diagonal, saturation, off_diagonal, a);
  Fill(out4, off_diagonal, off_diagonal, saturation, a);
  Fill(out5, tint[0], a, a, a);
  Fill(out6, a, tint[1], a, a);
  Fill(out7, a, a, tint[2], a);
}

}  // namespace korvend::screen_effects
