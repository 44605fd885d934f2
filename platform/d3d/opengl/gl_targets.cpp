#include "platform/d3d/opengl/gl_targets.h"

#include "platform/d3d/opengl/gl_render_state.h"
#include "platform/d3d/opengl/gl_texel_formats.h"
#include "platform/d3d/opengl/gl_textures.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/resource.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xg/surface_header.h"

#include <algorithm>

namespace korvend::d3d::opengl {
namespace {

GlTexelFormat SurfaceFormat(uint32_t format_code) {
  std::optional<GlTexelFormat> format = FindGlTexelFormat(format_code);
  if (format && !format->compressed) return *format;
  // Render-target formats the texture table does not hold draw as RGBA8.
  return *FindGlTexelFormat(0x06);
}

void PackedColor(uint32_t argb, float out[4]) {
  out[0] = ((argb >> 16) & 0xFF) / 255.0f;
  out[1] = ((argb >> 8) & 0xFF) / 255.0f;
  out[2] = (argb & 0xFF) / 255.0f;
  out[3] = (argb >> 24) / 255.0f;
}

// Clears with the write masks and scissor the device state leaves on.
template <typename Clear>
void ClearUnmasked(GlBackendState& state, Clear clear) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  clear();
  uint32_t mask = state.color_write_mask;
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
    if (depth_flag && stencil_flag) {
      glClearNamedFramebufferfi(state.framebuffer, GL_DEPTH_STENCIL, 0, depth, stencil_value);
    } else if (depth_flag) {
      glClearNamedFramebufferfv(state.framebuffer, GL_DEPTH, 0, &depth);
    } else if (stencil_flag) {
      glClearNamedFramebufferiv(state.framebuffer, GL_STENCIL, 0, &stencil_value);
    }
  });
}

void AddFence(GlBackendState& state, uint32_t texture, const GlTextureEntry& entry) {
  // Without a sink nobody would wait on the fence or delete it.
  GLsync fence = state.sink ? glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
  glFlush();
  std::lock_guard lock(state.front_buffer_mutex);
  GlFrontBuffer& front = state.front_buffers[texture];
  if (front.fence) glDeleteSync(front.fence);
  front.fence = fence;
  front.name = entry.name;
  front.width = entry.shape.width;
  front.height = entry.shape.height;
}

}  // namespace

GlSurfaceEntry* PrepareSurface(GlBackendState& state, uint32_t surface) {
  if (surface == 0 || !IsSurfaceOrHeader(surface)) return nullptr;
  const auto& header = *reinterpret_cast<const xg::SurfaceHeader*>(vela::GuestMemory::HostAddress(surface));
  GlSurfaceEntry& entry = state.surfaces[surface];
  uint32_t width = std::clamp(header.width.get(), 1u, 8192u);
  uint32_t height = std::clamp(header.height.get(), 1u, 8192u);
  if (entry.name != 0 && entry.width == width && entry.height == height && entry.format == header.format.get()) {
    return &entry;
  }
  if (entry.name != 0) {
    glDeleteTextures(1, &entry.name);
    state.ForgetBoundObjects();
  }
  GlTexelFormat format = SurfaceFormat(header.format);
  glCreateTextures(GL_TEXTURE_2D, 1, &entry.name);
  glTextureStorage2D(entry.name, 1, format.internal_format, width, height);
  entry.width = width;
  entry.height = height;
  entry.format = header.format;
  entry.depth = format.depth;
  state.framebuffer_dirty = true;
  return &entry;
}

bool BindDrawTargets(GlBackendState& state) {
  GlSurfaceEntry* color = PrepareSurface(state, state.render_targets[0]);
  GlSurfaceEntry* depth = PrepareSurface(state, state.depth_surface);
  if (!color && !depth) return false;
  if (state.framebuffer_dirty) {
    glNamedFramebufferTexture(state.framebuffer, GL_COLOR_ATTACHMENT0, color ? color->name : 0, 0);
    GLuint depth_name = depth && depth->depth ? depth->name : 0;
    bool stencil = depth && depth->depth && depth->format % 64 == 0x16;
    glNamedFramebufferTexture(state.framebuffer, GL_DEPTH_ATTACHMENT, 0, 0);
    glNamedFramebufferTexture(state.framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, 0, 0);
    glNamedFramebufferTexture(state.framebuffer, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              depth_name, 0);
    GLenum draw_buffer = color ? GL_COLOR_ATTACHMENT0 : GL_NONE;
    glNamedFramebufferDrawBuffers(state.framebuffer, 1, &draw_buffer);
    state.framebuffer_dirty = false;
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, state.framebuffer);
  return true;
}

