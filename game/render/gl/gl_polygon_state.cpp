/*
 * Records culling, winding, polygon mode and polygon offset in the tracked state and passes the
 * outcome to the device. Each gl call enters the GL entry frame and runs its Core function there,
 * which stores its arguments without checking them. Cull face, front face and the cull enable
 * share one device setting, so it is computed again from all three stored fields whenever one of
 * the two setters runs.
 */
#include "game/render/gl/gl_polygon_state.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_lighting.h"
#include "platform/d3d/render_state.h"

#include <bit>

namespace korvend::render {
namespace {

void MarkPolygon(GlRenderState& state) { state.changed_groups = state.changed_groups | kGlPolygonBit; }

void SendCullMode(const GlTrackedRenderState& t) {
  d3d::D3DSetCullMode(CurrentDevice(), ComputeCullMode(t.front_face, t.cull_face_mode, t.cull_face_enabled));
}

uint32_t FillModeOf(uint32_t mode) {
  switch (mode) {
    case kGlPoint: return kD3DFillPoint;
    case kGlLine: return kD3DFillWireframe;
    // Any mode other than point or line, unknown ones included, fills solid.
    default: return kD3DFillSolid;
  }
}

}  // namespace

uint32_t ComputeCullMode(uint32_t front_face, uint32_t cull_face, uint32_t enabled) {
  uint32_t mode = front_face == kGlCcw ? 0 : 4;
  // The winding bit is kept while culling is off. GL_CW with GL_BACK gives 4 | 2 = 6 when enabled
  // and 4 when not.
  if (enabled == 0) return mode;
  if (cull_face == kGlFront) return mode | 1;
  if (cull_face == kGlBack) return mode | 2;
  return mode;
}

void SetCullFaceCore(GlRenderState& state, uint32_t mode) {
  MarkPolygon(state);
  state.tracked.cull_face_mode = mode;
  // The field must be stored before this, because the cull mode is computed from the tracked state
  // and not from the argument.
  SendCullMode(state.tracked);
}

void SetFrontFaceCore(GlRenderState& state, uint32_t mode) {
  MarkPolygon(state);
  state.tracked.front_face = mode;
  SendCullMode(state.tracked);
}

void SetPolygonModeCore(GlRenderState& state, uint32_t face, uint32_t mode) {
  MarkPolygon(state);
  if (face == kGlFront || face == kGlFrontAndBack) state.tracked.polygon_mode_front = mode;
  if (face == kGlBack || face == kGlFrontAndBack) state.tracked.polygon_mode_back = mode;
  // Sent even when the face matched neither test above and no field was stored.
  d3d::D3DSetFillMode(CurrentDevice(), FillModeOf(mode));
}

void SetPolygonOffsetCore(GlRenderState& state, float factor, float units) {
  MarkPolygon(state);
  state.tracked.polygon_offset_factor = factor;
  state.tracked.polygon_offset_units = units;
  if (state.tracked.polygon_offset_fill_enabled == 0) return;
  uint32_t device = CurrentDevice();
  // The device setters take the bits of the float as a word, not a converted integer: 1.0 goes out
  // as 0x3F800000.
  d3d::D3DSetSlopeScaleDepthBias(device, std::bit_cast<uint32_t>(factor));
  d3d::D3DSetDepthBias(device, std::bit_cast<uint32_t>(units));
}

void glCullFace(uint32_t mode) {
  GlEntryFrame([&] { SetCullFaceCore(RenderState(), mode); });
}

void glFrontFace(uint32_t mode) {
  GlEntryFrame([&] { SetFrontFaceCore(RenderState(), mode); });
}

void glPolygonMode(uint32_t face, uint32_t mode) {
  GlEntryFrame([&] { SetPolygonModeCore(RenderState(), face, mode); });
}

void glPolygonOffset(float factor, float units) {
  GlEntryFrame([&] { SetPolygonOffsetCore(RenderState(), factor, units); });
}

}  // namespace korvend::render
