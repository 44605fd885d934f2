#include "game/render/gl/gl_frame_rings.h"

#include "platform/d3d/buffers.h"

namespace korvend::render {
namespace {

// Keeps the address a lock hands out: it stays valid after the unlock.
constexpr uint32_t kLockKeepAddress = 0x1000;
constexpr uint32_t kVertexAlignment = 16;

uint32_t Take(GlRingRecord& ring, uint32_t capacity, uint64_t size, GuestPtr<be_u32> out_offset) {
  // A ring whose buffer could not be made has no memory to hand out.
  if (ring.base == 0u) return 0;
  uint32_t used = ring.used;
  if (size > capacity - used) return 0;
  if (out_offset) *out_offset = used;
  uint32_t block = ring.cursor;
  ring.cursor = block + static_cast<uint32_t>(size);
  ring.used = used + static_cast<uint32_t>(size);
  return block;
}

void Rewind(GlRingRecord& ring) {
  ring.used = 0u;
  ring.cursor = uint32_t{ring.base};
}

}  // namespace

void CreateVertexRings(GlDeviceState& state) {
  state.vertex_ring_capacity = kVertexRingCapacity;
  for (GlRingRecord& ring : state.vertex_ring) {
    uint32_t buffer = d3d::D3DCreateVertexBuffer(kVertexRingCapacity, 0, 0);
    uint32_t base = d3d::D3DVertexBufferLock(buffer, 0, 0, kLockKeepAddress);
    d3d::D3DVertexBufferUnlock(buffer);
    ring = {buffer, base, base, 0};
  }
}

void CreateIndexRings(GlDeviceState& state) {
  state.index_ring_capacity = kIndexRingCapacity;
  for (GlRingRecord& ring : state.index_ring) {
    uint32_t buffer = d3d::D3DCreateIndexBuffer(kIndexRingCapacity, 0, d3d::kIndexFormat16, 0);
    uint32_t base = d3d::D3DIndexBufferLock(buffer, 0, 0, kLockKeepAddress);
    d3d::D3DIndexBufferUnlock(buffer);
    ring = {buffer, base, base, 0};
  }
}

uint32_t AllocVertexRing(uint32_t size, GuestPtr<be_u32> out_offset) {
  GlDeviceState& state = DeviceState();
  // Rounded in 64 bits: a size near 2^32 must not wrap to a small block.
  uint64_t rounded = (uint64_t{size} + kVertexAlignment - 1) & ~uint64_t{kVertexAlignment - 1};
  return Take(state.vertex_ring[state.frame_index], state.vertex_ring_capacity, rounded, out_offset);
}

uint32_t AllocIndexRing(uint32_t size, GuestPtr<be_u32> out_offset) {
  GlDeviceState& state = DeviceState();
  return Take(state.index_ring[state.frame_index], state.index_ring_capacity, size, out_offset);
}

void RewindFrameRings(GlDeviceState& state, uint32_t frame) {
  Rewind(state.vertex_ring[frame]);
  Rewind(state.index_ring[frame]);
}

}  // namespace korvend::render
