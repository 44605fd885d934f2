#include "game/render/gl/gl_immediate.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_vertex_slots.h"
#include "game/render/image_constants_gl.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/vertex_input.h"

namespace korvend::render {
namespace {

void Append(GlImmediateBuffer& buffer, const float* values, uint32_t count) {
  uint32_t used = buffer.float_count;
  if (used + count > kGlImmediateFloatCapacity) return;
  for (uint32_t i = 0; i < count; ++i) buffer.floats[used + i] = values[i];
  buffer.components = count;
  buffer.float_count = used + count;
  buffer.vertex_count = buffer.vertex_count + 1;
}

void BindConstantAttribute(uint32_t slot, const float* values, uint32_t count) {
  GlDeviceState& device_state = DeviceState();
  // The ring the allocation comes from; a swap cannot come in between. Its
  // cursor is its base plus what it handed out, so the block's offset is
  // its distance from the base.
  const GlRingRecord& ring = device_state.vertex_ring[device_state.frame_index];
  uint32_t bytes = count * sizeof(float);
  uint32_t data = AllocVertexRing(bytes, GuestPtr<be_u32>());
  if (data == 0) return;
  be_f32* floats = GuestRecord<be_f32>(data);
  for (uint32_t i = 0; i < count; ++i) floats[i] = values[i];
  uint32_t device = CurrentDevice();
  d3d::D3DInvalidateGpuCache(device, data, bytes, 0);
  d3d::D3DSetStreamSource(device, slot, ring.buffer, data - ring.base, 0, StreamDirtyMask(slot));
}

void Emit(uint32_t slot, const float* values, uint32_t count) {
  GlEntryFrame([&] { EmitAttribute(VertexArrayState(), slot, values, count); });
}

// The texture-coordinate slot of a GL_TEXTUREn target, or past the 16.
uint32_t TexCoordSlot(uint32_t target) {
  uint32_t unit = target - kGlTexture0;
  return unit < kGlClientTextureUnitCount ? kGlFirstTexCoordSlot + unit : kGlArraySlotCount;
}

void EmitBytesColor(const uint8_t* bytes) {
  float scale = *kByteToFloatColorScale;
  float color[4];
  for (int i = 0; i < 4; ++i) color[i] = static_cast<float>(bytes[i]) * scale;
  Emit(kGlColorSlot, color, 4);
}

void EmitPair(uint32_t slot, uint32_t values) {
  if (values == 0) return;
  const be_f32* pair = GuestRecord<be_f32>(values);
  float st[2] = {pair[0], pair[1]};
  Emit(slot, st, 2);
}

}  // namespace

void EmitAttribute(GlVertexArrayState& block, uint32_t slot, const float* values, uint32_t count) {
  if (slot >= kGlArraySlotCount) return;
  if ((block.flags & kGlInsideBeginFlag) != 0) {
    Append(block.immediate[slot], values, count);
    return;
  }
  if (block.slots[slot].enabled != 0) return;
  BindConstantAttribute(slot, values, count);
}

void glBegin(uint32_t mode) {
  GlVertexArrayState& block = VertexArrayState();
  block.immediate_mode = mode;
  block.flags = block.flags | kGlInsideBeginFlag;
  for (GlImmediateBuffer& buffer : block.immediate) {
    buffer.components = 0u;
    buffer.vertex_count = 0;
    buffer.float_count = 0u;
  }
}

void glVertex3f(float x, float y, float z) {
  float values[3] = {x, y, z};
  Emit(kGlPositionSlot, values, 3);
}

void glNormal3f(float x, float y, float z) {
  float values[3] = {x, y, z};
  Emit(kGlNormalSlot, values, 3);
}

void glColor4f(float red, float green, float blue, float alpha) {
  float values[4] = {red, green, blue, alpha};
  Emit(kGlColorSlot, values, 4);
}

void glColor4ub(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
  uint8_t bytes[4] = {red, green, blue, alpha};
  EmitBytesColor(bytes);
}

void glColor4ubv(uint32_t bytes) {
  if (bytes == 0) return;
  EmitBytesColor(GuestRecord<uint8_t>(bytes));
}

void glTexCoord2f(float s, float t) {
  float values[2] = {s, t};
  Emit(kGlFirstTexCoordSlot, values, 2);
}

void glTexCoord2fv(uint32_t values) { EmitPair(kGlFirstTexCoordSlot, values); }

void glMultiTexCoord2f(uint32_t target, float s, float t) {
  uint32_t slot = TexCoordSlot(target);
  if (slot >= kGlArraySlotCount) return;
  float values[2] = {s, t};
  Emit(slot, values, 2);
}

void glMultiTexCoord2fv(uint32_t target, uint32_t values) {
  uint32_t slot = TexCoordSlot(target);
  if (slot >= kGlArraySlotCount) return;
  EmitPair(slot, values);
}

void glVertexAttrib1sARB(uint32_t index, int16_t value) {
  GlEntryFrame([&] {
    GlVertexArrayState& block = VertexArrayState();
    if (value >= 0 && value < static_cast<int16_t>(kGlConstantVectorCount)) {
      BindConstantVector(block, index, value);
      return;
    }
    float single = value;
    EmitAttribute(block, index, &single, 1);
  });
}

}  // namespace korvend::render
