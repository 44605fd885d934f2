#pragma once
// The effect lists of pool tiles: static lists of entries whose kind names
// three handlers (create, update, draw). Every shown tile creates its
// missing effects and updates the others; effects of tiles outside the shown
// window are suspended until their tile shows again or is released.

#include "game/object_pool/ground/pool_records.h"

#include <cstdint>

namespace korvend::object_pool {

struct TileEffectEntry {
  be_i32 kind;
  be_u32 argA;
  be_u32 argB;
};
KORVEND_RECORD_SIZE(TileEffectEntry, 12);

struct TileEffectList {
  be_i32 count;  // at most kTileEffectHandleCount
  GuestPtr<TileEffectEntry> entries;
};
KORVEND_RECORD_SIZE(TileEffectList, 8);

// create (argA, argB, matrix, kindData, layer, value) -> handle: 0 not made
// (tried again), -1 made without an effect object, else the object.
// update (handle, argA, argB, matrix, kindData, layer, value, time).
// draw (argA, argB, matrix, kindData, layer, rowValueA, time).
// A handler of 0 does nothing (a create of 0 makes nothing).
struct TileEffectKind {
  be_u32 create;
  be_u32 update;
  be_u32 draw;
};
KORVEND_RECORD_SIZE(TileEffectKind, 12);

inline constexpr int32_t kTileEffectKindCount = 16;
inline constexpr int32_t kTileEffectBlinkGroupKind = 0;
inline constexpr int32_t kTileEffectEmitterSetKind = 1;
inline constexpr int32_t kTileEffectQuietEmitterSetKind = 2;
inline constexpr int32_t kTileEffectRaisedEmitterKind = 3;
inline constexpr int32_t kTileEffectTileFollowKind = 4;
inline constexpr int32_t kTileEffectProximityKind = 5;
inline constexpr int32_t kTileEffectOffsetStateKind = 6;
inline constexpr uint32_t kTileEffectNoObject = 0xFFFFFFFFu;
using TileEffectKindTable = std::array<TileEffectKind, kTileEffectKindCount>;
// Written when the image loads: its entries name the kinds' handlers.
extern LinkedImageConstant<TileEffectKindTable> kTileEffectKindTable;

// The list's count at `list` kept within the tile's handle slots (a longer
// list is logged once and cut).
int32_t ClampedTileEffectCount(uint32_t list);

void UpdateLayerTileEffects(PoolLayer& layer);
void UpdateTileEffects(PoolTile& tile, PoolLayer& layer);
void DrawLayerTileEffects(PoolLayer& layer);
// Every created effect of the tile released and its slot 0; the list stays.
void ReleasePoolTile(PoolTile& tile);

}  // namespace korvend::object_pool
