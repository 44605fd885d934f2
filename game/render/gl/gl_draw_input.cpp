/*
 * Translates GL vertex input into what Direct3D draws take: primitive codes, FVF codes, prebuilt
 * declarations and bound streams. UploadClientArrays checks the client slots, copies each into the
 * current frame's vertex ring and hands the ring offsets to BindClientArrayStreams. Slot masks
 * carry the selection between these steps, and streams are bound only after every copy has
 * succeeded.
 */
#include "game/render/gl/gl_draw_input.h"

#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/vertex_input.h"

#include <bit>
#include <cstring>

namespace korvend::render {
namespace {

constexpr uint32_t kFvfPosition = 0x002;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfColor = 0x040;
constexpr uint32_t kFvfTexCountShift = 8;
constexpr uint32_t kFvfTexSizeShift = 16;
// Index distance from a declaration to its counterpart with byte colours.
constexpr uint32_t kByteColorDeclarations = 9;

bool IsClientArray(const GlArraySlot& slot) { return slot.enabled && slot.buffer_bound == 0; }

// Two-bit size code of a texture-coordinate set, or -1 for a size it lacks.
int32_t TexSizeCode(int32_t size) {
  switch (size) {
    case 1: return 3;
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    default: return -1;
  }
}

// Copies `count` vertices of `stride` bytes into the ring at `destination`;
// past `given` the last given vertex repeats.
void CopyVertices(uint8_t* destination, const uint8_t* source, uint32_t stride, uint32_t count, uint32_t given) {
  // For a count above 0, given must be at least 1, or copied - 1 would wrap. With given = 3 and
  // count = 5, vertices 0..2 are copied and 3 and 4 both become copies of vertex 2.
  uint32_t copied = given < count ? given : count;
  std::memcpy(destination, source, static_cast<size_t>(stride) * copied);
  for (uint32_t v = copied; v < count; ++v) {
    std::memcpy(destination + static_cast<size_t>(stride) * v, source + static_cast<size_t>(stride) * (copied - 1),
                stride);
  }
}

}  // namespace

uint32_t GlPrimitiveToD3D(uint32_t mode, int32_t count) {
  // The mode cannot be passed through: GL numbers the strip 5 and the fan 6, while the codes
  // returned here are 6 and 5.
  switch (mode) {
    case kGlPoints: return 1;
    case kGlLines: return 2;
    case kGlLineStrip: return 3;
    case kGlTriangleFan: return 5;
    case kGlTriangleStrip: return 6;
    case kGlQuads: return 13;
    case kGlPolygon: return count == 4 ? 13 : 5;
    default: return 4;
  }
}

uint32_t BuildArrayFvf(const GlArraySlot* slots) {
  // Position, colour and one two-component set on unit 0 give 0x002 + 0x040 + 0x100 = 0x142. A
  // three-component set on unit 1 puts code 1 at bit 18, which is 0x40000.
  uint32_t fvf = 0;
  uint32_t sets = 0;
  if (slots[kGlPositionSlot].enabled) fvf |= kFvfPosition;
  if (slots[kGlNormalSlot].enabled) fvf |= kFvfNormal;
  if (slots[kGlColorSlot].enabled) fvf |= kFvfColor;
  for (uint32_t k = 0; k < kGlClientTextureUnitCount; ++k) {
    const GlArraySlot& slot = slots[kGlFirstTexCoordSlot + k];
    if (!slot.enabled) continue;
    ++sets;
    int32_t code = TexSizeCode(slot.size);
    if (code >= 0) fvf |= static_cast<uint32_t>(code) << (kFvfTexSizeShift + 2 * k);
  }
  return fvf + (sets % 16) * (1u << kFvfTexCountShift);
}

uint32_t SelectArrayDeclaration(const GlArraySlot* slots) {
  uint32_t index = 0;
  for (uint32_t s = kGlFirstTexCoordSlot; s < kGlArraySlotCount; ++s) {
    // Only the highest enabled unit counts: none gives 0, unit 0 gives 1, unit 1 gives 2. Byte
    // colours turn that 2 into 11.
    if (slots[s].enabled) index = s - (kGlFirstTexCoordSlot - 1);
  }
  const GlArraySlot& color = slots[kGlColorSlot];
  if (color.enabled && color.type == kGlUnsignedByte) index += kByteColorDeclarations;
  return DeviceState().declarations[index];
}

uint32_t UploadClientArrays(GlVertexArrayState& /*block*/, const GlArraySlot* slots, uint32_t first, uint32_t count,
                            const int32_t* given) {
  uint32_t client_mask = 0;
  // All pointers are checked before the first allocation, so a missing one costs no ring space.
  // With no client array at all the function still returns 1, and buffer arrays can be drawn.
  for (uint32_t s = 0; s < kGlArraySlotCount; ++s) {
    if (!IsClientArray(slots[s])) continue;
    if (slots[s].pointer == 0) return 0;
    client_mask |= 1u << s;
  }
  GlDeviceState& state = DeviceState();
  uint32_t ring_base = state.vertex_ring[state.frame_index].base;
  uint32_t device = CurrentDevice();
  uint32_t offsets[kGlArraySlotCount];
  uint32_t copied_mask = 0;
  // Each round takes the lowest set bit and clears it: mask 0b1001 visits slots 0 and 3.
  for (uint32_t left = client_mask; left != 0; left &= left - 1) {
    uint32_t s = static_cast<uint32_t>(std::countr_zero(left));
    const GlArraySlot& slot = slots[s];
    uint32_t stride = slot.stride;
    // Multiplied in 64 bits, so an oversized copy is refused instead of wrapping to a small
    // allocation.
    uint64_t bytes = static_cast<uint64_t>(stride) * count;
    if (bytes > UINT32_MAX) return 0;
    uint32_t destination = AllocVertexRing(static_cast<uint32_t>(bytes), GuestPtr<be_u32>());
    if (destination == 0) return 0;
    offsets[s] = destination - ring_base;
    copied_mask |= 1u << s;
    uint32_t held = given ? static_cast<uint32_t>(given[s]) : count;
    CopyVertices(GuestRecord<uint8_t>(destination), GuestRecord<uint8_t>(slot.pointer + first * stride), stride,
                 count, held);
    d3d::D3DInvalidateGpuCache(device, destination, static_cast<uint32_t>(bytes), 0);
  }
  if (copied_mask != 0) BindClientArrayStreams(slots, offsets, copied_mask);
  return 1;
}

void BindClientArrayStreams(const GlArraySlot* slots, const uint32_t* offsets, uint32_t copied_mask) {
  GlDeviceState& state = DeviceState();
  // The offsets are relative to this frame's ring, so binding must happen before frame_index moves
  // on.
  uint32_t ring = state.vertex_ring[state.frame_index].buffer;
  uint32_t device = CurrentDevice();
  for (uint32_t left = copied_mask; left != 0; left &= left - 1) {
    uint32_t s = static_cast<uint32_t>(std::countr_zero(left));
    // Slots share the last argument's bit in threes: 0..2 give 1, 3..5 give 2.
    d3d::D3DSetStreamSource(device, s, ring, offsets[s], slots[s].stride, 1u << (s / 3));
  }
}

}  // namespace korvend::render
