/*
 * Maps a guest surface header to a GL texture found by EDRAM offset, size and format, and makes or
 * enlarges that texture on demand. PrepareSurface reads the header, checks the range, works out
 * the size and returns a view of an entry in state.surfaces. Resolves still waiting to read a
 * texture are run before its storage is deleted.
 */
#include "platform/d3d/opengl/gl_edram_surfaces.h"

#include "platform/d3d/opengl/gl_resolve_copies.h"
#include "platform/d3d/opengl/gl_texel_formats.h"
#include "platform/d3d/resource.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xg/surface_header.h"
#include "platform/xg/texture_layout.h"

#include <algorithm>

namespace korvend::d3d::opengl {
namespace {

constexpr uint64_t kEdramBytes = uint64_t{xg::kEdramUnits} * xg::kEdramUnitBytes;

// The fallback is dereferenced unchecked, so the format table has to keep an entry for 0x06.
GlTexelFormat SurfaceFormat(uint32_t format_code) {
  std::optional<GlTexelFormat> format = FindGlTexelFormat(format_code);
  if (format && !format->compressed) return *format;
  // Render-target formats the texture table does not hold draw as RGBA8.
  return *FindGlTexelFormat(0x06);
}

// Computed in 64 bits so that a large base cannot wrap round and pass. A range ending exactly at
// the last byte is inside.
bool InsideEdram(const EdramKey& key) { return uint64_t{key.base} * xg::kEdramUnitBytes + key.size <= kEdramBytes; }

void Allocate(GlBackendState& state, GlSurfaceEntry& entry, uint32_t width, uint32_t height, uint32_t format_code) {
  if (entry.name != 0) {
    glDeleteTextures(1, &entry.name);
    // GL may give the deleted name to a new texture, and a remembered binding would then seem to
    // match it.
    state.ForgetBoundObjects();
  }
  GlTexelFormat format = SurfaceFormat(format_code);
  glCreateTextures(GL_TEXTURE_2D, 1, &entry.name);
  // This storage is immutable, so another size needs a new texture, which starts without the old
  // one's pixels.
  glTextureStorage2D(entry.name, 1, format.internal_format, width, height);
  entry.width = width;
  entry.height = height;
  entry.format = format_code;
  entry.internal_format = format.internal_format;
  entry.depth = format.depth;
  state.framebuffer_dirty = true;
}

}  // namespace

GlSurfaceView PrepareSurface(GlBackendState& state, uint32_t surface) {
  if (surface == 0 || !IsSurfaceOrHeader(surface)) return {};
  const auto& header = *reinterpret_cast<const xg::SurfaceHeader*>(vela::GuestMemory::HostAddress(surface));
  EdramKey key{header.edram_base, header.edram_size, header.format};
  if (!InsideEdram(key)) {
    // insert reports true only for an address not yet in the set, which limits the log to one line
    // until ForgetSurface removes it.
    if (state.refused_surfaces.insert(surface).second) {
      VELA_LOG("gpu", spdlog::level::warn,
               "GL backend: surface 0x{:08X} lies at EDRAM unit {} with {} bytes, past the {} bytes of EDRAM; not "
               "drawn",
               surface, key.base, key.size, kEdramBytes);
    }
    return {};
  }
  uint32_t width = std::clamp(header.width.get(), 1u, xg::kMaxTextureDimension);
  uint32_t height = std::clamp(header.height.get(), 1u, xg::kMaxTextureDimension);
  if (state.tiled_pass.open) {
    width = std::max(width, state.tiled_pass.width);
    height = std::max(height, state.tiled_pass.height);
  }
  GlSurfaceEntry& entry = state.surfaces[key];
  // Storage grows but never shrinks: a 1280 x 720 entry asked for 640 x 1024 is remade as 1280 x
  // 1024, while the view still says 640 x 1024.
  if (entry.name == 0 || entry.width < width || entry.height < height) {
    SettleSurface(state, &entry, false);  // before its storage goes
    Allocate(state, entry, std::max(entry.width, width), std::max(entry.height, height), key.format);
  }
  return {&entry, width, height};
}

void ForgetSurface(GlBackendState& state, uint32_t surface) { state.refused_surfaces.erase(surface); }

void DeleteSurfaces(GlBackendState& state) {
  // Pending copies point at these entries, so they run before the map is emptied.
  SettleAllCopies(state);
  for (auto& [key, entry] : state.surfaces) glDeleteTextures(1, &entry.name);
  state.surfaces.clear();
  state.ForgetBoundObjects();
  state.framebuffer_dirty = true;
}

}  // namespace korvend::d3d::opengl
