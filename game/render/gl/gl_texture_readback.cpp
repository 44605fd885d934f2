/*
 * Copies a bound texture's level into client memory, or a rectangle of the render target into a
 * level. Both cores look up the record bound to the target's kind in the shared texture block and
 * check level and sizes before they touch storage. Readback then unbinds the texture from the
 * active unit, locks the level, copies or untiles it and applies the texture again. The
 * render-target copy builds a rectangle and a point in scratch memory and hands them to
 * D3DResolve.
 */
#include "game/render/gl/gl_texture_readback.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_storage.h"
#include "game/render/image_constants_textures.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/device.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/texture.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xg/surface_header.h"
#include "platform/xg/texture_layout.h"
#include "platform/xg/tiling.h"

#include <cstring>
#include <optional>

namespace korvend::render {
namespace {

constexpr const char* kLog = "render";
constexpr uint32_t kResolveColor = 0;
constexpr uint32_t kResolveDepth = 4;

// Faces count from the first face target, so 0x9007 on a cube record gives 0x9007 - 0x9005 = 2.
// Any other combination gives face 0, which also keeps the subtraction from wrapping.
uint32_t FaceOf(uint32_t target, bool is_cube) {
  bool face_target = target >= kTextureTargetCubeFace0 && target <= kTextureTargetCubeFace5;
  return is_cube && face_target ? target - kTextureTargetCubeFace0 : 0u;
}

// Sizes come from the record, as the level was defined, and not from the storage header;
// ReadableRows compares the two. The caller must have checked that level is below 13, since it
// indexes the size arrays.
ImageRows DefinedRows(const GlTextureObject& record, uint32_t level) {
  return StoredImageRows((record.flags & kTextureFlagBlockCompressed) != 0, record.texel_bytes,
                         record.level_width[level], record.level_height[level]);
}

// The rows to read, when the level as defined lies inside the storage's
// level and inside the level its level 0 implies (what untiling reads).
std::optional<ImageRows> ReadableRows(const GlTextureObject& record, uint32_t level) {
  const xg::TextureHeader& header = StorageHeader(record);
  ImageRows rows = DefinedRows(record, level);
  // The record has 13 level slots however many levels the storage holds, so the count is tested
  // before a layout is computed.
  bool stored = level < header.levels && xg::HeaderTexelFormat(header);
  if (stored) {
    xg::LevelLayout layout = xg::HeaderLevelLayout(header, level);
    // Storage may be padded, so a larger layout is accepted: a level defined with 32 rows passes
    // against 32 or 64 stored rows and fails against 16.
    stored = rows.rows <= layout.rows && rows.row_bytes <= layout.row_bytes;
  }
  // CopyLevelOut untiles from the size of level 0, not from this level's own size, so tiled
  // textures get a second check on those same inputs. A chain of level + 1 levels is the shortest
  // that contains the level.
  if (stored && xg::IsTiledFormat(record.format_code)) {
    std::optional<xg::TexelFormat> format = xg::FindTexelFormat(xg::FormatNumber(record.format_code));
    uint32_t width0 = record.level_width[0];
    uint32_t height0 = record.level_height[0];
    stored = format && xg::CheckTextureShape(*format, width0, height0, 1, level + 1).empty() &&
             xg::ComputeLevelLayout(*format, width0, height0, 1, level).rows <= rows.rows;
  }
  if (stored) return rows;
  VELA_LOG(kLog, spdlog::level::warn, "glGetTexImage: level {} of {} x {} does not lie inside the texture's storage",
           level, record.level_width[level], record.level_height[level]);
  return std::nullopt;
}

void CopyLevelOut(const GlTextureObject& record, uint32_t level, TextureLevelAccess access, const ImageRows& rows,
                  uint32_t pixels) {
  uint32_t row_bytes = static_cast<uint32_t>(rows.row_bytes);
  if (xg::IsTiledFormat(record.format_code)) {
    uint32_t packed = StorageHeader(record).common & xg::kPackedMips;
    xg::XGUntileTextureLevel(record.level_width[0], record.level_height[0], level,
                             xg::FormatNumber(record.format_code), packed, pixels, row_bytes, 0, access.data, 0);
    return;
  }
  // Linear rows go one at a time because the storage pitch can exceed the packed row: with
  // 100-byte rows and a pitch of 256, row 2 moves from offset 512 to offset 200.
  for (uint32_t row = 0; row < rows.rows; ++row) {
    std::memcpy(vela::GuestMemory::HostAddress(pixels + row * row_bytes),
                vela::GuestMemory::HostAddress(access.data + row * access.pitch), row_bytes);
  }
}

// Colour target 0, whose area bounds every resolve (depth included); 0 when
// none is set.
uint32_t RenderTarget() { return GuestRecord<d3d::D3DDevice>(CurrentDevice())->render_targets[0]; }

// The sum is done in 64 bits, so 32-bit arguments cannot wrap it. Empty and negative sizes fail.
// Against a limit of 640, start 540 with size 100 just fits and start 600 does not.
bool Inside(int64_t start, int64_t size, int64_t limit) { return start >= 0 && size > 0 && start + size <= limit; }

}  // namespace

void GetTexImageCore(GlTextureState& block, uint32_t target, uint32_t level, uint32_t pixels) {
  if (level >= kGlTextureLevelCount) {
    VELA_LOG(kLog, spdlog::level::warn, "glGetTexImage: level {} is above {}", level, kGlTextureLevelCount - 1);
    return;
  }
  bool is_cube = false;
  GlTextureObject* record = LookupBoundTexture(block, target, &is_cube);
  // ReadableRows reads the header through record->texture, so a record without storage has to
  // leave here. These cases return without a log line.
  if (record == nullptr || pixels == 0 || record->texture == 0) return;
  std::optional<ImageRows> rows = ReadableRows(*record, level);
  // The size check comes before the unbind, so a refused level leaves the unit's binding as it
  // was.
  if (!rows) return;
  uint32_t unit = static_cast<uint32_t>(block.active_unit.get());
  // The result is kept so that the texture is applied again at the end only if this call took it
  // off the unit.
  bool cleared = UnbindTextureFromUnit(block, unit, record);
  TextureLevelAccess access = LockTextureLevel(*record, FaceOf(target, is_cube), level, d3d::kLockReadOnly);
  // Address 0 means there is no access to the level: copy and unlock are skipped, but the binding
  // still has to be restored below.
  if (access.data != 0) {
    CopyLevelOut(*record, level, access, *rows, pixels);
    UnlockTextureLevel(*record);
  }
  if (cleared) ApplyTextureToUnit(block, unit, *record);
}

void CopyTexSubImageCore(GlTextureState& block, uint32_t target, uint32_t level, int32_t x_offset, int32_t y_offset,
                         int32_t x, int32_t y, int32_t width, int32_t height) {
  if (level >= kGlTextureLevelCount) {
    VELA_LOG(kLog, spdlog::level::warn, "CopyFramebufferToTexture: level {} is above {}", level,
             kGlTextureLevelCount - 1);
    return;
  }
  bool is_cube = false;
  GlTextureObject* record = LookupBoundTexture(block, target, &is_cube);
  if (record == nullptr || record->texture == 0) return;
  bool depth = (record->flags & kTextureFlagDepthFormat) != 0;
  uint32_t source = RenderTarget();
  // With no render target the size stays 0 x 0, and Inside then refuses every rectangle.
  int64_t source_width = 0;
  int64_t source_height = 0;
  if (source != 0) {
    const xg::SurfaceHeader& surface = *GuestRecord<xg::SurfaceHeader>(source);
    source_width = surface.width;
    source_height = surface.height;
  }
  int64_t level_width = record->level_width[level];
  int64_t level_height = record->level_height[level];
  // Rows run the other way in the texture; a negative row must not wrap.
  int64_t destination_y = level_height - height - y_offset;
  // For a level 256 rows high, a height of 64 and a y offset of 16, the destination row is 256 -
  // 64 - 16 = 176, so rows 176 to 239 are written.
  if (!Inside(x, width, source_width) || !Inside(y, height, source_height) ||
      !Inside(x_offset, width, level_width) || y_offset < 0 || !Inside(destination_y, height, level_height)) {
    VELA_LOG(kLog, spdlog::level::warn,
             "CopyFramebufferToTexture: {} x {} from ({}, {}) of the {} x {} target to ({}, {}) of the {} x {} level "
             "{} is outside one of them",
             width, height, x, y, source_width, source_height, x_offset, y_offset, level_width, level_height, level);
    return;
  }
  GuestStackScratch scratch(sizeof(d3d::D3DRectRecord) + 2 * sizeof(be_i32));
  auto* rect = scratch.as<d3d::D3DRectRecord>();
  // Right and bottom lie one past the last texel. The checks above bound both sums by the target's
  // size, so they cannot overflow.
  rect->left = x;
  rect->top = y;
  rect->right = x + width;
  rect->bottom = y + height;
  // The point sits directly after the rectangle in the same scratch block, which must outlive the
  // resolve because both are passed by address.
  uint32_t point = scratch.address() + sizeof(d3d::D3DRectRecord);
  GuestRecord<be_i32>(point)[0] = x_offset;
  GuestRecord<be_i32>(point)[1] = static_cast<int32_t>(destination_y);
  d3d::D3DResolve(CurrentDevice(), depth ? kResolveDepth : kResolveColor, scratch.address(), record->texture, point,
                  level, FaceOf(target, is_cube), 0, *kTextureAnisotropyThreshold, 0, 0);
}

void glGetTexImage(uint32_t target, uint32_t level, uint32_t /*format*/, uint32_t /*type*/, uint32_t pixels) {
  GlEntryFrame([&] { GetTexImageCore(TextureState(), target, level, pixels); });
}

void CopyFramebufferToTexture(uint32_t target, uint32_t level, int32_t x_offset, int32_t y_offset, int32_t x,
                              int32_t y, int32_t width, int32_t height) {
  GlEntryFrame(
      [&] { CopyTexSubImageCore(TextureState(), target, level, x_offset, y_offset, x, y, width, height); });
}

}  // namespace korvend::render
