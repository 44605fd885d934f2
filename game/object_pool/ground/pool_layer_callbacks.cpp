/*
 * Update routines for the different layer layouts, each taking the layer's guest address. They
 * scroll the tile grid and then run what the layout adds: refilling tiles, choosing variants by
 * row, fading overlays or keeping effects going. Refills depend on the result of the scroll, while
 * fades and effects run on calls without a step as well.
 */
#include "game/object_pool/ground/pool_layer_callbacks.h"

#include "game/app_modes/app_mode_record.h"
#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/pool_depth_fade.h"
#include "game/object_pool/ground/pool_grid_scroll.h"
#include "game/object_pool/ground/pool_layer_effects.h"
#include "game/object_pool/ground/pool_picks.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_tile_refill.h"
#include "generated/default/guest_pointer.h"

namespace korvend::object_pool {
namespace {

constexpr int32_t kUniqueSpecialA1 = 0x00010007;
constexpr int32_t kUniqueSpecialA2 = 0x00010008;
constexpr int32_t kUniqueSpecialB1 = 0x002F0007;
constexpr int32_t kUniqueSpecialB2 = 0x002F0008;

PoolLayer& LayerAt(uint32_t address) { return *GuestRecord<PoolLayer>(address); }
// True means that a step was set, not that tiles moved: a column step of 10 on a ten-column grid
// reduces to 0 and still gives true.
bool Scroll(PoolLayer& layer) { return ScrollLayerGrid(layer) != 0; }
void ScrollThenSplit(uint32_t address, int32_t row) {
  PoolLayer& layer = LayerAt(address);
  Scroll(layer);
  SelectTileVariantsByRow(layer, row);
}

}  // namespace

void UpdateLayerScrollOnly(uint32_t layer) { Scroll(LayerAt(layer)); }
void UpdateLayerSplitSeven(uint32_t layer) { ScrollThenSplit(layer, 7); }
void UpdateLayerSplitThree(uint32_t layer) { ScrollThenSplit(layer, 3); }
void UpdateLayerFadeSplit(uint32_t address) {
  ScrollThenSplit(address, 7);
  FadeOverlaysByDepth(LayerAt(address), DepthFade::kSloped);
}

void UpdateLayerRefillUniqueSplit(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  const bool scrolled = Scroll(layer);
  // The scroll comes before this test so that the grid follows the layer's steps in every app
  // mode.
  if (app_modes::GetAppMode() != kUniqueRefillAppMode) return;
  if (scrolled) RefillUnique(layer, kGroundTileTables->unique, kUniqueSpecialA1, kUniqueSpecialA2);
  SelectTileVariantsByRow(layer, 4);
}

void UpdateLayerRefillUnique(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  if (Scroll(layer)) RefillUnique(layer, kGroundTileTables->uniqueAlt, kUniqueSpecialB1, kUniqueSpecialB2);
}

void UpdateLayerRefillByClass(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  // A call without a step leaves the fresh marks of the last scroll in place, so the refill has to
  // wait for a new one.
  if (Scroll(layer)) RefillByClass(layer);
  SelectTileVariantsByRow(layer, 4);
}

void UpdateLayerRefillByIndex(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  if (Scroll(layer)) RefillByIndex(layer);
  KeepRaisedEffect(layer);
  KeepAnchoredEffect(layer, AnchoredEffect::kB);
}

void UpdateLayerFade(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Scroll(layer);
  FadeOverlaysByDepth(layer, DepthFade::kTuned);
}

void UpdateLayerAnchoredFade(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Scroll(layer);
  KeepAnchoredEffect(layer, AnchoredEffect::kC);
  FadeOverlaysByDepth(layer, DepthFade::kRescaled);
}

void UpdateLayerAnchoredEffect(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Scroll(layer);
  KeepAnchoredEffect(layer, AnchoredEffect::kA);
}

void UpdateLayerAnchoredRings(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Scroll(layer);
  KeepRingsAndCoverage(layer);
}

void UpdateLayerFixedEffect(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Scroll(layer);
  KeepFixedEffect(layer);
}

void UpdateLayerPlacedEffect(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Scroll(layer);
  KeepPlacedEffect(layer);
}

void UpdateLayerScalarEffect(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  // The scroll moves whole tiles, so whatever the reset writes into a tile travels with it to its
  // new place.
  ResetTileObjects(layer);
  Scroll(layer);
  KeepScalarEffect(layer);
}

void UpdateLayerTileObjects(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  const bool scrolled = Scroll(layer);
  // Runs on every call and is told whether the grid has just been scrolled.
  DriveTileObjects(layer, scrolled);
  DriveLayerObject(layer);
}

}  // namespace korvend::object_pool
