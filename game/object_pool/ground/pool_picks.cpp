/*
 * Chooses tile sprites by row and draws table entries at random by weight. Both weighted picks
 * share PickIndex and differ only in whether they return a guest pointer or an index.
 */
#include "game/object_pool/ground/pool_picks.h"

#include "game/math/random_numbers.h"

namespace korvend::object_pool {
namespace {

constexpr int32_t kRollCeiling = 100;

// Entries own consecutive stretches of the roll: with weights 30 and 70, a roll of 30 picks the
// first and 31 the second. Weights that add up to 60 leave a roll of 61 with -1.
int32_t PickIndex(const TileVariantEntry* table, int32_t first, int32_t last) {
  const int32_t roll = math::RandomIntRange(0, kRollCeiling);
  int32_t sum = 0;
  for (int32_t i = first; i <= last; ++i) {
    sum += table[i].weight;
    if (sum >= roll) return i;
  }
  return -1;
}

}  // namespace

void SelectTileVariantsByRow(PoolLayer& layer, int32_t threshold) {
  if (threshold < 0 || layer.gridRows <= 0 || layer.gridColumns <= 0) return;
  for (int32_t r = 0; r < layer.gridRows; ++r) {
    for (int32_t c = 0; c < layer.gridColumns; ++c) {
      PoolTile& tile = TileAt(layer, c, r);
      if (!tile.variants) continue;
      tile.spriteId = tile.variants[r < threshold ? 0 : 1].get();
    }
  }
}

GuestPtr<TileVariantEntry> PickWeightedEntry(GuestPtr<TileVariantEntry> table, int32_t first, int32_t last) {
  const int32_t i = PickIndex(table.get(), first, last);
  // The step of 20 is the byte size of TileVariantEntry and has to change with it.
  return i < 0 ? GuestPtr<TileVariantEntry>() : GuestPtr<TileVariantEntry>(table.address() + uint32_t(i) * 20u);
}

int32_t PickWeightedIndex(GuestPtr<TileVariantEntry> table, int32_t first, int32_t last) {
  return PickIndex(table.get(), first, last);
}

}  // namespace korvend::object_pool
