#pragma once
// A DrawItem, or a chain of up to four that act as texture layers, drawn as
// one textured quadrilateral in immediate mode: the source rectangle gives
// the size in texels, an anchor or the pivot places it, two shear angles
// slant it, and scale, rotations and position (or the item's own matrix)
// put it in the world. The corners are computed here, so the caller's
// matrices are left as they are.

#include "game/draw/draw_item.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::draw {

// At most the first item and three chained ones become texture units.
inline constexpr uint32_t kMaxQuadLayers = 4;

// Layer modes (+144 of a chained item).
inline constexpr uint32_t kLayerModeProjected = 3;  // texture laid over the quad as the item lies in the world
inline constexpr uint32_t kLayerModeCombine = 4;    // drawn with kLayerEnvMode

// One texture unit of the quad.
struct DrawQuadLayer {
  be_u32 texture;    // PackTexture record
  be_f32 coords[8];  // (s, t) of corners 0..3
  be_u32 mode;
};
KORVEND_RECORD_SIZE(DrawQuadLayer, 40);
KORVEND_FIELD_AT(DrawQuadLayer, coords, 4);
KORVEND_FIELD_AT(DrawQuadLayer, mode, 36);

// The PackTexture an item draws from: +160, or the one its image id names.
uint32_t DrawItemTexture(const DrawItem& item);

// Writes the 12 world-space floats of corners 0..3 (origin, +w, +w+h, +h
// before transformation) and, when matrix_out is not null, the item's
// row-major matrix. 0 with nothing written when the item has no texture.
int32_t ComputeDrawItemQuad(GuestPtr<DrawItem> item, GuestPtr<be_f32> corners, GuestPtr<be_f32> matrix_out);

// One record per textured item of the chain (items without a texture are
// skipped, and no more than the first kMaxQuadLayers items are visited);
// returns the number written. corners are the quad's world-space corners,
// read by projected layers.
uint32_t BuildDrawItemLayers(GuestPtr<DrawItem> item, GuestPtr<DrawQuadLayer> layers, GuestPtr<be_f32> corners);

// Draws the item's quad with its chain as texture units; nothing at all for
// alpha 0, no texture or no textured layer. A blend mode other than 0 is
// put back to the source-alpha blend afterwards.
void RenderDrawItemGeometry(GuestPtr<DrawItem> item);

}  // namespace korvend::draw
