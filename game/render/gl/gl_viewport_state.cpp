/*
 * Stores viewport, depth range and scissor box in the tracked render state, marks their group as
 * changed and passes them to the device in guest stack records. Size and depth range share one
 * device record, so both setters send it through SendViewport, which reads only the stored values;
 * they must be stored before it is called.
 */
#include "game/render/gl/gl_viewport_state.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/image_constants_gl.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/device.h"
#include "platform/d3d/render_state.h"

namespace korvend::render {
namespace {

float ClampDepth(float value) {
  float lower = *kDepthRangeLowerBound;
  float upper = *kDepthRangeUpperBound;
  float raised = value >= lower ? value : lower;  // NaN fails the test and takes the lower bound
  return raised < upper ? raised : upper;
}

// The device refuses an empty viewport; the GL keeps the previous one then.
void SendViewport(const GlTrackedRenderState& t) {
  int32_t width = t.viewport[2];
  int32_t height = t.viewport[3];
  if (width < 1 || height < 1) return;
  GuestStackScratch scratch(sizeof(d3d::D3DViewportRecord));
  auto& record = *scratch.as<d3d::D3DViewportRecord>();
  record.x = static_cast<uint32_t>(int32_t{t.viewport[0]});
  record.y = static_cast<uint32_t>(int32_t{t.viewport[1]});
  record.width = static_cast<uint32_t>(width);
  record.height = static_cast<uint32_t>(height);
  record.min_z = float{t.depth_range_near};
  record.max_z = float{t.depth_range_far};
  d3d::D3DSetViewport(CurrentDevice(), scratch.address());
}

}  // namespace

// An empty size is still stored and marked as changed, though the device is not told. A later
// SetDepthRangeCore then sends nothing either, until a viewport of at least 1 x 1 is stored.
void SetViewportCore(GlRenderState& state, int32_t x, int32_t y, int32_t width, int32_t height) {
  GlTrackedRenderState& t = state.tracked;
  state.changed_groups = state.changed_groups | kGlViewportBit;
  t.viewport[0] = x;
  t.viewport[1] = y;
  t.viewport[2] = width;
  t.viewport[3] = height;
  SendViewport(t);
}

// The two ends are clamped separately and never swapped, so a near value above the far one stays
// reversed. With `apply` 0 the new range reaches the device with the next viewport sent.
void SetDepthRangeCore(GlRenderState& state, float near_value, float far_value, uint32_t apply) {
  GlTrackedRenderState& t = state.tracked;
  state.changed_groups = state.changed_groups | kGlViewportBit;
  t.depth_range_near = ClampDepth(near_value);
  t.depth_range_far = ClampDepth(far_value);
  if (apply != 0) SendViewport(t);
}

void SetScissorCore(GlRenderState& state, int32_t x, int32_t y, int32_t width, int32_t height) {
  GlTrackedRenderState& t = state.tracked;
  state.changed_groups = state.changed_groups | kGlScissorBit;
  t.scissor_box[0] = x;
  t.scissor_box[1] = y;
  t.scissor_box[2] = width;
  t.scissor_box[3] = height;
  GuestStackScratch scratch(sizeof(d3d::D3DRectRecord));
  auto& rect = *scratch.as<d3d::D3DRectRecord>();
  // The guest adds in 32 bits; wrap rather than overflow.
  rect.left = x;
  // The device takes edges where the GL gives a size: x 10 with width 100 becomes left 10, right
  // 110. A width of 0 gives equal edges and is still sent.
  rect.top = y;
  rect.right = static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(width));
  rect.bottom = static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(height));
  d3d::D3DSetScissorRect(CurrentDevice(), scratch.address());
}

void glViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  GlEntryFrame([&] { SetViewportCore(RenderState(), x, y, width, height); });
}

void glScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
  GlEntryFrame([&] { SetScissorCore(RenderState(), x, y, width, height); });
}

}  // namespace korvend::render
