/*
 * Turns the three GL draws into Direct3D draw calls. With an array buffer bound, the array and
 * element draws use its data in place; otherwise UploadClientArrays copies the client arrays into
 * the vertex ring and binds them, and a prebuilt declaration is set for just that one draw. glEnd
 * feeds the attributes gathered in immediate mode through the same client path. The copy has to
 * succeed before the declaration is set, so a full ring skips the draw and leaves the declaration
 * untouched.
 */
#include "game/render/gl/gl_draw.h"

#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_pending_flush.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/vertex_input.h"

#include <algorithm>
#include <cstring>

namespace korvend::render {
namespace {

// The array buffer, when it is bound; its own layout unless it carries a
// vertex format, whose declaration glSelectBufferDeclaration chose.
GlBufferObject* PrepareArrayBuffer(const GlVertexArrayState& block) {
  // A null result sends the caller down the client-array path. The FVF is built anew for each
  // draw, so it follows the arrays enabled at that moment.
  GlBufferObject* buffer = GetBoundBuffer(BufferState(), kGlArrayBuffer);
  if (buffer != nullptr && !(buffer->flags & kGlBufferVertexFormat)) {
    d3d::D3DSetFVF(CurrentDevice(), BuildArrayFvf(block.slots));
  }
  return buffer;
}

// Buffer 0 means there is nothing to draw from. The offset counts bytes, both for the ring and for
// a bound element buffer.
struct IndexSource {
  uint32_t buffer = 0;
  uint32_t start_offset = 0;
};

// Copies the client indices into the index ring; no buffer when it is full.
IndexSource CopyClientIndices(uint32_t indices, uint32_t count) {
  // The count comes from a positive int32_t, so doubling it still fits in 32 bits.
  uint32_t bytes = count * 2;
  uint32_t destination = AllocIndexRing(bytes, GuestPtr<be_u32>());
  if (destination == 0) return {};
  // A plain byte copy: the indices keep the byte order they have in game memory. The GPU cache is
  // then invalidated over exactly the bytes written, or the GPU could read what the ring held
  // there before.
  std::memcpy(GuestRecord<uint8_t>(destination), GuestRecord<uint8_t>(indices), bytes);
  d3d::D3DInvalidateGpuCache(CurrentDevice(), destination, bytes, 0);
  GlDeviceState& state = DeviceState();
  const GlRingRecord& ring = state.index_ring[state.frame_index];
  return {ring.buffer, destination - ring.base};
}

// Vertices the client indices reach: at least `count`, up to the largest.
uint32_t VerticesReached(uint32_t indices, uint32_t count) {
  const be_u16* values = GuestRecord<be_u16>(indices);
  uint32_t largest = 0;
  for (uint32_t i = 0; i < count; ++i) largest = std::max<uint32_t>(largest, values[i]);
  // Indices 0, 9, 4 give max(3, 10) = 10 vertices; the six indices 0, 1, 2, 0, 2, 3 give max(6, 4)
  // = 6.
  return std::max(count, largest + 1);
}

bool HasBufferArray(const GlArraySlot* slots) {
  for (uint32_t s = 0; s < kGlArraySlotCount; ++s) {
    if (slots[s].enabled != 0 && slots[s].buffer_bound != 0u) return true;
  }
  return false;
}

void DrawIndexed(uint32_t device, uint32_t primitive, const IndexSource& source, uint32_t count) {
  d3d::D3DSetIndices(device, source.buffer);
  // The draw wants a start index, not a byte offset: offset 12 is index 6, as each index takes two
  // bytes.
  d3d::D3DDrawIndexedVertices(device, primitive, 0, source.start_offset / 2, count);
  d3d::D3DSetIndices(device, 0);
}

}  // namespace

void DrawArraysCore(GlVertexArrayState& block, uint32_t mode, int32_t first, int32_t count) {
  if (count <= 0) return;
  uint32_t primitive = GlPrimitiveToD3D(mode, count);
  uint32_t device = CurrentDevice();
  if (PrepareArrayBuffer(block) != nullptr) {
    d3d::D3DDrawVertices(device, primitive, static_cast<uint32_t>(first), static_cast<uint32_t>(count));
    return;
  }
  if (first < 0) return;
  // An array given while a buffer was bound stays on that buffer's stream,
  // read from vertex `first` on; the client arrays are copied into the ring
  // from vertex `first`, or from vertex 0 when buffer arrays are drawn with
  // them, so that both agree on the draw's start.
  const bool buffer_arrays = HasBufferArray(block.slots);
  // With first = 10 and count = 4, client arrays alone copy vertices 10..13 and draw from 0. If a
  // buffer array takes part, vertices 0..13 are copied and the draw starts at 10, so both kinds of
  // stream use the same vertex numbers.
  const auto n = static_cast<uint32_t>(count);
  const uint32_t start = buffer_arrays ? static_cast<uint32_t>(first) : 0u;
  const uint32_t copied_from = buffer_arrays ? 0u : static_cast<uint32_t>(first);
  if (!UploadClientArrays(block, block.slots, copied_from, start + n)) return;
  d3d::D3DSetVertexDeclaration(device, SelectArrayDeclaration(block.slots));
  d3d::D3DDrawVertices(device, primitive, start, n);
  d3d::D3DSetVertexDeclaration(device, 0);
}

void DrawElementsCore(GlVertexArrayState& block, uint32_t mode, int32_t count, uint32_t type, uint32_t indices) {
  if (count <= 0 || type != kGlUnsignedShort) return;
  uint32_t n = static_cast<uint32_t>(count);
  uint32_t primitive = GlPrimitiveToD3D(mode, count);
  GlBufferObject* elements = GetBoundBuffer(BufferState(), kGlElementArrayBuffer);
  IndexSource source;
  uint32_t vertices = n;
  if (elements != nullptr) {
    source = {elements->index_buffer, indices};
  } else {
    // Address 0 means no client indices, whereas with an element buffer 0 is a valid offset, so
    // the test belongs to this branch alone.
    if (indices == 0) return;
    vertices = VerticesReached(indices, n);
    source = CopyClientIndices(indices, n);
  }
  if (source.buffer == 0) return;
  uint32_t device = CurrentDevice();
  if (PrepareArrayBuffer(block) != nullptr) {
    DrawIndexed(device, primitive, source, n);
    return;
  }
  if (!UploadClientArrays(block, block.slots, 0, vertices)) return;
  d3d::D3DSetVertexDeclaration(device, SelectArrayDeclaration(block.slots));
  DrawIndexed(device, primitive, source, n);
  d3d::D3DSetVertexDeclaration(device, 0);
}

void EndPrimitiveCore(GlVertexArrayState& block) {
  // Cleared before any return, so immediate mode ends even when nothing is drawn.
  block.flags = block.flags & ~kGlInsideBeginFlag;
  // The slots of the draw: only `enabled` is read of a slot left off, so
  // only it is cleared.
  GlArraySlot slots[kGlArraySlotCount];
  int32_t given[kGlArraySlotCount];
  int32_t draw_count = 0;
  for (uint32_t s = 0; s < kGlArraySlotCount; ++s) {
    GlImmediateBuffer& buffer = block.immediate[s];
    int32_t vertices = buffer.vertex_count;
    uint32_t components = buffer.components;
    slots[s].enabled = 0;
    given[s] = 0;
    // A single value has no stream to come from, so it goes out as a constant and its slot stays
    // off. Components that were not given are passed as 0.
    if (vertices == 1) {
      float value[4] = {};
      for (uint32_t c = 0; c < components && c < 4; ++c) value[c] = buffer.floats[c];
      EmitAttribute(block, s, value, components);
    }
    if (vertices < 2) continue;
    GlArraySlot& slot = slots[s];
    slot.enabled = 1;
    slot.stride = components * 4;
    slot.size = static_cast<int32_t>(components);
    slot.type = kGlFloat;
    slot.pointer = GuestPtrTo(&buffer.floats[0]).address();
    given[s] = vertices;
    // The first slot in slot order with two or more vertices sets the length of the draw. If that
    // is 4, a later slot holding 3 repeats its third vertex once, and one holding 6 has only its
    // first 4 copied.
    if (draw_count == 0) draw_count = vertices;
  }
  if (draw_count == 0) return;
  uint32_t primitive = GlPrimitiveToD3D(block.immediate_mode, draw_count);
  if (!UploadClientArrays(block, slots, 0, static_cast<uint32_t>(draw_count), given)) return;
  uint32_t device = CurrentDevice();
  d3d::D3DSetVertexDeclaration(device, SelectArrayDeclaration(slots));
  d3d::D3DDrawVertices(device, primitive, 0, static_cast<uint32_t>(draw_count));
  d3d::D3DSetVertexDeclaration(device, 0);
}

void glDrawArrays(uint32_t mode, int32_t first, int32_t count) {
  GlEntryFrame([&] { DrawArraysCore(VertexArrayState(), mode, first, count); });
}

void glDrawElements(uint32_t mode, int32_t count, uint32_t type, uint32_t indices) {
  GlEntryFrame([&] { DrawElementsCore(VertexArrayState(), mode, count, type, indices); });
}

void glEnd() {
  // Runs before the frame is entered, and before the draw that relies on the flushed state.
  FlushPendingGpuState();
  GlEntryFrame([&] { EndPrimitiveCore(VertexArrayState()); });
}

}  // namespace korvend::render
