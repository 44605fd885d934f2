/*
 * Places the pool's live, next and extra layers on the matrix stack once per pass and refreshes
 * what depends on their position. PlacePoolLayers builds the shared view transform, each Place
 * function adds its layer's own shift, and UpdatePoolLayer then derives tile matrices, culling,
 * row values and effects from the matrix on top of the stack. The scroll fields carry over between
 * passes; WrapLayerScroll keeps them small by turning whole tiles into step counts. The live layer
 * goes first, because the next layer is placed by the rows the live one has left.
 */
#include "game/object_pool/ground/pool_placement.h"

#include "game/collision/transform_slots.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/math/sin_cos.h"
#include "game/object_pool/ground/image_constants_ground_placement.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_culling.h"
#include "game/object_pool/ground/pool_look.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cmath>

namespace korvend::object_pool {
namespace {

float R() { return math::kZero->get(); }
float U() { return math::kOne->get(); }

GuestPtr<be_f32> Vector(be_f32 (&v)[3]) { return GuestPtrTo(&v[0]); }

// Compares addresses, so it holds only for the layer inside the running pool task's own work area;
// without that task it answers false.
bool IsExtraLayerOfPool(const PoolLayer& layer) {
  const uint32_t work = tasks::FindTaskWorkArea(kPoolTaskId);
  return work != 0u && &GuestRecord<PoolWorkArea>(work)->layers[kPoolExtraLayer] == &layer;
}

bool NarrowsExtraLayer() {
  const uint32_t work = tasks::FindTaskWorkArea(kPoolTaskId);
  return work != 0u && GuestRecord<PoolWorkArea>(work)->narrowLayer2 != 0u;
}

// The motion vector is turned by the negative heading because the scroll is applied inside the
// heading's rotation, in the layer's own axes. The same deltas go into travel, which is not
// wrapped and so keeps the whole distance.
void PlaceLiveLayer(PoolWorkArea& work) {
  PoolLayer& layer = work.layers[kPoolLiveLayer];
  float m[16];
  BuildRotationYMatrix(m, -layer.heading.get());
  const float speed = layer.speed.get();
  const float vx = speed * work.motionVector[0].get();
  const float vy = speed * work.motionVector[1].get();
  const float vz = speed * work.motionVector[2].get();
  const float dx = m[0] * vx + m[1] * vy + m[2] * vz;
  const float dz = m[8] * vx + m[9] * vy + m[10] * vz;
  layer.scroll[0] = layer.scroll[0].get() + dx;
  layer.scroll[2] = layer.scroll[2].get() + dz;
  layer.travel[0] = layer.travel[0].get() + dx;
  layer.travel[2] = layer.travel[2].get() + dz;
  // Wrapping has to precede the translation by the scroll below; otherwise the tiles would be
  // drawn with a shift that the step counts have already taken over.
  WrapLayerScroll(layer);
  math::MatrixPush();
  math::MatrixRotateY(layer.heading.get());
  // Columns run towards +x and rows towards -z, so this shift brings the origin tile to the
  // layer's zero point. At scale 1, column origin 5 and pitch 10 shift by -50, and column 5 sits
  // at +50.
  math::MatrixTranslate(-static_cast<float>(layer.columnOrigin.get()) * layer.pitchX.get(), R(),
                        static_cast<float>(layer.rowOrigin.get()) * layer.pitchZ.get());
  math::MatrixTranslate(-layer.scroll[0].get(), kPoolLayerLift->get(), -layer.scroll[2].get());
  UpdatePoolLayer(layer);
  // Publishing reads the tile matrices, so it must follow UpdatePoolLayer.
  if ((layer.flags & kLayerTilesDrawn) != 0u) PublishLayerTileSlots(layer);
  math::MatrixPop();
}

// Equal column origins and pitches cancel out, which leaves only the shift along z. With 12 live
// rows left, pitch 10 and scale 1, the layer starts at -120; as the row budget shrinks the live
// layer, this one moves up behind it.
void PlaceNextLayer(PoolWorkArea& work) {
  const PoolLayer& live = work.layers[kPoolLiveLayer];
  PoolLayer& layer = work.layers[kPoolNextLayer];
  math::MatrixPush();
  math::MatrixTranslate(static_cast<float>(live.columnOrigin.get()) * live.pitchX.get(), R(), R());
  math::MatrixTranslate(-static_cast<float>(layer.columnOrigin.get()) * layer.pitchX.get(), R(), R());
  math::MatrixTranslate(R(), R(), -(static_cast<float>(live.shownRows.get()) * live.pitchZ.get() * live.scale[2].get()));
  UpdatePoolLayer(layer);
  math::MatrixPop();
}

// Translates the caller's matrix without a push of its own. That works because it is the last
// layer placed before PlacePoolLayers pops; a layer placed after it would inherit the shift.
void PlaceExtraLayer(PoolLayer& layer) {
  WrapLayerScroll(layer);
  math::MatrixTranslate(-static_cast<float>(layer.columnOrigin.get()) * layer.scale[0].get() * layer.pitchX.get(), R(),
                        static_cast<float>(layer.rowOrigin.get()) * layer.scale[2].get() * layer.pitchZ.get());
  math::MatrixTranslate(-layer.scroll[0].get(), R(), -layer.scroll[2].get());
  UpdatePoolLayer(layer);
}

// A scroll that is not finite would wrap for ever one tile at a time; it
// wraps nothing instead.
bool ScrollIsFinite(const PoolLayer& layer) {
  if (std::isfinite(layer.scroll[0].get()) && std::isfinite(layer.scroll[2].get())) return true;
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("object_pool", spdlog::level::warn, "layer scroll ({}, {}) is not finite; nothing wraps",
             layer.scroll[0].get(), layer.scroll[2].get());
  }
  return false;
}

}  // namespace

