#pragma once
// Buffer objects for geometry that is uploaded once and drawn many times:
// the caller builds the data in a block of its own, hands it over and may
// free it at once (the renderer copies it). They sit beside the render
// targets but share no state with them.

#include <cstdint>

namespace korvend::render {

// A new static array buffer holding `size` bytes of `data`; the target is
// unbound afterwards. The name is whatever the renderer hands out (0 when
// every name is taken).
uint32_t CreateVertexBufferObject(int32_t size, uint32_t data);
// The same as an element-array buffer.
uint32_t CreateIndexBufferObject(int32_t size, uint32_t data);
// Deletes a live buffer; 0, names above 5,000 and dead names are left alone.
// Either call deletes a buffer of either kind: only liveness is tested.
void DeleteVertexBufferObject(uint32_t name);
void DeleteIndexBufferObject(uint32_t name);

}  // namespace korvend::render
