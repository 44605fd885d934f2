#pragma once
// Render targets, the depth-stencil surface, clears and resolves.

#include <cstdint>

namespace korvend::d3d {

// (device, index 0..3, surface or 0); the bound surface holds a reference.
void D3DSetRenderTarget(uint32_t device, uint32_t index, uint32_t surface);
void D3DSetDepthStencilSurface(uint32_t device, uint32_t surface);
// The bound surface with a reference added, or 0.
uint32_t D3DGetRenderTarget(uint32_t device, uint32_t index);
uint32_t D3DGetDepthStencilSurface(uint32_t device);

// Clear flags: 0xF colour targets, 0x10 depth, 0x20 stencil.
constexpr uint32_t kClearColorTargets = 0xF;
constexpr uint32_t kClearDepth = 0x10;
constexpr uint32_t kClearStencil = 0x20;

// (device, rectangle count, guest address of that many {l, t, r, b} i32
// rectangles or 0, flags, packed ARGB colour, depth, stencil).
void D3DClear(uint32_t device, uint32_t rect_count, uint32_t rects, uint32_t flags, uint32_t color, float depth,
              uint32_t stencil);

// Resolve flags: 0x4 copies the depth-stencil surface instead of colour
// target 0; after the copy 0x100 clears the colour and 0x200 the depth and
// stencil with the values given.
constexpr uint32_t kResolveDepth = 0x4;
constexpr uint32_t kResolveClearColor = 0x100;
constexpr uint32_t kResolveClearDepthStencil = 0x200;

// (device, flags, source rectangle or 0, destination texture, destination
// point {x, y} i32 or 0, level, slice or face, clear colour (four f32) or 0,
// clear depth, clear stencil, parameters (unused)).
void D3DResolve(uint32_t device, uint32_t flags, uint32_t source_rect, uint32_t destination, uint32_t destination_point,
                uint32_t level, uint32_t slice, uint32_t clear_color, float clear_depth, uint32_t clear_stencil,
                uint32_t parameters);

}  // namespace korvend::d3d