void PlacePoolLayers(PoolWorkArea& work) {
  // Runs before any layer publishes, so the slots this pass adds come after the removal.
  collision::RemoveTransientTransformSlots();
  math::MatrixPushIdentity();
  if ((work.flags & kPoolPlacedByGamePoints) != 0u) {
    GuestStackScratch points(9 * sizeof(be_f32));
    auto* p = points.as<be_f32>();
    for (int32_t i = 0; i < 9; ++i) p[i] = R();
    const GuestPtr<be_f32> a = GuestPtrTo(&p[0]), b = GuestPtrTo(&p[3]), c = GuestPtrTo(&p[6]);
    flow::GetGamePointB(a);
    flow::GetGamePointD(b);
    flow::GetGamePointE(c);
    // Only x and z of the first point are used, and from the second only its middle component, as
    // the turn about the vertical axis. The third is a full translation inside that turn.
    math::MatrixTranslate(p[0].get(), R(), p[2].get());
    math::MatrixRotateY(p[4].get());
    math::MatrixTranslate(p[6].get(), p[7].get(), p[8].get());
  }
  math::MatrixTranslate(work.viewOffset[0].get(), work.viewOffset[1].get(), work.viewOffset[2].get());
  math::MatrixRotateX(work.viewPitch.get());
  if ((work.layers[kPoolLiveLayer].flags & kLayerInUse) != 0u) PlaceLiveLayer(work);
  if ((work.layers[kPoolNextLayer].flags & kLayerInUse) != 0u) PlaceNextLayer(work);
  if ((work.layers[kPoolExtraLayer].flags & kLayerInUse) != 0u) PlaceExtraLayer(work.layers[kPoolExtraLayer]);
  math::MatrixPop();
}

// The caller must have the layer's transform on top of the matrix stack. The callback runs first,
// so the steps after it see its changes to the layer, and culling follows the matrices.
void UpdatePoolLayer(PoolLayer& layer) {
  if (layer.callback != 0u && (layer.flags & kLayerRunsCallback) != 0u) {
    CallGuest<void>(layer.callback.get(), GuestPtrTo(&layer).address());
  }
  if ((layer.flags & kLayerDrawn) != 0u) SetKeyRegistryEntryScale(layer.registryKey.get(), Vector(layer.registryScale));
  ComputeLayerTileMatrices(layer);
  CullPoolLayerTiles(layer);
  UpdateLayerRowValues(layer);
  UpdateLayerTileEffects(layer);
}

// Scale is applied before the tile offsets, so neighbouring tiles lie pitch times scale apart, the
// same size WrapLayerScroll takes as one tile. With scale 2 and pitch 10, row 3 lies at -60 along
// z.
void ComputeLayerTileMatrices(PoolLayer& layer) {
  math::MatrixPush();
  math::MatrixTranslateVecUnchecked(Vector(layer.position));
  math::MatrixTranslateVecUnchecked(Vector(layer.offset));
  math::MatrixScaleVecUnchecked(Vector(layer.scale));
  const bool extra = IsExtraLayerOfPool(layer);
  const float narrow = extra && NarrowsExtraLayer() ? kPoolNarrowFactor->get() : U();
  const int32_t rows = std::min(layer.shownRows.get(), kPoolGridSize);
  const int32_t columns = std::min(layer.shownColumns.get(), kPoolGridSize);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      PoolTile& tile = TileAt(layer, c, r);
      tile.placed = 1;
      math::MatrixPush();
      math::MatrixTranslate(static_cast<float>(c) * layer.pitchX.get(), R(),
                            -(static_cast<float>(r) * layer.pitchZ.get()));
      // Scaling after the tile's own translation shrinks the tile around its origin and leaves the
      // spacing between tiles as it was.
      if (extra) math::MatrixScale(narrow, U(), narrow);
      math::MatrixStore(GuestPtrTo(&tile.matrix[0]));
      math::MatrixPop();
    }
  }
  math::MatrixPop();
}

