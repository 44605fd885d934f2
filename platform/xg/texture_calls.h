#pragma once
// The graphics utility's texture calls: header fills for plane, cube and line
// textures, their addresses, and the layout of a level. A bad argument is
// logged with its value and leaves the header as it was; the calls that
// answer a size then answer 0.

#include "generated/default/guest_pointer.h"
#include "platform/xg/texture_header.h"

#include <cstdint>

namespace korvend::xg {

// Mip offset meaning "the levels follow level 0".
inline constexpr uint32_t kContiguousMipOffset = 0xFFFFFFFF;

// Layout flag 1: every level kept on its own. It is the only layout here, so
// no flag changes what a header describes.
inline constexpr uint32_t kLayoutSeparateLevels = 1;

// The layout of one level as XGGetTextureLevelTiling reports it.
struct TextureLevelTiling {
  be_u32 row_pitch;   // bytes from one row of the tiled level to the next
  be_u32 row_bytes;   // bytes of one packed row of texels or 4 x 4 blocks
  be_u32 rows;        // rows of texels or blocks
  be_u32 width;       // texels
  be_u32 height;
  be_u32 slice_size;  // bytes of one face of the level
};
KORVEND_RECORD_SIZE(TextureLevelTiling, 24);
KORVEND_FIELD_AT(TextureLevelTiling, row_pitch, 0);
KORVEND_FIELD_AT(TextureLevelTiling, row_bytes, 4);
KORVEND_FIELD_AT(TextureLevelTiling, rows, 8);
KORVEND_FIELD_AT(TextureLevelTiling, width, 12);
KORVEND_FIELD_AT(TextureLevelTiling, height, 16);
KORVEND_FIELD_AT(TextureLevelTiling, slice_size, 20);

struct TextureDescription {
  uint32_t kind;  // kKindTexture, kKindCubeTexture or kKindLineTexture
  uint32_t width;
  uint32_t height;
  uint32_t levels;
  uint32_t format;
  uint32_t base_offset;
  uint32_t mip_offset;  // kContiguousMipOffset or an offset of level 1
  uint32_t pitch;       // 0, or the pitch this layout gives level 0
};

// Fills the header from the description and answers its texel data size;
// 0 (header untouched, logged under `caller`) for a bad description.
uint32_t FillTextureHeader(const char* caller, const TextureDescription& description, TextureHeader& header);

uint32_t XGSetTextureHeaderFlags(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                                 uint32_t pool, uint32_t layout_flags, uint32_t base_offset, uint32_t mip_offset,
                                 uint32_t pitch, GuestPtr<TextureHeader> header);
uint32_t XGSetTextureHeader(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, uint32_t format,
                            uint32_t pool, uint32_t base_offset, uint32_t mip_offset, uint32_t pitch,
                            GuestPtr<TextureHeader> header);
uint32_t XGSetCubeTextureHeader(uint32_t edge, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                                uint32_t base_offset, uint32_t mip_offset, GuestPtr<TextureHeader> header);
uint32_t XGSetLineTextureHeader(uint32_t width, uint32_t levels, uint32_t usage, uint32_t format, uint32_t pool,
                                uint32_t base_offset, uint32_t mip_offset, GuestPtr<TextureHeader> header);

// Points the header at texels: level 0 at `base_address`, level 1 at
// `mip_address` (0: right after level 0).
void XGSetTextureAddresses(GuestPtr<TextureHeader> header, uint32_t base_address, uint32_t mip_address);

// Moves the header's texels by `address`: both offsets the header was filled
// with become addresses.
void XGSetResourceAddress(GuestPtr<TextureHeader> header, uint32_t address);

void XGGetTextureLevelTiling(GuestPtr<TextureHeader> header, uint32_t level, GuestPtr<TextureLevelTiling> layout);

}  // namespace korvend::xg
