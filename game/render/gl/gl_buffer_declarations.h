#pragma once
// Vertex formats of array buffers. A format mask places its components one
// after another (bit order below); from it the buffer gets up to nineteen
// declarations, one per way of routing its texture-coordinate sets to the
// texture units, and glSelectBufferDeclaration picks one before a draw.

#include "game/render/gl/gl_buffer_state.h"

#include <array>
#include <cstdint>

namespace korvend::render {

// Format-mask bits, in layout order.
constexpr uint32_t kFormatPosition = 0x1;
constexpr uint32_t kFormatNormal = 0x2;
constexpr uint32_t kFormatTangent = 0x4;
constexpr uint32_t kFormatReserved8 = 0x8;
constexpr uint32_t kFormatTexCoord0 = 0x10;  // sets 0..3: 0x10 << set
constexpr uint32_t kFormatColor = 0x100;
constexpr uint32_t kFormatReserved200 = 0x200;
constexpr uint32_t kFormatBlendWeight = 0x400;
constexpr uint32_t kFormatBlendIndices = 0x800;
constexpr uint32_t kFormatBinormal = 0x1000;
constexpr uint32_t kFormatComponentCount = 13;

// Byte offset of each component (index = bit number); a missing one is 0.
struct GlVertexLayout {
  std::array<uint32_t, kFormatComponentCount> offsets{};
  uint32_t size = 0;
};
GlVertexLayout ComputeVertexLayout(uint32_t mask);

// Texture-coordinate set feeding TEXCOORD0..3 (-1: none).
using GlTexCoordSelectors = std::array<int32_t, 4>;

// The declaration of the mask with the given routing, with a second stream
// repeating it when `second_stream`; stored into *out (0 when Direct3D
// could not make it).
void BuildBufferVertexDeclaration(uint32_t mask, const GlTexCoordSelectors& selectors, bool second_stream,
                                  be_u32& out);

// Gives the array buffer the declarations of the mask; those of an earlier
// format are released first.
void SetBufferVertexFormatCore(GlBufferState& block, uint32_t mask, uint32_t unused);
void SetBufferVertexFormat(uint32_t mask);

// Releases the routing and extra declarations present and empties their slots.
void ReleaseBufferDeclarations(GlBufferObject& record);

}  // namespace korvend::render
