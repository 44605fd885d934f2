#pragma once
// The copy of one attachment group's EDRAM surface into its texture level:
// in one resolve for an untiled record, or strip by strip under tile
// selection, applying the recorded clear, for a tiled one.

#include "game/render/gl/gl_framebuffer_state.h"

#include <cstdint>

namespace korvend::render {

// Resolve flag bits of the recorded clear; the last tile's resolve leaves
// them out.
constexpr uint32_t kResolveRecordedClear = kGlRecordedColorClear | kGlRecordedDepthStencilClear;

// Nothing unless the group's surface was created and rendered and a texture
// with storage is attached; `flags` reach the runtime as they are.
void ResolveFramebufferTiles(GlFramebufferState& block, uint32_t flags, const GlFramebufferObject* record,
                             const GlFramebufferAttachment* attachment);

}  // namespace korvend::render
