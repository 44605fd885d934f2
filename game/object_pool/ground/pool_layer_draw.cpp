/*
 * Walks the shown part of a layer's grid and submits each placed tile's sprites under that tile's
 * stored matrix. DrawPoolLayer saves the matrix-stack top once, replaces it tile by tile and
 * restores it after the layer's effects are drawn. Overlays and the guest draw callback work on a
 * further pushed copy, so their offsets do not reach whatever is drawn next. The sprite bucket is
 * borrowed in the same way for one tile and then put back.
 */
#include "game/object_pool/ground/pool_layer_draw.h"

#include "game/flow/light_set_stack.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/image_constants_ground_placement.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <cmath>

namespace korvend::object_pool {
namespace {

constexpr uint32_t kBaseSpriteMask = 8;
constexpr uint32_t kTileSpriteMask = 17;
constexpr uint32_t kTileSpriteMaskSecond = 1;
constexpr uint32_t kOverlayMask = 1;
constexpr uint32_t kTileSpriteContext = 4;
constexpr uint32_t kOverlayThroughRegistry = 0x40;
// The ground's sprites go first in their passes' lists: the effects and the
// display's sprites over it write no depth, so a ground drawn after them in
// the default bucket would cover them.
constexpr uint32_t kGroundSpriteBucket = 0;

// The alternate draw is used when the top byte of rowValueAOn is nonzero and the tile's value
// differs from one by at least the epsilon. The lower 24 bits of rowValueAOn play no part in this
// test.
void DrawTileSprite(const PoolLayer& layer, const PoolTile& tile) {
  const auto id = static_cast<uint32_t>(tile.spriteId.get());
  const float value = tile.rowValueA.get();
  const bool full = (layer.rowValueAOn.get() >> 24) == 0u || std::fabs(value - math::kOne->get()) < kPoolNearEpsilon->get();
  if (full) {
    sprites::DrawSpriteById(id);
  } else {
    sprites::DrawSpriteByIdAlt(id, 1, value);
  }
}

void DrawTileOverlays(const PoolLayer& layer, const PoolTile& tile, int32_t column, int32_t row) {
  for (uint32_t a = 0; a < 3; ++a) {
    const int32_t id = tile.overlaySprites[a].get();
    const PoolOverlay& o = layer.overlays[a];
    // The limits are exclusive: a columnLimit of 1 keeps the overlay to column 0, and the zero
    // limits of a cleared layer turn it off.
    if (id == -1 || column >= o.columnLimit.get() || row >= o.rowLimit.get()) continue;
    const float fade = tile.overlayFades[a].get();
    math::MatrixPush();
    math::MatrixTranslate(o.offset[0].get(), o.offset[1].get(), o.offset[2].get());
    math::MatrixSubmitTop();
    sprites::SpriteComputeDrawFlags(kOverlayMask);
    // Each overlay has its own registry bit: 0x40, 0x80 and 0x100 for overlays 0, 1 and 2.
    if ((layer.flags & (kOverlayThroughRegistry << a)) != 0u) {
      FindOrAddTask12Entry(id);
      DrawKeyRegistryEntryNow(id, fade);
    } else if (fade < kPoolOverlayFadeThreshold->get()) {
      sprites::DrawSpriteByIdAlt(static_cast<uint32_t>(id), 1, fade);
    } else {
      sprites::DrawSpriteById(static_cast<uint32_t>(id));
    }
    math::MatrixPop();
  }
}

void DrawTileSprites(const PoolLayer& layer, const PoolTile& tile, int32_t column, int32_t row) {
  // The caller's bucket must be read before the next line overwrites it, because the last line of
  // this function restores it.
  const uint32_t bucket = sprites::gSpriteQueueState->params.bucket;
  sprites::SpriteSetParamByteA(kGroundSpriteBucket);
  if (tile.baseSpriteId != -1) {
    sprites::SpriteComputeDrawFlags(kBaseSpriteMask);
    sprites::DrawSpriteById(static_cast<uint32_t>(tile.baseSpriteId.get()));
  }
  sprites::SpriteComputeDrawFlags((layer.flags & kLayerSecondDrawMask) != 0u ? kTileSpriteMaskSecond : kTileSpriteMask);
  const bool own_context = (layer.flags & kLayerSpecialKind) != 0u;
  // The pushed set covers the tile sprite alone; the base sprite comes before it and the overlays
  // after the pop.
  if (own_context) flow::ContextStackPushSet(kTileSpriteContext);
  DrawTileSprite(layer, tile);
  if (own_context) flow::ContextStackPop();
  DrawTileOverlays(layer, tile, column, row);
  sprites::SpriteSetParamByteA(bucket);
}

}  // namespace

void DrawPoolLayer(PoolLayer& layer) {
  // Both bits are needed, since a layer set up with queued packages is in use before it may be
  // drawn.
  if ((layer.flags & (kLayerInUse | kLayerDrawn)) != (kLayerInUse | kLayerDrawn)) return;
  math::MatrixPush();
  const int32_t rows = std::min(layer.shownRows.get(), kPoolGridSize);
  const int32_t columns = std::min(layer.shownColumns.get(), kPoolGridSize);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      PoolTile& tile = TileAt(layer, c, r);
      if (tile.placed == 0u) continue;
      math::MatrixLoadUnchecked(GuestPtrTo(&tile.matrix[0]));
      math::MatrixSubmitTop();
      if ((layer.flags & kLayerTilesDrawn) != 0u) DrawTileSprites(layer, tile, c, r);
      // This test stands apart from the one above, so the callback can run for a layer whose own
      // tile sprites are switched off.
      if (layer.tileDrawCallback != 0u && c < layer.tileDrawColumns.get() && r < layer.tileDrawRows.get()) {
        math::MatrixPush();
        math::MatrixTranslate(math::kZero->get(), layer.tileDrawHeight.get(), math::kZero->get());
        CallGuest<void>(layer.tileDrawCallback.get(), GuestPtrTo(&tile).address());
        math::MatrixPop();
      }
    }
  }
  DrawLayerTileEffects(layer);
  math::MatrixPop();
}

}  // namespace korvend::object_pool
