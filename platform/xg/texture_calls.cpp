/*
 * Turns the texture calls' argument lists into filled headers, and moves or reports on headers
 * already filled. The four header-setting calls each build a TextureDescription and pass through
 * FillGuestHeader to FillTextureHeader, which checks everything before it writes. The address and
 * tiling calls go through FilledTexture instead, so they act only on a header that still describes
 * a texture that can be laid out. A header is therefore filled first and given its addresses or
 * queried afterwards.
 */
#include "platform/xg/texture_calls.h"

#include "platform/runtime/logging.h"

#include <optional>
#include <string>

namespace korvend::xg {
namespace {

constexpr const char* kLog = "xg";

// The slice count becomes the header's depth and multiplies every level's size, since each cube
// face is stored as a slice of its own.
uint32_t SlicesOf(uint32_t kind) { return kind == kKindCubeTexture ? 6 : 1; }

// The header of a filled texture, or null (logged under `caller`).
TextureHeader* FilledTexture(const char* caller, GuestPtr<TextureHeader> header) {
  if (!header) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: no header", caller);
    return nullptr;
  }
  // HeaderLevelLayout dereferences its format lookup without a test, so a header has to pass here
  // before its layout is asked for.
  if (!HeaderTexelFormat(*header)) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: header 0x{:08X} holds no texture (common word 0x{:08X})", caller,
             header.address(), header->common.get());
    return nullptr;
  }
  return header.get();
}

uint32_t FillGuestHeader(const char* caller, const TextureDescription& description, GuestPtr<TextureHeader> header) {
  if (!header) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: no header", caller);
    return 0;
  }
  return FillTextureHeader(caller, description, *header);
}

}  // namespace

uint32_t FillTextureHeader(const char* caller, const TextureDescription& description, TextureHeader& header) {
  std::optional<TexelFormat> format = FindTexelFormat(FormatNumber(description.format));
  if (!format) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: unknown texture format 0x{:08X}", caller, description.format);
    return 0;
  }
  uint32_t slices = SlicesOf(description.kind);
  // Has to precede the layout and size calls below: they narrow their results to 32 bits, and this
  // check establishes that the whole texture fits.
  std::string problem = CheckTextureShape(*format, description.width, description.height, slices, description.levels);
  if (!problem.empty()) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: {}", caller, problem);
    return 0;
  }
  uint32_t pitch = ComputeLevelLayout(*format, description.width, description.height, slices, 0).pitch;
  // A pitch of 0 skips the comparison. A row of 100 texels at 4 bytes is 400 bytes and gets pitch
  // 512, so 0 and 512 are accepted while 400 is refused.
  if (description.pitch != 0 && description.pitch != pitch) {
    VELA_LOG(kLog, spdlog::level::warn, "{}: pitch {} differs from the level's pitch {}", caller, description.pitch,
             pitch);
    return 0;
  }
  // Counts the levels as one contiguous run, even when the mip offset puts level 1 elsewhere. It
  // includes at least one 4,096-byte slice, so a successful answer cannot be mistaken for the
  // failure value 0.
  uint32_t size = TextureDataSize(*format, description.width, description.height, slices, description.levels);
  header = TextureHeader{};
  header.common = description.kind;
  header.base_address = description.base_offset;
  // The header marks contiguous levels with 0, so an explicit mip offset of 0 means the same as
  // kContiguousMipOffset.
  header.mip_address = description.mip_offset == kContiguousMipOffset ? 0 : description.mip_offset;
  header.format = description.format;
  header.width = description.width;
  header.height = description.height;
  header.depth = slices;
  header.levels = description.levels;
  return size;
}

// Usage, pool and layout flags have no effect: the same remaining arguments to XGSetTextureHeader
// give the same header and size.
uint32_t XGSetTextureHeaderFlags(uint32_t width, uint32_t height, uint32_t levels, uint32_t /*usage*/, uint32_t format,
                                 uint32_t /*pool*/, uint32_t /*layout_flags*/, uint32_t base_offset,
                                 uint32_t mip_offset, uint32_t pitch, GuestPtr<TextureHeader> header) {
  return FillGuestHeader("XGSetTextureHeaderFlags",
                         {kKindTexture, width, height, levels, format, base_offset, mip_offset, pitch}, header);
}

