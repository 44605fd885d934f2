/*
 * Keeps GL textures in step with texels that live in guest memory and can be changed by the CPU or
 * the GPU. PrepareTexture is the path for sampling: it finds or creates the entry, checks the
 * guest bytes at most once a frame through a write watch or a hash, and uploads when they changed.
 * TextureForWriting and MarkWrittenByGpu surround GPU writes, WriteBackTexture brings those
 * results to guest memory for a CPU reader, and MarkTextureStale reports a CPU access that may
 * have written. The entry's flags carry this state between calls. The sampler functions at the end
 * send a parameter to GL only when it changes.
 */
#include "platform/d3d/opengl/gl_textures.h"

#include "platform/d3d/opengl/gl_guest_bytes.h"
#include "platform/d3d/opengl/gl_resolve_copies.h"
#include "platform/d3d/opengl/gl_texel_formats.h"
#include "platform/d3d/resource.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/guest_write_watch.h"
#include "platform/runtime/logging.h"
#include "platform/xg/texture_header.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

constexpr uint32_t kCubeFaces = 6;

// The pointer leads into guest memory itself, so its fields show what the guest holds now;
// EntryFor compares them with the shape saved at creation.
const xg::TextureHeader* HeaderAt(uint32_t texture) {
  if (!IsTextureOrHeader(texture)) return nullptr;
  return reinterpret_cast<const xg::TextureHeader*>(vela::GuestMemory::HostAddress(texture));
}

TextureShape ShapeOf(const xg::TextureHeader& header) {
  return {header.base_address, header.mip_address, header.format, header.width, header.height,
          header.depth,        header.levels,      xg::HeaderKind(header)};
}


// One flag serves all reasons, so an entry gives one warning even if a different fault follows.
void LogOnce(GlTextureEntry& entry, uint32_t texture, const std::string& why) {
  if (entry.fault_logged) return;
  entry.fault_logged = true;
  VELA_LOG("gpu", spdlog::level::warn, "GL backend: texture 0x{:08X} {}; not shown", texture, why);
}

// Storage made by glTextureStorage2D cannot change size or format, so a new shape needs a new GL
// texture. For a cube map the same call allocates all six faces.
void CreateGlTexture(GlTextureEntry& entry, const TextureShape& shape, const GlTexelFormat& format) {
  if (entry.name != 0) glDeleteTextures(1, &entry.name);
  if (entry.framebuffer != 0) glDeleteFramebuffers(1, &entry.framebuffer);
  // The old framebuffer was deleted with the texture; zero keeps it from being used or deleted
  // again.
  entry.framebuffer = 0;
  GLenum target = shape.kind == xg::kKindCubeTexture ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  glCreateTextures(target, 1, &entry.name);
  uint32_t levels = std::max(1u, shape.levels);
  glTextureStorage2D(entry.name, levels, format.internal_format, shape.width, shape.height);
  // Level numbers start at 0, so three levels give a maximum of 2. A header with 0 levels is
  // treated as having one.
  glTextureParameteri(entry.name, GL_TEXTURE_MAX_LEVEL, levels - 1);
  glTextureParameteriv(entry.name, GL_TEXTURE_SWIZZLE_RGBA, format.swizzle.data());
  entry.shape = shape;
  // The new storage has no texels yet. Zeroing the watch makes TexelsWrittenSince report a change
  // until CheckTexels takes a new one.
  entry.needs_upload = true;
  entry.hash_known = false;
  entry.watch = 0;
}

// Each level and face of the texels, as guest address and byte count.
template <typename Visit>
bool ForEachLevel(const xg::TextureHeader& header, Visit visit) {
  // The walk goes level by level and face by face within a level, and ends when `visit` returns
  // false. A cube with three levels gives 18 visits, a flat texture with three levels gives 3.
  uint32_t levels = std::max(1u, header.levels.get());
  uint32_t slices = xg::HeaderKind(header) == xg::kKindCubeTexture ? kCubeFaces : 1;
  for (uint32_t level = 0; level < levels; ++level) {
    xg::LevelLayout layout = xg::HeaderLevelLayout(header, level);
    for (uint32_t slice = 0; slice < slices; ++slice) {
      if (!visit(level, slice, layout, xg::HeaderLevelAddress(header, slice, level))) return false;
    }
  }
  return true;
}

// A write watch over every level's bytes; 0 when one lies outside committed
// memory.
uint64_t WatchTexels(const xg::TextureHeader& header) {
  uint64_t first = 0;
  bool ok = ForEachLevel(header, [&](uint32_t, uint32_t, const xg::LevelLayout& layout, uint32_t address) {
    uint64_t stamp = vela::WatchGuestWrites(address, uint64_t{layout.pitch} * layout.rows);
    // The first stamp stands for the whole texture: being the earliest, it makes a write that
    // lands while later levels are still being watched count as new.
    if (first == 0) first = stamp;
    return stamp != 0;
  });
  return ok ? first : 0;
}

