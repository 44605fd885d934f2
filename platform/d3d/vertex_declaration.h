#pragma once
// Vertex declarations: the element list copied into a record at creation.

#include "platform/d3d/backend_types.h"
#include "platform/d3d/resource.h"

#include <cstdint>
#include <vector>

namespace korvend::d3d {

// An element as the title lays it out; the list ends with stream 0xFF.
struct D3DVertexElementRecord {
  be_u16 stream;
  be_u16 offset;
  be_u32 type;
  uint8_t method;
  uint8_t usage;
  uint8_t usage_index;
  uint8_t pad_11;
};
KORVEND_RECORD_SIZE(D3DVertexElementRecord, 12);
KORVEND_FIELD_AT(D3DVertexElementRecord, type, 4);
KORVEND_FIELD_AT(D3DVertexElementRecord, usage, 9);

constexpr uint16_t kElementEndStream = 0xFF;
// The end must come within this many elements.
constexpr uint32_t kMaxDeclarationElements = 65;

struct D3DVertexDeclaration {
  D3DResourceHeader header;
  be_u32 element_count;  // without the end
  D3DVertexElementRecord elements[kMaxDeclarationElements - 1];
};
KORVEND_FIELD_AT(D3DVertexDeclaration, element_count, 24);
KORVEND_FIELD_AT(D3DVertexDeclaration, elements, 28);
KORVEND_RECORD_SIZE(D3DVertexDeclaration, 796);

// (element list): the declaration, or 0 (logged) for a null list, a list
// without an end within 65 elements, an element of an unknown type or on a
// stream past 15; also 0 when memory runs out.
uint32_t D3DCreateVertexDeclaration(uint32_t elements);

// The elements of a live declaration, host order.
std::vector<D3DVertexElement> DeclarationElements(const D3DVertexDeclaration& declaration);

}  // namespace korvend::d3d
