#pragma once
// Vertex and pixel shader objects, made from the compiler's microcode
// (platform/shader_compiler/shader_microcode.h). The create calls take no
// length: the container states its own, and it is checked before a byte past
// its header is read, since microcode also comes from data files.

#include "platform/d3d/resource.h"

#include <cstdint>

namespace korvend::d3d {

// The record of a shader: the header alone. The storage holds a copy of the
// whole container, storage_size its length.
struct D3DShader {
  D3DResourceHeader header;
};
KORVEND_RECORD_SIZE(D3DShader, 24);
KORVEND_FIELD_AT(D3DShader, header, 0);

// The shader, or 0 (logged) when the microcode is refused: a null address, a
// wrong magic or stage, a length below its headers, above 1 MiB, not a whole
// number of words or past committed memory at that address, or SPIR-V
// without its magic; also 0 when memory runs out.
uint32_t D3DCreateVertexShader(uint32_t microcode);
uint32_t D3DCreatePixelShader(uint32_t microcode);

// With no buffer: the microcode's size in bytes into *out_size. With a
// buffer: *out_size is its capacity on entry; the microcode is copied and
// its size stored when it fits, else nothing is copied and the result is
// kD3DErrorInvalidCall. A bad handle or a null out_size: kD3DErrorInvalidCall.
int32_t D3DVertexShaderGetFunction(uint32_t shader, uint32_t buffer, uint32_t out_size);
int32_t D3DPixelShaderGetFunction(uint32_t shader, uint32_t buffer, uint32_t out_size);

}  // namespace korvend::d3d
