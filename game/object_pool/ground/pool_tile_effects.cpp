/*
 * Drives the effects listed for each tile through a table of kinds, whose create, update and draw
 * functions are called by guest address. Entry i of a tile's list owns handle slot i: zero means
 * not yet created, kTileEffectNoObject means there is no object to control, and other values are
 * effect objects. An update creates what is missing and advances the rest, a draw leaves the slots
 * alone, and a release empties them, so a later update would create the effects anew.
 */
#include "game/object_pool/ground/pool_tile_effects.h"

#include "game/effects/effect_object_access.h"
#include "game/effects/linked_objects.h"
#include "game/memory/memory_api.h"
#include "game/tasks/game_clock.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::object_pool {
namespace {

// Which kindData word holds the blink-point group's steps, phases and
// levels: they are freed in that order.
constexpr int kBlinkSteps = 1, kBlinkPhases = 2, kBlinkLevels = 0;

// Returns null for a kind outside the table, and callers then skip that entry while the index
// moves on, so later entries keep their own slots. Only the first such kind is logged.
const TileEffectKind* KindOf(const TileEffectEntry& entry) {
  const int32_t kind = entry.kind;
  if (kind < 0 || kind >= kTileEffectKindCount) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      VELA_LOG("object_pool", spdlog::level::warn, "tile effect kind {} is outside 0..{}; skipped", kind,
               kTileEffectKindCount - 1);
    }
    return nullptr;
  }
  return &(*kTileEffectKindTable)[static_cast<size_t>(kind)];
}

// Needs a tile with a list. Callers make sure of it beforehand, by testing objectTable or by a
// count above zero.
const TileEffectEntry* EntriesOf(const PoolTile& tile) {
  return GuestRecord<TileEffectList>(tile.objectTable)->entries.get();
}

template <typename Fn>
void ForEachTile(PoolLayer& layer, int32_t rows, int32_t columns, Fn fn) {
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) fn(TileAt(layer, c, r));
  }
}

// The effect functions run as guest code, so they are given guest addresses of fields inside the
// tile, not host references.
uint32_t MatrixOf(PoolTile& tile) { return GuestPtrTo(&tile).address() + offsetof(PoolTile, matrix); }
uint32_t KindDataOf(PoolTile& tile) { return GuestPtrTo(&tile).address() + offsetof(PoolTile, kindData); }
uint32_t LayerAddress(PoolLayer& layer) { return GuestPtrTo(&layer).address(); }

// Both special slot values are ruled out, since neither may be passed on as an object.
bool IsEffectObject(uint32_t handle) { return handle != 0u && handle != kTileEffectNoObject; }

}  // namespace

int32_t ClampedTileEffectCount(uint32_t list) {
  if (list == 0u) return 0;
  const int32_t count = GuestRecord<TileEffectList>(list)->count;
  // Limits the count to the handle slots a tile has: a list of 40 entries gives 32, and entries 32
  // to 39 are ignored by update, draw and release alike. A negative count is returned as it is,
  // and the loops over it then run zero times.
  const int32_t clamped = std::min<int32_t>(count, kTileEffectHandleCount);
  if (clamped != count) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      VELA_LOG("object_pool", spdlog::level::warn, "tile effect list at {:#x} counts {} entries; only {} are kept",
               list, count, kTileEffectHandleCount);
    }
  }
  return clamped;
}

// Suspends the effect objects of the whole grid first, then lets UpdateTileEffects wake those of
// the shown tiles. A tile that has dropped out of the shown part therefore stays suspended without
// anyone tracking which tiles left.
void UpdateLayerTileEffects(PoolLayer& layer) {
  ForEachTile(layer, layer.gridRows, layer.gridColumns, [](PoolTile& tile) {
    const int32_t n = ClampedTileEffectCount(tile.objectTable);
    for (int32_t i = 0; i < n; ++i) {
      if (IsEffectObject(tile.effectHandles[i])) effects::SetEffectObjectSuspended(tile.effectHandles[i], 1);
    }
  });
  // With nothing shown, every object stays suspended.
  if (layer.shownRows <= 0 || layer.shownColumns <= 0) return;
  ForEachTile(layer, layer.shownRows, layer.shownColumns, [&layer](PoolTile& tile) { UpdateTileEffects(tile, layer); });
}

