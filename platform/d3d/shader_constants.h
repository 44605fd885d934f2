#pragma once
// Shader constants: the device's own copy (D3DSet*ShaderConstantF) and blocks
// written straight into the device's command stream
// (D3DSetShaderConstantBlock), whose values the caller writes after the call.

#include <cstdint>

namespace korvend::d3d {

// (device, start register, guest address of count x four big-endian floats,
// count). Registers past the last one are refused whole.
void D3DSetVertexShaderConstantF(uint32_t device, uint32_t start, uint32_t values, uint32_t count);
void D3DSetPixelShaderConstantF(uint32_t device, uint32_t start, uint32_t values, uint32_t count);

// (device, kind 0 vertex or 1 pixel, start register, register count): the
// address of count x 16 writable bytes; the values written there reach the
// backend at the device's next call. 0 (logged) for a bad kind or range.
uint32_t D3DSetShaderConstantBlock(uint32_t device, uint32_t kind, uint32_t start, uint32_t count);

}  // namespace korvend::d3d
