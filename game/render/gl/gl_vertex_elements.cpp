/*
 * Collects vertex elements in a fixed list and copies them, closed by an end element, into guest
 * stack memory, because Direct3D takes a guest address.
 */
#include "game/render/gl/gl_vertex_elements.h"

#include "generated/default/guest_thread.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace korvend::render {

void GlElementList::Add(uint16_t stream, uint16_t offset, uint32_t type, uint8_t usage, uint8_t usage_index) {
  // Tested before the count moves, so a full list throws with its 24 elements intact.
  if (count == kCapacity) throw std::logic_error("GlElementList: more than " + std::to_string(kCapacity) + " elements");
  d3d::D3DVertexElementRecord& element = elements[count++];
  element = {};
  element.stream = stream;
  element.offset = offset;
  element.type = type;
  element.usage = usage;
  element.usage_index = usage_index;
}

uint32_t CreateDeclaration(const GlElementList& list) {
  // One record more than the list holds, for the end element; an empty list still yields a valid
  // terminator.
  GuestStackScratch scratch((list.count + 1) * sizeof(d3d::D3DVertexElementRecord));
  auto* out = scratch.as<d3d::D3DVertexElementRecord>();
  std::memcpy(static_cast<void*>(out), list.elements, list.count * sizeof(d3d::D3DVertexElementRecord));
  d3d::D3DVertexElementRecord& end = out[list.count];
  end = {};
  end.stream = d3d::kElementEndStream;
  end.type = 0xFFFFFFFFu;
  return d3d::D3DCreateVertexDeclaration(scratch.address());
}

}  // namespace korvend::render
