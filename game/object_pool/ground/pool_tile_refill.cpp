/*
 * Gives new content to the tiles a grid scroll brought in, and drives the burst objects hung on
 * tiles and on the layer. The refills visit tiles with a non-zero fresh mark, draw a
 * TileVariantEntry by weight and copy it in through FillFrom. Nothing here clears the mark, so
 * DriveTileObjects can still tell the new tiles apart after a refill. The drives build a
 * BurstDescriptor in guest stack scratch and point it at the value to apply.
 */
#include "game/object_pool/ground/pool_tile_refill.h"

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/burst_steering.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/views/view_position.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"


namespace korvend::object_pool {
namespace {

constexpr int32_t kClassSlot = 40;
constexpr int32_t kIndexSlot = 29;
constexpr int32_t kClassFirstPair[2] = {0, 1};
constexpr int32_t kClassOtherRange[2] = {3, 6};
constexpr int32_t kIndexFirstRange[2] = {0, 3};
constexpr int32_t kIndexOtherRange[2] = {6, 8};
constexpr uint32_t kDrivenMode = 0;
constexpr uint32_t kShownMode = 1;
constexpr int32_t kDrivenObjects = 3;

template <typename T>
uint32_t AddressOf(const T& value) {
  return GuestPtrTo(&value).address();
}
// A sprite id holds its slot in the upper 16 bits and its element in the lower 16: 0x0028000C is
// slot 40, element 12. The unsigned shift keeps a negative id from smearing its sign into the
// slot.
int32_t Slot(int32_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id) >> 16); }
int32_t Element(int32_t id) { return id & 0xFFFF; }

template <typename Fn>
void ForEachTile(PoolLayer& layer, Fn fn) {
  ForEachGridTile(layer, [&](PoolTile& tile, int32_t, int32_t) { fn(tile); });
}
template <typename Fn>
void ForEachFreshTile(PoolLayer& layer, Fn fn) {
  ForEachTile(layer, [&](PoolTile& tile) {
    if (tile.fresh != 0u) fn(tile);
  });
}

// The variants pointer leads into the table entry itself, not to a copy, so the entry must stay in
// place while the tile uses it. Without variants the pointer is null and the tile has just
// sprites[0].
void FillFrom(PoolTile& tile, const TileVariantEntry& e, bool variants) {
  tile.spriteId = e.sprites[0].get();
  tile.variants = variants ? GuestPtr<be_i32>(AddressOf(e.sprites[0])) : GuestPtr<be_i32>();
  tile.baseSpriteId = e.baseSpriteId.get();
  tile.transformSlotKey = e.transformSlotKey.get();
  tile.variantEntry = AddressOf(e);
}

bool IsEither(int32_t id, int32_t a, int32_t b) { return id == a || id == b; }

}  // namespace

// A sum equal to the roll already counts: with weights 30, 50 and 20, rolls up to 30 give the
// first entry, 31 to 80 the second and 81 to 100 the third.
const TileVariantEntry* DrawUniqueEntry(const std::array<TileVariantEntry, 11>& table) {
  const int32_t roll = math::RandomIntRange(0, 100);
  int32_t sum = 0;
  for (const TileVariantEntry& e : table) {
    sum += e.weight.get();
    if (sum >= roll) return &e;
  }
  return nullptr;
}

void RefillUnique(PoolLayer& layer, const std::array<TileVariantEntry, 11>& table, int32_t special1,
                  int32_t special2) {
  if (layer.gridRows.get() <= 0 || layer.gridColumns.get() <= 0) return;
  bool present = false;
  // This scan has to finish before the first fill, because a kept tile showing a special may come
  // later in the walk than a fresh one.
  ForEachTile(layer, [&](PoolTile& tile) {
    if (tile.fresh == 0u && IsEither(tile.spriteId.get(), special1, special2)) present = true;
  });
  ForEachFreshTile(layer, [&](PoolTile& tile) {
    for (int32_t draw = 0; draw < kUniqueRefillDrawLimit; ++draw) {
      const TileVariantEntry* e = DrawUniqueEntry(table);
      if (e == nullptr) continue;
      if (IsEither(e->sprites[0].get(), special1, special2)) {
        // A refused special uses up one of the draws, as does a null result, so a table that
        // offers nothing else still ends at the limit.
        if (present) continue;
        present = true;
      }
      FillFrom(tile, *e, true);
      return;
    }
    static bool logged = false;
    if (!logged) {
      logged = true;
      VELA_LOG("object_pool", spdlog::level::warn,
               "unique refill drew nothing acceptable in {} draws; the tile keeps sprite {:#x}",
               kUniqueRefillDrawLimit, static_cast<uint32_t>(tile.spriteId.get()));
    }
  });
}

