#pragma once
// Samplers 0..15: the texture on each and the words of its fetch state. Each
// write marks the unit's fetch state dirty until the next draw.

#include <cstdint>

namespace korvend::d3d {

// (device, unit, texture or 0). Takes a runtime texture (holding a reference
// while bound) or a bare 52-byte header filled by the graphics utility calls
// (held without one); anything else is logged and ignored.
void D3DSetTexture(uint32_t device, uint32_t unit, uint32_t texture);
// The texture on the unit with a reference added (runtime textures), or 0.
uint32_t D3DGetTexture(uint32_t device, uint32_t unit);

void D3DSetSamplerMinFilter(uint32_t device, uint32_t unit, uint32_t code);
void D3DSetSamplerMagFilter(uint32_t device, uint32_t unit, uint32_t code);
void D3DSetSamplerMipFilter(uint32_t device, uint32_t unit, uint32_t code);
void D3DSetSamplerMaxAnisotropy(uint32_t device, uint32_t unit, uint32_t level);
void D3DSetSamplerMaxMipLevel(uint32_t device, uint32_t unit, uint32_t level);
void D3DSetSamplerMinMipLevel(uint32_t device, uint32_t unit, uint32_t level);
void D3DSetSamplerMipLodBias(uint32_t device, uint32_t unit, uint32_t bias_bits);
void D3DSetSamplerAddressU(uint32_t device, uint32_t unit, uint32_t code);
void D3DSetSamplerAddressV(uint32_t device, uint32_t unit, uint32_t code);
void D3DSetSamplerAddressW(uint32_t device, uint32_t unit, uint32_t code);
void D3DSetSamplerBorderSelect(uint32_t device, uint32_t unit, uint32_t code);
void D3DSetSamplerFixedBits(uint32_t device, uint32_t unit, uint32_t bits);

}  // namespace korvend::d3d
