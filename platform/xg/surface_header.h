#pragma once
// The 12-word surface header of a render surface in EDRAM, the device's
// render memory. `XGSetSurfaceHeader` fills it; a runtime surface
// (platform/d3d) begins with it, so a render target can be either. The first
// six words are the resource area of texture_header.h; a surface owns no
// storage of its own. EDRAM is counted in 5,120-byte units.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::xg {

inline constexpr uint32_t kEdramUnitBytes = 5120;
inline constexpr uint32_t kEdramUnits = 2048;  // 10 MiB

struct SurfaceHeader {
  be_u32 common;  // kind kKindSurface (low byte) and flags
  be_u32 reference_count;
  be_u32 storage_address;
  be_u32 storage_size;
  be_u32 lock_count;
  be_u32 identifier;
  be_u32 width;
  be_u32 height;
  be_u32 format;       // render-target format word
  be_u32 multisample;  // 0 none, 1 two samples, 2 four samples
  be_u32 edram_base;   // 5,120-byte units: the first placement word
  be_u32 edram_size;   // bytes, whole 5,120-byte units
};
KORVEND_RECORD_SIZE(SurfaceHeader, 48);
KORVEND_FIELD_AT(SurfaceHeader, common, 0);
KORVEND_FIELD_AT(SurfaceHeader, reference_count, 4);
KORVEND_FIELD_AT(SurfaceHeader, storage_address, 8);
KORVEND_FIELD_AT(SurfaceHeader, storage_size, 12);
KORVEND_FIELD_AT(SurfaceHeader, lock_count, 16);
KORVEND_FIELD_AT(SurfaceHeader, identifier, 20);
KORVEND_FIELD_AT(SurfaceHeader, width, 24);
KORVEND_FIELD_AT(SurfaceHeader, height, 28);
KORVEND_FIELD_AT(SurfaceHeader, format, 32);
KORVEND_FIELD_AT(SurfaceHeader, multisample, 36);
KORVEND_FIELD_AT(SurfaceHeader, edram_base, 40);
KORVEND_FIELD_AT(SurfaceHeader, edram_size, 44);

}  // namespace korvend::xg