// Whether a level's bytes may have changed since the watch was taken.
bool TexelsWrittenSince(const xg::TextureHeader& header, uint64_t watch) {
  // Without a watch nothing is known about writes, so the answer is yes and the caller hashes.
  if (watch == 0) return true;
  // The visitor returns false at the first level that was written, which ends the walk, and the
  // outer negation turns that into true.
  return !ForEachLevel(header, [&](uint32_t, uint32_t, const xg::LevelLayout& layout, uint32_t address) {
    return !vela::GuestWrittenSince(address, uint64_t{layout.pitch} * layout.rows, watch);
  });
}

// The hash of every level's bytes; false when one lies outside committed memory.
bool HashTexels(const xg::TextureHeader& header, uint64_t* hash) {
  uint64_t combined = 0;
  bool ok = ForEachLevel(header, [&](uint32_t, uint32_t, const xg::LevelLayout& layout, uint32_t address) {
    uint64_t size = uint64_t{layout.pitch} * layout.rows;
    const uint8_t* bytes = GuestBytes(address, size);
    if (!bytes) return false;
    // The multiplication makes order count: level hashes 5 and 7 give 5 * 31 + 7 = 162, while 7
    // and 5 give 222. Overflow just wraps.
    combined = combined * 31 + HashBytes({bytes, size});
    return true;
  });
  *hash = combined;
  return ok;
}

// Takes the hash of the texels (watched first when they were quiet), and
// notes whether they were as at the last hash; false when a level lies
// outside committed memory.
bool CheckTexels(GlTextureEntry& entry, const xg::TextureHeader& header, uint64_t* hash) {
  // The watch is taken before the hash, so a write during hashing is still noticed later. Texels
  // that keep changing are not watched. For an entry that is not quiet at first: one check finds
  // the hash unchanged and sets quiet, the next takes the watch, and from the one after that
  // PrepareTexture can skip hashing until something is written.
  entry.watch = entry.quiet ? WatchTexels(header) : 0;
  if (!HashTexels(header, hash)) return false;
  entry.quiet = *hash == entry.hash;
  return true;
}

// Serves both directions, because swapping twice restores the bytes: 12 34 becomes 34 12 and back
// again.
void SwapRow(TexelSwap swap, uint8_t* out, const uint8_t* in, uint32_t bytes) {
  switch (swap) {
    case TexelSwap::kNone: std::memcpy(out, in, bytes); break;
    case TexelSwap::k16: CopySwap16(out, in, bytes); break;
    case TexelSwap::k32: CopySwap32(out, in, bytes); break;
  }
}

void UploadLevel(const GlTextureEntry& entry, const GlTexelFormat& format, uint32_t level, uint32_t slice,
                 const xg::LevelLayout& layout, const uint8_t* in) {
  // The buffer is kept per thread and reused between levels. Rows are packed without the guest's
  // padding: with a pitch of 256 and 200 bytes per row, 200 are copied and 56 skipped.
  static thread_local std::vector<uint8_t> packed;
  packed.resize(uint64_t{layout.row_bytes} * layout.rows);
  for (uint32_t row = 0; row < layout.rows; ++row) {
    SwapRow(format.swap, packed.data() + uint64_t{row} * layout.row_bytes, in + uint64_t{row} * layout.pitch,
            layout.row_bytes);
  }
  bool cube = entry.shape.kind == xg::kKindCubeTexture;
  // Matches the packed rows; with GL's default alignment of 4, rows whose length is no multiple of
  // 4 would be read from wrong offsets.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (format.compressed) {
    // GL's direct-access calls address a cube's faces as layers of a 3D upload, with the face
    // number as the z offset.
    if (cube) {
      glCompressedTextureSubImage3D(entry.name, level, 0, 0, slice, layout.width, layout.height, 1,
                                    format.internal_format, packed.size(), packed.data());
    } else {
      glCompressedTextureSubImage2D(entry.name, level, 0, 0, layout.width, layout.height, format.internal_format,
                                    packed.size(), packed.data());
    }
  } else if (cube) {
    glTextureSubImage3D(entry.name, level, 0, 0, slice, layout.width, layout.height, 1, format.format, format.type,
                        packed.data());
  } else {
    glTextureSubImage2D(entry.name, level, 0, 0, layout.width, layout.height, format.format, format.type,
                        packed.data());
  }
}

