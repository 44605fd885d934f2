#pragma once
// The GL layer's texture block: the 1,200 texture records, the binding slots
// and the active texture unit, with the target enumerants, binding kinds and
// record flag bits the texture calls share.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlTextureCount = 1200;
constexpr uint32_t kGlTextureObjectBytes = 1252;
constexpr uint32_t kGlTextureBindingKindCount = 4;
constexpr uint32_t kGlTextureSamplerUnitCount = 16;
constexpr uint32_t kGlTextureFaceCount = 6;
constexpr uint32_t kGlTextureLevelCount = 13;  // 4,096 texels at level 0 reach one at level 12

// The API's own texture targets (not the published GL values). Faces 0..5
// of the cube map are kTextureTargetCubeFace0 + face.
constexpr uint32_t kTextureTarget2D = 0x9000;
constexpr uint32_t kTextureTarget1D = 0x9001;  // one texel high, never tiled
constexpr uint32_t kTextureTargetAux = 0x9002;  // binding and parameters, no image
constexpr uint32_t kTextureTargetCubeMap = 0x9003;
constexpr uint32_t kTextureTarget2DSingleLevel = 0x9004;
constexpr uint32_t kTextureTargetCubeFace0 = 0x9005;
constexpr uint32_t kTextureTargetCubeFace5 = 0x900A;

// Binding kinds: the index into GlTextureState::bound_by_kind.
constexpr uint32_t kTextureKind2D = 0;  // 0x9000 and 0x9001
constexpr uint32_t kTextureKindAux = 1;
constexpr uint32_t kTextureKindCubeMap = 2;  // 0x9003 and its faces
constexpr uint32_t kTextureKind2DSingleLevel = 3;

// GlTextureObject::flags.
constexpr uint32_t kTextureFlagInUse = 0x80000000;
constexpr uint32_t kTextureFlagSamplerDefaults = 0x40000000;
constexpr uint32_t kTextureFlagImageUploaded = 0x20000000;
constexpr uint32_t kTextureFlagOwnsDataBlock = 0x10000000;
constexpr uint32_t kTextureFlagBlockCompressed = 0x08000000;
constexpr uint32_t kTextureFlagBufferView = 0x04000000;  // texture is a header to free, not release
constexpr uint32_t kTextureFlagKeepPrimary = 0x02000000;
constexpr uint32_t kTextureFlagAlternateSelected = 0x01000000;
constexpr uint32_t kTextureFlagDepthFormat = 0x00800000;

