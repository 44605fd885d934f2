#pragma once
// The GL layer's client vertex-array block: the 16 array slots (slot n feeds
// Direct3D stream n), the client attribute stack, the immediate-mode flags and
// mode, the constant-vector buffer and the 16 immediate buffers. Other parts
// of the game read the slots and the constant-vector buffer at the block's
// fixed address.
//
// Slots: 0 position, 1 generic (blend weight), 2 normal, 3 colour, 4..7
// generic, 8..15 texture coordinates of units 0..7.
//
// Immediate buffers, as the draw of glEnd reads them: `vertex_count` counts
// the calls that were kept for the slot and `components` is the component
// count of the latest one; vertex v of the slot starts at float
// v x `components`. A slot given for fewer vertices than the draw needs
// repeats its last vertex for the rest; that is the draw's to do, the
// buffer only holds what was given.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlArraySlotCount = 16;
constexpr uint32_t kGlPositionSlot = 0;
constexpr uint32_t kGlBlendWeightSlot = 1;
constexpr uint32_t kGlNormalSlot = 2;
constexpr uint32_t kGlColorSlot = 3;
constexpr uint32_t kGlFirstTexCoordSlot = 8;
constexpr uint32_t kGlClientTextureUnitCount = 8;

constexpr uint32_t kGlClientAttribStackDepth = 16;
constexpr uint32_t kGlImmediateFloatCapacity = 6144;
constexpr uint32_t kGlConstantVectorCount = 12;

// `flags` bits.
constexpr uint32_t kGlPrimitiveRestartFlag = 0x80000000;
constexpr uint32_t kGlInsideBeginFlag = 0x40000000;

struct GlArraySlot {
  uint8_t enabled;
  uint8_t reserved_1[3];
  be_u32 buffer_bound;  // 1 when the pointer call found an array buffer bound
  be_u32 stride;        // bytes, effective (never 0 once a pointer was given)
  be_i32 size;          // components
  be_u32 type;          // GL type enumerant
  be_u32 pointer;       // game address, or the value given with a buffer bound
};
KORVEND_RECORD_SIZE(GlArraySlot, 24);
KORVEND_FIELD_AT(GlArraySlot, buffer_bound, 4);
KORVEND_FIELD_AT(GlArraySlot, stride, 8);
KORVEND_FIELD_AT(GlArraySlot, size, 12);
KORVEND_FIELD_AT(GlArraySlot, type, 16);
KORVEND_FIELD_AT(GlArraySlot, pointer, 20);

// The client state: the head of the block, and the form of each saved copy
// on the client attribute stack, whose leading word holds the push's mask.
struct GlClientArrayState {
  be_u32 leading_word;
  be_u32 client_active_unit;
  GlArraySlot slots[kGlArraySlotCount];
};
KORVEND_RECORD_SIZE(GlClientArrayState, 392);

struct GlImmediateBuffer {
  be_u32 components;    // of the latest call
  be_i32 vertex_count;  // calls kept since glBegin
  be_u32 float_count;
  be_f32 floats[kGlImmediateFloatCapacity];
};
KORVEND_RECORD_SIZE(GlImmediateBuffer, 12 + kGlImmediateFloatCapacity * 4);

struct GlVertexArrayState {
  be_u32 leading_word;  // only the saved copies use it
  be_u32 client_active_unit;  // texture unit of glTexCoordPointer, 0..7
  GlArraySlot slots[kGlArraySlotCount];
  GlClientArrayState client_attrib_stack[kGlClientAttribStackDepth];
  be_i32 client_attrib_depth;
  be_u32 flags;
  be_u32 constant_vectors;  // vertex buffer of twelve four-float vectors (n, n, n, n)
  be_u32 immediate_mode;    // the mode given to glBegin
  GlImmediateBuffer immediate[kGlArraySlotCount];
};
KORVEND_RECORD_SIZE(GlVertexArrayState, 0x61AD8);
KORVEND_FIELD_AT(GlVertexArrayState, client_active_unit, 4);
KORVEND_FIELD_AT(GlVertexArrayState, slots, 8);
KORVEND_FIELD_AT(GlVertexArrayState, client_attrib_stack, 392);
KORVEND_FIELD_AT(GlVertexArrayState, client_attrib_depth, 6664);
KORVEND_FIELD_AT(GlVertexArrayState, flags, 6668);
KORVEND_FIELD_AT(GlVertexArrayState, constant_vectors, 6672);
KORVEND_FIELD_AT(GlVertexArrayState, immediate_mode, 6676);
KORVEND_FIELD_AT(GlVertexArrayState, immediate, 6680);
// The block's head is a client state, copied whole by the attribute stack.
static_assert(offsetof(GlVertexArrayState, client_attrib_stack) == sizeof(GlClientArrayState));

GlVertexArrayState& VertexArrayState();

}  // namespace korvend::render
