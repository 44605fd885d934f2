#pragma once
// The 52-byte texture header. The graphics utility calls fill it; a runtime
// texture (platform/d3d) begins with it, so a sampler takes either a runtime
// texture or a bare header built by the title over memory of its own.
//
// The first six words are the resource area every runtime record starts with
// (common word, reference count, storage address and size, lock count,
// identifier); in a bare header only the common word's kind and flags mean
// anything and the rest of the area is 0. The other seven words describe the
// texels: where level 0 and level 1 start, the format code (tiled bit 0x100
// included), the size and the level count.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"
#include "platform/xg/texture_layout.h"

#include <cstdint>
#include <optional>

namespace korvend::xg {

// Resource kinds in the low byte of the common word, the runtime's numbering.
inline constexpr uint32_t kResourceKindMask = 0x000000FF;
inline constexpr uint32_t kKindTexture = 4;
inline constexpr uint32_t kKindCubeTexture = 5;
inline constexpr uint32_t kKindLineTexture = 6;
inline constexpr uint32_t kKindSurface = 7;

// Common-word flags. The renderer sets kTexelsNotRuntimeOwned on headers
// whose texels it allocated itself. Mip levels are never packed into a shared
// tail here, so nothing sets kPackedMips; it has its place for callers that
// read it and pass it on.
inline constexpr uint32_t kTexelsNotRuntimeOwned = 0x00100000;
inline constexpr uint32_t kPackedMips = 0x00000100;

struct TextureHeader {
  be_u32 common;           // kind (low byte) and flags
  be_u32 reference_count;  // the rest of the resource area: runtime textures only
  be_u32 storage_address;
  be_u32 storage_size;
  be_u32 lock_count;
  be_u32 identifier;
  be_u32 base_address;     // level 0 texels
  be_u32 mip_address;      // level 1 texels; 0: the levels follow level 0
  be_u32 format;           // format code, tiled bit 0x100 included
  be_u32 width;
  be_u32 height;
  be_u32 depth;            // 6 for a cube texture (its faces), else 1
  be_u32 levels;
};
KORVEND_RECORD_SIZE(TextureHeader, 52);
KORVEND_FIELD_AT(TextureHeader, common, 0);
KORVEND_FIELD_AT(TextureHeader, reference_count, 4);
KORVEND_FIELD_AT(TextureHeader, storage_address, 8);
KORVEND_FIELD_AT(TextureHeader, storage_size, 12);
KORVEND_FIELD_AT(TextureHeader, lock_count, 16);
KORVEND_FIELD_AT(TextureHeader, identifier, 20);
KORVEND_FIELD_AT(TextureHeader, base_address, 24);
KORVEND_FIELD_AT(TextureHeader, mip_address, 28);
KORVEND_FIELD_AT(TextureHeader, format, 32);
KORVEND_FIELD_AT(TextureHeader, width, 36);
KORVEND_FIELD_AT(TextureHeader, height, 40);
KORVEND_FIELD_AT(TextureHeader, depth, 44);
KORVEND_FIELD_AT(TextureHeader, levels, 48);

inline uint32_t HeaderKind(const TextureHeader& header) { return header.common & kResourceKindMask; }

inline bool IsTextureKind(uint32_t kind) {
  return kind == kKindTexture || kind == kKindCubeTexture || kind == kKindLineTexture;
}

// The header's texel format when it holds a texture this system can lay out;
// none for an unfilled or foreign record.
std::optional<TexelFormat> HeaderTexelFormat(const TextureHeader& header);

// How a level lies and where a slice (cube face, else 0) of it starts. The
// header must have passed HeaderTexelFormat and the level must be below its
// level count.
LevelLayout HeaderLevelLayout(const TextureHeader& header, uint32_t level);
uint32_t HeaderLevelAddress(const TextureHeader& header, uint32_t slice, uint32_t level);

// Bytes from the start of level 0 to the end of the last level.
uint32_t HeaderDataSize(const TextureHeader& header);

}  // namespace korvend::xg
