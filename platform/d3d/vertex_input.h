#pragma once
// Vertex input and draws: declaration or FVF, streams, indices, the draws
// themselves and the cache flush for memory the CPU wrote.

#include <cstdint>

namespace korvend::d3d {

// Setting a declaration clears the FVF and setting an FVF drops the
// declaration: the last one set describes the vertices.
void D3DSetVertexDeclaration(uint32_t device, uint32_t declaration);
void D3DSetFVF(uint32_t device, uint32_t fvf);

// (device, stream 0..15, vertex buffer or 0, byte offset, stride, dirty mask).
void D3DSetStreamSource(uint32_t device, uint32_t stream, uint32_t buffer, uint32_t offset, uint32_t stride,
                        uint32_t dirty_mask);
void D3DSetIndices(uint32_t device, uint32_t index_buffer);

// Primitive types 1..6 and 13; others are logged and not drawn.
void D3DDrawVertices(uint32_t device, uint32_t primitive, uint32_t start_vertex, uint32_t vertex_count);
void D3DDrawIndexedVertices(uint32_t device, uint32_t primitive, int32_t base_vertex, uint32_t start_index,
                            uint32_t index_count);

void D3DInvalidateGpuCache(uint32_t device, uint32_t address, uint32_t size, uint32_t flags);
void D3DSetRasterModeFlag(uint32_t device, uint32_t value);

}  // namespace korvend::d3d
