#pragma once
// Tiled passes on a host GPU: the console draws a pass tile by tile into its
// small EDRAM; here the surfaces cover every tile, so the pass is drawn once
// at its full size. Work the title confines to one tile (the tile mask) still
// reaches the backend: each tile's resolve copies its own rectangle, and only
// tile 0's constant writes run, since the pass is drawn with tile 0's origin.

#include "platform/d3d/backend_types.h"
#include "platform/d3d/opengl/gl_backend_state.h"

#include <cstdint>
#include <span>

namespace korvend::d3d::opengl {

void BeginTiledPass(GlTiledPass& pass, std::span<const D3DRect> tiles);
void SelectTiles(GlTiledPass& pass, uint32_t tile_mask);
void EndTiledPass(GlTiledPass& pass);

// False while the tile mask selects tiles other than tile 0.
bool ConstantWritesRun(const GlTiledPass& pass);

// The rectangle of the one tile the mask selects, or null.
const D3DRect* SelectedTile(const GlTiledPass& pass);

}  // namespace korvend::d3d::opengl
