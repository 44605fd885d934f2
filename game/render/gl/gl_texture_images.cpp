/*
 * Turns a GL image definition into storage and texels for the texture bound to a target. The entry
 * points lead to TexImageCore, which finds the format, shape and bound record and has
 * DefinitionFits check the write before anything changes. It then updates the record and either
 * makes the texture a view into the current buffer, or creates storage if there is none and lets
 * UploadLevel tile or copy the texels. The record must be updated before the upload, because
 * tiling reads the level 0 size and the format code from it.
 */
#include "game/render/gl/gl_texture_images.h"

#include "game/memory/memory_api.h"
#include "game/memory/xmem_alloc.h"
#include "game/render/gl/gl_buffer_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_texel_conversion.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_storage.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xg/texture_layout.h"
#include "platform/xg/tiling.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace korvend::render {
namespace {

constexpr const char* kLog = "render";
constexpr uint32_t kLockToWrite = 0;

// The expansion and half-float helpers work on host pointers, so guest addresses pass through here
// first. CopyMemoryAuto and XGTileSurface are given the guest addresses themselves.
uint8_t* Host(uint32_t address) { return vela::GuestMemory::HostAddress(address); }

// The buffer object bound last, for any target: when it keeps a data
// address, image definitions read their pixels argument as an offset into it.
struct CurrentBuffer {
  uint32_t data = 0;
  uint32_t size = 0;
};

// A data address of 0 stands both for no bound buffer and for a bound buffer without storage.
// Callers test only `data`, so the two cases behave alike.
CurrentBuffer FindCurrentBuffer() {
  uint32_t last = BufferState().last_bound;
  if (last == 0) return {};
  const GlBufferObject& buffer = *GuestRecord<GlBufferObject>(last);
  return {buffer.heap_storage, buffer.size};
}

uint32_t StorageKindOf(TextureShape shape) {
  switch (shape) {
    case TextureShape::kCubeFace: return xg::kKindCubeTexture;
    case TextureShape::kLine: return xg::kKindLineTexture;
    default: return xg::kKindTexture;
  }
}

// A cube map's size and layout cover its six faces together; the other kinds have one slice.
uint32_t SlicesOf(uint32_t kind) { return kind == xg::kKindCubeTexture ? 6u : 1u; }

// What a storage is (or would be made) as: kind, level-0 size, levels, code.
struct StorageShape {
  uint32_t kind;
  uint32_t width;
  uint32_t height;
  uint32_t levels;
  uint32_t format_code;
};

// Normalizes the height so that a request can be compared with real storage: a cube face is square
// by its width, a line is one texel high. A 64 x 32 cube face therefore asks for 64 x 64 storage,
// and the image's own height is checked separately in ImageMisfit.
StorageShape ShapeOfRequest(const TextureStorageRequest& request) {
  uint32_t height = request.shape == TextureShape::kCubeFace ? request.width
                    : request.shape == TextureShape::kLine   ? 1u
                                                             : request.height;
  return {StorageKindOf(request.shape), request.width, height, request.levels, request.format_code};
}

// Reads the shape from the header of the storage itself, not from the record's level sizes, which
// each definition overwrites.
StorageShape ShapeOfStorage(const GlTextureObject& record) {
  const xg::TextureHeader& header = StorageHeader(record);
  return {xg::HeaderKind(header), header.width, header.height, header.levels, header.format};
}

std::optional<xg::TexelFormat> TexelFormatOf(uint32_t format_code) {
  return xg::FindTexelFormat(xg::FormatNumber(format_code));
}

// The storage's layout of every level, or none when the shape cannot be laid out.
std::optional<xg::TexelFormat> LaidOutFormat(const StorageShape& storage) {
  std::optional<xg::TexelFormat> format = TexelFormatOf(storage.format_code);
  if (!format) return std::nullopt;
  // An empty result from the check means the shape is accepted. ComputeLevelLayout and
  // TextureDataSize are called only on shapes that passed this check.
  if (!xg::CheckTextureShape(*format, storage.width, storage.height, SlicesOf(storage.kind), storage.levels).empty()) {
    return std::nullopt;
  }
  return format;
}

// Empty when the image can be written into the level; else what does not fit.
std::string ImageMisfit(const StorageShape& storage, const xg::TexelFormat& format, uint32_t kind, uint32_t level,
                        uint32_t width, uint32_t height, const ImageRows& rows) {
  if (storage.kind != kind) return fmt::format("the storage is of kind {}, the image of kind {}", storage.kind, kind);
  // This test has to come before the layout is computed, since the layout is only meaningful for a
  // level the storage has. With 7 levels, levels 0 to 6 pass.
  if (level >= storage.levels) return fmt::format("the storage has {} levels", storage.levels);
  xg::LevelLayout layout = xg::ComputeLevelLayout(format, storage.width, storage.height, SlicesOf(kind), level);
  if (width > layout.width || height > layout.height) {
    return fmt::format("the level is {} x {}", layout.width, layout.height);
  }
  // Fitting in texels is not enough, because the image's format may differ from the storage's. An
  // image with rows of 512 bytes is refused by a level whose rows hold 256, even when both are 64
  // texels wide.
  if (rows.rows > layout.rows || rows.row_bytes > layout.row_bytes) {
    return fmt::format("{} rows of {} bytes exceed the level's {} rows of {} bytes", rows.rows, rows.row_bytes,
                       layout.rows, layout.row_bytes);
  }
  return {};
}

bool ViewFitsBuffer(const TextureStorageRequest& request, const CurrentBuffer& buffer, uint32_t offset) {
  // The whole view is measured, with all its levels, and not just the level being defined, because
  // MakeBufferView covers the full storage.
  StorageShape view = ShapeOfRequest(request);
  std::optional<xg::TexelFormat> format = LaidOutFormat(view);
  if (!format) {
    VELA_LOG(kLog, spdlog::level::warn, "glTexImage: no buffer view of {} x {} with {} levels and format 0x{:08X}",
             view.width, view.height, view.levels, view.format_code);
    return false;
  }
  uint64_t size = xg::TextureDataSize(*format, view.width, view.height, SlicesOf(view.kind), view.levels);
  // The sum is made in 64 bits so that a large offset cannot wrap. In 32 bits, offset 0xFFFFFFF0
  // plus 0x100 bytes would become 0xF0 and pass. A view ending exactly at the buffer's end is
  // accepted.
  if (uint64_t{offset} + size > buffer.size) {
    VELA_LOG(kLog, spdlog::level::warn,
             "glTexImage: a buffer view of {} bytes at offset {} runs past the buffer's {} bytes", size, offset,
             buffer.size);
    return false;
  }
  return true;
}

// False (logged) when the definition would write past the storage it goes to.
bool DefinitionFits(const GlTextureObject& record, const TextureStorageRequest& request, uint32_t level,
                    uint32_t width, uint32_t height, const ImageRows& rows, const CurrentBuffer& buffer,
                    uint32_t pixels) {
  // With a current buffer the texture becomes a new view, so the storage it had before plays no
  // part, and `pixels` is an offset and not an address.
  if (buffer.data != 0) return ViewFitsBuffer(request, buffer, pixels);
  // A view without a current buffer takes no texels.
  if (record.flags & kTextureFlagBufferView) return true;
  bool existing = record.texture != 0;
  // New storage with nothing to write; or a shape the creation will refuse itself.
  if (!existing && pixels == 0) return true;
  // New storage takes its level 0 size from this very image, so the first definition that carries
  // texels has to be level 0. A 64 x 64 image given first as level 1 would be compared with a 32 x
  // 32 level, or with storage of a single level, and refused. Existing storage is checked even
  // when `pixels` is 0.
  StorageShape storage = existing ? ShapeOfStorage(record) : ShapeOfRequest(request);
  std::optional<xg::TexelFormat> format = LaidOutFormat(storage);
  // Without a layout nothing can be compared: existing storage is then left alone, while a new
  // request goes on to CreateTextureStorage.
  if (!format) return !existing;
  std::string misfit = ImageMisfit(storage, *format, StorageKindOf(request.shape), level, width, height, rows);
  if (misfit.empty()) return true;
  VELA_LOG(kLog, spdlog::level::warn, "glTexImage: level {} of {} x {} does not fit the texture's storage: {}", level,
           width, height, misfit);
  return false;
}

void UpdateRecord(GlTextureObject& record, const GlTextureFormat& format, uint32_t format_code, uint32_t level,
                  uint32_t width, uint32_t height) {
  // Only the two format bits are replaced. The others, such as the in-use, sampler-default and
  // alternate-view bits, must survive a redefinition.
  uint32_t kept = record.flags & ~(kTextureFlagDepthFormat | kTextureFlagBlockCompressed);
  record.flags = kept | format.record_flags;
  record.texel_bytes = format.texel_bytes;
  record.format_code = format_code;
  record.level_width[level] = width;
  record.level_height[level] = height;
}

// Locks the (face, level) once for the storage's life and keeps its address
// and pitch; later writes go straight through them.
bool CacheLevel(GlTextureState& block, GlTextureObject& record, uint32_t face, uint32_t level) {
  // An address of 0 marks a (face, level) that has not been locked yet.
  if (record.level_data[face][level] != 0) return true;
  uint32_t unit = static_cast<uint32_t>(block.active_unit.get());
  // The texture is taken off the active unit for the lock. `cleared` remembers whether that
  // happened, so that the unit gets it back below and a unit holding some other texture is not
  // disturbed.
  bool cleared = UnbindTextureFromUnit(block, unit, &record);
  TextureLevelAccess access = LockTextureLevel(record, face, level, kLockToWrite);
  if (access.data != 0) {
    record.level_data[face][level] = access.data;
    record.level_pitch[face][level] = access.pitch;
    UnlockTextureLevel(record);
  }
  // Runs after a failed lock too; otherwise the unit would stay empty.
  if (cleared) ApplyTextureToUnit(block, unit, record);
  return access.data != 0;
}

struct ClientImage {
  uint32_t internal_format;
  uint32_t width;
  uint32_t height;
  uint32_t type;
  uint32_t pixels;
  // Describes the rows as stored, not as the client supplies them. GL_RGB8 rows are read as 3
  // bytes per texel and float luminance-alpha rows as 8, whatever `row_bytes` says.
  ImageRows rows;
};

// The tiling call writes the level that the record's level 0 implies; an
// image with fewer rows than that would be read past its end.
bool TileImage(GlTextureObject& record, uint32_t level, uint32_t destination, const ClientImage& image) {
  uint32_t width0 = record.level_width[0];
  uint32_t height0 = record.level_height[0];
  uint32_t number = xg::FormatNumber(record.format_code);
  std::optional<xg::TexelFormat> format = xg::FindTexelFormat(number);
  // One slice is enough even for a cube face, because `destination` is already that face's own
  // address. `level + 1` is the smallest level count that contains the level.
  if (format && xg::CheckTextureShape(*format, width0, height0, 1, level + 1).empty()) {
    xg::LevelLayout implied = xg::ComputeLevelLayout(*format, width0, height0, 1, level);
    // For example, with level 0 recorded as 64 x 64, level 1 is tiled as 32 x 32. An uncompressed
    // image of 32 x 16 fits the storage but supplies only 16 of the 32 rows that would be read.
    if (implied.rows > image.rows.rows) {
      VELA_LOG(kLog, spdlog::level::warn,
               "glTexImage: level {} of {} x {} has fewer rows than the {} x {} level 0 gives it ({})", level,
               image.width, image.height, width0, height0, implied.rows);
      return false;
    }
  }
  uint32_t source = image.pixels;
  uint32_t expanded = 0;
  if (image.internal_format == kGlRgb8) {
    // Tiling reads whole stored texels, so the 3-byte texels are widened into a temporary first. A
    // 64 x 64 image grows from 12288 to 16384 bytes.
    expanded = core::OperatorNew(image.width * image.height * 4);
    ExpandRgb8Texels(Host(expanded), Host(image.pixels), image.width * image.height);
    source = expanded;
  }
  // The pitch is that of the stored rows, so for GL_RGB8 it belongs to the widened copy and not to
  // the client's 3-byte rows.
  uint32_t row_pitch = static_cast<uint32_t>(image.rows.row_bytes);
  uint32_t tiled = xg::XGTileSurface(width0, height0, level, number, 0, destination, 0, source, row_pitch, 0);
  // The temporary is needed only until the tiling call returns, and is freed whether or not that
  // call succeeded.
  if (expanded != 0) core::OperatorDelete(expanded);
  return tiled != 0;
}

void CopyLinear(uint32_t destination, uint32_t pitch, const ClientImage& image) {
  for (uint32_t row = 0; row < image.rows.rows; ++row) {
    // Destination rows are a level pitch apart, while client rows follow each other without
    // padding. That is why the two sides advance by different amounts and the level cannot be
    // copied in one block.
    uint32_t out = destination + row * pitch;
    if (image.internal_format == kGlRgb8) {
      // Each row is widened straight into the level, with no temporary. At a width of 5, row 2 is
      // read from byte 2 * 5 * 3 = 30.
      ExpandRgb8Texels(Host(out), Host(image.pixels + row * image.width * 3), image.width);
    } else if (image.internal_format == kGlLuminanceAlpha16f && image.type == kGlFloat) {
      // A texel is two 4-byte floats, hence 8 source bytes and `width * 2` values. A row of 16
      // texels shrinks from 128 bytes to 64.
      ConvertFloatsToHalves(Host(out), Host(image.pixels + row * image.width * 8), image.width * 2);
    } else {
      uint32_t row_bytes = static_cast<uint32_t>(image.rows.row_bytes);
      core::CopyMemoryAuto(out, image.pixels + row * row_bytes, row_bytes);
    }
  }
}

void UploadLevel(GlTextureState& block, GlTextureObject& record, uint32_t face, uint32_t level,
                 const ClientImage& image) {
  // A definition without pixels only sets sizes and storage; the level is neither locked nor
  // marked as uploaded.
  if (image.pixels == 0) return;
  if (!CacheLevel(block, record, face, level)) return;
  uint32_t destination = record.level_data[face][level];
  if (xg::IsTiledFormat(record.format_code)) {
    if (!TileImage(record, level, destination, image)) return;
  } else {
    CopyLinear(destination, record.level_pitch[face][level], image);
  }
  // Reached only once texels have been written, so a failed lock or refused tiling leaves the flag
  // as it was.
  record.flags = record.flags | kTextureFlagImageUploaded;
}

}  // namespace

