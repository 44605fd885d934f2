#pragma once
// Vertex and index buffers: a record plus one block of storage whose address
// a lock hands out, the same one for the buffer's whole life.

#include "platform/d3d/resource.h"

#include <cstdint>

namespace korvend::d3d {

// Index formats of D3DCreateIndexBuffer.
constexpr uint32_t kIndexFormat16 = 1;

struct D3DBuffer {
  D3DResourceHeader header;
  be_u32 length;        // bytes
  be_u32 usage;
  be_u32 index_format;  // index buffers: kIndexFormat16
  be_u32 pool;
};
KORVEND_RECORD_SIZE(D3DBuffer, 40);
KORVEND_FIELD_AT(D3DBuffer, header, 0);
KORVEND_FIELD_AT(D3DBuffer, length, 24);
KORVEND_FIELD_AT(D3DBuffer, usage, 28);
KORVEND_FIELD_AT(D3DBuffer, index_format, 32);
KORVEND_FIELD_AT(D3DBuffer, pool, 36);

// (length, usage, pool): the buffer, or 0 for length 0 or when memory runs out.
uint32_t D3DCreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t pool);
// (length, usage, format, pool): as above; format 1 (16-bit indices) only.
uint32_t D3DCreateIndexBuffer(uint32_t length, uint32_t usage, uint32_t format, uint32_t pool);

// (buffer, offset, size, flags): the address of byte `offset` of the
// contents; 0 (logged) for a bad handle or an offset past the end.
uint32_t D3DVertexBufferLock(uint32_t buffer, uint32_t offset, uint32_t size, uint32_t flags);
uint32_t D3DIndexBufferLock(uint32_t buffer, uint32_t offset, uint32_t size, uint32_t flags);
void D3DVertexBufferUnlock(uint32_t buffer);
void D3DIndexBufferUnlock(uint32_t buffer);

}  // namespace korvend::d3d
