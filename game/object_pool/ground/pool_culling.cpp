/*
 * Sorts the shown tiles of a layer into visible and hidden for the current view. The view values
 * are fetched once, then each tile's footprint corners are tested against the view volume, and a
 * tile with no corner inside gets a second test in the x-z plane. The tile matrices must be up to
 * date before the call, since they are loaded here and not built.
 */
#include "game/object_pool/ground/pool_culling.h"

#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/math/point_transform.h"
#include "game/math/view_projection.h"
#include "game/object_pool/ground/image_constants_ground_placement.h"
#include "game/score/view_settings.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/views/view_position.h"
#include "game/views/view_sphere_bounds.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::object_pool {
namespace {

struct GroundPoint {
  float x, z;
};

// (b - a) x (p - a) in the x-z plane.
float Orientation(GroundPoint a, GroundPoint b, GroundPoint p) {
  // The sign tells on which side of the line a-b the point lies. With a = (0, 0) and b = (1, 0), p
  // = (0, 2) gives 2 and p = (0, -2) gives -2.
  return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
}

// Touching counts as crossing: products not above R.
bool Crosses(GroundPoint a, GroundPoint b, GroundPoint p, GroundPoint q, float rest) {
  // A product is negative when the two ends of one segment lie on opposite sides of the other's
  // line. Both products are needed, because one alone would also accept a segment that stops short
  // of the other.
  return Orientation(a, b, p) * Orientation(a, b, q) <= rest && Orientation(p, q, a) * Orientation(p, q, b) <= rest;
}

// The guest values one call works with: the view matrix, the viewer and
// the four far screen corners turned into the world.
struct CullScratch {
  be_f32 view[16];
  be_f32 viewer[3];
  be_f32 near_far[2];
  be_f32 screen[4][3];
};

}  // namespace

// Each tile's footprint corners go through its matrix as the stack's point
// transform takes them, the matrix read once for the four.
KORVEND_FMA_CLONES void CullPoolLayerTiles(PoolLayer& layer) {
  // Returning here leaves the placed bytes as they were; they are not set to 1.
  if ((layer.flags & kLayerNotCulled) != 0u || stage::IsSceneLayerFlagSet() != 0u) return;
  const float rest = math::kZero->get();
  const float half = kPoolHalfExtentFactor->get();
  GuestStackScratch scratch(sizeof(CullScratch));
  auto& s = *scratch.as<CullScratch>();
  views::GetViewPosition(GuestPtrTo(&s.viewer[0]));
  views::CopyViewMatrix(GuestPtrTo(&s.view[0]));
  views::GetViewClipRange(GuestPtrTo(&s.near_far[0]), GuestPtrTo(&s.near_far[1]));
  const float far = s.near_far[1].get();
  const float a = half * layer.pitchX.get(), b = half * layer.pitchZ.get();
  // Listed in order around the footprint, so that corners k and k + 1 form an edge for the
  // crossing test.
  const float corners[4][3] = {{-a, rest, -b}, {a, rest, -b}, {a, rest, b}, {-a, rest, b}};
  const float w = half * score::GetViewWidth(), h = half * score::GetViewHeight();
  const float screen[4][2] = {{-w, h}, {w, h}, {w, -h}, {-w, -h}};
  GroundPoint line_ends[4];
  for (int32_t k = 0; k < 4; ++k) {
    s.screen[k][0] = screen[k][0];
    s.screen[k][1] = screen[k][1];
    s.screen[k][2] = -far;
    math::ViewUnprojectPoint(GuestPtrTo(&s.screen[k][0]), GuestPtrTo(&s.screen[k][0]));
    line_ends[k] = {s.screen[k][0].get(), s.screen[k][2].get()};
  }
  const GroundPoint viewer{s.viewer[0].get(), s.viewer[2].get()};
  const views::ViewSphereBounds bounds = views::CurrentViewSphereBounds();
  float v[16];
  for (int32_t i = 0; i < 16; ++i) v[i] = s.view[i].get();
  // The cap keeps TileAt inside the grid; a count of zero or less runs no tile.
  const int32_t rows = std::min(layer.shownRows.get(), kPoolGridSize);
  const int32_t columns = std::min(layer.shownColumns.get(), kPoolGridSize);
  math::MatrixPush();
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      PoolTile& tile = TileAt(layer, c, r);
      // Set again on each call, so a tile hidden earlier can come back.
      tile.placed = 1;
      // Each load overwrites the one entry pushed before the loops, which is why a single pop
      // afterwards restores the caller's top.
      math::MatrixLoad(GuestPtrTo(&tile.matrix[0]));
      const math::MatrixRows top = math::ReadMatrixRows(math::MatrixTop());
      GroundPoint outline[4];
      bool seen = false;
      for (int32_t k = 0; k < 4; ++k) {
        float world[3];
        math::TransformPointAlt(top, corners[k], world);
        const float x = world[0], y = world[1], z = world[2];
        outline[k] = {x, z};
        const float ex = v[0] * x + v[1] * y + v[2] * z + v[3];
        const float ey = v[4] * x + v[5] * y + v[6] * z + v[7];
        const float ez = v[8] * x + v[9] * y + v[10] * z + v[11];
        seen = views::IsSphereInBounds(bounds, ex, ey, ez, rest);
        // This leaves the outline partly filled, which is harmless only because a seen tile skips
        // the crossing test that reads it.
        if (seen) break;
      }
      if (seen) continue;
      tile.placed = 0;
      for (int32_t k = 0; k < 4 && tile.placed == 0u; ++k) {
        for (int32_t m = 0; m < 4; ++m) {
          // The remainder closes the outline: k = 3 pairs corner 3 with corner 0.
          if (Crosses(outline[k], outline[(k + 1) % 4], viewer, line_ends[m], rest)) {
            tile.placed = 1;
            break;
          }
        }
      }
    }
  }
  math::MatrixPop();
}

}  // namespace korvend::object_pool
