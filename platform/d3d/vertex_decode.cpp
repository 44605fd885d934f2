/*
 * Replays the fetches of one draw on the CPU. FetchedVertices first lists the vertex numbers, then
 * DecodeElement runs once per vertex element and reads that element for every listed vertex, so
 * the order of the two steps matters. The first failure sets the error text and ends the decode,
 * and whatever was finished before it stays in the result.
 */
#include "platform/d3d/vertex_decode.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/vertex_declaration.h"
#include "platform/d3d/vertex_format.h"

#include <fmt/format.h>

namespace korvend::d3d {
namespace {

// A bound declaration takes precedence, and the FVF counts only without one. With neither, the
// list is empty and the decode ends without attributes and without an error.
std::vector<D3DVertexElement> CurrentElements(const D3DDevice& device) {
  uint32_t declaration = device.vertex_declaration.get();
  if (declaration != 0) return DeclarationElements(*GuestRecord<D3DVertexDeclaration>(declaration));
  return ElementsOfFvf(device.fvf.get());
}

// The vertex numbers the draw fetches, or an error.
bool FetchedVertices(const D3DDevice& device, const DrawRange& range, DecodedDraw& out) {
  if (!range.indexed) {
    for (uint32_t i = 0; i < range.count; ++i) out.vertices.push_back(range.start + i);
    return true;
  }
  // The cast relies on D3DSetIndices, which accepts only index buffers or 0.
  const auto* indices = reinterpret_cast<const D3DBuffer*>(FindResource(device.index_buffer.get()));
  if (indices == nullptr) {
    out.error = "indexed draw without an index buffer";
    return false;
  }
  // Indices are 16-bit, hence two bytes each: start 6 and count 6 need 24 bytes. The sum is taken
  // in 64 bits, so a huge start or count cannot wrap round and pass the test.
  uint64_t end = (static_cast<uint64_t>(range.start) + range.count) * 2;
  if (end > indices->length.get()) {
    out.error = fmt::format("indices {}..{} lie past the {} bytes of the index buffer", range.start,
                            range.start + range.count, indices->length.get());
    return false;
  }
  const auto* words = GuestRecord<be_u16>(indices->header.storage_address.get());
  for (uint32_t i = 0; i < range.count; ++i) {
    // The base is signed and may move the index down: index 5 with base -2 fetches vertex 3.
    out.vertices.push_back(static_cast<uint32_t>(static_cast<int64_t>(words[range.start + i].get()) + range.base_vertex));
  }
  return true;
}

// A byte maps to 0..1, so 255 gives 1.0 and 51 gives 0.2. Floats are stored big-endian, four bytes
// apart.
float ReadComponent(const uint8_t* data, ComponentType type, uint32_t i) {
  if (type == ComponentType::kUnorm8) return static_cast<float>(data[i]) / 255.0f;
  return reinterpret_cast<const be_f32*>(data)[i].get();
}

bool DecodeElement(const D3DDevice& device, const D3DVertexElement& element, DecodedDraw& out) {
  ElementFormat format = *FindElementFormat(element.type);
  DecodedAttribute attribute{element, format.components, {}};
  const D3DStreamBinding& stream = device.streams[element.stream];
  const auto* buffer = reinterpret_cast<const D3DBuffer*>(FindResource(stream.buffer.get()));
  if (buffer == nullptr) {
    out.error = fmt::format("element on stream {} has no buffer bound", element.stream);
    return false;
  }
  for (uint32_t vertex : out.vertices) {
    // With stream offset 16, element offset 12 and stride 32, vertex 3 starts at 16 + 12 + 96 =
    // 124. A float3 there ends at 136, so the buffer must hold at least 136 bytes. The test comes
    // before the pointer is formed.
    uint64_t at = stream.offset.get() + element.offset + static_cast<uint64_t>(vertex) * stream.stride.get();
    if (at + format.bytes > buffer->length.get()) {
      out.error = fmt::format("vertex {} of stream {} lies past the {} bytes of its buffer", vertex, element.stream,
                              buffer->length.get());
      return false;
    }
    const uint8_t* data = GuestRecord<uint8_t>(buffer->header.storage_address.get() + static_cast<uint32_t>(at));
    for (uint32_t c = 0; c < format.components; ++c) attribute.values.push_back(ReadComponent(data, format.component, c));
  }
  // Added only after every vertex was read, so a failing element leaves no partial attribute
  // behind.
  out.attributes.push_back(std::move(attribute));
  return true;
}

}  // namespace

DecodedDraw DecodeDrawVertices(const D3DDevice& device, const DrawRange& range) {
  DecodedDraw out;
  out.primitive = range.primitive;
  if (!FetchedVertices(device, range, out)) return out;
  for (const D3DVertexElement& element : CurrentElements(device)) {
    if (!DecodeElement(device, element, out)) return out;
  }
  return out;
}

}  // namespace korvend::d3d
