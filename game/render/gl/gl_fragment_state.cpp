/*
 * Records fragment and depth settings in the tracked state, flags their attribute group as changed
 * and, except for the logic op, sends them straight to the current device. Tracked compare
 * functions and the alpha reference keep the GL values; only the device gets the mapped ones.
 */
#include "game/render/gl/gl_fragment_state.h"

#include "game/core/float_truncation.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/image_constants_gl.h"
#include "platform/d3d/render_state.h"

#include <cmath>

namespace korvend::render {

uint32_t MapCompareFunc(uint32_t func) {
  // GL numbers its eight compare functions in a row from never to always, so the difference is
  // 0..7; less-or-equal, for example, gives 3. Anything outside the range compares as always.
  if (func < kGlNever || func > kGlAlways) return kGlAlways - kGlNever;
  return func - kGlNever;
}

uint32_t AlphaRefOf(float ref) {
  float scaled = ref * float{*kColorScale};
  // NaN has no integer value, so it is sorted out before the conversion.
  if (std::isnan(scaled)) return 0;
  return static_cast<uint32_t>(core::TruncateSaturating<int64_t>(scaled));
}

void SetColorMaskCore(GlRenderState& state, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  GlTrackedRenderState& t = state.tracked;
  t.color_mask[0] = red;
  t.color_mask[1] = green;
  t.color_mask[2] = blue;
  t.color_mask[3] = alpha;
  // Red and alpha alone give 1 + 8 = 9. CallListCore later reads this mask to choose which
  // recorded variant of a list to play.
  uint32_t mask = (red != 0 ? 1u : 0u) | (green != 0 ? 2u : 0u) | (blue != 0 ? 4u : 0u) | (alpha != 0 ? 8u : 0u);
  t.color_write_mask = mask;
  state.changed_groups = state.changed_groups | kGlColorBufferBit;
  d3d::D3DSetColorWriteEnable(CurrentDevice(), mask);
}

void SetLogicOpCore(GlRenderState& state, uint32_t mode) {
  state.tracked.logic_op = mode;
  state.changed_groups = state.changed_groups | kGlColorBufferBit;
}

void SetAlphaFuncCore(GlRenderState& state, uint32_t func, float ref) {
  state.tracked.alpha_func = func;
  state.tracked.alpha_ref = ref;
  state.changed_groups = state.changed_groups | kGlColorBufferBit;
  uint32_t device = CurrentDevice();
  d3d::D3DSetAlphaFunc(device, MapCompareFunc(func));
  d3d::D3DSetAlphaRef(device, AlphaRefOf(ref));
}

void SetDepthFuncCore(GlRenderState& state, uint32_t func) {
  state.tracked.depth_func = func;
  state.changed_groups = state.changed_groups | kGlDepthBufferBit;
  d3d::D3DSetZFunc(CurrentDevice(), MapCompareFunc(func));
}

void SetDepthMaskCore(GlRenderState& state, uint32_t flag) {
  // Only the low byte counts: a flag of 0x100 turns depth writes off.
  uint8_t enable = static_cast<uint8_t>(flag);
  state.tracked.depth_write_enabled = enable;
  state.changed_groups = state.changed_groups | kGlDepthBufferBit;
  d3d::D3DSetZWriteEnable(CurrentDevice(), enable);
}

void glColorMask(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  GlEntryFrame([&] {
    SetColorMaskCore(RenderState(), static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                     static_cast<uint8_t>(blue), static_cast<uint8_t>(alpha));
  });
}

void glAlphaFunc(uint32_t func, float ref) {
  GlEntryFrame([&] { SetAlphaFuncCore(RenderState(), func, ref); });
}

void glDepthFunc(uint32_t func) {
  GlEntryFrame([&] { SetDepthFuncCore(RenderState(), func); });
}

void glDepthMask(uint32_t flag) {
  GlEntryFrame([&] { SetDepthMaskCore(RenderState(), flag); });
}

}  // namespace korvend::render