// The GL texels of one level and face, written into guest memory in the
// guest's byte order and row pitch.
void DownloadLevel(const GlTextureEntry& entry, const GlTexelFormat& format, uint32_t level, uint32_t slice,
                   const xg::LevelLayout& layout, uint8_t* out) {
  static thread_local std::vector<uint8_t> packed;
  packed.resize(uint64_t{layout.row_bytes} * layout.rows);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  auto size = static_cast<GLsizei>(packed.size());
  if (format.compressed) {
    // Unlike in UploadLevel, one call serves both kinds: a flat texture has slice 0 and is read as
    // one layer.
    glGetCompressedTextureSubImage(entry.name, level, 0, 0, slice, layout.width, layout.height, 1, size,
                                   packed.data());
  } else {
    glGetTextureSubImage(entry.name, level, 0, 0, slice, layout.width, layout.height, 1, format.format, format.type,
                         size, packed.data());
  }
  // Writes row_bytes of each row, so padding between the guest's rows keeps its contents.
  for (uint32_t row = 0; row < layout.rows; ++row) {
    SwapRow(format.swap, out + uint64_t{row} * layout.pitch, packed.data() + uint64_t{row} * layout.row_bytes,
            layout.row_bytes);
  }
}

// Stops at the first level whose bytes cannot be reached; levels before it are already uploaded by
// then.
bool UploadTexels(GlTextureEntry& entry, const xg::TextureHeader& header, const GlTexelFormat& format) {
  return ForEachLevel(header, [&](uint32_t level, uint32_t slice, const xg::LevelLayout& layout, uint32_t address) {
    const uint8_t* bytes = GuestBytes(address, uint64_t{layout.pitch} * layout.rows);
    if (!bytes) return false;
    UploadLevel(entry, format, level, slice, layout, bytes);
    return true;
  });
}

// Returns the entry with storage that fits the header, or null for a format the backend cannot
// show. `format` is filled in either way.
GlTextureEntry* EntryFor(GlBackendState& state, uint32_t texture, const xg::TextureHeader& header,
                         std::optional<GlTexelFormat>* format) {
  // The entry is created even when the format turns out to be unusable, so that LogOnce has a
  // place to remember its warning.
  GlTextureEntry& entry = state.textures[texture];
  *format = FindGlTexelFormat(header.format);
  if (!xg::HeaderTexelFormat(header) || !*format || header.depth.get() > kCubeFaces) {
    LogOnce(entry, texture, fmt::format("has format 0x{:08X}, size {} x {}, {} levels, that the backend cannot show",
                                        header.format.get(), header.width.get(), header.height.get(),
                                        header.levels.get()));
    return nullptr;
  }
  TextureShape shape = ShapeOf(header);
  if (entry.name == 0 || !(entry.shape == shape)) {
    // A deferred copy still pending for this texture was meant for the storage about to be
    // deleted, so it is dropped first.
    DropDeferredCopy(state, texture);
    CreateGlTexture(entry, shape, **format);
    // GL can give a deleted name to the next new texture. A remembered binding would then look
    // current although GL has unbound it.
    state.ForgetBoundObjects();
  }
  return &entry;
}

}  // namespace

// Returns the GL name to sample, or 0 when the texture cannot be shown. This can be the source of
// a deferred copy, which is read in place of the entry's own texture until that copy is made.
GLuint PrepareTexture(GlBackendState& state, uint32_t texture) {
  const xg::TextureHeader* header = HeaderAt(texture);
  if (!header) return 0;
  std::optional<GlTexelFormat> format;
  GlTextureEntry* entry = EntryFor(state, texture, *header, &format);
  if (!entry) return 0;
  GLuint deferred = ReadableDeferredSource(state, texture);
  GLuint name = deferred != 0 ? deferred : entry->name;
  uint64_t frame = state.frame.load(std::memory_order_relaxed);
  // Limits the guest memory check to once a frame. A pending upload passes through, and so does an
  // entry whose checked_frame was reset to ~0.
  if (!entry->needs_upload && entry->checked_frame == frame) return name;
  entry->checked_frame = frame;
  if (!entry->needs_upload && !TexelsWrittenSince(*header, entry->watch)) {
    // The guest texels are those last hashed: as before, or the baseline
    // after a GPU write.
    entry->hash_known = true;
    return name;
  }
  uint64_t hash = 0;
  if (!CheckTexels(*entry, *header, &hash)) {
    LogOnce(*entry, texture, "has texels outside committed memory");
    return 0;
  }
  // The bytes were written or unwatched but hash to the same value, so the GL texture is still
  // right.
  if (!entry->needs_upload && entry->hash_known && hash == entry->hash) return name;
  if (!entry->needs_upload && !entry->hash_known) {
    // The GPU wrote it last; what the guest memory holds now is the baseline.
    entry->hash = hash;
    entry->hash_known = true;
    return name;
  }
  SettleTexture(state, texture);  // the guest's texels replace what it copies
  UploadTexels(*entry, *header, *format);
  entry->hash = hash;
  entry->hash_known = true;
  entry->needs_upload = false;
  entry->gpu_newer = false;
  // Returns the entry's own texture rather than `name`, which may be the deferred source that the
  // upload has just replaced.
  return entry->name;
}

