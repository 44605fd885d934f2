#pragma once
// The GL layer's buffer-object block: 5,000 buffer records (name n is record
// n - 1), the allocation search start, the four binding points and the
// record of the most recent bind. Bindings are guest addresses of records.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlBufferCount = 5000;
constexpr uint32_t kGlRoutingDeclarationCount = 18;

// Flag word of a buffer record.
constexpr uint32_t kGlBufferInUse = 0x80000000;
constexpr uint32_t kGlBufferStorage = 0x40000000;
constexpr uint32_t kGlBufferMapped = 0x10000000;
constexpr uint32_t kGlBufferVertexFormat = 0x08000000;

struct GlBufferObject {
  be_u32 flags;
  be_u32 heap_storage;   // pixel buffers: game-heap block
  be_u32 size;           // fixed by the first glBufferData
  be_u32 vertex_buffer;  // array buffers: Direct3D vertex buffer
  be_u32 index_buffer;   // element-array buffers: Direct3D index buffer
  be_u32 routing_declarations[kGlRoutingDeclarationCount];
  be_u32 extra_declaration;
  be_u32 texcoord_base;  // byte offset of the first texture-coordinate set
  uint8_t reserved_100[4];
};
KORVEND_RECORD_SIZE(GlBufferObject, 104);
KORVEND_FIELD_AT(GlBufferObject, routing_declarations, 20);
KORVEND_FIELD_AT(GlBufferObject, extra_declaration, 92);
KORVEND_FIELD_AT(GlBufferObject, texcoord_base, 96);

// 5,000 records of 104 bytes and six words.
constexpr uint32_t kGlBufferStateBytes = 0x7EF58;

struct GlBufferState {
  GlBufferObject records[kGlBufferCount];
  be_u32 search_start;
  be_u32 array_binding;          // GL_ARRAY_BUFFER
  be_u32 element_array_binding;  // GL_ELEMENT_ARRAY_BUFFER
  be_u32 pixel_pack_binding;     // GL_PIXEL_PACK_BUFFER
  be_u32 pixel_unpack_binding;   // GL_PIXEL_UNPACK_BUFFER
  be_u32 last_bound;
};
KORVEND_RECORD_SIZE(GlBufferState, kGlBufferStateBytes);
KORVEND_FIELD_AT(GlBufferState, search_start, 0x7EF40);
KORVEND_FIELD_AT(GlBufferState, last_bound, 0x7EF54);

GlBufferState& BufferState();

}  // namespace korvend::render
