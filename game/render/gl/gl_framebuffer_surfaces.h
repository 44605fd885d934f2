#pragma once
// The EDRAM surfaces of a frame-buffer record: headers only, the colour
// surface at EDRAM 0 and the depth surface in the unit after it, sized to
// the first tile. The game's render-target code chooses size, tiling,
// multisampling and resolve options with ConfigureFramebuffer.

#include "game/render/gl/gl_framebuffer_state.h"

#include <cstdint>

namespace korvend::render {

// ConfigureFramebuffer's option bits.
constexpr uint32_t kFramebufferOptionVariantOff = 0x1;
constexpr uint32_t kFramebufferOptionVariantOn = 0x2;
constexpr uint32_t kFramebufferOptionSingleSample = 0x4;
constexpr uint32_t kFramebufferOptionTwoSamples = 0x8;
constexpr uint32_t kFramebufferOptionFourSamples = 0x10;
constexpr uint32_t kFramebufferOptionColorResolveOn = 0x20;
constexpr uint32_t kFramebufferOptionDepthResolveOn = 0x40;
constexpr uint32_t kFramebufferOptionColorResolveOff = 0x80;
constexpr uint32_t kFramebufferOptionDepthResolveOff = 0x100;
constexpr uint32_t kFramebufferOptionTilesAlongY = 0x200;
constexpr uint32_t kFramebufferOptionTilesAlongX = 0x400;
constexpr uint32_t kFramebufferOptionTileCountShift = 16;  // four bits

// Surfaces of at most w x h (rounded up to multiples of 8) over the colour
// attachment's size; none without a colour attachment.
void CreateFramebufferSurfaces(GlFramebufferState& block, GlFramebufferObject& record, uint32_t width,
                               uint32_t height);

// Applies the options to record name - 1 and re-creates its surfaces; a
// size of 0 or below is the colour attachment's. Nothing for name 0, for a
// record the device renders to, and (logged) for a name above 64. A tile
// count of 0 keeps the tiling a record already has.
void ConfigureFramebuffer(GlFramebufferState& block, uint32_t name, int32_t width, int32_t height, uint32_t options);

// The game's entry to ConfigureFramebuffer, on the context record's block.
void glRenderbufferStorageOES(uint32_t name, int32_t width, int32_t height, uint32_t options);

}  // namespace korvend::render
