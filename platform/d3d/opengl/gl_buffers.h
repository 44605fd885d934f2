#pragma once
// Vertex and index buffers: a GL buffer per guest buffer, holding its bytes
// at their guest offsets in host order. Only the bytes a draw reads are
// converted, and only when stale: after an unlock, a cache invalidation over
// them, or a draw that reads them with another word layout.

#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>
#include <vector>

namespace korvend::d3d::opengl {

// How the words of a vertex stream are stored: for each 4-byte word of a
// vertex (counted from the stream offset), whether it is a big-endian float.
struct StreamWordLayout {
  uint32_t stride = 0;
  uint32_t phase = 0;  // stream offset % stride
  std::vector<bool> swap_word;
  uint64_t Key() const;
};

// The index buffers' layout: every 16-bit word swapped.
constexpr uint64_t kIndexLayoutKey = 1;

// The entry of a live vertex or index buffer (made at first use), or null.
GlBufferEntry* FindBuffer(GlBackendState& state, uint32_t buffer);

// The buffer's length in bytes; 0 for a handle that is no live buffer.
uint32_t BufferLength(uint32_t buffer);

// Makes [from, to) of the GL copy current. False (logged once per buffer)
// when the range runs outside the buffer or its guest memory.
bool PrepareVertexBytes(GlBackendState& state, uint32_t buffer, uint32_t from, uint32_t to,
                        const StreamWordLayout& layout);
bool PrepareIndexBytes(GlBackendState& state, uint32_t buffer, uint32_t from, uint32_t to);

// Marks what a CPU write made stale: the whole buffer (unlock) or the buffers'
// bytes inside [address, address + size) (cache invalidation).
void MarkBufferStale(GlBackendState& state, uint32_t buffer);
void MarkGuestRangeStale(GlBackendState& state, uint32_t address, uint32_t size);

void DeleteBuffer(GlBackendState& state, uint32_t buffer);

}  // namespace korvend::d3d::opengl
