#pragma once
// The graphics utility's surface calls. A render surface occupies whole EDRAM
// tiles of 5,120 bytes: 80 x 16 pixels, 80 x 8 with two samples, 40 x 8 with
// four; the 64-bit formats (numbers 32, 38 and 63) take two tiles for one.

#include "generated/default/guest_pointer.h"
#include "platform/xg/surface_header.h"

#include <cstdint>

namespace korvend::xg {

// The four placement words a surface is created with; word 0 is the EDRAM
// base in 5,120-byte units. Nothing here reads the other three, so the header
// does not keep them.
struct SurfaceParameters {
  be_u32 placement[4];
};
KORVEND_RECORD_SIZE(SurfaceParameters, 16);

inline constexpr uint32_t kMaxMultisample = 2;

// EDRAM bytes of a surface, whole 5,120-byte units.
uint32_t SurfaceEdramSize(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample);

// Fills the header (kind surface, no reference, no storage); false with a log
// line under `caller`, header untouched, for a bad size or multisample type.
// A surface running past the end of EDRAM is filled, with a warning.
bool FillSurfaceHeader(const char* caller, uint32_t width, uint32_t height, uint32_t format, uint32_t multisample,
                       const SurfaceParameters* parameters, SurfaceHeader& header);

// Fills the header; no parameters means all placement words 0. When `size`
// is given it receives the surface's EDRAM size in bytes.
void XGSetSurfaceHeader(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample,
                        GuestPtr<SurfaceParameters> parameters, GuestPtr<SurfaceHeader> header, GuestPtr<be_u32> size);

// The surface's EDRAM size in 5,120-byte units; 0 for no header.
uint32_t XGGetSurfaceEdramSize(GuestPtr<SurfaceHeader> header, uint32_t reserved0, uint32_t reserved1);

}  // namespace korvend::xg