void TexImageCore(GlTextureState& block, uint32_t target, uint32_t level, uint32_t internal_format, uint32_t width,
                  uint32_t height, uint32_t /*border*/, uint32_t /*format*/, uint32_t type, uint32_t pixels,
                  uint32_t /*image_size*/) {
  // The level indexes the record's per-level arrays, so it is checked before anything else.
  if (level >= kGlTextureLevelCount) {
    VELA_LOG(kLog, spdlog::level::warn, "glTexImage: level {} is above {}", level, kGlTextureLevelCount - 1);
    return;
  }
  const GlTextureFormat* format = FindGlTextureFormat(internal_format);
  std::optional<TextureShape> shape = ShapeOfTarget(target);
  GlTextureObject* record = LookupBoundTexture(block, target);
  // An unknown format, an unknown target or a kind with nothing bound ends the call silently.
  if (format == nullptr || !shape || record == nullptr) return;

  bool tiled = TilingRuleSaysTiled(pixels != 0, *shape == TextureShape::kLine, level, width, height);
  uint32_t format_code = StorageFormatCode(*format, tiled);
  // A single-level target makes its record single-level.
  bool single_level = target == kTextureTarget2DSingleLevel;
  // The level count comes from the record, so GL_TEXTURE_MAX_LEVEL has to be set before the
  // definition that creates the storage. A maximum level of 6 gives 7 levels.
  uint32_t levels = (single_level ? 0u : uint32_t{record->max_level}) + 1;
  TextureStorageRequest request{*shape, width, height, levels, format_code, pixels != 0};
  ClientImage image{internal_format, width, height, type, pixels,
                    StoredImageRows((format->record_flags & kTextureFlagBlockCompressed) != 0, format->texel_bytes,
                                    width, height)};
  CurrentBuffer buffer = FindCurrentBuffer();
  if (*shape != TextureShape::kNone &&
      !DefinitionFits(*record, request, level, width, height, image.rows, buffer, pixels)) {
    return;
  }

  // The record is first written here, after the checks, so that a refused definition leaves it
  // untouched.
  if (single_level) record->max_level = 0u;
  UpdateRecord(*record, *format, format_code, level, width, height);
  // A target without a shape gets its sizes and format recorded but no storage.
  if (*shape == TextureShape::kNone) return;
  if (buffer.data != 0) {
    MakeBufferView(block, *record, request, buffer.data + pixels);
    return;
  }
  if (record->texture == 0) {
    if (!CreateTextureStorage(*record, request)) return;
  } else if (record->flags & kTextureFlagBufferView) {
    // The texture is still a view but no buffer is current, so `pixels` has no storage of its own
    // to go to.
    return;
  }
  // The face targets are consecutive, so the difference is the face index, 0 to 5.
  uint32_t face = *shape == TextureShape::kCubeFace ? target - kTextureTargetCubeFace0 : 0u;
  UploadLevel(block, *record, face, level, image);
}

