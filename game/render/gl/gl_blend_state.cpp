/*
 * Translates GL blend settings into one packed device word and keeps it current. Each setter
 * stores the GL values as given, marks the colour-buffer group as changed and replaces only its
 * own bit fields in blend_control, so factors and equations can be set in either order. The word
 * goes to the device only while blending is enabled, but the constant colour is sent every time.
 * The GL entry points wrap these setters in the entry frame.
 */
#include "game/render/gl/gl_blend_state.h"

#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "platform/d3d/render_state.h"

namespace korvend::render {
namespace {

// Five bits are needed because the mapped factors run up to 16, the code for 0x0308.
constexpr uint32_t kColorSourceMask = 0x1F;
constexpr uint32_t kColorOperationShift = 5;
constexpr uint32_t kColorDestinationShift = 8;
constexpr uint32_t kAlphaSourceShift = 16;
constexpr uint32_t kAlphaOperationShift = 21;
constexpr uint32_t kAlphaDestinationShift = 24;
constexpr uint32_t kOperationMask = 0x7;
constexpr uint32_t kByteMask = 0xFF;

// Clears the field before writing it, since OR alone would mix old and new codes. The value is
// masked first, so it can't spill into the neighbouring field.
uint32_t Place(uint32_t word, uint32_t value, uint32_t mask, uint32_t shift) {
  return (word & ~(mask << shift)) | ((value & mask) << shift);
}

// While blending is off the word stays in the tracked state only, so the code that turns blending
// on has to send it.
void SendWhileEnabled(const GlTrackedRenderState& t) {
  if (t.blend_enabled != 0) d3d::D3DSetBlendState(CurrentDevice(), 0, t.blend_control);
}

}  // namespace

uint32_t MapBlendFactor(uint32_t factor) {
  switch (factor) {
    case 0: return 0;
    case 0x0300: return 4;
    case 0x0301: return 5;
    case 0x0302: return 6;
    case 0x0303: return 7;
    case 0x0304: return 10;
    case 0x0305: return 11;
    case 0x0306: return 8;
    case 0x0307: return 9;
    case 0x0308: return 16;
    case 0x8001: return 12;
    case 0x8002: return 13;
    case 0x8003: return 14;
    case 0x8004: return 15;
    default: return 1;  // GL_ONE and anything unlisted
  }
}

uint32_t MapBlendEquation(uint32_t mode) {
  switch (mode) {
    case kGlMin: return 2;
    case kGlMax: return 3;
    case kGlFuncSubtract: return 1;
    case kGlFuncReverseSubtract: return 4;
    default: return 0;  // GL_FUNC_ADD, 0x8009 and anything unlisted
  }
}

// Reverse subtract maps to 4, which lands as 0x80 in the colour half and 0x800000 in the alpha
// half. A word of 0x07060706 thus becomes 0x07860786, with its factors untouched.
void SetBlendEquationCore(GlRenderState& state, uint32_t mode_rgb, uint32_t mode_alpha) {
  GlTrackedRenderState& t = state.tracked;
  state.changed_groups = state.changed_groups | kGlColorBufferBit;
  t.blend_equation_rgb = mode_rgb;
  t.blend_equation_alpha = mode_alpha;
  uint32_t control = t.blend_control;
  control = Place(control, MapBlendEquation(mode_rgb), kOperationMask, kColorOperationShift);
  control = Place(control, MapBlendEquation(mode_alpha), kOperationMask, kAlphaOperationShift);
  t.blend_control = control;
  SendWhileEnabled(t);
}

// For source alpha and one minus source alpha on both halves the codes are 6 and 7. With both
// operations at ADD the word becomes 0x07060706.
void SetBlendFuncCore(GlRenderState& state, uint32_t src_rgb, uint32_t dst_rgb, uint32_t src_alpha,
                      uint32_t dst_alpha) {
  GlTrackedRenderState& t = state.tracked;
  state.changed_groups = state.changed_groups | kGlColorBufferBit;
  t.blend_src_rgb = src_rgb;
  t.blend_dst_rgb = dst_rgb;
  t.blend_src_alpha = src_alpha;
  t.blend_dst_alpha = dst_alpha;
  uint32_t control = t.blend_control;
  control = Place(control, MapBlendFactor(src_rgb), kColorSourceMask, 0);
  control = Place(control, MapBlendFactor(dst_rgb), kByteMask, kColorDestinationShift);
  control = Place(control, MapBlendFactor(src_alpha), kColorSourceMask, kAlphaSourceShift);
  control = Place(control, MapBlendFactor(dst_alpha), kByteMask, kAlphaDestinationShift);
  t.blend_control = control;
  SendWhileEnabled(t);
}

void SetBlendColorCore(GlRenderState& state, float red, float green, float blue, float alpha) {
  GlTrackedRenderState& t = state.tracked;
  t.blend_color[0] = red;
  t.blend_color[1] = green;
  t.blend_color[2] = blue;
  t.blend_color[3] = alpha;
  state.changed_groups = state.changed_groups | kGlColorBufferBit;
  d3d::D3DSetBlendFactor(CurrentDevice(), PackColor(red, green, blue, alpha));
}

void glBlendColor(float red, float green, float blue, float alpha) {
  GlEntryFrame([&] { SetBlendColorCore(RenderState(), red, green, blue, alpha); });
}

void glBlendEquation(uint32_t mode) {
  GlEntryFrame([&] { SetBlendEquationCore(RenderState(), mode, mode); });
}

// One pair serves colour and alpha alike, so it is passed twice.
void glBlendFunc(uint32_t src, uint32_t dst) {
  GlEntryFrame([&] { SetBlendFuncCore(RenderState(), src, dst, src, dst); });
}

void glBlendFuncSeparate(uint32_t src_rgb, uint32_t dst_rgb, uint32_t src_alpha, uint32_t dst_alpha) {
  GlEntryFrame([&] { SetBlendFuncCore(RenderState(), src_rgb, dst_rgb, src_alpha, dst_alpha); });
}

}  // namespace korvend::render
