/*
 * Turns a GL clear mask into device flags and clears with the values the render-state block holds.
 * When the bound frame-buffer record counts as a tiled clear, the device clear sits between two
 * target-state flushes and is also written into the frame-buffer block. The recorded flags are
 * zeroed at the start of each clear, so an untiled one leaves no record of an earlier tiled one.
 */
#include "game/render/gl/gl_clear.h"

#include "game/render/gl/gl_entry_frame.h"
#include "game/render/image_constants_gl.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/tiled_pass.h"

namespace korvend::render {
namespace {

constexpr uint32_t kAllTiles = 3;
constexpr uint32_t kNoTiles = 0;

// A tiled record whose colour resolve (which carries the clear) is on.
bool IsTiledClear(uint32_t bound_record) {
  // Address 0 means no record is bound, so it must be ruled out before the flags are read.
  if (bound_record == 0) return false;
  uint32_t flags = GuestRecord<GlFramebufferObject>(bound_record)->flags;
  return (flags & kFramebufferFlagTiled) != 0 && (flags & kFramebufferFlagColorResolveOff) == 0;
}

void RecordClear(GlFramebufferState& block, uint32_t flags, uint32_t color, float depth, uint32_t stencil) {
  block.clear_depth_value = depth;
  block.clear_stencil_value = stencil;
  uint32_t recorded = 0;
  if (flags & d3d::kClearColorTargets) recorded |= kGlRecordedColorClear;
  // Depth and stencil share one recorded bit: a stencil-only clear sets it too.
  if (flags & (d3d::kClearDepth | d3d::kClearStencil)) recorded |= kGlRecordedDepthStencilClear;
  block.clear_flags = recorded;
  float scale = *kRecordedClearScale;
  // Unpacks ARGB into RGBA order. For 0xFF800000 red is 128 and alpha 255, each times the scale.
  // Alpha needs no mask because the shift of an unsigned word leaves only its top byte.
  block.clear_color_rgba[0] = static_cast<float>((color >> 16) & 0xFF) * scale;
  block.clear_color_rgba[1] = static_cast<float>((color >> 8) & 0xFF) * scale;
  block.clear_color_rgba[2] = static_cast<float>(color & 0xFF) * scale;
  block.clear_color_rgba[3] = static_cast<float>(color >> 24) * scale;
}

void ClearCore(uint32_t mask) {
  uint32_t flags = ClearFlagsOfMask(mask);
  // Leaves before ClearFramebuffer, so the recorded flags of the previous clear stay as they are.
  if (flags == 0) return;
  const GlRenderState& values = RenderState();
  // The stencil value is signed in the block and keeps its bits here: -1 is passed as 0xFFFFFFFF.
  ClearFramebuffer(FramebufferState(), flags, values.tracked.clear_color_packed, values.tracked.clear_depth,
                   static_cast<uint32_t>(int32_t{values.tracked.clear_stencil}));
}

}  // namespace

uint32_t ClearFlagsOfMask(uint32_t mask) {
  uint32_t flags = 0;
  if (mask & kGlColorBufferBit) flags |= d3d::kClearColorTargets;
  if (mask & kGlDepthBufferBit) flags |= d3d::kClearDepth;
  if (mask & kGlStencilBufferBit) flags |= d3d::kClearStencil;
  return flags;
}

void ClearFramebuffer(GlFramebufferState& block, uint32_t flags, uint32_t color, float depth, uint32_t stencil) {
  block.clear_flags = 0u;
  uint32_t device = CurrentDevice();
  if (IsTiledClear(block.bound_framebuffer)) {
    d3d::D3DFlushRenderTargetState(device, kAllTiles);
    d3d::D3DClear(device, 0, 0, flags, color, depth, stencil);
    d3d::D3DFlushRenderTargetState(device, kNoTiles);
    // Comes after the reset at the top, which would otherwise wipe the flags it records.
    RecordClear(block, flags, color, depth, stencil);
    return;
  }
  d3d::D3DClear(device, 0, 0, flags, color, depth, stencil);
}

void glClear(uint32_t mask) {
  GlEntryFrame([&] { ClearCore(mask); });
}

}  // namespace korvend::render
