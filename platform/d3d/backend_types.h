#pragma once
// Host-order argument types of the backend calls. Every type is a 4-byte
// scalar, a struct of 4-byte scalars, or a span of those, so that a call can
// be written into a command buffer as big-endian words and read back.

#include <cstdint>

namespace korvend::d3d {

struct D3DRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const D3DRect&) const = default;
};

struct D3DViewport {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  float min_z = 0;
  float max_z = 1;
  bool operator==(const D3DViewport&) const = default;
};

// A vertex declaration element as the runtime understood it.
struct D3DVertexElement {
  uint32_t stream = 0;
  uint32_t offset = 0;
  uint32_t type = 0;
  uint32_t method = 0;
  uint32_t usage = 0;
  uint32_t usage_index = 0;
  bool operator==(const D3DVertexElement&) const = default;
};

// D3DResolve's arguments; the optional ones carry a presence word.
struct D3DResolveArgs {
  uint32_t flags = 0;
  uint32_t has_source_rect = 0;
  D3DRect source_rect;
  uint32_t destination = 0;  // texture
  uint32_t has_destination_point = 0;
  int32_t destination_x = 0;
  int32_t destination_y = 0;
  uint32_t level = 0;
  uint32_t slice = 0;
  uint32_t has_clear_color = 0;
  float clear_color[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  float clear_depth = 0;
  uint32_t clear_stencil = 0;
  bool operator==(const D3DResolveArgs&) const = default;
};

// D3DBeginFrameBufferSetup's fixed part; the tile rectangles go beside it.
struct D3DTiledPassArgs {
  uint32_t flags = 0;
  float clear_color[4] = {0, 0, 0, 0};
  float clear_depth = 0;
  uint32_t clear_stencil = 0;
  bool operator==(const D3DTiledPassArgs&) const = default;
};

}  // namespace korvend::d3d
