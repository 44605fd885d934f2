#pragma once
// The GL layer's client vertex-array block: the 16 array slots, the client
// attribute stack, the immediate-mode flags and mode, the constant-vector
// buffer and room for the 16 immediate buffers. Other parts of the game read
// the slots and the constant-vector buffer at the block's fixed address.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlArraySlotCount = 16;

struct GlArraySlot {
  uint8_t enabled;
  uint8_t reserved_1[3];
  be_u32 buffer_bound;  // 1 when the pointer call found an array buffer bound
  be_u32 stride;        // bytes
  be_i32 size;          // components
  be_u32 type;          // GL type enumerant
  be_u32 pointer;
};
KORVEND_RECORD_SIZE(GlArraySlot, 24);
KORVEND_FIELD_AT(GlArraySlot, buffer_bound, 4);
KORVEND_FIELD_AT(GlArraySlot, pointer, 20);

// 16 saved copies of the leading word, the client unit and the slots.
constexpr uint32_t kGlClientAttribStackBytes = 16 * (8 + kGlArraySlotCount * 24);
// 16 immediate buffers of three words and 6,144 floats.
constexpr uint32_t kGlImmediateBuffersBytes = 16 * (12 + 6144 * 4);

struct GlVertexArrayState {
  be_u32 leading_word;  // only the saved copies use it
  be_u32 client_active_unit;
  GlArraySlot slots[kGlArraySlotCount];
  uint8_t client_attrib_stack[kGlClientAttribStackBytes];
  be_u32 client_attrib_depth;
  be_u32 flags;  // 0x80000000 primitive restart, 0x40000000 inside glBegin/glEnd
  be_u32 constant_vectors;  // vertex buffer of twelve four-float vectors
  be_u32 immediate_mode;
  uint8_t immediate[kGlImmediateBuffersBytes];
};
KORVEND_RECORD_SIZE(GlVertexArrayState, 0x61AD8);
KORVEND_FIELD_AT(GlVertexArrayState, client_active_unit, 4);
KORVEND_FIELD_AT(GlVertexArrayState, slots, 8);
KORVEND_FIELD_AT(GlVertexArrayState, client_attrib_depth, 6664);
KORVEND_FIELD_AT(GlVertexArrayState, flags, 6668);
KORVEND_FIELD_AT(GlVertexArrayState, constant_vectors, 6672);
KORVEND_FIELD_AT(GlVertexArrayState, immediate_mode, 6676);
KORVEND_FIELD_AT(GlVertexArrayState, immediate, 6680);

GlVertexArrayState& VertexArrayState();

}  // namespace korvend::render