void RefillByClass(PoolLayer& layer) {
  GroundTileTables& tables = *kGroundTileTables;
  const GuestPtr<TileVariantEntry> table(AddressOf(tables.classPick[0]));
  ForEachFreshTile(layer, [&](PoolTile& tile) {
    const int32_t id = tile.spriteId.get();
    const int32_t element = Element(id);
    const bool in_slot = Slot(id) == kClassSlot;
    if (in_slot && (element == 5 || element == 13 || element == 6 || element == 14)) return;
    // Slot 40 element 12 draws from entries 0..1; slot 40 element 9, or element 12 of another
    // slot, draws from 3..6. A null pick leaves the tile as it was.
    const bool first = in_slot && (element == 4 || element == 12 || element == 7 || element == 15);
    const int32_t* range = first ? kClassFirstPair : kClassOtherRange;
    if (const GuestPtr<TileVariantEntry> e = PickWeightedEntry(table, range[0], range[1])) FillFrom(tile, *e, true);
  });
}

void RefillByIndex(PoolLayer& layer) {
  GroundTileTables& tables = *kGroundTileTables;
  // The table the index pick reads starts after its entry -1.
  const GuestPtr<TileVariantEntry> table(AddressOf(tables.indexPick[1]));
  ForEachFreshTile(layer, [&](PoolTile& tile) {
    const int32_t id = tile.spriteId.get();
    const int32_t element = Element(id);
    const bool in_slot = Slot(id) == kIndexSlot;
    if (in_slot && (element == 4 || element == 5)) return;
    const int32_t* range = in_slot && element <= 3 ? kIndexFirstRange : kIndexOtherRange;
    // The index is relative to the shifted table, so both arrays are read at 1 + i: a pick of 6
    // takes indexPick[7] and indexPickEffects[7]. A negative index means no pick and leaves the
    // tile untouched.
    const int32_t i = PickWeightedIndex(table, range[0], range[1]);
    if (i < 0) return;
    FillFrom(tile, tables.indexPick[static_cast<size_t>(1 + i)], false);
    tile.objectTable = AddressOf(tables.indexPickEffects[static_cast<size_t>(1 + i)]);
  });
}

void ResetTileObjects(PoolLayer& layer) {
  ForEachTile(layer, [](PoolTile& tile) {
    for (const be_u32& object : tile.objects) camera::SetBurstMode(object.get(), kDrivenMode);
  });
}

void DriveTileObjects(PoolLayer& layer, bool scrolled) {
  const float rest = math::kZero->get();
  const float limit = layer.layerValue.get();
  GuestStackScratch scratch(sizeof(be_f32) + sizeof(camera::BurstDescriptor));
  be_f32& value = *scratch.as<be_f32>();
  auto& block = *GuestRecord<camera::BurstDescriptor>(scratch.address() + sizeof(be_f32));
  block.position = 0u;
  // The descriptor holds the address of the scratch float, so writing value below changes what the
  // next apply is given without rebuilding the block.
  block.scale = scratch.address();
  const uint32_t block_address = AddressOf(block);
  ForEachTile(layer, [&](PoolTile& tile) {
    for (int32_t k = 0; k < kDrivenObjects; ++k) {
      const uint32_t object = tile.objects[k].get();
      camera::SetBurstMode(object, kDrivenMode);
      float v = tile.rowValueB.get();
      if (scrolled && tile.fresh != 0u) {
        v = rest;
        tile.objectPending[k] = 1;
      }
      if (v < 0.0f) v = rest;
      // The upper bound comes last and wins if it lies below the rest value; the negated test also
      // turns a NaN into limit. With a limit of 0.6, 0.9 becomes 0.6.
      if (!(v < limit)) v = limit;
      value = v;
      camera::ApplyBurstDescriptor(object, block_address);
    }
  });
}

void DriveLayerObject(PoolLayer& layer) {
  const float rest = math::kZero->get();
  GuestStackScratch scratch(3 * sizeof(be_f32) + sizeof(camera::BurstDescriptor));
  be_f32* p = scratch.as<be_f32>();
  for (int32_t i = 0; i < 3; ++i) p[i] = rest;
  views::GetViewPosition(GuestPtr<be_f32>(scratch.address()));
  p[2] = p[2].get() - kLayerObjectDepth->get();
  auto& block = *GuestRecord<camera::BurstDescriptor>(scratch.address() + 3 * sizeof(be_f32));
  block.position = scratch.address();
  block.scale = AddressOf(layer.layerValue);
  const uint32_t object = layer.chainObject.get();
  camera::ApplyBurstDescriptor(object, AddressOf(block));
  camera::SetBurstMode(object, stage::IsSceneLayerFlagSet() != 0u ? kDrivenMode : kShownMode);
}

}  // namespace korvend::object_pool
