/*
 * Prepares the framebuffer that draws go to, clears its surfaces and passes finished front buffers
 * to the sink. ClearTargets unpacks the colour and calls ClearRegion per rectangle; ClearRegion
 * first settles deferred copies, then binds through BindDrawTargets, then clears under a temporary
 * scissor and open write masks. The masks and scissor are put back from GlBackendState, which
 * therefore has to hold what the device last set. PresentTexture can run beside the drawing
 * thread, so it takes the front buffer mutex and uses an atomic frame counter.
 */
#include "platform/d3d/opengl/gl_targets.h"

#include "platform/d3d/opengl/gl_edram_surfaces.h"
#include "platform/d3d/opengl/gl_render_state.h"
#include "platform/d3d/opengl/gl_resolve_copies.h"
#include "platform/d3d/render_targets.h"
#include "platform/runtime/logging.h"

namespace korvend::d3d::opengl {
namespace {

// Alpha is in the top byte, then red, green and blue: 0x80FF0000 becomes {1, 0, 0, 128/255}, about
// half-transparent red.
void PackedColor(uint32_t argb, float out[4]) {
  out[0] = ((argb >> 16) & 0xFF) / 255.0f;
  out[1] = ((argb >> 8) & 0xFF) / 255.0f;
  out[2] = (argb & 0xFF) / 255.0f;
  out[3] = (argb >> 24) / 255.0f;
}

// Clears with the write masks and scissor the device state leaves on.
template <typename Clear>
void ClearUnmasked(GlBackendState& state, Clear clear) {
  // GL clears obey the colour and depth write masks, so a draw state with depth writes off would
  // otherwise leave the depth buffer uncleared.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  clear();
  uint32_t mask = state.color_write_mask;
  // Bits 0 to 3 stand for red, green, blue and alpha: a mask of 0x7 writes colour and keeps alpha.
  glColorMask(mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
  glDepthMask(state.depth_write ? GL_TRUE : GL_FALSE);
}

void ClearBuffers(GlBackendState& state, uint32_t flags, const float color[4], float depth, uint32_t stencil) {
  GLint stencil_value = static_cast<GLint>(stencil & 0xFF);
  ClearUnmasked(state, [&] {
    if ((flags & kClearColorTargets) && state.render_targets[0] != 0)
      glClearNamedFramebufferfv(state.framebuffer, GL_COLOR, 0, color);
    if (state.depth_surface == 0) return;
    bool depth_flag = flags & kClearDepth;
    bool stencil_flag = flags & kClearStencil;
    // Depth and stencil share one packed surface, so when both are asked for they are cleared by a
    // single call.
    if (depth_flag && stencil_flag) {
      glClearNamedFramebufferfi(state.framebuffer, GL_DEPTH_STENCIL, 0, depth, stencil_value);
    } else if (depth_flag) {
      glClearNamedFramebufferfv(state.framebuffer, GL_DEPTH, 0, &depth);
    } else if (stencil_flag) {
      glClearNamedFramebufferiv(state.framebuffer, GL_STENCIL, 0, &stencil_value);
    }
  });
}

// A clear of every plane of a surface's whole storage lets a deferred copy
// from it trade storage instead of copying.
void SettleClearedSurfaces(GlBackendState& state, bool whole, uint32_t flags) {
  if (state.deferred_copies.empty()) return;
  GlSurfaceEntry* color = PrepareSurface(state, state.render_targets[0]).entry;
  GlSurfaceEntry* depth = PrepareSurface(state, state.depth_surface).entry;
  bool color_cleared = whole && color && !color->depth && (flags & kClearColorTargets);
  // The low six bits of the format are its number; 0x16 is the depth format that also carries
  // stencil.
  bool stencil = depth && depth->format % 64 == 0x16;
  // With stencil present, clearing depth alone is not a full clear: the old stencil values are
  // still wanted, so depth_cleared stays false. The test against `color` keeps a surface bound in
  // both places from counting as cleared through the depth side.
  bool depth_cleared = whole && depth && depth->depth && depth != color && (flags & kClearDepth) &&
                       (!stencil || (flags & kClearStencil));
  SettleSurface(state, color, color_cleared);
  SettleSurface(state, depth, depth_cleared);
}

}  // namespace

// Both surfaces are prepared and settled on every call that has a target, while the attachments
// are redone only when framebuffer_dirty is set.
bool BindDrawTargets(GlBackendState& state) {
  GlSurfaceEntry* color = PrepareSurface(state, state.render_targets[0]).entry;
  GlSurfaceEntry* depth = PrepareSurface(state, state.depth_surface).entry;
  if (!color && !depth) return false;
  // False says that the old contents are not being wiped as a whole, so a deferred copy from the
  // surface cannot simply take its storage.
  SettleSurface(state, color, false);
  SettleSurface(state, depth, false);
  if (state.framebuffer_dirty) {
    glNamedFramebufferTexture(state.framebuffer, GL_COLOR_ATTACHMENT0, color ? color->name : 0, 0);
    GLuint depth_name = depth && depth->depth ? depth->name : 0;
    bool stencil = depth && depth->depth && depth->format % 64 == 0x16;
    // The depth-stencil point covers both the depth and the stencil attachment. Emptying both
    // points first keeps the stencil of an earlier surface from staying attached beside a
    // depth-only one.
    glNamedFramebufferTexture(state.framebuffer, GL_DEPTH_ATTACHMENT, 0, 0);
    glNamedFramebufferTexture(state.framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, 0, 0);
    glNamedFramebufferTexture(state.framebuffer, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              depth_name, 0);
    // A depth-only pass has no colour attachment, so its draw buffer is GL_NONE.
    GLenum draw_buffer = color ? GL_COLOR_ATTACHMENT0 : GL_NONE;
    glNamedFramebufferDrawBuffers(state.framebuffer, 1, &draw_buffer);
    state.framebuffer_dirty = false;
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, state.framebuffer);
  return true;
}

void ClearTargets(GlBackendState& state, std::span<const D3DRect> rects, uint32_t flags, uint32_t color, float depth,
                  uint32_t stencil) {
  float rgba[4];
  PackedColor(color, rgba);
  // No rectangles means the whole target, which ClearRegion takes as a null region.
  if (rects.empty()) ClearRegion(state, nullptr, flags, rgba, depth, stencil);
  for (const D3DRect& rect : rects) ClearRegion(state, &rect, flags, rgba, depth, stencil);
}

void ClearRegion(GlBackendState& state, const D3DRect* region, uint32_t flags, const float color[4], float depth,
                 uint32_t stencil) {
  // An empty or inverted rectangle clears nothing; glScissor would reject a negative width or
  // height.
  if (region && (region->right <= region->left || region->bottom <= region->top)) return;
  // Has to come before BindDrawTargets, which settles the same surfaces as not cleared and would
  // lose the chance to trade storage.
  SettleClearedSurfaces(state, region == nullptr, flags);
  if (!BindDrawTargets(state)) return;
  if (region) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(region->left, region->top, region->right - region->left, region->bottom - region->top);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  ClearBuffers(state, flags, color, depth, stencil);
  ApplyScissor(state.scissor_enable, state.scissor_rect);
}

void PresentTexture(GlBackendState& state, uint32_t texture) {
  // Counts the frame even when there is no texture to show, because PrepareTexture uses this
  // number to check guest texels again in a new frame.
  state.frame.fetch_add(1, std::memory_order_relaxed);
  if (texture == 0) return;
  GlFrontBuffer handed;
  {
    std::lock_guard lock(state.front_buffer_mutex);
    auto found = state.front_buffers.find(texture);
    if (found == state.front_buffers.end()) {
      // The lookup creates an entry, so later presents find it and the warning is not repeated
      // until DeleteTexture removes the entry.
      GlFrontBuffer& never = state.front_buffers[texture];
      never.presented = true;
      if (!never.logged) {
        never.logged = true;
        VELA_LOG("gpu", spdlog::level::warn, "GL backend: front buffer 0x{:08X} was never drawn into; not shown",
                 texture);
      }
      return;
    }
    found->second.presented = true;
    if (found->second.name == 0) return;
    // The fence goes to the sink along with the copy. Zeroing the held one keeps DeleteTexture
    // from deleting it too, and presenting the same frame again passes a fence of 0.
    handed = found->second;
    found->second.fence = 0;
  }
  // Called after the mutex is released, so the sink does not hold up a thread that needs the front
  // buffers.
  if (state.sink) state.sink->FramePresented(handed.name, handed.fence, handed.width, handed.height);
}

GlImage ReadBackGlTexture(GLuint texture, GLint level, uint32_t width, uint32_t height) {
  GlImage image;
  image.width = width;
  image.height = height;
  // Four bytes per pixel, computed in 64 bits: 640 x 480 takes 1,228,800 bytes. The pack settings
  // below make GL write rows without padding, to match this size.
  image.rgba.resize(uint64_t{width} * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // One layer: face 0 of a cube.
  glGetTextureSubImage(texture, level, 0, 0, 0, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.size(),
                       image.rgba.data());
  return image;
}

}  // namespace korvend::d3d::opengl
