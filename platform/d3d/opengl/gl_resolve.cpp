/*
 * Copies a rectangle of the current colour or depth surface into a guest texture, then clears what
 * the flags name. ResolveTarget finds both ends, CopyIntoTexture checks level, face and formats,
 * clips the rectangle and fills in a GlResolveCopy, which is either run at once or put off. The
 * clear comes last because it destroys the pixels the copy reads. A refused or empty copy does not
 * stop the clear.
 */
#include "platform/d3d/opengl/gl_resolve.h"

#include "platform/d3d/opengl/gl_edram_surfaces.h"
#include "platform/d3d/opengl/gl_resolve_copies.h"
#include "platform/d3d/opengl/gl_targets.h"
#include "platform/d3d/opengl/gl_texel_formats.h"
#include "platform/d3d/opengl/gl_textures.h"
#include "platform/d3d/opengl/gl_tiled_pass.h"
#include "platform/d3d/render_targets.h"
#include "platform/runtime/logging.h"
#include "platform/xg/texture_header.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <string>

namespace korvend::d3d::opengl {
namespace {

constexpr uint32_t kCubeFaces = 6;

// One axis of a copy: source [from, to) lands at `at`.
struct Span {
  // 64 bits wide so that sums and differences of extreme 32-bit guest coordinates cannot overflow.
  int64_t from;
  int64_t to;
  int64_t at;
};

// Keeps the part of the span inside both the source and the destination;
// true when something was cut.
bool ClipSpan(Span& span, int64_t source_limit, int64_t destination_limit) {
  // Source -8 to 100 landing at 0, with a source limit of 64 and a destination limit of 50,
  // becomes 0 to 42 landing at 8. The result can have its end at or before its start, which the
  // caller has to test.
  Span before = span;
  // The landing point moves by as much as the start, so the remaining pixels land where they would
  // have without the cut.
  if (span.from < 0) {
    span.at -= span.from;
    span.from = 0;
  }
  span.to = std::min(span.to, source_limit);
  // The same in reverse: what would land before 0 is skipped in the source.
  if (span.at < 0) {
    span.from -= span.at;
    span.at = 0;
  }
  span.to = std::min(span.to, span.from + destination_limit - span.at);
  return span.from != before.from || span.to != before.to || span.at != before.at;
}

void LogOnce(GlTextureEntry& entry, uint32_t texture, const std::string& what) {
  // One flag serves every kind of message, so the first problem logged for a texture silences the
  // later ones.
  if (entry.resolve_logged) return;
  entry.resolve_logged = true;
  VELA_LOG("gpu", spdlog::level::warn, "GL backend: resolve into texture 0x{:08X}: {}", texture, what);
}

GLenum DepthAttachment(uint32_t format_code) {
  // Only the low six bits of the code decide, so higher bits do not matter here.
  return format_code % 64 == 0x16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

// Why the surface cannot be copied into the texture's format; empty when it can.
std::string Mismatch(const GlSurfaceEntry& source, const GlTexelFormat& format, bool depth) {
  // GL blits depth only between identical formats, while a colour blit may convert, so only the
  // depth case compares internal formats.
  if (depth && (!source.depth || source.internal_format != format.internal_format)) {
    return "the depth surface and the texture differ in format; nothing copied";
  }
  if (!depth && (source.depth || format.depth || format.compressed)) {
    return "a colour resolve from a depth surface or into a depth or block-compressed texture; nothing copied";
  }
  return {};
}

void CopyIntoTexture(GlBackendState& state, const D3DResolveArgs& args, const GlSurfaceView& source,
                     GlTextureEntry& destination, bool depth) {
  // A level count of 0 is treated as one level, and a texture that is not a cube has only face 0.
  uint32_t levels = std::max(1u, destination.shape.levels);
  uint32_t faces = destination.shape.kind == xg::kKindCubeTexture ? kCubeFaces : 1;
  if (args.level >= levels || args.slice >= faces) {
    LogOnce(destination, args.destination,
            fmt::format("level {}, face {} outside its {} levels and {} faces; refused", args.level, args.slice,
                        levels, faces));
    return;
  }
  std::optional<GlTexelFormat> format = FindGlTexelFormat(destination.shape.format);
  std::string mismatch = Mismatch(*source.entry, *format, depth);
  if (!mismatch.empty()) {
    LogOnce(destination, args.destination, mismatch);
    return;
  }
  // Without a rectangle the view's area is copied, which can be smaller than the storage behind
  // it.
  D3DRect rect{0, 0, static_cast<int32_t>(source.width), static_cast<int32_t>(source.height)};
  if (args.has_source_rect) rect = args.source_rect;
  // Without a point the rectangle lands where it is.
  int32_t at_x = args.has_destination_point ? args.destination_x : rect.left;
  int32_t at_y = args.has_destination_point ? args.destination_y : rect.top;
  Span x{rect.left, rect.right, at_x};
  Span y{rect.top, rect.bottom, at_y};
  // Each level halves the size but stays at least 1: a width of 256 is 32 at level 3 and 1 at
  // level 8 and beyond.
  int64_t level_width = std::max(1u, destination.shape.width >> args.level);
  int64_t level_height = std::max(1u, destination.shape.height >> args.level);
  bool clipped = ClipSpan(x, source.width, level_width);
  // ClipSpan stands first so that the second axis is cut even when the first already was; with the
  // operands exchanged it would be skipped.
  clipped = ClipSpan(y, source.height, level_height) || clipped;
  if (clipped) {
    LogOnce(destination, args.destination,
            fmt::format("rectangle ({}, {}, {}, {}) to ({}, {}) reaches outside the {} x {} surface or the {} x {} "
                        "level {}; clipped",
                        rect.left, rect.top, rect.right, rect.bottom, at_x, at_y,
                        source.width, source.height, level_width, level_height, args.level));
  }
  // Clipping may have left nothing, and that was logged above, so only a rectangle that came in
  // empty gets its own message.
  if (x.to <= x.from || y.to <= y.from) {
    if (!clipped) {
      LogOnce(destination, args.destination,
              fmt::format("rectangle ({}, {}, {}, {}) is empty; nothing copied", rect.left, rect.top, rect.right,
                          rect.bottom));
    }
    return;
  }

  GlResolveCopy copy;
  copy.texture = args.destination;
  // The entry is kept, not its GL name, so a copy run later uses the name the surface has by then.
  copy.surface = source.entry;
  copy.attachment = depth ? DepthAttachment(source.entry->format) : GL_COLOR_ATTACHMENT0;
  copy.mask = GL_COLOR_BUFFER_BIT;
  // The mask has to fit the attachment: stencil is copied only where the surface has it.
  if (depth) {
    copy.mask = copy.attachment == GL_DEPTH_STENCIL_ATTACHMENT ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT
                                                               : GL_DEPTH_BUFFER_BIT;
  }
  copy.level = args.level;
  copy.slice = args.slice;
  copy.x0 = static_cast<GLint>(x.from);
  copy.y0 = static_cast<GLint>(y.from);
  copy.x1 = static_cast<GLint>(x.to);
  copy.y1 = static_cast<GLint>(y.to);
  copy.at_x = static_cast<GLint>(x.at);
  copy.at_y = static_cast<GLint>(y.at);
  // Depth copies always wait. Colour copies wait only if MayDeferColorCopy agrees, and otherwise
  // run now.
  if (depth || MayDeferColorCopy(state, args.destination, destination)) {
    DeferResolveCopy(state, copy);
  } else {
    RunResolveCopy(state, copy);
  }
}

// The clears the flags ask for after the copy. Inside a tiled pass the tile
// being resolved is cleared, not the surface, whose other tiles are still to
// be copied.
void ClearAfterCopy(GlBackendState& state, const D3DResolveArgs& args) {
  uint32_t flags = 0;
  if (args.flags & kResolveClearColor) flags |= kClearColorTargets;
  if (args.flags & kResolveClearDepthStencil) flags |= kClearDepth | kClearStencil;
  // With no clear asked for, the surface keeps its contents and later draws add to them.
  if (flags == 0) return;
  ClearRegion(state, SelectedTile(state.tiled_pass), flags, args.clear_color, args.clear_depth, args.clear_stencil);
}

}  // namespace

void ResolveTarget(GlBackendState& state, const D3DResolveArgs& args) {
  bool depth = (args.flags & kResolveDepth) != 0;
  // PrepareSurface returns an empty view for a missing or refused surface, and the test below then
  // skips the copy.
  GlSurfaceView source = PrepareSurface(state, depth ? state.depth_surface : state.render_targets[0]);
  GlTextureEntry* destination = TextureForWriting(state, args.destination);
  if (source && destination) CopyIntoTexture(state, args, source, *destination, depth);
  ClearAfterCopy(state, args);
}

}  // namespace korvend::d3d::opengl
