/*
 * Turns an element list in guest memory into a declaration record and tells the backend about it.
 * The list is walked once to validate and count it, and only then is a record allocated, so a
 * refused list leaves nothing behind. The elements stay big-endian in the record, and
 * DeclarationElements converts them to host order whenever they are needed, both here and in the
 * vertex decoder.
 */
#include "platform/d3d/vertex_declaration.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/d3d/vertex_format.h"
#include "platform/runtime/logging.h"

namespace korvend::d3d {
namespace {

constexpr const char* kCall = "D3DCreateVertexDeclaration";

D3DVertexElement ToHost(const D3DVertexElementRecord& record) {
  return {record.stream.get(), record.offset.get(), record.type.get(), record.method, record.usage,
          record.usage_index};
}

// The number of elements before the end, or -1 (logged) when the list is bad.
int CountElements(const D3DVertexElementRecord* list, uint32_t address) {
  // The end marker may sit at index 64 at the latest, which gives 64 elements and exactly fills
  // the record's array. A list that starts with the marker is valid and counts 0.
  for (uint32_t i = 0; i < kMaxDeclarationElements; ++i) {
    const D3DVertexElementRecord& element = list[i];
    if (element.stream.get() == kElementEndStream) return static_cast<int>(i);
    // Tested after the end marker, because the marker's stream 0xFF would fail the range test too.
    // Later code leans on both tests: DecodeElement indexes the device's streams with this number
    // and dereferences the format lookup without checking it.
    if (element.stream.get() >= kStreamCount || !FindElementFormat(element.type.get())) {
      VELA_LOG("d3d", spdlog::level::warn, "{}: element {} of 0x{:08X} refused: stream {}, type 0x{:X}", kCall, i,
               address, element.stream.get(), element.type.get());
      return -1;
    }
  }
  VELA_LOG("d3d", spdlog::level::warn, "{}: 0x{:08X} has no end within {} elements", kCall, address,
           kMaxDeclarationElements);
  return -1;
}

}  // namespace

std::vector<D3DVertexElement> DeclarationElements(const D3DVertexDeclaration& declaration) {
  std::vector<D3DVertexElement> elements;
  for (uint32_t i = 0; i < declaration.element_count.get(); ++i) elements.push_back(ToHost(declaration.elements[i]));
  return elements;
}

uint32_t D3DCreateVertexDeclaration(uint32_t elements) {
  if (elements == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: null element list", kCall);
    return 0;
  }
  const auto* list = GuestRecord<D3DVertexElementRecord>(elements);
  int count = CountElements(list, elements);
  if (count < 0) return 0;
  uint32_t address = CreateResourceRecord(ResourceKind::kVertexDeclaration, sizeof(D3DVertexDeclaration), kCall);
  if (address == 0) return 0;
  auto* declaration = GuestRecord<D3DVertexDeclaration>(address);
  declaration->element_count = static_cast<uint32_t>(count);
  // Copied as raw records, so the title may reuse or change its list once the call returns.
  for (int i = 0; i < count; ++i) declaration->elements[i] = list[i];
  // Converted from the stored copy and not from the title's list, so the backend gets what later
  // calls to DeclarationElements read. The span passed on points into this local vector and is
  // valid only during the call.
  std::vector<D3DVertexElement> host = DeclarationElements(*declaration);
  ResourceBackend().CreateVertexDeclaration(address, std::span<const D3DVertexElement>(host));
  return address;
}

}  // namespace korvend::d3d
