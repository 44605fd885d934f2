#pragma once
// Textures: plane, cube and line textures whose record begins with the
// graphics utility's 52-byte texture header (platform/xg/texture_header.h),
// so a sampler reads a runtime texture and a bare header the same way. The
// texels are one storage block laid out as the header says: a level's
// address and pitch never change while the texture lives, so every lock of a
// level hands out the same address.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/d3d/resource.h"
#include "platform/xg/texture_header.h"

#include <cstdint>

namespace korvend::d3d {

// Resource types of D3DCreateTexture.
constexpr uint32_t kResourceTypeTexture = 3;
constexpr uint32_t kResourceTypeCubeTexture = 0x12;
constexpr uint32_t kResourceTypeLineTexture = 0x14;

// Lock flag: the caller only reads.
constexpr uint32_t kLockReadOnly = 0x10;

struct D3DTexture {
  xg::TextureHeader header;  // begins with D3DResourceHeader
  be_u32 usage;
  be_u32 pool;
  be_u32 locked_subresource;  // face << 8 | level of the latest lock
};
KORVEND_RECORD_SIZE(D3DTexture, 64);
KORVEND_FIELD_AT(D3DTexture, header, 0);
KORVEND_FIELD_AT(D3DTexture, usage, 52);
KORVEND_FIELD_AT(D3DTexture, pool, 56);
KORVEND_FIELD_AT(D3DTexture, locked_subresource, 60);

// What a level lock hands out.
struct D3DLockedRect {
  be_u32 pitch;  // bytes from one row of texels (or 4 x 4 blocks) to the next
  be_u32 data;   // guest address of the level's first row
};
KORVEND_RECORD_SIZE(D3DLockedRect, 8);

// D3DTextureGetLevelDesc's description of one level.
struct D3DSurfaceDesc {
  be_u32 format;  // the texture's format code
  be_u32 type;    // resource type of the creation (3, 0x12 or 0x14)
  be_u32 usage;
  be_u32 pool;
  be_u32 multisample_type;
  be_u32 multisample_quality;
  be_u32 width;
  be_u32 height;
};
KORVEND_RECORD_SIZE(D3DSurfaceDesc, 32);
KORVEND_FIELD_AT(D3DSurfaceDesc, format, 0);
KORVEND_FIELD_AT(D3DSurfaceDesc, width, 24);
KORVEND_FIELD_AT(D3DSurfaceDesc, height, 28);

// (width, height, depth, levels, usage, format, pool, resource type): depth 1
// for plane (3) and line (0x14, height 1) textures, 6 for a cube (0x12,
// width = height). Format bit 0x100 asks for tiled storage. The texture, or 0
// for a bad argument (logged) or when memory runs out.
uint32_t D3DCreateTexture(uint32_t width, uint32_t height, uint32_t depth, uint32_t levels, uint32_t usage,
                          uint32_t format, uint32_t pool, uint32_t resource_type);

// (texture, level, out locked rect, rectangle (0: the whole level), flags):
// 0 and the level's pitch and address; a negative result and a zeroed rect
// for a bad handle, level or rectangle. Plane and line textures only. The
// backend hears of the lock first, so that under kLockReadOnly the level
// holds what the GPU last wrote into the texture.
int32_t D3DTextureLockLevel(uint32_t texture, uint32_t level, GuestPtr<D3DLockedRect> locked, uint32_t rect,
                            uint32_t flags);
// The same for face 0..5 of a cube texture.
int32_t D3DCubeTextureLockLevel(uint32_t texture, uint32_t face, uint32_t level, GuestPtr<D3DLockedRect> locked,
                                uint32_t rect, uint32_t flags);

// Ends the latest lock of any kind of texture: its level's texels are the
// backend's to read.
void D3DTextureUnlock(uint32_t texture);

// (texture, level, out description): 0, or negative for a bad handle or level.
int32_t D3DTextureGetLevelDesc(uint32_t texture, uint32_t level, GuestPtr<D3DSurfaceDesc> description);

}  // namespace korvend::d3d
