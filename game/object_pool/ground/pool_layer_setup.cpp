/*
 * Fills a pool layer from a layout table entry and later hands back what it took. SetUpPoolLayer
 * clears the layer, copies the layout record, runs the entry's guest set-up function, then loads
 * or queues the sprite packages and loads the collision set. ReleasePoolLayer works backwards from
 * the entry address stored in the layer and leaves a zeroed record. The override pair copies a few
 * placement values of the live layer to and from one shared global.
 */
#include "game/object_pool/ground/pool_layer_setup.h"

#include "game/collision/collision_groups.h"
#include "game/collision/transform_slots.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/pool_look.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/sprites/sprite_package_load.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::object_pool {
namespace {

// CopyPoolLayer copies a layer as three spans: the words before the tiles, the tiles, and the
// words from pitchX to the end. A field placed between the tiles and pitchX would fall outside all
// three.
constexpr uint32_t kLayerHeaderWords = offsetof(PoolLayer, tiles) / 4;
constexpr uint32_t kLayerTailOffset = offsetof(PoolLayer, pitchX);
constexpr uint32_t kLayerTailWords = (sizeof(PoolLayer) - kLayerTailOffset) / 4;

void CopyWords(void* dst, const void* src, uint32_t words) { std::memcpy(dst, src, words * 4u); }

// The record's extents must stay inside the 25 x 25 grid; an image table
// that asks for more is clamped (logged once per record).
int32_t ClampExtent(int32_t value, uint32_t record, const char* field) {
  static std::array<bool, kPoolLayoutEntryCount> logged{};
  // A value of 30 becomes 25 and -2 becomes 0. The log flag belongs to the record, so a second bad
  // field of the same record is clamped without a message.
  const int32_t clamped = std::clamp(value, 0, kPoolGridSize);
  if (clamped != value && !logged[record]) {
    logged[record] = true;
    VELA_LOG("object_pool", spdlog::level::warn, "SetUpPoolLayer: record {} {} {} is outside 0..{}; clamped", record,
             field, value, kPoolGridSize);
  }
  return clamped;
}

// Indexes past the last stage record fall back to that last record. Of the negative ones,
// kPoolSpecialLayoutB has its own record and the rest share the other special record.
uint32_t RecordIndexOf(int32_t k) {
  if (k >= 0) return static_cast<uint32_t>(std::min<int32_t>(k, kPoolStageLayoutCount - 1));
  return k == kPoolSpecialLayoutB ? kPoolSpecialRecordB : kPoolSpecialRecord;
}

void CopyRecord(PoolLayer& layer, const PoolLayoutRecord& r, uint32_t index) {
  layer.pitchX = r.pitchX.get();
  layer.pitchZ = r.pitchZ.get();
  layer.gridColumns = ClampExtent(r.gridColumns, index, "gridColumns");
  layer.gridRows = ClampExtent(r.gridRows, index, "gridRows");
  layer.shownColumns = ClampExtent(r.shownColumns, index, "shownColumns");
  layer.shownRows = ClampExtent(r.shownRows, index, "shownRows");
  layer.tileDrawColumns = ClampExtent(r.tileDrawColumns, index, "tileDrawColumns");
  layer.tileDrawRows = ClampExtent(r.tileDrawRows, index, "tileDrawRows");
  layer.slotColumns = ClampExtent(r.slotColumns, index, "slotColumns");
  layer.slotRows = ClampExtent(r.slotRows, index, "slotRows");
  layer.columnOrigin = r.columnOrigin.get();
  layer.rowOrigin = r.rowOrigin.get();
  layer.speed = r.speed.get();
  // The one field converted on the way in: the layer holds the record's heading multiplied by the
  // angle factor, so it must not be scaled again from here.
  layer.heading = r.heading.get() * kPoolHeadingAngleFactor->get();
  layer.rowValueA[0] = r.rowValueA[0].get();
  layer.rowValueA[1] = r.rowValueA[1].get();
  layer.tintColour = r.tintColour.get();
  layer.rowValueAOn = r.rowValueAOn.get();
  layer.rowValueB[0] = r.rowValueB[0].get();
  layer.rowValueB[1] = r.rowValueB[1].get();
  layer.rowValueBWord = r.rowValueBWord.get();
  layer.rowValueBOn = r.rowValueBOn.get();
  layer.tileDrawHeight = r.tileDrawHeight.get();
  layer.tileDrawWord = r.tileDrawWord.get();
}

void SetUnit(be_f32 (&v)[3], float u) { v[0] = v[1] = v[2] = u; }

}  // namespace

GuestGlobal<PoolLayerOverride> gPoolLayerOverride{"PoolLayerOverride"};

GuestPtr<PoolLayoutEntry> PoolLayoutEntryAt(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(kPoolLayoutEntryCount)) {
    VELA_LOG("object_pool", spdlog::level::warn, "layout entry {} is outside 0..{}", n, kPoolLayoutEntryCount - 1);
    return GuestPtr<PoolLayoutEntry>();
  }
  return GuestPtrTo(&(*kPoolLayoutTable)[static_cast<size_t>(n)]);
}

void ClearPoolLayer(PoolLayer& layer) {
  std::memset(static_cast<void*>(&layer), 0, sizeof(PoolLayer));
  for (PoolTile& tile : layer.tiles) {
    // Zero would count as a sprite id, so "none" has to be written as -1. The base sprite id stays
    // zero here, and set-up routines that want no base sprite store -1 themselves.
    tile.spriteId = -1;
    for (be_i32& id : tile.overlaySprites) id = -1;
  }
}

void CopyPoolTile(PoolTile& dst, const PoolTile& src) { std::memcpy(static_cast<void*>(&dst), &src, sizeof(PoolTile)); }