// Brings GPU results to guest memory before the CPU reads them. The deferred copy is settled
// first, so that the download sees its result.
void WriteBackTexture(GlBackendState& state, uint32_t texture) {
  SettleTexture(state, texture);
  auto found = state.textures.find(texture);
  const xg::TextureHeader* header = HeaderAt(texture);
  if (found == state.textures.end() || !header) return;
  GlTextureEntry& entry = found->second;
  // Set before the early returns below, so that MarkTextureStale knows about the read even when
  // nothing had to be copied.
  entry.read_locked = true;
  if (!entry.gpu_newer || !(entry.shape == ShapeOf(*header))) return;
  uint64_t hash = 0;
  // Written by the CPU since the GPU wrote: the guest bytes are the newer.
  if (entry.hash_known && HashTexels(*header, &hash) && hash != entry.hash) return;
  std::optional<GlTexelFormat> format = FindGlTexelFormat(header->format);
  bool written = ForEachLevel(*header, [&](uint32_t level, uint32_t slice, const xg::LevelLayout& layout,
                                           uint32_t address) {
    // Checked before DownloadLevel writes through the host address, which must point to committed
    // memory.
    if (!GuestBytes(address, uint64_t{layout.pitch} * layout.rows)) return false;
    DownloadLevel(entry, *format, level, slice, layout, vela::GuestMemory::HostAddress(address));
    return true;
  });
  if (!written) {
    LogOnce(entry, texture, "has texels outside committed memory");
    return;
  }
  entry.gpu_newer = false;
  // The download itself changed the guest bytes. Without a new watch and hash, the next
  // PrepareTexture would take them for a CPU write and upload them again. The watch comes first,
  // as in CheckTexels.
  entry.watch = WatchTexels(*header);
  entry.hash_known = HashTexels(*header, &entry.hash);
}

// Gives the entry a GPU write is to land in, with pending copies settled so that they cannot
// overwrite the new result later. The caller reports the write through MarkWrittenByGpu.
GlTextureEntry* TextureForWriting(GlBackendState& state, uint32_t texture) {
  const xg::TextureHeader* header = HeaderAt(texture);
  if (!header) return nullptr;
  std::optional<GlTexelFormat> format;
  GlTextureEntry* entry = EntryFor(state, texture, *header, &format);
  SettleTexture(state, texture);
  // What the GPU leaves unwritten keeps the texels the texture has.
  if (entry && entry->needs_upload) PrepareTexture(state, texture);
  return entry;
}

// Guest memory is now older than the GL texture. With hash_known false, the next PrepareTexture
// takes the guest's current hash as its baseline instead of uploading old texels over the GPU's.
// Resetting checked_frame lets that happen in the same frame.
void MarkWrittenByGpu(GlTextureEntry& entry) {
  entry.needs_upload = false;
  entry.hash_known = false;
  entry.gpu_newer = true;
  entry.checked_frame = ~0ull;
}

// After a read lock the texels are compared by hash and uploaded only if they differ; otherwise
// the next use uploads them without comparing.
void MarkTextureStale(GlBackendState& state, uint32_t texture) {
  SettleTexture(state, texture);  // the CPU's write comes after the GPU's
  auto found = state.textures.find(texture);
  if (found == state.textures.end()) return;
  GlTextureEntry& entry = found->second;
  if (entry.read_locked) {
    // A reader may still have written: the next use compares hashes.
    entry.read_locked = false;
    entry.checked_frame = ~0ull;
  } else {
    entry.needs_upload = true;
  }
}