// One texture. The sampler fields hold the device codes ApplySamplerState
// writes; the gl_ fields hold parameter values as passed, for queries.
struct GlTextureObject {
  be_u32 flags;
  be_u32 border_select;  // 0 black, all ones white
  be_f32 lod_bias;
  be_u32 base_level;  // the device's largest mip level
  be_u32 max_level;   // the device's smallest mip level; storage gets max_level + 1 levels
  be_u32 max_anisotropy;
  be_u32 min_filter;  // 0 point, 1 linear
  be_u32 mag_filter;
  be_u32 mip_filter;  // 0 point, 1 linear, 2 none (4: anisotropic, device gets low two bits)
  be_u32 address_s;
  be_u32 address_t;
  be_u32 address_r;
  be_f32 border_color[4];  // red, green, blue, alpha as passed
  be_f32 gl_lod_bias;
  be_f32 gl_max_anisotropy;
  be_u32 gl_base_level;
  be_u32 gl_max_level;
  be_u32 gl_min_filter;
  be_u32 gl_mag_filter;
  be_u32 gl_wrap_s;
  be_u32 gl_wrap_t;
  be_u32 gl_wrap_r;
  be_u32 gl_compare_func;  // no call sets it
  be_u32 level_data[kGlTextureFaceCount][kGlTextureLevelCount];   // locked once, then cached
  be_u32 level_pitch[kGlTextureFaceCount][kGlTextureLevelCount];
  be_u32 data_block;  // game-heap-0 block with the texels when the renderer allocated them
  be_u32 texture;     // Direct3D texture, or a renderer-built header
  be_u32 alternate_view;  // header over the same texels with another format code, or 0
  be_u32 texel_bytes;     // per texel, or per 4 x 4 block
  be_u32 level_width[kGlTextureLevelCount];
  be_u32 level_height[kGlTextureLevelCount];
  be_u32 format_code;  // tiled bit 0x100 included
  uint8_t reserved_354[kGlTextureObjectBytes - 0x354];
};
KORVEND_RECORD_SIZE(GlTextureObject, kGlTextureObjectBytes);
KORVEND_FIELD_AT(GlTextureObject, flags, 0x000);
KORVEND_FIELD_AT(GlTextureObject, border_select, 0x004);
KORVEND_FIELD_AT(GlTextureObject, lod_bias, 0x008);
KORVEND_FIELD_AT(GlTextureObject, base_level, 0x00C);
KORVEND_FIELD_AT(GlTextureObject, max_level, 0x010);
KORVEND_FIELD_AT(GlTextureObject, max_anisotropy, 0x014);
KORVEND_FIELD_AT(GlTextureObject, min_filter, 0x018);
KORVEND_FIELD_AT(GlTextureObject, mag_filter, 0x01C);
KORVEND_FIELD_AT(GlTextureObject, mip_filter, 0x020);
KORVEND_FIELD_AT(GlTextureObject, address_s, 0x024);
KORVEND_FIELD_AT(GlTextureObject, address_t, 0x028);
KORVEND_FIELD_AT(GlTextureObject, address_r, 0x02C);
KORVEND_FIELD_AT(GlTextureObject, border_color, 0x030);
KORVEND_FIELD_AT(GlTextureObject, gl_lod_bias, 0x040);
KORVEND_FIELD_AT(GlTextureObject, gl_max_anisotropy, 0x044);
KORVEND_FIELD_AT(GlTextureObject, gl_base_level, 0x048);
KORVEND_FIELD_AT(GlTextureObject, gl_max_level, 0x04C);
KORVEND_FIELD_AT(GlTextureObject, gl_min_filter, 0x050);
KORVEND_FIELD_AT(GlTextureObject, gl_mag_filter, 0x054);
KORVEND_FIELD_AT(GlTextureObject, gl_wrap_s, 0x058);
KORVEND_FIELD_AT(GlTextureObject, gl_wrap_t, 0x05C);
KORVEND_FIELD_AT(GlTextureObject, gl_wrap_r, 0x060);
KORVEND_FIELD_AT(GlTextureObject, gl_compare_func, 0x064);
KORVEND_FIELD_AT(GlTextureObject, level_data, 0x068);
KORVEND_FIELD_AT(GlTextureObject, level_pitch, 0x1A0);
KORVEND_FIELD_AT(GlTextureObject, data_block, 0x2D8);
KORVEND_FIELD_AT(GlTextureObject, texture, 0x2DC);
KORVEND_FIELD_AT(GlTextureObject, alternate_view, 0x2E0);
KORVEND_FIELD_AT(GlTextureObject, texel_bytes, 0x2E4);
KORVEND_FIELD_AT(GlTextureObject, level_width, 0x2E8);
KORVEND_FIELD_AT(GlTextureObject, level_height, 0x31C);
KORVEND_FIELD_AT(GlTextureObject, format_code, 0x350);

constexpr uint32_t kGlTextureStateBytes = 0x175584;

// bound_by_kind and bound_by_unit hold guest addresses of records, 0 for none.
struct GlTextureState {
  GlTextureObject records[kGlTextureCount];  // name n is record n - 1
  be_u32 free_hint;  // no free record lies below it
  be_u32 bound_by_kind[kGlTextureBindingKindCount];  // last bound per kind, whatever the unit
  be_u32 bound_by_unit[kGlTextureSamplerUnitCount];
  be_i32 active_unit;  // 0..15
  uint8_t reserved_16ed18[kGlTextureStateBytes - 0x16ED18];
};
KORVEND_RECORD_SIZE(GlTextureState, kGlTextureStateBytes);
KORVEND_FIELD_AT(GlTextureState, free_hint, 0x16ECC0);
KORVEND_FIELD_AT(GlTextureState, bound_by_kind, 0x16ECC4);
KORVEND_FIELD_AT(GlTextureState, bound_by_unit, 0x16ECD4);
KORVEND_FIELD_AT(GlTextureState, active_unit, 0x16ED14);

GlTextureState& TextureState();

}  // namespace korvend::render
