/*
 * Sets up layers whose tiles carry effect objects: it installs the layer's callbacks, fills the
 * tiles' sprite fields from static tables and spawns the objects. The two lane layouts share
 * InitLaneLayer and hand it a callable that makes object i of a tile, while the third layout
 * spawns three objects per tile and one for the layer. Spawns go through one block in guest
 * scratch memory, rewritten for each object, and the returned handles are kept in the tiles, with
 * 0 for a lane left empty.
 */
#include "game/object_pool/ground/pool_effect_layers.h"

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/burst_steering.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_release_callbacks.h"
#include "game/object_pool/ground/pool_tile_draw_callbacks.h"
#include "game/views/view_position.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <bit>

namespace korvend::object_pool {
namespace {

// How the sparse layout spawns one lane: a thinned lane may be left empty at random, a raised one
// gets the extra height.
struct Lane {
  bool thinned;
  int32_t descriptor;
  bool raised;
};
// Lanes 2 and 4 are the thinned ones. Each occurs twice among a tile's ten objects, so thinning
// can leave out at most four of them.
constexpr Lane kSparseLanes[kLanes] = {{false, 6, false}, {false, 6, false}, {true, 7, true}, {false, 6, false},
                                       {true, 7, true}};
constexpr uint32_t kDrivenMode = 0;
constexpr int32_t kLayerObjectCap = 1;

float Rest() { return math::kZero->get(); }
float Full() { return math::kOne->get(); }
PoolLayer& LayerAt(uint32_t address) { return *GuestRecord<PoolLayer>(address); }
template <typename T>
uint32_t AddressOf(const T& value) {
  return GuestPtrTo(&value).address();
}

// A spawn at (x, y, z) with the value pointer (0 for none).
struct SpawnBlock {
  // Position and descriptor share a block in guest memory because the descriptor refers to the
  // position by guest address.
  be_f32 position[3];
  camera::BurstDescriptor descriptor;
};
uint32_t Spawn(SpawnBlock& block, int32_t descriptor, float x, float y, float z, uint32_t value) {
  block.position[0] = x;
  block.position[1] = y;
  block.position[2] = z;
  block.descriptor.position = AddressOf(block.position);
  // This takes an address, not a factor: the lane layouts pass 0, the tile-objects layout the
  // address of layer.layerValue.
  block.descriptor.scale = value;
  return camera::SpawnEffectByDescriptor(descriptor, -1, AddressOf(block.descriptor));
}

void LaneTile(PoolTile& tile, int32_t c, int32_t r) {
  // Columns repeat every five but rows do not, so the table needs entries for every grid row: c =
  // 7, r = 2 reads entry 12.
  const LaneTileEntry& e = (*kLaneTileTable)[static_cast<size_t>(5 * r + c % 5)];
  tile.spriteId = e.spriteId.get();
  tile.variants = GuestPtr<be_i32>();
  tile.overlaySprites[0] = e.overlaySprite.get();
  tile.overlaySprites[1] = -1;
  tile.overlaySprites[2] = -1;
  tile.baseSpriteId = -1;
  tile.variantEntry = AddressOf(e);
  tile.transformSlotKey = e.transformSlotKey.get();
  for (be_f32& f : tile.overlayFades) f = 1.0f;
}

// The lane layouts: the first overlay's window and lift, the callbacks, the
// tiles with their ten lane objects (`lane_object` makes object k), the
// key and the view's far distance.
template <typename LaneObject>
void InitLaneLayer(PoolLayer& layer, uint32_t key, LaneObject lane_object) {
  const EffectLayerConstants& k = *kEffectLayerConstants;
  layer.overlays[0].offset[1] = k.overlayLift.get();
  // FadeOverlaysByDepth compares with c >= columnLimit and r >= rowLimit, so this window holds
  // columns 0 to 4 and rows 0 to 2.
  layer.overlays[0].columnLimit = 5;
  layer.overlays[0].rowLimit = 3;
  layer.callback = GuestAddressOf<&UpdateLayerScalarEffect>();
  layer.releaseCallback = GuestAddressOf<&ReleaseTileChainsAndView>();
  layer.tileDrawCallback = GuestAddressOf<&DrawTileChains>();
  GuestStackScratch scratch(sizeof(SpawnBlock));
  SpawnBlock& block = *scratch.as<SpawnBlock>();
  ForEachGridTile(layer, [&](PoolTile& tile, int32_t c, int32_t r) {
    LaneTile(tile, c, r);
    for (int32_t i = 0; i < kLaneObjects; ++i) {
      const uint32_t object = lane_object(block, i);
      // A 0 is stored too, so that an empty lane does not keep an old handle; only the mode call
      // has to skip it.
      tile.objects[i] = object;
      if (object != 0u) camera::SetBurstMode(object, kDrivenMode);
    }
  });
  layer.registryKey = static_cast<int32_t>(key);
  // This alters the view itself and not just the layer.
  views::SetViewClipRange(Full(), k.viewFar.get());
}

// Objects 0 to 4 form the first row and 5 to 9 the second.
float LaneRowDepth(int32_t i) { return i < kLanes ? Rest() : kEffectLayerConstants->laneRowDepth.get(); }

}  // namespace

void InitScalarEffectLayer(uint32_t address) {
  const EffectLayerConstants& k = *kEffectLayerConstants;
  InitLaneLayer(LayerAt(address), kScalarEffectLayerKey, [&](SpawnBlock& block, int32_t i) {
    // Object 7, for example, is lane 2 of the second row and stands at twice the lane spacing.
    return Spawn(block, kScalarLaneDescriptor, static_cast<float>(i % kLanes) * k.laneSpacing.get(),
                 k.laneHeight.get(), LaneRowDepth(i), 0);
  });
}

void InitSparseEffectLayer(uint32_t address) {
  const EffectLayerConstants& k = *kEffectLayerConstants;
  PoolLayer& layer = LayerAt(address);
  layer.position[1] = k.sparseLift.get();
  InitLaneLayer(layer, kSparseEffectLayerKey, [&](SpawnBlock& block, int32_t i) -> uint32_t {
    const int32_t lane = i % kLanes;
    const Lane& l = kSparseLanes[lane];
    // A thinning of 0.3 empties the lane when the draw is below 0.3. Other lanes draw nothing, so
    // a further draw here would shift the random sequence for all later tiles.
    if (l.thinned && k.thinning.get() > math::RandomUnitFloat()) return 0u;
    const float height = k.laneHeight.get() + (l.raised ? k.laneExtraHeight.get() : Rest());
    return Spawn(block, l.descriptor, static_cast<float>(lane) * k.laneSpacing.get(), height, LaneRowDepth(i), 0);
  });
}

void InitTileObjectsLayer(uint32_t address) {
  const EffectLayerConstants& k = *kEffectLayerConstants;
  PoolLayer& layer = LayerAt(address);
  layer.callback = GuestAddressOf<&UpdateLayerTileObjects>();
  layer.releaseCallback = GuestAddressOf<&ReleaseTileChainTriples>();
  layer.tileDrawCallback = GuestAddressOf<&DrawTileLiftedChains>();
  const bool special = (layer.flags.get() & kLayerSpecialKindB) != 0u;
  const float reach = special ? Full() : k.pendingReach.get();
  const int32_t descriptor = special ? kTileObjectDescriptorSpecial : kTileObjectDescriptor;
  const float pitch = layer.pitchX.get();
  // The word holds the bits of a float, so 0x3F800000 reads as 1.0; a numeric conversion would
  // give a huge limit.
  const float lift_limit = std::bit_cast<float>(layer.tileDrawWord.get());
  const float rows_ahead = static_cast<float>(layer.gridRows.get() - layer.rowOrigin.get());
  const TileObjectsTile& entry = *kTileObjectsTile;
  const uint32_t value = AddressOf(layer.layerValue);
  GuestStackScratch scratch(sizeof(SpawnBlock));
  SpawnBlock& block = *scratch.as<SpawnBlock>();
  ForEachGridTile(layer, [&](PoolTile& tile, int32_t, int32_t r) {
    tile.spriteId = entry.words.w[0].get();
    tile.variants = GuestPtr<be_i32>(AddressOf(entry.words.w[0]));
    tile.baseSpriteId = entry.words.w[2].get();
    tile.transformSlotKey = entry.words.w[3].get();
    tile.objectTable = AddressOf(entry.effects);
    for (be_i32& s : tile.overlaySprites) s = -1;
    for (be_f32& f : tile.overlayFades) f = Full();
    // The chance of starting pending grows with the row: with reach 1 and ten rows ahead, row 3
    // gets 0.3 and row 0 gets 0.
    const float p = static_cast<float>(r) * reach / rows_ahead;
    const bool odd = (r & 1) != 0;
    for (int32_t i = 0; i < 3; ++i) {
      float x;
      if (i < 2) {
        const float along = k.objectSpacing.get() * pitch * static_cast<float>(i);
        if (special) {
          // The even-row product is written out in its own order; using along instead could change
          // the last bit of x, as each float product rounds.
          x = odd ? (pitch * k.oddRowShift.get() + along) * k.specialOddScale.get()
                  : pitch * static_cast<float>(i) * k.objectSpacing.get() * k.specialEvenScale.get();
        } else {
          // With pitch 10, spacing 0.5 and shift 0.25, even rows place the two objects at 0 and 5,
          // odd rows at 2.5 and 7.5.
          x = odd ? pitch * k.oddRowShift.get() + along : along;
        }
        tile.liftHeight[i] = Rest();
      } else {
        // The third object is placed at random. Lift, x and the pending test draw in this order,
        // and swapping them would hand each the other's number.
        tile.liftHeight[i] = math::RandomUnitFloat() * lift_limit;
        x = math::RandomUnitFloat() * pitch;
      }
      tile.objectPending[i] = p > math::RandomUnitFloat() ? 1 : 0;
      tile.objects[i] = Spawn(block, descriptor, x, Rest(), Rest(), value);
    }
  });
  // The spawn block's position doubles as the buffer for the view position. Spawn may overwrite
  // it, since its arguments have been read out as floats by then.
  be_f32* view = block.position;
  for (int32_t i = 0; i < 3; ++i) view[i] = Rest();
  views::GetViewPosition(GuestPtrTo(view));
  // The layer's own object uses the plain descriptor even when the tiles took the special one.
  const uint32_t chain =
      Spawn(block, kTileObjectDescriptor, view[0].get(), view[1].get(), view[2].get() - k.layerObjectBack.get(), value);
  layer.chainObject = chain;
  camera::LimitBurstParticleCount(chain, kLayerObjectCap);
  layer.registryKey = -1;
}

}  // namespace korvend::object_pool
