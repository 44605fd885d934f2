#pragma once
// Render-state setters. Each stores its value in the device's shadow and
// passes it on; float states arrive as their bits. The scissor is kept
// intersected with the viewport while the scissor test is on.

#include <cstdint>

namespace korvend::d3d {

void D3DSetAlphaTestEnable(uint32_t device, uint32_t enable);
void D3DSetAlphaFunc(uint32_t device, uint32_t func);
void D3DSetAlphaRef(uint32_t device, uint32_t ref);
// Render targets 0..3.
void D3DSetBlendState(uint32_t device, uint32_t target, uint32_t control);
void D3DSetBlendFactor(uint32_t device, uint32_t argb);
void D3DSetColorWriteEnable(uint32_t device, uint32_t mask);
void D3DSetZEnable(uint32_t device, uint32_t enable);
void D3DSetZFunc(uint32_t device, uint32_t func);
void D3DSetZWriteEnable(uint32_t device, uint32_t enable);
void D3DSetCullMode(uint32_t device, uint32_t mode);
void D3DSetFillMode(uint32_t device, uint32_t mode);
// The offset-enable state follows: on while either bias is non-zero.
void D3DSetSlopeScaleDepthBias(uint32_t device, uint32_t factor_bits);
void D3DSetDepthBias(uint32_t device, uint32_t units_bits);
void D3DSetScissorTestEnable(uint32_t device, uint32_t enable);
// (device, guest address of {left, top, right, bottom} as four i32).
void D3DSetScissorRect(uint32_t device, uint32_t rect);
void D3DSetPointSpriteEnable(uint32_t device, uint32_t enable);
void D3DSetPointSize(uint32_t device, uint32_t size_bits);
void D3DSetPointSizeMin(uint32_t device, uint32_t size_bits);
void D3DSetPointSizeMax(uint32_t device, uint32_t size_bits);
// (device, guest address of {X, Y, Width, Height as u32; MinZ, MaxZ as f32});
// a width or height of 0 is refused.
void D3DSetViewport(uint32_t device, uint32_t viewport);

}  // namespace korvend::d3d