void DeleteTexture(GlBackendState& state, uint32_t texture) {
  auto found = state.textures.find(texture);
  if (found == state.textures.end()) return;
  GlTextureEntry& entry = found->second;
  // The deferred copy goes before the GL texture it belongs to. `entry` is a reference into the
  // map and is not valid after the erase below.
  DropDeferredCopy(state, texture);
  glDeleteTextures(1, &entry.name);
  if (entry.framebuffer != 0) glDeleteFramebuffers(1, &entry.framebuffer);
  state.textures.erase(found);
  state.ForgetBoundObjects();
  // PresentTexture may be looking at the front buffers from another thread. A fence it has already
  // handed to the sink is 0 here and is left alone.
  std::lock_guard lock(state.front_buffer_mutex);
  auto front = state.front_buffers.find(texture);
  if (front == state.front_buffers.end()) return;
  if (front->second.fence) glDeleteSync(front->second.fence);
  state.front_buffers.erase(front);
}

// Codes 3 and 7 share one GL mode, and codes without a case, such as 2, fall back to clamping at
// the edge.
GLint AddressMode(uint32_t code) {
  switch (code) {
    case 0: return GL_REPEAT;
    case 1: return GL_MIRRORED_REPEAT;
    case 3:
    case 7: return GL_MIRROR_CLAMP_TO_EDGE;
    case 6: return GL_CLAMP_TO_BORDER;
    default: return GL_CLAMP_TO_EDGE;
  }
}

namespace {

// True when the held value changes to `value`.
bool Replace(GlSamplerUnit& unit, SamplerParameter which, uint64_t value) {
  uint64_t& held = unit.held[static_cast<size_t>(which)];
  if (held == value) return false;
  held = value;
  return true;
}

}  // namespace

// The cast to 32 bits keeps a negative value from being sign-extended in the 64-bit slot: -1 is
// held as 0xFFFFFFFF.
void SendSamplerParameter(GlSamplerUnit& unit, SamplerParameter which, GLenum name, GLint value) {
  if (Replace(unit, which, static_cast<uint32_t>(value))) glSamplerParameteri(unit.sampler, name, value);
}

// Floats are compared by their bits. Both overloads share the slots, so the type of the last
// argument decides how a value is held and which GL call sends it.
void SendSamplerParameter(GlSamplerUnit& unit, SamplerParameter which, GLenum name, float value) {
  if (Replace(unit, which, std::bit_cast<uint32_t>(value))) glSamplerParameterf(unit.sampler, name, value);
}

void ApplySamplerFilters(GlSamplerUnit& unit) {
  // Filter codes: 0 point, 1 linear, 4 anisotropic; mip filter 0 point,
  // 1 linear, 2 none.
  bool min_linear = unit.min_filter != 0;
  // Mip filter 2 leaves this choice, which samples the base level alone. With min filter 4 and mip
  // filter 1 the result is GL_LINEAR_MIPMAP_LINEAR.
  GLint min = min_linear ? GL_LINEAR : GL_NEAREST;
  if (unit.mip_filter == 0) min = min_linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  if (unit.mip_filter == 1) min = min_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  SendSamplerParameter(unit, SamplerParameter::kMinFilter, GL_TEXTURE_MIN_FILTER, min);
  SendSamplerParameter(unit, SamplerParameter::kMagFilter, GL_TEXTURE_MAG_FILTER,
                       GLint{unit.mag_filter != 0 ? GL_LINEAR : GL_NEAREST});
  // One anisotropic filter, min or mag, is enough. The level is kept between 1 and 16, so 0
  // becomes 1 and 32 becomes 16; 1.0 turns anisotropy off.
  bool anisotropic = unit.min_filter == 4 || unit.mag_filter == 4;
  SendSamplerParameter(unit, SamplerParameter::kMaxAnisotropy, GL_TEXTURE_MAX_ANISOTROPY,
                       anisotropic ? static_cast<float>(std::clamp(unit.anisotropy, 1u, 16u)) : 1.0f);
  // The names cross over because the largest mip has the smallest number: max_mip_level 2 and
  // min_mip_level 5 let GL use levels 2 to 5.
  SendSamplerParameter(unit, SamplerParameter::kMinLod, GL_TEXTURE_MIN_LOD, static_cast<float>(unit.max_mip_level));
  SendSamplerParameter(unit, SamplerParameter::kMaxLod, GL_TEXTURE_MAX_LOD, static_cast<float>(unit.min_mip_level));
}

void CreateSamplers(GlBackendState& state) {
  for (GlSamplerUnit& unit : state.samplers) {
    glCreateSamplers(1, &unit.sampler);
    // Set before the filters are applied, so that a sampler starts out without mipmapping.
    unit.mip_filter = 2;
    ApplySamplerFilters(unit);
  }
  // Sampler i stays bound to unit i, where it overrides the texture's own filter and wrap
  // settings; later parameter changes need no new binding.
  for (uint32_t i = 0; i < state.samplers.size(); ++i) glBindSampler(i, state.samplers[i].sampler);
}

}  // namespace korvend::d3d::opengl
