#pragma once
// Render surfaces: records that begin with the graphics utility's 12-word
// surface header (platform/xg/surface_header.h), so a render target can be a
// runtime surface or a bare header filled by the title. A surface lives in
// EDRAM and owns no storage.

#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/xg/surface_calls.h"
#include "platform/xg/surface_header.h"
#include "platform/xg/texture_header.h"

#include <cstdint>

namespace korvend::d3d {

struct D3DSurface {
  xg::SurfaceHeader header;  // begins with D3DResourceHeader
};
KORVEND_RECORD_SIZE(D3DSurface, 48);

// (width, height, render-target format, multisample type 0..2, parameters):
// a surface placed at the parameters' EDRAM base (0 without parameters), or 0
// for a bad argument (logged) or when memory runs out.
uint32_t D3DCreateRenderTarget(uint32_t width, uint32_t height, uint32_t format, uint32_t multisample,
                               GuestPtr<xg::SurfaceParameters> parameters);

}  // namespace korvend::d3d
