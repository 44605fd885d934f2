#pragma once
// Tiled rendering passes. The console renders a pass tile by tile into its
// small on-chip memory and replays the pass's commands per tile; here the
// whole surface is one target, so a pass is recorded (the device keeps its
// state, the backend sees each call once) and never replayed per tile.

#include <cstdint>

namespace korvend::d3d {

constexpr uint32_t kMaxTiles = 15;

// (device, flags, tile count, guest address of count x {left, top, right,
// bottom} as u32, guest address of four clear-colour floats or 0, clear
// depth, clear stencil): opens a pass. Refused (logged) while one is open,
// for more than 15 tiles, or for tiles without rectangles.
void D3DBeginFrameBufferSetup(uint32_t device, uint32_t flags, uint32_t tile_count, uint32_t tile_rects,
                              uint32_t clear_color, float clear_depth, uint32_t clear_stencil);

// (device, mask): 3 << 2i confines the following work to tile i; 0 ends it.
void D3DFlushRenderTargetState(uint32_t device, uint32_t tile_mask);

// (device, value): the surface clear state written into the stream.
void D3DSetSurfaceClearState(uint32_t device, uint32_t value);

// (device, four-bit colour write mask): written into the stream.
void D3DWriteColorMask(uint32_t device, uint32_t mask);

// (device, flags, clear depth): closes the open pass; logged and ignored
// when none is open.
void D3DResolveWithState(uint32_t device, uint32_t flags, float clear_depth);

}  // namespace korvend::d3d
