/*
 * Binds the burst objects of a tile to the matrix on top of the stack. One callback gives every
 * object that matrix unchanged, along with a descriptor; the other gives the pending ones a copy
 * shifted along the tile's second axis. Both only read the stack.
 */
#include "game/object_pool/ground/pool_tile_draw_callbacks.h"

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/burst_steering.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/pool_records.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::object_pool {
namespace {

constexpr uint32_t kBoundMode = 1;

}  // namespace

void DrawTileChains(uint32_t tile_address) {
  PoolTile& tile = *GuestRecord<PoolTile>(tile_address);
  // One block serves both: 64 bytes of matrix, then the descriptor directly behind it.
  GuestStackScratch scratch(16 * sizeof(be_f32) + sizeof(camera::BurstDescriptor));
  const uint32_t matrix = scratch.address();
  math::MatrixStore(math::MatrixPtr(matrix));
  auto& descriptor = *GuestRecord<camera::BurstDescriptor>(matrix + 16 * sizeof(be_f32));
  descriptor.position = 0u;
  // Holds the address of the tile's value, not a copy of it.
  descriptor.scale = GuestPtrTo(&tile.rowValueB).address();
  const uint32_t descriptor_address = GuestPtrTo(&descriptor).address();
  for (const be_u32& object : tile.objects) {
    camera::SetBurstTransform(object.get(), matrix);
    camera::ApplyBurstDescriptor(object.get(), descriptor_address);
    camera::SetBurstMode(object.get(), kBoundMode);
  }
}

void DrawTileLiftedChains(uint32_t tile_address) {
  PoolTile& tile = *GuestRecord<PoolTile>(tile_address);
  const float rest = math::kZero->get();
  for (int32_t i = 0; i < 3; ++i) {
    // The flag is only read, so an object is bound again at each draw while it stays set.
    if (tile.objectPending[i] == 0u) continue;
    const uint32_t object = tile.objects[i].get();
    camera::SetBurstMode(object, kBoundMode);
    GuestStackScratch scratch(16 * sizeof(be_f32));
    be_f32* m = scratch.as<be_f32>();
    // Stored afresh for each object, so one object's lift does not add to the next one's.
    math::MatrixStore(math::MatrixPtr(scratch.address()));
    const float h = tile.liftHeight[i].get();
    for (int32_t k = 0; k < 4; ++k) {
      // Each group of four holds three axis factors and then the translation. With h = 3 and a
      // group of 0, 1, 0, 5 the lift is 3 and the translation becomes 8.
      const float lift = std::fmaf(h, m[4 * k + 1].get(), rest * (m[4 * k].get() + m[4 * k + 2].get()));
      m[4 * k + 3] = m[4 * k + 3].get() + lift;
    }
    camera::SetBurstTransform(object, scratch.address());
  }
}

}  // namespace korvend::object_pool
