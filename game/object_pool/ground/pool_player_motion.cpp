/*
 * Scrolls the ground by the player's motion and answers track queries in the coordinates of the
 * scrolled ground. AdvancePoolByPlayer turns the player's vector into the layer's axes, adds it to
 * scroll and travel, and then moves the grid until no whole tile is left to wrap.
 * ComputeTask11Vector reads the origins, pitches and travel of the live layer to shift a point
 * before the search and the result after it. Both find the pool through its task and do no work
 * without it.
 */
#include "game/object_pool/ground/pool_player_motion.h"

#include "game/object_pool/ground/pool_grid_scroll.h"
#include "game/object_pool/ground/pool_placement.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/track_search.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::object_pool {
namespace {

PoolWorkArea* Pool() {
  const uint32_t work = tasks::FindTaskWorkArea(kPoolTaskId);
  return work == 0u ? nullptr : GuestRecord<PoolWorkArea>(work);
}

bool MotionIsFinite(float dx, float dz) {
  if (std::isfinite(dx) && std::isfinite(dz)) return true;
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("object_pool", spdlog::level::warn, "player motion ({}, {}) is not finite; the ground stays", dx, dz);
  }
  return false;
}

// WrapLayerScroll takes at most one tile per axis, and ScrollLayerGrid has to follow each wrap
// before the next call overwrites the steps. At a wrap fraction of 0.5, three tiles of scroll take
// three rounds plus a last one that finds both steps 0. At the limit, the remaining scroll stays
// in the layer for a later call.
void ScrollUntilSettled(PoolLayer& layer) {
  for (int32_t tiles = 0;; ++tiles) {
    if (tiles == kMaxScrollTilesPerCall) {
      VELA_LOG("object_pool", spdlog::level::warn, "layout {}: {} tiles scrolled in one motion step; the rest waits",
               layer.layoutKind.get(), tiles);
      return;
    }
    WrapLayerScroll(layer);
    ScrollLayerGrid(layer);
    if (layer.columnStep.get() == 0 && layer.rowStep.get() == 0) return;
  }
}

}  // namespace

void AdvancePoolByPlayer() {
  PoolWorkArea* work = Pool();
  if (work == nullptr) return;
  PoolLayer& saved = work->layers[kPoolSavedLayer];
  // A saved layer in use takes the motion in place of the live one; the two are not both moved in
  // one call.
  PoolLayer& layer = (saved.flags & kLayerInUse) != 0u ? saved : work->layers[kPoolLiveLayer];
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> v(scratch.address());
  player::PlayerGetVectorA(v);
  float m[16];
  BuildRotationYMatrix(m, -layer.heading.get());
  const float vx = v[0].get(), vy = v[1].get(), vz = v[2].get();
  const float dx = m[0] * vx + m[1] * vy + m[2] * vz;
  const float dz = m[8] * vx + m[9] * vy + m[10] * vz;
  // Checked before anything is added, since a NaN or infinity would stay in scroll and travel for
  // good.
  if (!MotionIsFinite(dx, dz)) return;
  layer.scroll[0] = layer.scroll[0].get() + dx;
  layer.scroll[2] = layer.scroll[2].get() + dz;
  layer.travel[0] = layer.travel[0].get() + dx;
  layer.travel[2] = layer.travel[2].get() + dz;
  ScrollUntilSettled(layer);
}

// Returns -1 without a pool or when the live layer does not run its callback; otherwise the search
// result is passed on.
int32_t ComputeTask11Vector(GuestPtr<be_f32> point, int32_t selector, GuestPtr<be_f32> out) {
  const PoolWorkArea* work = Pool();
  if (work == nullptr) return -1;
  const PoolLayer& layer = work->layers[kPoolLiveLayer];
  if ((layer.flags & kLayerRunsCallback) == 0u) return -1;
  const auto c = static_cast<float>(layer.columnOrigin.get() - layer.originColumnBase.get());
  const auto r = static_cast<float>(layer.rowOrigin.get() - layer.originRowBase.get());
  const float px = layer.pitchX.get(), pz = layer.pitchZ.get();
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* q = scratch.as<be_f32>();
  // The origin's move since its base is turned into distance: column origin 10 with base 8 and
  // pitch 5 adds 10 to x. Rows run towards -z, so their part is subtracted.
  q[0] = point[0].get() + px * c + layer.scrollStart[0].get();
  q[1] = point[1].get() + layer.scrollStart[1].get();
  q[2] = point[2].get() + layer.scrollStart[2].get() - pz * r;
  const int32_t result = FindNearestTrackPoint(work, GuestPtr<be_f32>(scratch.address()), selector, out);
  // A failed search or a null out skips the shift back, which takes off the same offsets along
  // with the layer's travel.
  if (result >= 0 && out) {
    out[0] = out[0].get() - (layer.travel[0].get() + px * c + layer.scrollStart[0].get());
    out[1] = out[1].get() - (layer.scrollStart[1].get() + layer.travel[1].get());
    out[2] = out[2].get() - (layer.scrollStart[2].get() - pz * r + layer.travel[2].get());
  }
  return result;
}

}  // namespace korvend::object_pool
