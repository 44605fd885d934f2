/*
 * Turns the depth of each shown tile into a fade for one of its overlays. FadeOverlaysByDepth
 * picks the overlay, finds the tile's origin through the matrix stack and scales its z, and
 * DepthFadeValue applies the constants and ramps of the variant. The pushes and pops balance, so
 * the caller's stack top is unchanged afterwards.
 */
#include "game/object_pool/ground/pool_depth_fade.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/sprites/sprite_lookup.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::object_pool {
namespace {

float Rest() { return math::kZero->get(); }
float Full() { return math::kOne->get(); }
float Tuning(int32_t i) { return (*kLayerTuning)[static_cast<size_t>(i)].get(); }
// Only the low side is held, so a rescaled value above full passes through; a NaN also passes, as
// it fails the comparison.
float AtLeastRest(float v) { return v < Rest() ? Rest() : v; }

// The far ramp beyond `far`, full from `near_end` on (and for a depth that
// does not compare), the near ramp below it; the ramps mapped by `map`.
template <typename Map>
float Tuned(float z, float far, float ramp, float near_end, Map map) {
  // With full 1, far 100 and ramp 20, a z of 105 gives 0.75 before mapping. The same ramp length
  // serves the near side: with near_end 30, a z of 25 gives 15 / 20 = 0.75.
  if (z > far) return AtLeastRest(map(Full() - (z - far) / ramp));
  if (!(z < near_end)) return Full();
  return AtLeastRest(map((z - (near_end - ramp)) / ramp));
}

}  // namespace

float DepthFadeValue(DepthFade variant, float z) {
  switch (variant) {
    case DepthFade::kTuned:
      return Tuned(z, Tuning(0), Tuning(1), Tuning(2), [](float v) { return v; });
    case DepthFade::kRescaled: {
      const float scale = kDepthFadeScale->get();
      const float offset = kDepthFadeOffset->get();
      // The mapping runs before the lower limit is applied: with scale 2 and offset -1, 0.75
      // becomes 0.5, and a ramp value of 0.5 or less ends at rest.
      return Tuned(z, Tuning(3), Tuning(4), Tuning(5), [&](float v) { return v * scale + offset; });
    }
    case DepthFade::kSloped:
      break;
  }
  const SlopedDepthFade& b = *kSlopedDepthFade;
  if (z > b.farStart.get()) return AtLeastRest(Full() - (z - b.farStart.get()) * b.slope.get());
  if (!(z < b.nearEnd.get())) return Full();
  return AtLeastRest((z - b.nearStart.get()) * b.slope.get());
}

void FadeOverlaysByDepth(PoolLayer& layer, DepthFade variant) {
  const int32_t a = variant == DepthFade::kRescaled ? 0 : 1;
  const PoolOverlay& overlay = layer.overlays[a];
  const int32_t rows = std::min(layer.shownRows.get(), kPoolGridSize);
  const int32_t columns = std::min(layer.shownColumns.get(), kPoolGridSize);
  const float pitch_x = layer.pitchX.get();
  const float pitch_z = layer.pitchZ.get();
  const float depth_factor = kDepthFadeDepthFactor->get();
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* p = scratch.as<be_f32>();
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      PoolTile& tile = TileAt(layer, c, r);
      if (c >= overlay.columnLimit.get() || r >= overlay.rowLimit.get()) {
        tile.overlayFades[a] = Rest();
        continue;
      }
      if (sprites::GetSpriteElementRect(static_cast<uint32_t>(tile.overlaySprites[a].get()), 0) == 0u) continue;
      for (int32_t i = 0; i < 3; ++i) p[i] = Rest();
      math::MatrixPush();
      // Rows run towards negative z: row 3 at a pitch of 10 lies at -30.
      math::MatrixTranslate(static_cast<float>(c) * pitch_x, Rest(), -(static_cast<float>(r) * pitch_z));
      math::MatrixGetTranslation(math::Vec3Ptr(scratch.address()));
      math::MatrixPop();
      tile.overlayFades[a] = DepthFadeValue(variant, p[2].get() * depth_factor);
    }
  }
}

}  // namespace korvend::object_pool
