/*
 * Records the clear values in the render-state block and marks their groups, without any device
 * call. The colour is packed when it is set, so a clear passes a ready word instead of converting
 * floats.
 */
#include "game/render/gl/gl_clear_values.h"

#include "game/core/float_truncation.h"
#include "game/render/image_constants_gl.h"

#include <cmath>

namespace korvend::render {

// Out-of-range channels wrap: a scaled 256.7 truncates to 256 and gives 0, while -1.0 gives 0xFF.
// A value saturated at the positive 64-bit limit gives 0xFF, one at the negative limit 0.
uint32_t PackColorChannel(float channel) {
  float scaled = channel * float{*kColorScale};
  if (std::isnan(scaled)) return 0;
  return static_cast<uint32_t>(core::TruncateSaturating<int64_t>(scaled)) & 0xFF;
}

// No channel exceeds 0xFF, so the shifted bytes cannot overlap.
uint32_t PackColor(float red, float green, float blue, float alpha) {
  return PackColorChannel(alpha) << 24 | PackColorChannel(red) << 16 | PackColorChannel(green) << 8 |
         PackColorChannel(blue);
}

void SetClearColorCore(GlRenderState& state, float red, float green, float blue, float alpha) {
  state.tracked.clear_color[0] = red;
  state.tracked.clear_color[1] = green;
  state.tracked.clear_color[2] = blue;
  state.tracked.clear_color[3] = alpha;
  // Must be rewritten together with the four floats, since ClearCore reads only the packed word.
  state.tracked.clear_color_packed = PackColor(red, green, blue, alpha);
  state.changed_groups = state.changed_groups | kGlColorBufferBit;
}

void SetClearDepthCore(GlRenderState& state, float depth) {
  state.tracked.clear_depth = depth;
  state.changed_groups = state.changed_groups | kGlDepthBufferBit;
}

void SetClearStencilCore(GlRenderState& state, int32_t stencil) {
  state.tracked.clear_stencil = stencil;
  state.changed_groups = state.changed_groups | kGlStencilBufferBit;
}

void glClearColor(float red, float green, float blue, float alpha) {
  SetClearColorCore(RenderState(), red, green, blue, alpha);
}

void glClearDepthf(float depth) { SetClearDepthCore(RenderState(), depth); }

void glClearStencil(int32_t stencil) { SetClearStencilCore(RenderState(), stencil); }

}  // namespace korvend::render