void CopyPoolLayer(PoolLayer& dst, const PoolLayer& src) {
  CopyWords(&dst, &src, kLayerHeaderWords);
  for (uint32_t i = 0; i < kPoolTileCount; ++i) CopyPoolTile(dst.tiles[i], src.tiles[i]);
  CopyWords(&dst.pitchX, &src.pitchX, kLayerTailWords);
}

void SetUpPoolLayer(PoolLayer& layer, GuestPtr<PoolLayoutEntry> entry, uint8_t load_now) {
  ClearPoolLayer(layer);
  // A null entry, which PoolLayoutEntryAt returns for a bad index, leaves the layer cleared and
  // without the in-use bit, so drawing and release both pass over it.
  if (!entry) return;
  const float u = math::kOne->get();
  layer.flags = layer.flags | kLayerInUse | kLayerTilesDrawn;
  const int32_t k = entry->layoutIndex;
  // Negative indexes all become -1 here; which special layout it was survives in the flags set
  // below.
  layer.layoutKind = k >= 0 ? k : -1;
  SetUnit(layer.scale, u);
  SetUnit(layer.registryScale, u);
  layer.layerValue = u;
  layer.layoutEntry = entry.address();
  layer.linkedObject = 0;
  layer.linkedObject2 = 0;
  if (k < 0) layer.flags = layer.flags | kLayerSpecialKind | (k == kPoolSpecialLayoutB ? kLayerSpecialKindB : 0u);
  const uint32_t index = RecordIndexOf(k);
  // Has to precede the set-up function: the Init routines loop over gridRows and gridColumns, and
  // with the zeros of a cleared layer they would fill no tiles.
  CopyRecord(layer, (*kPoolLayoutRecords)[index], index);
  if (entry->setUpFunction != 0u) CallGuest<void>(entry->setUpFunction.get(), GuestPtrTo(&layer).address());
  for (const be_i32& slot : entry->spritePackages) {
    if (slot == kPoolNoPackage) continue;
    if (load_now != 0) {
      sprites::LoadSpritePackage(slot);
    } else {
      sprites::RequestSpritePackage(slot);
    }
  }
  if (k >= 0) collision::LoadCollisionSet(k);
  if (load_now != 0) layer.flags = layer.flags | kLayerDrawn;
  FitRowValueRangeToView(layer);
  // Runs after the set-up function, which is what assigns objectTable. The number of handles to
  // zero is read from that table through ClampedTileEffectCount.
  ForEachGridTile(layer, [](PoolTile& tile, int32_t, int32_t) {
    if (tile.objectTable == 0u) return;
    const int32_t n = ClampedTileEffectCount(tile.objectTable);
    for (int32_t i = 0; i < n; ++i) tile.effectHandles[i] = 0;
  });
}

void ReleasePoolLayer(PoolLayer& layer) {
  if ((layer.flags & kLayerInUse) == 0u) return;
  // Tiles and the release callback go first, while the layer still holds its handles and entry
  // address; the memset at the end wipes them.
  ForEachGridTile(layer, [](PoolTile& tile, int32_t, int32_t) { ReleasePoolTile(tile); });
  if (layer.releaseCallback != 0u) CallGuest<void>(layer.releaseCallback.get(), GuestPtrTo(&layer).address());
  if (const GuestPtr<PoolLayoutEntry> entry(layer.layoutEntry.get()); entry) {
    for (const be_i32& slot : entry->spritePackages) {
      if (slot != kPoolNoPackage) sprites::ReleaseSpritePackage(slot);
    }
    // Mirrors the condition under which set-up loaded the collision set, so special layouts
    // release none. The transient slots are removed before the set itself goes.
    if (entry->layoutIndex >= 0) {
      collision::RemoveTransientTransformSlots();
      collision::ReleaseCollisionSet(entry->layoutIndex);
    }
  }
  // Clears the in-use bit too, so a second release returns at once. Tile sprite ids end up zero
  // here, not -1 as after ClearPoolLayer.
  std::memset(static_cast<void*>(&layer), 0, sizeof(PoolLayer));
}

void CapturePoolLayerOverride(PoolWorkArea& work) {
  PoolLayerOverride& o = *gPoolLayerOverride;
  const PoolLayer& layer = work.layers[kPoolLiveLayer];
  // From the first capture on, ApplyPoolLayerOverride takes effect; neither of the two functions
  // clears this mark again.
  o.enabled = 1;
  std::memcpy(o.scale, layer.scale, sizeof(o.scale));
  std::memcpy(o.registryScale, layer.registryScale, sizeof(o.registryScale));
  std::memcpy(o.position, layer.position, sizeof(o.position));
  // Nine floats in the three offsets, which with the nine copied above make up the whole override.
  for (int i = 0; i < 3; ++i) std::memcpy(o.overlayOffsets[i], layer.overlays[i].offset, sizeof(o.overlayOffsets[i]));
}

void ApplyPoolLayerOverride(PoolWorkArea& work) {
  const PoolLayerOverride& o = *gPoolLayerOverride;
  if (o.enabled == 0) return;
  PoolLayer& layer = work.layers[kPoolLiveLayer];
  std::memcpy(layer.scale, o.scale, sizeof(o.scale));
  std::memcpy(layer.registryScale, o.registryScale, sizeof(o.registryScale));
  std::memcpy(layer.position, o.position, sizeof(o.position));
  for (int i = 0; i < 3; ++i) std::memcpy(layer.overlays[i].offset, o.overlayOffsets[i], sizeof(o.overlayOffsets[i]));
}

}  // namespace korvend::object_pool
