#pragma once
// What a draw fetches, as host values: for each element of the device's
// declaration (or FVF), the components of every vertex the draw reads, read
// big-endian from the bound streams through the decode table of
// vertex_format.h. Serves the recorder and the renderer's tests.

#include "platform/d3d/backend_types.h"
#include "platform/d3d/device.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::d3d {

struct DrawRange {
  uint32_t primitive = 0;
  bool indexed = false;
  int32_t base_vertex = 0;  // indexed draws: added to every index
  uint32_t start = 0;       // first vertex, or first index of an indexed draw
  uint32_t count = 0;       // vertices, or indices
};

struct DecodedAttribute {
  D3DVertexElement element;
  uint32_t components = 0;
  std::vector<float> values;  // components per fetched vertex, in draw order
};

struct DecodedDraw {
  uint32_t primitive = 0;
  std::vector<uint32_t> vertices;  // the vertex number of each fetch
  std::vector<DecodedAttribute> attributes;
  std::string error;  // empty when every fetch lay inside its buffer
};

// Reads nothing outside the bound buffers: a fetch past a buffer's end, an
// element on an unbound stream or an index past the index buffer stops the
// decode with `error` naming it.
DecodedDraw DecodeDrawVertices(const D3DDevice& device, const DrawRange& range);

}  // namespace korvend::d3d