// Leaves the visible position unchanged by trading one tile of scroll for one count. With a depth
// of 10 and a fraction of 0.5, z = -6 becomes 4 and rowScroll goes up by one. The axes count in
// opposite directions: negative z raises rowScroll, negative x lowers columnScroll.
void WrapLayerScroll(PoolLayer& layer) {
  const int32_t old_columns = layer.columnScroll.get();
  const int32_t old_rows = layer.rowScroll.get();
  if (ScrollIsFinite(layer)) {
    const double fraction = kPoolWrapFraction->get();
    const float depth = layer.scale[2].get() * layer.pitchZ.get();
    const float width = layer.scale[0].get() * layer.pitchX.get();
    const float z = layer.scroll[2].get();
    if (z < -(depth * fraction)) {
      layer.rowScroll = old_rows + 1;
      layer.scroll[2] = z + depth;
    } else if (z > depth * fraction) {
      layer.rowScroll = old_rows - 1;
      layer.scroll[2] = z - depth;
    }
    const float x = layer.scroll[0].get();
    if (x < -(width * fraction)) {
      layer.columnScroll = old_columns - 1;
      layer.scroll[0] = x + width;
    } else if (x > width * fraction) {
      layer.columnScroll = old_columns + 1;
      layer.scroll[0] = x - width;
    }
  }
  // Set on every call, also when the scroll is not finite, so that the steps read 0 when nothing
  // wrapped instead of keeping the previous ones.
  layer.columnStep = layer.columnScroll.get() - old_columns;
  layer.rowStep = layer.rowScroll.get() - old_rows;
  // Only forward steps use up the budget; stepping back gives no rows back. A layer with one row
  // left drops to 0 on a step of 1 and gets kLayerRowBudgetUsed.
  if (layer.rowStep.get() >= 1 && (layer.flags & kLayerUsesRowBudget) != 0u) {
    if (layer.shownRows.get() > 0) layer.shownRows = layer.shownRows.get() - layer.rowStep.get();
    if (layer.shownRows.get() <= 0) {
      layer.shownRows = 0;
      layer.flags = layer.flags | kLayerRowBudgetUsed;
    }
  }
}

void UpdateLayerRowValues(PoolLayer& layer) {
  const int32_t rows = std::min(layer.shownRows.get(), kPoolGridSize);
  const int32_t columns = std::min(layer.shownColumns.get(), kPoolGridSize);
  // The switch sits in the top byte of the word, hence the shift. A range that is off gives its
  // tiles the full value.
  const bool a_on = (layer.rowValueAOn.get() >> 24) != 0u;
  const bool b_on = (layer.rowValueBOn.get() >> 24) != 0u;
  for (int32_t r = 0; r < rows; ++r) {
    const float a = a_on ? RowRamp(layer, r, layer.rowValueA[0].get(), layer.rowValueA[1].get()) : U();
    const float b = b_on ? RowRamp(layer, r, layer.rowValueB[0].get(), layer.rowValueB[1].get()) : U();
    for (int32_t c = 0; c < columns; ++c) {
      TileAt(layer, c, r).rowValueA = a;
      TileAt(layer, c, r).rowValueB = b;
    }
  }
}

void PublishLayerTileSlots(PoolLayer& layer) {
  if (layer.slotColumns.get() <= 0 || layer.slotRows.get() <= 0) return;
  // The window reaches h columns to either side of the origin: slotColumns 3 at column origin 8
  // gives h = 2 and columns 6 to 10.
  const int32_t h = layer.slotColumns.get() - 1;
  const int32_t first_row = layer.rowOrigin.get(), last_row = first_row + layer.slotRows.get() - 1;
  const int32_t first_column = layer.columnOrigin.get() - h, last_column = layer.columnOrigin.get() + h;
  const int32_t top = kPoolGridSize - 1;
  if (first_row < 0 || last_row > top || first_column < 0 || last_column > top) {
    static int32_t logged_kind = -0x7FFFFFFF;
    // Logs again only when the layout kind differs from the last one logged, so a layout that
    // stays does not fill the log each pass.
    if (logged_kind != layer.layoutKind.get()) {
      logged_kind = layer.layoutKind.get();
      VELA_LOG("object_pool", spdlog::level::warn,
               "layout {}: slot window columns {}..{}, rows {}..{} leaves the grid; cut to 0..{}", logged_kind,
               first_column, last_column, first_row, last_row, top);
    }
  }
  for (int32_t r = std::max(first_row, 0); r <= std::min(last_row, top); ++r) {
    for (int32_t c = std::max(first_column, 0); c <= std::min(last_column, top); ++c) {
      PoolTile& tile = TileAt(layer, c, r);
      if (tile.transformSlotKey == 0) continue;
      const uint32_t key = collision::AddTransformSlotSwapped(static_cast<uint32_t>(tile.transformSlotKey.get()), 1, 1);
      // A key of 0 means there is no slot to give a matrix to, so the tile is passed over.
      if (key != 0u) collision::SetTransformSlotMatrix(key, GuestPtrTo(&tile.matrix[0]));
    }
  }
}

// Callers multiply rows by a vector, so a quarter turn takes +z to +x and +x to -z. Passing a
// negative angle gives the inverse turn.
void BuildRotationYMatrix(float* m, float angle) {
  be_f32 s, c;
  math::ComputeSinCos(&s, &c, angle);
  for (int32_t i = 0; i < 16; ++i) m[i] = R();
  m[0] = c.get();
  m[2] = s.get();
  m[8] = -s.get();
  m[10] = c.get();
  m[5] = m[15] = U();
}

}  // namespace korvend::object_pool
