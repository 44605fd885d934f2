#pragma once
// Task 11's records, the ground layer pool: four layers of up to 25 x 25
// sprite tiles (0 the live layout, 1 the one that follows it in a
// transition, 2 an extra one the transition brings in, 3 the saved copy of
// layer 0 that is never placed or drawn), and the static layout tables they
// are set up from.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::object_pool {

inline constexpr uint32_t kPoolTaskId = 11;
inline constexpr int32_t kPoolTaskGroup = 6;
inline constexpr uint32_t kPoolLayerCount = 4;
inline constexpr int32_t kPoolGridSize = 25;
inline constexpr uint32_t kPoolTileCount = kPoolGridSize * kPoolGridSize;
inline constexpr uint32_t kTileEffectHandleCount = 32;
inline constexpr uint32_t kPoolLiveLayer = 0;
inline constexpr uint32_t kPoolNextLayer = 1;
inline constexpr uint32_t kPoolExtraLayer = 2;
inline constexpr uint32_t kPoolSavedLayer = 3;

// PoolWorkArea::flags.
inline constexpr uint32_t kPoolDrawEnabled = 0x80000000;
inline constexpr uint32_t kPoolPlacedByGamePoints = 0x40000000;
inline constexpr uint32_t kPoolFirstUpdateDone = 0x20000000;
inline constexpr uint32_t kPoolLoadNowLayout = 0x10000000;

// PoolLayer::flags.
inline constexpr uint32_t kLayerInUse = 0x1;
inline constexpr uint32_t kLayerRunsCallback = 0x2;
inline constexpr uint32_t kLayerDrawn = 0x4;
inline constexpr uint32_t kLayerTilesDrawn = 0x8;
inline constexpr uint32_t kLayerSpecialKind = 0x200;
inline constexpr uint32_t kLayerRowBudgetUsed = 0x400;
inline constexpr uint32_t kLayerUsesRowBudget = 0x800;
inline constexpr uint32_t kLayerSecondDrawMask = 0x1000;
inline constexpr uint32_t kLayerNotCulled = 0x2000;
inline constexpr uint32_t kLayerSpecialKindB = 0x4000;

struct PoolTile {
  uint8_t placed;
  uint8_t pad0[3];
  be_i32 spriteId;  // package slot in the high half, element in the low half; -1 none
  GuestPtr<be_i32> variants;  // two sprite ids
  be_i32 overlaySprites[3];
  be_i32 baseSpriteId;
  be_u32 objects[10];
  be_u32 variantEntry;
  be_i32 transformSlotKey;
  uint8_t fresh;
  uint8_t pad1[3];
  be_f32 matrix[16];
  be_f32 overlayFades[3];
  be_f32 rowValueA;
  be_f32 rowValueB;
  uint8_t objectPending[3];
  uint8_t pad2;
  be_f32 liftHeight[3];
  be_u32 objectTable;  // the tile's effect list
  be_u32 effectHandles[kTileEffectHandleCount];
  be_f32 effectTimer;
  be_u32 kindData[3];
  be_u32 spare;
};
KORVEND_RECORD_SIZE(PoolTile, 332);
KORVEND_FIELD_AT(PoolTile, spriteId, 4);
KORVEND_FIELD_AT(PoolTile, objects, 28);
KORVEND_FIELD_AT(PoolTile, fresh, 76);
KORVEND_FIELD_AT(PoolTile, matrix, 80);
KORVEND_FIELD_AT(PoolTile, objectPending, 164);
KORVEND_FIELD_AT(PoolTile, objectTable, 180);
KORVEND_FIELD_AT(PoolTile, effectHandles, 184);
KORVEND_FIELD_AT(PoolTile, effectTimer, 312);
KORVEND_FIELD_AT(PoolTile, kindData, 316);

struct PoolOverlay {
  be_f32 offset[3];
  be_i32 columnLimit;
  be_i32 rowLimit;
};
KORVEND_RECORD_SIZE(PoolOverlay, 20);

struct PoolLayer {
  be_u32 flags;
  be_i32 layoutKind;
  be_f32 scroll[3];
  be_f32 position[3];
  be_f32 scale[3];
  be_f32 offset[3];
  be_f32 travel[3];
  be_f32 scrollStart[3];
  be_f32 layerValue;
  be_i32 columnScroll, rowScroll;
  be_i32 columnStep, rowStep;
  be_i32 columnOrigin, rowOrigin;
  be_f32 speed;
  be_f32 heading;
  PoolTile tiles[kPoolTileCount];  // column-major: tile (c, r) is 25 c + r
  be_f32 pitchX, pitchZ;
  be_i32 gridColumns, gridRows;
  be_i32 shownColumns, shownRows;
  be_i32 slotColumns, slotRows;
  be_i32 tileDrawColumns, tileDrawRows;
  be_i32 registryKey;  // -1 none
  be_f32 registryScale[3];
  PoolOverlay overlays[3];
  be_u32 callback;
  be_u32 releaseCallback;
  be_u32 tileDrawCallback;
  be_u32 linkedObject;
  be_u32 linkedObject2;
  be_u32 chainObject;
  be_u32 instanceObjects[2];
  be_u32 layoutEntry;  // the PoolLayoutEntry the layer was set up from
  be_f32 rowValueA[2];
  be_u32 tintColour;  // 0xFFFFFF: the current parameter set's colour
  be_u32 rowValueAOn;  // the first byte is the flag
  be_f32 rowValueB[2];
  be_u32 rowValueBWord;
  be_u32 rowValueBOn;
  be_f32 tileDrawHeight;
  be_u32 tileDrawWord;
  be_f32 nearestEffectDistance;
  be_i32 originColumnBase, originRowBase;
};
KORVEND_RECORD_SIZE(PoolLayer, 207820);
KORVEND_FIELD_AT(PoolLayer, heading, 112);
KORVEND_FIELD_AT(PoolLayer, tiles, 116);
KORVEND_FIELD_AT(PoolLayer, pitchX, 207616);
KORVEND_FIELD_AT(PoolLayer, registryKey, 207656);
KORVEND_FIELD_AT(PoolLayer, overlays, 207672);
KORVEND_FIELD_AT(PoolLayer, callback, 207732);
KORVEND_FIELD_AT(PoolLayer, layoutEntry, 207764);
KORVEND_FIELD_AT(PoolLayer, rowValueA, 207768);
KORVEND_FIELD_AT(PoolLayer, rowValueB, 207784);
KORVEND_FIELD_AT(PoolLayer, tileDrawHeight, 207800);
KORVEND_FIELD_AT(PoolLayer, originColumnBase, 207812);

