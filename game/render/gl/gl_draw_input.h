#pragma once
// What the draws need of the vertex input: the Direct3D primitive of a GL
// mode, the layout of the enabled arrays (an FVF code for buffer data, one of
// the prebuilt declarations for client data) and the copy of client data
// into the vertex ring.

#include "game/render/gl/gl_vertex_array_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlPoints = 0;
constexpr uint32_t kGlLines = 1;
constexpr uint32_t kGlLineLoop = 2;
constexpr uint32_t kGlLineStrip = 3;
constexpr uint32_t kGlTriangles = 4;
constexpr uint32_t kGlTriangleStrip = 5;
constexpr uint32_t kGlTriangleFan = 6;
constexpr uint32_t kGlQuads = 7;
constexpr uint32_t kGlQuadStrip = 8;
constexpr uint32_t kGlPolygon = 9;

// A polygon of four vertices is a quad; any other is drawn as the triangle
// fan a convex polygon is. Unknown modes draw triangle lists.
uint32_t GlPrimitiveToD3D(uint32_t mode, int32_t count);
uint32_t BuildArrayFvf(const GlArraySlot* slots);
uint32_t SelectArrayDeclaration(const GlArraySlot* slots);

// Copies `count` vertices from `first` of every enabled array in game memory
// into the vertex ring and binds them; 0 when the ring cannot hold them or an
// enabled array has no pointer, nothing then being bound. With `given`, slot
// s holds only given[s] vertices (at least one) and repeats its last one for
// the rest.
uint32_t UploadClientArrays(GlVertexArrayState& block, const GlArraySlot* slots, uint32_t first, uint32_t count,
                            const int32_t* given = nullptr);
// Binds stream s of each copied slot to the vertex ring at offsets[s].
void BindClientArrayStreams(const GlArraySlot* slots, const uint32_t* offsets, uint32_t copied_mask);

}  // namespace korvend::render