void ClearTargets(GlBackendState& state, std::span<const D3DRect> rects, uint32_t flags, uint32_t color, float depth,
                  uint32_t stencil) {
  if (!BindDrawTargets(state)) return;
  float rgba[4];
  PackedColor(color, rgba);
  if (rects.empty()) {
    glDisable(GL_SCISSOR_TEST);
    ClearBuffers(state, flags, rgba, depth, stencil);
  } else {
    glEnable(GL_SCISSOR_TEST);
    for (const D3DRect& rect : rects) {
      if (rect.right <= rect.left || rect.bottom <= rect.top) continue;
      glScissor(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
      ClearBuffers(state, flags, rgba, depth, stencil);
    }
  }
  ApplyScissor(state.scissor_enable, state.scissor_rect);
}

void ResolveTarget(GlBackendState& state, const D3DResolveArgs& args) {
  GlSurfaceEntry* source = PrepareSurface(state, state.render_targets[0]);
  GlTextureEntry* destination = TextureForWriting(state, args.destination);
  if (source && destination) {
    D3DRect rect{0, 0, static_cast<int32_t>(source->width), static_cast<int32_t>(source->height)};
    if (args.has_source_rect) rect = args.source_rect;
    int32_t x = args.has_destination_point ? args.destination_x : rect.left;
    int32_t y = args.has_destination_point ? args.destination_y : rect.top;
    if (destination->framebuffer == 0) glCreateFramebuffers(1, &destination->framebuffer);
    if (destination->shape.kind == 5) {
      glNamedFramebufferTextureLayer(destination->framebuffer, GL_COLOR_ATTACHMENT0, destination->name, args.level,
                                     args.slice);
    } else {
      glNamedFramebufferTexture(destination->framebuffer, GL_COLOR_ATTACHMENT0, destination->name, args.level);
    }
    glNamedFramebufferTexture(state.read_framebuffer, GL_COLOR_ATTACHMENT0, source->name, 0);
    glNamedFramebufferReadBuffer(state.read_framebuffer, GL_COLOR_ATTACHMENT0);
    glDisable(GL_SCISSOR_TEST);
    glBlitNamedFramebuffer(state.read_framebuffer, destination->framebuffer, rect.left, rect.top, rect.right,
                           rect.bottom, x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top),
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ApplyScissor(state.scissor_enable, state.scissor_rect);
    MarkWrittenByGpu(*destination);
    AddFence(state, args.destination, *destination);
  }
  if (args.has_clear_color && BindDrawTargets(state)) {
    ClearBuffers(state, kClearColorTargets | kClearDepth | kClearStencil, args.clear_color, args.clear_depth,
                 args.clear_stencil);
  }
}

void PresentTexture(GlBackendState& state, uint32_t texture) {
  state.frame.fetch_add(1, std::memory_order_relaxed);
  if (texture == 0) return;
  GlFrontBuffer handed;
  {
    std::lock_guard lock(state.front_buffer_mutex);
    auto found = state.front_buffers.find(texture);
    if (found == state.front_buffers.end()) {
      GlFrontBuffer& never = state.front_buffers[texture];
      if (!never.logged) {
        never.logged = true;
        VELA_LOG("gpu", spdlog::level::warn, "GL backend: front buffer 0x{:08X} was never drawn into; not shown",
                 texture);
      }
      return;
    }
    if (found->second.name == 0) return;
    handed = found->second;
    found->second.fence = 0;
  }
  if (state.sink) state.sink->FramePresented(handed.name, handed.fence, handed.width, handed.height);
}

GlImage ReadBackGlTexture(GLuint texture, GLint level, uint32_t width, uint32_t height) {
  GlImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(uint64_t{width} * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // One layer: face 0 of a cube.
  glGetTextureSubImage(texture, level, 0, 0, 0, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.size(),
                       image.rgba.data());
  return image;
}

void DeleteSurface(GlBackendState& state, uint32_t surface) {
  auto found = state.surfaces.find(surface);
  if (found == state.surfaces.end()) return;
  glDeleteTextures(1, &found->second.name);
  state.surfaces.erase(found);
  state.ForgetBoundObjects();
  state.framebuffer_dirty = true;
}

}  // namespace korvend::d3d::opengl