struct PoolWorkArea {
  be_u32 spare;
  be_u32 flags;
  be_i32 stageNumber;
  be_i32 pendingLayout;  // -1 none
  be_u32 updateCount;
  PoolLayer layers[kPoolLayerCount];
  be_i32 currentKey;
  be_i32 nextKey;
  be_f32 motionVector[3];
  be_f32 viewOffset[3];
  be_f32 viewPitch;
  be_u32 screenEffectEntry;
  be_i32 phase;
  be_i32 nextPhase;
  be_f32 phaseTimer;
  uint8_t transitionReady;
  uint8_t transitionRequest;
  uint8_t skipFadeOut;
  uint8_t narrowLayer2;
  be_f32 screenEffectTime;
  be_u32 reserved[8];
};
KORVEND_RECORD_SIZE(PoolWorkArea, 831392);
KORVEND_FIELD_AT(PoolWorkArea, flags, 4);
KORVEND_FIELD_AT(PoolWorkArea, stageNumber, 8);
KORVEND_FIELD_AT(PoolWorkArea, layers, 20);
KORVEND_FIELD_AT(PoolWorkArea, currentKey, 831300);
KORVEND_FIELD_AT(PoolWorkArea, screenEffectEntry, 831336);
KORVEND_FIELD_AT(PoolWorkArea, transitionReady, 831352);
KORVEND_FIELD_AT(PoolWorkArea, screenEffectTime, 831356);

// The layout table: stages 0..37, then the transition layouts 38 and 39.
inline constexpr uint32_t kPoolLayoutEntryCount = 40;
inline constexpr int32_t kPoolStageLayoutCount = 38;
inline constexpr int32_t kPoolSpecialLayoutB = -2;  // record 39
inline constexpr uint32_t kPoolSpecialRecord = 38;
inline constexpr uint32_t kPoolSpecialRecordB = 39;
inline constexpr int32_t kPoolNoPackage = -1;

struct PoolLayoutEntry {
  be_i32 layoutIndex;  // the PoolLayoutRecord; -2 and other negatives the special ones
  be_u32 callbackWords[2];
  be_i32 spritePackages[3];  // -1 none
  be_u32 setUpFunction;      // called with the layer, or 0
};
KORVEND_RECORD_SIZE(PoolLayoutEntry, 28);

struct PoolLayoutRecord {
  be_f32 pitchX, pitchZ;
  be_i32 gridColumns, gridRows;
  be_i32 shownColumns, shownRows;
  be_i32 tileDrawColumns, tileDrawRows;
  be_i32 slotColumns, slotRows;
  be_i32 columnOrigin, rowOrigin;
  be_f32 speed;
  be_f32 heading;  // in the record's angle unit
  be_f32 rowValueA[2];
  be_u32 tintColour;
  be_u32 rowValueAOn;
  be_f32 rowValueB[2];
  be_u32 rowValueBWord;
  be_u32 rowValueBOn;
  be_f32 tileDrawHeight;
  be_u32 tileDrawWord;
};
KORVEND_RECORD_SIZE(PoolLayoutRecord, 96);

// Eighteen values of layer 0 kept from one pool update to the next.
struct PoolLayerOverride {
  be_i32 enabled;
  be_f32 scale[3];
  be_f32 registryScale[3];
  be_f32 position[3];
  be_f32 overlayOffsets[3][3];
};
KORVEND_RECORD_SIZE(PoolLayerOverride, 76);

using PoolLayoutTable = std::array<PoolLayoutEntry, kPoolLayoutEntryCount>;
using PoolLayoutRecordTable = std::array<PoolLayoutRecord, kPoolLayoutEntryCount>;

// Written when the image loads: its entries name their set-up routines.
extern LinkedImageConstant<PoolLayoutTable> kPoolLayoutTable;
extern ImageConstant<PoolLayoutRecordTable> kPoolLayoutRecords;
// Converts a record's heading into the matrix stack's angle unit.
extern ImageConstant<be_f32> kPoolHeadingAngleFactor;
// The transition timer counts as at U within this distance.
extern ImageConstant<be_f32> kPoolNearEpsilon;
extern GuestGlobal<PoolLayerOverride> gPoolLayerOverride;

inline PoolTile& TileAt(PoolLayer& layer, int32_t column, int32_t row) {
  return layer.tiles[column * kPoolGridSize + row];
}

// fn(tile, column, row) over the grid's extent, rows outer, columns inner.
template <typename Fn>
void ForEachGridTile(PoolLayer& layer, Fn fn) {
  const int32_t rows = layer.gridRows.get() < kPoolGridSize ? layer.gridRows.get() : kPoolGridSize;
  const int32_t columns = layer.gridColumns.get() < kPoolGridSize ? layer.gridColumns.get() : kPoolGridSize;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) fn(TileAt(layer, c, r), c, r);
  }
}

}  // namespace korvend::object_pool
