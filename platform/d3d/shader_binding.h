#pragma once
// The shaders current on a device; a bound shader holds a reference.

#include <cstdint>

namespace korvend::d3d {

// (device, shader object or 0).
void D3DSetVertexShader(uint32_t device, uint32_t shader);
void D3DSetPixelShader(uint32_t device, uint32_t shader);

}  // namespace korvend::d3d
