/*
 * Carries out copies from surfaces to textures, at once or later, to save those whose result can
 * be had without a blit. Waiting copies sit in state.deferred_copies; DeferResolveCopy keeps at
 * most one per texture, but one surface may feed several. They have to be settled before the
 * texture's own pixels are needed and before the surface changes or loses its storage. If the
 * whole surface is about to be cleared, one full copy can be replaced by exchanging the two GL
 * textures. Front-buffer records are shared with the presenting thread and touched only under
 * front_buffer_mutex.
 */
#include "platform/d3d/opengl/gl_resolve_copies.h"

#include "platform/d3d/opengl/gl_render_state.h"
#include "platform/d3d/opengl/gl_texel_formats.h"
#include "platform/d3d/opengl/gl_textures.h"
#include "platform/xg/texture_header.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace korvend::d3d::opengl {
namespace {

// GL's defaults, which a surface's storage keeps.
constexpr GLint kIdentitySwizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
constexpr GLint kDefaultMaxLevel = 1000;

void AddFence(GlBackendState& state, uint32_t texture, const GlTextureEntry& entry) {
  // Without a sink nobody would wait on the fence or delete it.
  GLsync fence = state.sink ? glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
  // The fence must reach the GPU before another context waits on it, or that wait might never end.
  glFlush();
  std::lock_guard lock(state.front_buffer_mutex);
  GlFrontBuffer& front = state.front_buffers[texture];
  // The new fence signals only after all earlier commands of this context, so a fence nobody has
  // collected is no longer needed.
  if (front.fence) glDeleteSync(front.fence);
  front.fence = fence;
  front.name = entry.name;
  front.width = entry.shape.width;
  front.height = entry.shape.height;
}

void Attach(GLuint framebuffer, GLenum attachment, GLuint texture, const GlTextureEntry* entry, uint32_t level,
            uint32_t face) {
  // The framebuffers are reused for colour and depth copies, so anything left from the last one is
  // detached first; texture 0 detaches.
  for (GLenum point : {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_DEPTH_STENCIL_ATTACHMENT}) {
    glNamedFramebufferTexture(framebuffer, point, 0, 0);
  }
  // Attaching a whole cube level would make a layered attachment, so a single face is chosen by
  // layer.
  if (entry && entry->shape.kind == xg::kKindCubeTexture) {
    glNamedFramebufferTextureLayer(framebuffer, attachment, texture, static_cast<GLint>(level),
                                   static_cast<GLint>(face));
  } else {
    glNamedFramebufferTexture(framebuffer, attachment, texture, static_cast<GLint>(level));
  }
}

GlTextureEntry* DestinationOf(GlBackendState& state, const GlResolveCopy& copy) {
  // Looked up anew each time, because the texture may have gone since the copy was put off.
  auto found = state.textures.find(copy.texture);
  return found == state.textures.end() ? nullptr : &found->second;
}

// The copy takes all of the surface's storage into all of the texture's, in
// the same format: the two storages can trade places instead.
bool CoversBoth(const GlResolveCopy& copy, const GlTextureEntry& texture) {
  // Sizes are compared with the surface's storage, not the area drawn. A 1280 x 720 texture
  // matches a 1280 x 720 surface copied from corner to corner, but not one whose storage has grown
  // to 1280 x 1024.
  const GlSurfaceEntry& surface = *copy.surface;
  std::optional<GlTexelFormat> format = FindGlTexelFormat(texture.shape.format);
  return format && format->internal_format == surface.internal_format && texture.shape.kind != xg::kKindCubeTexture &&
         std::max(1u, texture.shape.levels) == 1 && texture.shape.width == surface.width &&
         texture.shape.height == surface.height && copy.level == 0 && copy.x0 == 0 && copy.y0 == 0 &&
         copy.at_x == 0 && copy.at_y == 0 && static_cast<uint32_t>(copy.x1) == surface.width &&
         static_cast<uint32_t>(copy.y1) == surface.height;
}

void TradeStorage(GlBackendState& state, const GlResolveCopy& copy, GlTextureEntry& texture) {
  // The surface receives the texture's old pixels, so this is right only when the caller is about
  // to overwrite all of the surface.
  std::swap(copy.surface->name, texture.name);
  // Sampling reads a texture's swizzle and levels from the texture object.
  glTextureParameteri(texture.name, GL_TEXTURE_MAX_LEVEL, 0);
  glTextureParameteriv(texture.name, GL_TEXTURE_SWIZZLE_RGBA, FindGlTexelFormat(texture.shape.format)->swizzle.data());
  // The storage that now belongs to the surface still has the texture's parameters, and
  // ReadableDeferredSource may hand it out for sampling, so the defaults are put back.
  glTextureParameteri(copy.surface->name, GL_TEXTURE_MAX_LEVEL, kDefaultMaxLevel);
  glTextureParameteriv(copy.surface->name, GL_TEXTURE_SWIZZLE_RGBA, kIdentitySwizzle);
  // The draw framebuffer and the remembered bindings still refer to the names as they were before
  // the exchange.
  state.framebuffer_dirty = true;
  state.ForgetBoundObjects();
  bool presented = false;
  {
    // The record must follow the new name, or a present would show the surface's storage. The
    // block releases the lock before AddFence takes it again.
    std::lock_guard lock(state.front_buffer_mutex);
    auto front = state.front_buffers.find(copy.texture);
    if (front != state.front_buffers.end()) {
      front->second.name = texture.name;
      presented = front->second.presented;
    }
  }
  // Only a present waits on the fence; a flush here would start the next
  // frame's drawing early.
  if (presented) AddFence(state, copy.texture, texture);
}

// Takes the deferred copies that `match` selects out of the list.
template <typename Match>
std::vector<GlResolveCopy> TakeCopies(GlBackendState& state, Match match) {
  // Both the taken copies and those left behind keep their order.
  std::vector<GlResolveCopy> taken;
  auto& copies = state.deferred_copies;
  for (auto it = copies.begin(); it != copies.end();) {
    if (match(*it)) {
      taken.push_back(*it);
      it = copies.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

}  // namespace

void RunResolveCopy(GlBackendState& state, const GlResolveCopy& copy) {
  GlTextureEntry* destination = DestinationOf(state, copy);
  if (!destination) return;
  // Made on the first copy and kept with the texture for later ones.
  if (destination->framebuffer == 0) glCreateFramebuffers(1, &destination->framebuffer);
  bool color = copy.attachment == GL_COLOR_ATTACHMENT0;
  // Attached again for every copy, since TradeStorage or a remade surface may have changed the
  // names.
  Attach(state.read_framebuffer, copy.attachment, copy.surface->name, nullptr, 0, 0);
  Attach(destination->framebuffer, copy.attachment, destination->name, destination, copy.level, copy.slice);
  // A depth copy has no colour attachment, so neither framebuffer may name one as its read or draw
  // buffer.
  glNamedFramebufferReadBuffer(state.read_framebuffer, color ? GL_COLOR_ATTACHMENT0 : GL_NONE);
  GLenum draw_buffer = color ? GL_COLOR_ATTACHMENT0 : GL_NONE;
  glNamedFramebufferDrawBuffers(destination->framebuffer, 1, &draw_buffer);
  // The scissor test also cuts blits, so it is off for the copy and restored from the state
  // afterwards.
  glDisable(GL_SCISSOR_TEST);
  // Source and destination have the same size, so nothing is scaled, and GL accepts only
  // GL_NEAREST when depth or stencil is in the mask.
  glBlitNamedFramebuffer(state.read_framebuffer, destination->framebuffer, copy.x0, copy.y0, copy.x1, copy.y1,
                         copy.at_x, copy.at_y, copy.at_x + (copy.x1 - copy.x0), copy.at_y + (copy.y1 - copy.y0),
                         copy.mask, GL_NEAREST);
  ApplyScissor(state.scissor_enable, state.scissor_rect);
  MarkWrittenByGpu(*destination);
  AddFence(state, copy.texture, *destination);
}

void DeferResolveCopy(GlBackendState& state, const GlResolveCopy& copy) {
  GlTextureEntry* destination = DestinationOf(state, copy);
  if (!destination) return;
  // An earlier copy may fill another level, face or area, so it has to land before this one takes
  // its place in the list.
  SettleTexture(state, copy.texture);
  // The texture counts as written from here on, although the blit comes later.
  MarkWrittenByGpu(*destination);
  state.deferred_copies.push_back(copy);
}

void SettleTexture(GlBackendState& state, uint32_t texture) {
  if (state.deferred_copies.empty()) return;
  for (const GlResolveCopy& copy : TakeCopies(state, [&](const GlResolveCopy& c) { return c.texture == texture; })) {
    RunResolveCopy(state, copy);
  }
}

// Returns the surface's texture when it can be sampled in place of the destination, which saves
// the copy. 0 means the destination itself is to be used, and any copy waiting for it has been run
// by then.
GLuint ReadableDeferredSource(GlBackendState& state, uint32_t texture) {
  if (state.deferred_copies.empty()) return 0;
  auto found = std::find_if(state.deferred_copies.begin(), state.deferred_copies.end(),
                            [&](const GlResolveCopy& c) { return c.texture == texture; });
  if (found == state.deferred_copies.end()) return 0;
  GlTextureEntry* destination = DestinationOf(state, *found);
  std::optional<GlTexelFormat> format = destination ? FindGlTexelFormat(destination->shape.format) : std::nullopt;
  // The surface's texture has the identity swizzle, so a format that reorders channels would be
  // sampled wrongly from it.
  bool same_channels = format && std::equal(format->swizzle.begin(), format->swizzle.end(), kIdentitySwizzle);
  if (same_channels && CoversBoth(*found, *destination)) return found->surface->name;
  // This removes the element found points at, so the iterator must not be used afterwards.
  SettleTexture(state, texture);
  return 0;
}

bool MayDeferColorCopy(GlBackendState& state, uint32_t texture, const GlTextureEntry& entry) {
  // A texture not yet sampled is copied at once. So is one that has been presented, because
  // presenting makes no GL call and could not run a waiting copy.
  if (!entry.sampled) return false;
  std::lock_guard lock(state.front_buffer_mutex);
  auto front = state.front_buffers.find(texture);
  return front == state.front_buffers.end() || !front->second.presented;
}

void DropDeferredCopy(GlBackendState& state, uint32_t texture) {
  if (state.deferred_copies.empty()) return;
  // The result is thrown away, so the copy never runs and the texture keeps the pixels it had.
  TakeCopies(state, [&](const GlResolveCopy& c) { return c.texture == texture; });
}

// whole_cleared is the caller's promise that nothing in the surface is needed after this call;
// without it every copy is a blit.
void SettleSurface(GlBackendState& state, GlSurfaceEntry* surface, bool whole_cleared) {
  if (state.deferred_copies.empty() || !surface) return;
  std::vector<GlResolveCopy> copies =
      TakeCopies(state, [&](const GlResolveCopy& c) { return c.surface == surface; });
  // At most one copy trades storage, after the others have copied what the
  // surface holds.
  const GlResolveCopy* trade = nullptr;
  // With two full copies of one surface, the first is held back for the exchange and the second is
  // blitted. The pointer stays valid because the local vector no longer changes.
  for (const GlResolveCopy& copy : copies) {
    GlTextureEntry* destination = DestinationOf(state, copy);
    if (!trade && whole_cleared && destination && CoversBoth(copy, *destination)) {
      trade = &copy;
    } else {
      RunResolveCopy(state, copy);
    }
  }
  if (trade) TradeStorage(state, *trade, *DestinationOf(state, *trade));
}

void SettleAllCopies(GlBackendState& state) {
  std::vector<GlResolveCopy> copies;
  // The shared list is emptied before the first copy runs, so the loop walks a list nothing else
  // alters.
  copies.swap(state.deferred_copies);
  for (const GlResolveCopy& copy : copies) RunResolveCopy(state, copy);
}

}  // namespace korvend::d3d::opengl
