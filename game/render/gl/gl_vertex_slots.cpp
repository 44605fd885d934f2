/*
 * Keeps each slot's enabled byte and its stream binding in step, with all stream changes going
 * through one call that passes the dirty mask.
 */
#include "game/render/gl/gl_vertex_slots.h"

#include "game/render/gl/gl_device_state.h"
#include "platform/d3d/vertex_input.h"

namespace korvend::render {
namespace {

constexpr uint32_t kConstantVectorBytes = 16;

}  // namespace

void BindVertexStream(uint32_t stream, uint32_t buffer, uint32_t offset, uint32_t stride) {
  d3d::D3DSetStreamSource(CurrentDevice(), stream, buffer, offset, stride, StreamDirtyMask(stream));
}

void SetVertexArraySlotCore(GlVertexArrayState& block, uint32_t slot, uint8_t enable) {
  if (slot >= kGlArraySlotCount) return;
  block.slots[slot].enabled = enable;
  if (enable != 0) return;
  BindVertexStream(slot, 0, 0, 0);
}

// Value 5 binds byte offset 80; stride 0 makes every vertex read those same 16 bytes. An enabled
// slot is refused so that its array's stream is not replaced.
void BindConstantVector(GlVertexArrayState& block, uint32_t slot, int16_t value) {
  if (value < 0 || value >= static_cast<int16_t>(kGlConstantVectorCount)) return;
  if (slot >= kGlArraySlotCount || block.slots[slot].enabled != 0) return;
  BindVertexStream(slot, block.constant_vectors, static_cast<uint32_t>(value) * kConstantVectorBytes, 0);
}

}  // namespace korvend::render
