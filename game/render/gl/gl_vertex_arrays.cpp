/*
 * Records client array pointers and enables in the vertex-array block, and binds arrays that lie
 * in a bound array buffer to their Direct3D streams. The gl entry points mostly wrap a core
 * routine that takes the block as a parameter. A pointer call stores the slot first and then binds
 * from what it stored. Choosing a declaration later reads the same slots, so pointers and enables
 * have to be set before glSelectBufferDeclaration, which does not run again by itself when they
 * change.
 */
#include "game/render/gl/gl_vertex_arrays.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_vertex_slots.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/vertex_input.h"

namespace korvend::render {
namespace {

constexpr uint32_t kConstantVectorBufferBytes = kGlConstantVectorCount * 16;
constexpr uint32_t kLockKeepAddress = 0x1000;
constexpr uint32_t kTexCoordRoutingSlots = 3;
constexpr uint32_t kRoutingDigitBase = 3;

// Reads the stride and size already stored in the slot, so the caller fills the slot first. Three
// floats occupy 12 bytes: a stride of 12 counts as packed, a stride of 32 as interleaved. The
// product is taken in 64 bits so that a huge size cannot wrap to a small one and change the
// choice.
void BindArrayBuffer(const GlBufferObject& buffer, const GlArraySlot& slot, uint32_t element_bytes, uint32_t index) {
  uint32_t stride = slot.stride;
  // Packed: the buffer holds this attribute alone, on its own stream.
  if (uint64_t{stride} <= uint64_t{element_bytes} * static_cast<uint32_t>(int32_t{slot.size})) {
    BindVertexStream(index, buffer.vertex_buffer, 0, stride);
    return;
  }
  // Interleaved: the buffer's declaration reads the other attributes from
  // streams 0 and 1.
  if (index == kGlPositionSlot || index == kGlBlendWeightSlot) BindVertexStream(index, buffer.vertex_buffer, 0, stride);
}

// Which coordinate set of the buffer's vertex a texture-coordinate slot
// points at; 0 for a slot that is off.
uint32_t RoutingDigit(const GlArraySlot& slot, const GlBufferObject& buffer) {
  // Coordinate sets are taken to lie one after another from `texcoord_base`, each of `size`
  // floats. With size 2 a set is 8 bytes, so a pointer 16 bytes past the base gives 2. A pointer
  // below the base wraps to a large unsigned difference. Size 0 returns early because it would
  // divide by zero.
  uint32_t size = static_cast<uint32_t>(int32_t{slot.size});
  if (slot.enabled == 0 || size == 0) return 0;
  return (uint32_t{slot.pointer} - uint32_t{buffer.texcoord_base}) / (4 * size);
}

// Reads the digits of slots 8, 9 and 10 as a base-3 number, slot 8 the most significant. Digits 0,
// 1, 2 give (0 x 3 + 1) x 3 + 2 = 5. A digit of 3 or more has to leave before it is added in, or
// it would alias another combination's index.
uint32_t BufferDeclaration(const GlVertexArrayState& block, const GlBufferObject& buffer) {
  if (block.slots[kGlBlendWeightSlot].enabled != 0) return buffer.extra_declaration;
  uint32_t index = 0;
  for (uint32_t i = 0; i < kTexCoordRoutingSlots; ++i) {
    uint32_t digit = RoutingDigit(block.slots[kGlFirstTexCoordSlot + i], buffer);
    if (digit >= kRoutingDigitBase) return buffer.extra_declaration;
    index = index * kRoutingDigitBase + digit;
  }
  if (index >= kGlRoutingDeclarationCount) return buffer.extra_declaration;
  return buffer.routing_declarations[index];
}

}  // namespace

uint32_t ArrayElementSize(uint32_t type) {
  switch (type) {
    case kGlByte:
    case kGlUnsignedByte:
      return 1;
    case kGlShort:
    case kGlHalfFloat:
    case kGlFixed:
      return 2;
    case kGlFloat:
    case kGlPackedType:
      return 4;
    default:
      return 0;
  }
}

// Both tests come before the first write, so a rejected call leaves the previous array whole. A
// stride of 0 becomes the packed size, for example 12 for three floats, which BindArrayBuffer then
// sees as packed.
void SetArrayPointerCore(GlVertexArrayState& block, int32_t size, uint32_t type, uint32_t stride, uint32_t pointer,
                         uint32_t slot) {
  uint32_t element_bytes = ArrayElementSize(type);
  if (element_bytes == 0 || slot >= kGlArraySlotCount) return;
  GlArraySlot& array = block.slots[slot];
  array.stride = stride != 0 ? stride : element_bytes * static_cast<uint32_t>(size);
  array.size = size;
  array.type = type;
  array.pointer = pointer;
  const GlBufferObject* buffer = GetBoundBuffer(BufferState(), kGlArrayBuffer);
  if (buffer == nullptr) {
    // Clearing the mark matters when the slot last pointed into a buffer: `pointer` now holds a
    // game address. No stream is bound here.
    array.buffer_bound = 0u;
    return;
  }
  array.buffer_bound = 1u;
  BindArrayBuffer(*buffer, array, element_bytes, slot);
}

void ClientStateCore(GlVertexArrayState& block, uint32_t capability, uint8_t value) {
  switch (capability) {
    case kGlVertexArray:
      SetVertexArraySlotCore(block, kGlPositionSlot, value);
      return;
    case kGlNormalArray:
      SetVertexArraySlotCore(block, kGlNormalSlot, value);
      return;
    case kGlColorArray:
      SetVertexArraySlotCore(block, kGlColorSlot, value);
      return;
    case kGlTextureCoordArray:
      // The unit is read at the time of the call: with unit 2 active this switches slot 10, and a
      // later change of unit leaves that slot as it is.
      SetVertexArraySlotCore(block, kGlFirstTexCoordSlot + block.client_active_unit, value);
      return;
    case kGlPrimitiveRestartNv:
      // The restart state is kept twice, as a bit of `flags` and in the device, and both have to
      // change together. The other bits, such as the one for being inside glBegin, are preserved.
      block.flags = value != 0 ? block.flags | kGlPrimitiveRestartFlag : block.flags & ~kGlPrimitiveRestartFlag;
      d3d::D3DSetRasterModeFlag(CurrentDevice(), value);
      return;
    default:
      return;
  }
}

void SetClientActiveTextureCore(GlVertexArrayState& block, uint32_t texture) {
  // An enumerant below GL_TEXTURE0 wraps to a large unsigned value, so the single test below
  // rejects both ends of the range.
  uint32_t unit = texture - kGlTexture0;
  if (unit >= kGlClientTextureUnitCount) return;
  block.client_active_unit = unit;
}

void InitVertexArrayState(GlVertexArrayState& block) {
  uint32_t buffer = d3d::D3DCreateVertexBuffer(kConstantVectorBufferBytes, 0, 0);
  // Stored even when creation failed; the 0 then makes BindConstantVector unbind the stream
  // instead of binding a vector.
  block.constant_vectors = buffer;
  if (buffer == 0) return;
  uint32_t data = d3d::D3DVertexBufferLock(buffer, 0, 0, kLockKeepAddress);
  if (data != 0) {
    be_f32* floats = GuestRecord<be_f32>(data);
    for (uint32_t n = 0; n < kGlConstantVectorCount; ++n) {
      // Vector 5 fills floats 20 to 23, byte offset 80, which is where BindConstantVector looks
      // for value 5.
      for (uint32_t c = 0; c < 4; ++c) floats[n * 4 + c] = static_cast<float>(n);
    }
  }
  d3d::D3DVertexBufferUnlock(buffer);
}

void SelectBufferDeclaration(GlVertexArrayState& block, uint8_t enable) {
  uint32_t device = CurrentDevice();
  // Switching off needs no array buffer, so it is handled before the lookup. Switching on without
  // a bound buffer leaves the current declaration alone.
  if (enable == 0) {
    d3d::D3DSetVertexDeclaration(device, 0);
    return;
  }
  const GlBufferObject* buffer = GetBoundBuffer(BufferState(), kGlArrayBuffer);
  if (buffer == nullptr) return;
  uint32_t declaration = BufferDeclaration(block, *buffer);
  if (declaration != 0) d3d::D3DSetVertexDeclaration(device, declaration);
}

void glVertexPointer(int32_t size, uint32_t type, uint32_t stride, uint32_t pointer) {
  GlEntryFrame([&] { SetArrayPointerCore(VertexArrayState(), size, type, stride, pointer, kGlPositionSlot); });
}

void glNormalPointer(uint32_t type, uint32_t stride, uint32_t pointer) {
  // Normals have no size parameter: the fixed 3 makes a float array with stride 0 take 12 bytes
  // per vertex.
  GlEntryFrame([&] { SetArrayPointerCore(VertexArrayState(), 3, type, stride, pointer, kGlNormalSlot); });
}

void glColorPointer(int32_t size, uint32_t type, uint32_t stride, uint32_t pointer) {
  GlEntryFrame([&] { SetArrayPointerCore(VertexArrayState(), size, type, stride, pointer, kGlColorSlot); });
}

void glTexCoordPointer(int32_t size, uint32_t type, uint32_t stride, uint32_t pointer) {
  GlEntryFrame([&] {
    GlVertexArrayState& block = VertexArrayState();
    SetArrayPointerCore(block, size, type, stride, pointer, kGlFirstTexCoordSlot + block.client_active_unit);
  });
}

void glVertexAttribPointerARB(uint32_t index, int32_t size, uint32_t type, uint8_t /*normalized*/, uint32_t stride,
                              uint32_t pointer) {
  // The index is the slot itself, so generic attribute 0 shares its record with glVertexPointer
  // and attribute 8 with the texture coordinates of unit 0. The later call wins.
  GlEntryFrame([&] { SetArrayPointerCore(VertexArrayState(), size, type, stride, pointer, index); });
}

void glEnableClientState(uint32_t capability) {
  GlEntryFrame([&] { ClientStateCore(VertexArrayState(), capability, 1); });
}

void glDisableClientState(uint32_t capability) {
  GlEntryFrame([&] { ClientStateCore(VertexArrayState(), capability, 0); });
}

void glEnableVertexAttribArrayARB(uint32_t index) {
  GlEntryFrame([&] { SetVertexArraySlotCore(VertexArrayState(), index, 1); });
}

void glDisableVertexAttribArrayARB(uint32_t index) {
  GlEntryFrame([&] { SetVertexArraySlotCore(VertexArrayState(), index, 0); });
}

void glClientActiveTexture(uint32_t texture) { SetClientActiveTextureCore(VertexArrayState(), texture); }

void glSelectBufferDeclaration(uint8_t enable) {
  GlEntryFrame([&] { SelectBufferDeclaration(VertexArrayState(), enable); });
}

}  // namespace korvend::render