void glTexImage2D(uint32_t target, uint32_t level, uint32_t internal_format, uint32_t width, uint32_t height,
                  uint32_t border, uint32_t format, uint32_t type, uint32_t pixels) {
  GlEntryFrame([&] {
    TexImageCore(TextureState(), target, level, internal_format, width, height, border, format, type, pixels, 0);
  });
}

void glTexImage1D(uint32_t target, uint32_t level, uint32_t internal_format, uint32_t width, uint32_t border,
                  uint32_t format, uint32_t type, uint32_t pixels) {
  GlEntryFrame([&] {
    TexImageCore(TextureState(), target, level, internal_format, width, 1, border, format, type, pixels, 0);
  });
}

void glCompressedTexImage2D(uint32_t target, uint32_t level, uint32_t internal_format, uint32_t width,
                            uint32_t height, uint32_t border, uint32_t image_size, uint32_t data) {
  const GlTextureFormat* format = FindGlTextureFormat(internal_format);
  // Null data carries no bytes to measure, so it goes on and only defines the level.
  if (format != nullptr && data != 0) {
    ImageRows rows = StoredImageRows((format->record_flags & kTextureFlagBlockCompressed) != 0, format->texel_bytes,
                                     width, height);
    // 16 rows of 128 bytes need 2048 bytes: 2047 is refused, while 2048 or more passes.
    uint64_t needed = rows.rows * rows.row_bytes;
    if (image_size < needed) {
      VELA_LOG(kLog, spdlog::level::warn, "glCompressedTexImage2D: {} bytes for a {} x {} level of {} bytes",
               image_size, width, height, needed);
      return;
    }
  }
  GlEntryFrame([&] {
    // Type 0 is not GL_FLOAT, so the float-to-half conversion is never chosen on this path.
    TexImageCore(TextureState(), target, level, internal_format, width, height, border, 0, 0, data, image_size);
  });
}

}  // namespace korvend::render