void UpdateTileEffects(PoolTile& tile, PoolLayer& layer) {
  // The flag is the first byte of a big-endian word, hence the shift by 24: 0x01000000 selects
  // rowValueB, while 0x00000001 still selects rowValueA.
  const float value = (layer.rowValueBOn >> 24) != 0u ? tile.rowValueB.get() : tile.rowValueA.get();
  const float rate = tasks::GetGameClockRate();
  if (tile.objectTable == 0u) return;
  // Advances only while the tile is among those shown, so its effects resume where they stopped.
  tile.effectTimer = tile.effectTimer + rate;
  const int32_t n = ClampedTileEffectCount(tile.objectTable);
  const TileEffectEntry* entries = EntriesOf(tile);
  for (int32_t i = 0; i < n; ++i) {
    const TileEffectEntry& e = entries[i];
    const TileEffectKind* kind = KindOf(e);
    if (kind == nullptr) continue;
    be_u32& slot = tile.effectHandles[i];
    if (slot == 0u) {
      // A new effect gets its first update on the next pass, because of the continue below. If
      // create returns 0 the slot still counts as empty, and creation is tried again then.
      if (kind->create != 0u) {
        slot = CallGuest<uint32_t>(kind->create.get(), e.argA.get(), e.argB.get(), MatrixOf(tile), KindDataOf(tile),
                                   LayerAddress(layer), value);
      }
      continue;
    }
    if (kind->update != 0u) {
      CallGuest<void>(kind->update.get(), slot.get(), e.argA.get(), e.argB.get(), MatrixOf(tile), KindDataOf(tile),
                      LayerAddress(layer), value, tile.effectTimer.get());
    }
    // An effect without an object still had its update above; there is just nothing to wake. This
    // undoes the suspension made at the start of the layer's update.
    if (slot != kTileEffectNoObject) effects::SetEffectObjectSuspended(slot, 0);
  }
}

void DrawLayerTileEffects(PoolLayer& layer) {
  ForEachTile(layer, layer.shownRows, layer.shownColumns, [&layer](PoolTile& tile) {
    const int32_t n = ClampedTileEffectCount(tile.objectTable);
    if (n <= 0) return;
    const TileEffectEntry* entries = EntriesOf(tile);
    for (int32_t i = 0; i < n; ++i) {
      // The handle slot is neither tested nor passed on, so a kind's draw is called even for an
      // entry that has not been created.
      const TileEffectKind* kind = KindOf(entries[i]);
      if (kind == nullptr || kind->draw == 0u) continue;
      CallGuest<void>(kind->draw.get(), entries[i].argA.get(), entries[i].argB.get(), MatrixOf(tile),
                      KindDataOf(tile), LayerAddress(layer), tile.rowValueA.get(), tile.effectTimer.get());
    }
  });
}

void ReleasePoolTile(PoolTile& tile) {
  const int32_t n = ClampedTileEffectCount(tile.objectTable);
  if (n <= 0) return;
  const TileEffectEntry* entries = EntriesOf(tile);
  for (int32_t i = 0; i < n; ++i) {
    be_u32& slot = tile.effectHandles[i];
    // An empty slot is passed over entirely, the kind's data included.
    if (slot == 0u) continue;
    if (slot != kTileEffectNoObject) effects::DetachLinkedObject(GuestPtrTo(&slot).address());
    // Needed for kTileEffectNoObject too, which is not given to the detach call but must not
    // survive the release.
    slot = 0;
    // For this kind the tile's data words are heap blocks that the tile owns; for other kinds they
    // are left alone.
    if (entries[i].kind != kTileEffectBlinkGroupKind) continue;
    for (const int word : {kBlinkSteps, kBlinkPhases, kBlinkLevels}) {
      core::OperatorDelete(tile.kindData[word]);
      // Zeroed after the free, so the tile keeps no pointer to memory that is gone.
      tile.kindData[word] = 0;
    }
  }
}

}  // namespace korvend::object_pool