uint32_t XGSetTextureHeader(uint32_t width, uint32_t height, uint32_t levels, uint32_t /*usage*/, uint32_t format,
                            uint32_t /*pool*/, uint32_t base_offset, uint32_t mip_offset, uint32_t pitch,
                            GuestPtr<TextureHeader> header) {
  return FillGuestHeader("XGSetTextureHeader",
                         {kKindTexture, width, height, levels, format, base_offset, mip_offset, pitch}, header);
}

// The one edge serves as width and height, so the faces are square; the trailing 0 leaves the
// pitch unchecked, as this call takes none.
uint32_t XGSetCubeTextureHeader(uint32_t edge, uint32_t levels, uint32_t /*usage*/, uint32_t format, uint32_t /*pool*/,
                                uint32_t base_offset, uint32_t mip_offset, GuestPtr<TextureHeader> header) {
  return FillGuestHeader("XGSetCubeTextureHeader",
                         {kKindCubeTexture, edge, edge, levels, format, base_offset, mip_offset, 0}, header);
}

// Stored as a plane one texel high, so every level has a single row and the width alone limits the
// level count.
uint32_t XGSetLineTextureHeader(uint32_t width, uint32_t levels, uint32_t /*usage*/, uint32_t format, uint32_t /*pool*/,
                                uint32_t base_offset, uint32_t mip_offset, GuestPtr<TextureHeader> header) {
  return FillGuestHeader("XGSetLineTextureHeader",
                         {kKindLineTexture, width, 1, levels, format, base_offset, mip_offset, 0}, header);
}

void XGSetTextureAddresses(GuestPtr<TextureHeader> header, uint32_t base_address, uint32_t mip_address) {
  TextureHeader* texture = FilledTexture("XGSetTextureAddresses", header);
  if (!texture) return;
  texture->base_address = base_address;
  texture->mip_address = mip_address;
}

// Adds to the stored values where XGSetTextureAddresses replaces them, so a second call moves the
// texels again. Offsets 0 and 0x4000 moved by 0x10000 become 0x10000 and 0x14000.
void XGSetResourceAddress(GuestPtr<TextureHeader> header, uint32_t address) {
  TextureHeader* texture = FilledTexture("XGSetResourceAddress", header);
  if (!texture) return;
  texture->base_address += address;
  // A mip address of 0 must stay 0, or the levels would no longer be taken to follow level 0.
  if (texture->mip_address != 0) texture->mip_address += address;
}

void XGGetTextureLevelTiling(GuestPtr<TextureHeader> header, uint32_t level, GuestPtr<TextureLevelTiling> layout) {
  TextureHeader* texture = FilledTexture("XGGetTextureLevelTiling", header);
  if (!texture) return;
  if (level >= texture->levels) {
    VELA_LOG(kLog, spdlog::level::warn, "XGGetTextureLevelTiling: level {} of a texture with {} levels", level,
             texture->levels.get());
    return;
  }
  if (!layout) {
    VELA_LOG(kLog, spdlog::level::warn, "XGGetTextureLevelTiling: no layout record");
    return;
  }
  // Level 1 of a 256 x 256 texture with 8-byte blocks is 128 x 128 texels: 32 rows of 32 blocks,
  // 256 bytes per row, pitch 256, slice size 8192.
  LevelLayout level_layout = HeaderLevelLayout(*texture, level);
  layout->row_pitch = level_layout.pitch;
  layout->row_bytes = level_layout.row_bytes;
  layout->rows = level_layout.rows;
  layout->width = level_layout.width;
  layout->height = level_layout.height;
  layout->slice_size = level_layout.slice_size;
}

}  // namespace korvend::xg
