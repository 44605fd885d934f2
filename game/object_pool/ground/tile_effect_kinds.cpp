/*
 * Creates and updates the effect objects of pool tiles. A handler gathers the tile matrix, the
 * value and any position or offset from its argument record into temporary guest memory, then
 * passes the addresses to the effects functions. Those temporaries last for one handler call, so
 * an update builds them again from its current arguments. The emitter and tile-follow kinds work
 * through transform sources; the proximity and offset-state kinds use a moved matrix and state
 * parameters.
 */
#include "game/object_pool/ground/tile_effect_kinds.h"

#include "game/effects/effect_object_access.h"
#include "game/effects/effect_objects.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/handled_effect_objects.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/player/player_vector_queries.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <limits>

namespace korvend::object_pool {
namespace {

using effects::EffectTransformSource;

constexpr uint32_t kFlagsOn = 0;
constexpr uint32_t kFlagsOff = 8;
constexpr int32_t kEmitterRunAhead = 30;
constexpr int32_t kEmitterRepeatEvery = 10;
constexpr int32_t kRaisedRunAhead = 600;
constexpr int32_t kRaisedRepeatEvery = 40;
constexpr uint32_t kProximityOptions = 4;
constexpr uint32_t kOffsetStateOptions = 16;
constexpr int32_t kNoGroup = -1;

float R() { return math::kZero->get(); }

// Whole time units, truncated toward zero; NaN the lowest integer, 2^31 and
// above the highest.
int32_t Units(float t) {
  if (std::isnan(t)) return std::numeric_limits<int32_t>::min();
  // The range tests come before the cast because converting a float outside the int32_t range is
  // undefined in C++.
  if (t >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (t <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

// With k = 10, a time of 40.7 counts as 40 and gives kFlagsOn, while 41.0 to 49.9 give kFlagsOff.
// Two calls within the same whole unit get the same answer.
uint32_t FlagsEvery(float time, int32_t k) { return Units(time) % k == 0 ? kFlagsOn : kFlagsOff; }

const EmitterPoint& PointAt(uint32_t points, uint32_t i) { return GuestRecord<EmitterPoint>(points)[i]; }
uint32_t Address(const be_f32* v) { return GuestPtrTo(v).address(); }

// The value argument in guest memory, for the sources' factor pointer.
struct ValueCell {
  // Handlers with transform sources declare this cell ahead of them, so the address the sources
  // hold outlives them.
  explicit ValueCell(float value) : scratch(sizeof(be_f32)) { *scratch.as<be_f32>() = value; }
  uint32_t address() const { return scratch.address(); }
  GuestStackScratch scratch;
};

// One source per point in a temporary block, freed when it goes.
class EmitterSources {
 public:
  // The sources hold addresses inside the point records, so those must stay in place while the
  // block is in use; value, matrix and flags are shared by the whole set. A count above
  // kMaxEmitterPoints asks for 0xFFFFFFFF bytes instead of the product.
  EmitterSources(uint32_t count, uint32_t points, uint32_t matrix, uint32_t value, uint32_t flags)
      : count_(count),
        block_(core::OperatorNew(count > kMaxEmitterPoints ? 0xFFFFFFFFu : count * sizeof(EffectTransformSource))) {
    auto* s = GuestRecord<EffectTransformSource>(block_);
    for (uint32_t i = 0; i < count; ++i) {
      const EmitterPoint& p = PointAt(points, i);
      s[i] = {be_u32{Address(p.position)}, be_u32{Address(p.direction)}, be_u32{value}, be_u32{matrix}, be_u32{0},
              be_u32{flags}};
    }
  }
  ~EmitterSources() { core::OperatorDelete(block_); }
  // A copy would free the same block a second time.
  EmitterSources(const EmitterSources&) = delete;
  EmitterSources& operator=(const EmitterSources&) = delete;
  uint32_t address() const { return block_; }
  auto count() const { return static_cast<int32_t>(count_); }

 private:
  uint32_t count_;
  uint32_t block_;
};

// An emitter set is made from its first point: without one it is never
// made (logged once).
uint32_t NoPoints(uint32_t effect) {
  // One mark serves both emitter set kinds, so just the first effect to arrive without points is
  // named in the log.
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("object_pool", spdlog::level::warn, "emitter set effect {} lists no points; not made", effect);
  }
  return 0;
}

// A single source on the guest stack.
struct SingleSource {
  SingleSource(uint32_t position, uint32_t direction, uint32_t value, uint32_t matrix, uint32_t flags)
      : scratch(sizeof(EffectTransformSource)) {
    *scratch.as<EffectTransformSource>() = {be_u32{position}, be_u32{direction}, be_u32{value},
                                            be_u32{matrix},   be_u32{0},         be_u32{flags}};
  }
  uint32_t address() const { return scratch.address(); }
  void Clear() { *scratch.as<EffectTransformSource>() = EffectTransformSource{}; }
  GuestStackScratch scratch;
};

// The tile matrix moved by the offset in the tile's own frame.
struct OffsetMatrix {
  OffsetMatrix(uint32_t matrix, uint32_t offset) : scratch(16 * sizeof(be_f32)) {
    // Push and pop must stay paired to leave the matrix stack as it was, and the store has to come
    // before the pop, which drops the moved matrix.
    math::MatrixPushLoad(math::MatrixPtr(matrix));
    math::MatrixTranslateVecUnchecked(GuestPtr<be_f32>(offset));
    math::MatrixStore(math::MatrixPtr(scratch.address()));
    math::MatrixPop();
  }
  GuestPtr<be_f32> ptr() const { return GuestPtr<be_f32>(scratch.address()); }
  GuestStackScratch scratch;
};

// The layer's nearest distance lowered to the player's distance from m's
// place.
void NoteNearestDistance(uint32_t layer, const OffsetMatrix& m) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  const GuestPtr<be_f32> p(scratch.address());
  player::PlayerGetPosition(p);
  const GuestPtr<be_f32> e = m.ptr();
  // Elements 3, 7 and 11 hold the translation of the stored matrix. A player at (3, 0, 4) and an
  // effect at the origin give a distance of 5.
  const float d[4] = {p[0].get() - e[3].get(), p[1].get() - e[7].get(), p[2].get() - e[11].get(), R()};
  const float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
  PoolLayer& l = *GuestRecord<PoolLayer>(layer);
  if (distance < l.nearestEffectDistance.get()) l.nearestEffectDistance = distance;
}

}  // namespace

uint32_t CreateEmitterSetEffect(uint32_t count, uint32_t points, uint32_t matrix, uint32_t, uint32_t, float value) {
  if (count == 0u) return NoPoints(kEmitterSetEffect);
  const ValueCell v(value);
  const EmitterSources sources(count, points, matrix, v.address(), kFlagsOn);
  const uint32_t object =
      effects::CreateEffectObjectMulti(kEmitterSetEffect, kNoGroup, sources.address(), sources.count());
  // Without an object there is nothing to step, and the 0 has the creation tried again.
  if (object == 0u) return 0;
  effects::SetInstancePosition(object, Address(PointAt(points, 0).anchor));
  // The object is run 30 steps ahead before its handle is returned, with the transforms applied
  // again after steps 10, 20 and 30. Counting from 1 keeps a repeat from falling after the very
  // first step.
  for (int32_t s = 1; s <= kEmitterRunAhead; ++s) {
    effects::StepEffectObjectLink(object);
    if (s % kEmitterRepeatEvery == 0) effects::ApplyObjectTransformRepeated(object, sources.address(), sources.count());
  }
  return object;
}

void UpdateEmitterSetEffect(uint32_t object, uint32_t count, uint32_t points, uint32_t matrix, uint32_t, uint32_t,
                            float value, float time) {
  const ValueCell v(value);
  const EmitterSources sources(count, points, matrix, v.address(), FlagsEvery(time, kEmitterRepeatEvery));
  effects::ApplyObjectTransformRepeated(object, sources.address(), sources.count());
  effects::SetInstancePosition(object, Address(PointAt(points, 0).anchor));
}

// Unlike the plain emitter set, this one starts with kFlagsOff, is not run ahead and gets no
// instance position.
uint32_t CreateQuietEmitterSetEffect(uint32_t count, uint32_t points, uint32_t matrix, uint32_t, uint32_t,
                                     float value) {
  if (count == 0u) return NoPoints(kQuietEmitterSetEffect);
  const ValueCell v(value);
  const EmitterSources sources(count, points, matrix, v.address(), kFlagsOff);
  return effects::CreateEffectObjectMulti(kQuietEmitterSetEffect, kNoGroup, sources.address(), sources.count());
}

uint32_t CreateRaisedEmitterEffect(uint32_t, uint32_t point, uint32_t matrix, uint32_t, uint32_t, float value) {
  const EmitterPoint& e = PointAt(point, 0);
  const ValueCell v(value);
  GuestStackScratch raised(3 * sizeof(be_f32));
  // The height is added to a copy, so the point record itself keeps its position.
  be_f32* p = raised.as<be_f32>();
  p[0] = e.position[0];
  p[1] = e.position[1].get() + kRaisedEmitterHeight->get();
  p[2] = e.position[2];
  SingleSource source(raised.address(), Address(e.direction), v.address(), matrix, kFlagsOn);
  const uint32_t object = effects::CreateEffectObject(kRaisedEmitterEffect, kNoGroup, source.address());
  // Position, direction, value and matrix count for the creation alone; the repeats below use a
  // source reset to its defaults.
  source.Clear();
  effects::SetInstancePosition(object, Address(e.anchor));
  // 600 steps with a repeat after each 40th make 15 repeats before the handle is returned.
  for (int32_t s = 1; s <= kRaisedRunAhead; ++s) {
    effects::StepEffectObjectLink(object);
    if (s % kRaisedRepeatEvery == 0) effects::ApplyObjectTransform(object, source.address());
  }
  return object;
}

void UpdateRaisedEmitterEffect(uint32_t object, uint32_t, uint32_t point, uint32_t matrix, uint32_t, uint32_t,
                               float value, float time) {
  const ValueCell v(value);
  const SingleSource source(0, 0, v.address(), matrix, FlagsEvery(time, kRaisedRepeatEvery));
  effects::ApplyObjectTransform(object, source.address());
  effects::SetInstancePosition(object, Address(PointAt(point, 0).anchor));
}

uint32_t CreateTileFollowEffect(uint32_t, uint32_t, uint32_t matrix, uint32_t, uint32_t layer, float value) {
  // The 0 means not made yet, so the effect can appear once the layer has kLayerTilesDrawn; the
  // extra layer of a transition is given that flag at the end of its fade-in.
  if ((GuestRecord<PoolLayer>(layer)->flags & kLayerTilesDrawn) == 0u) return 0;
  const ValueCell v(value);
  const SingleSource source(0, 0, v.address(), matrix, kFlagsOff);
  return effects::CreateEffectObject(kTileFollowEffect, kNoGroup, source.address());
}

void UpdateTileFollowEffect(uint32_t object, uint32_t, uint32_t, uint32_t matrix, uint32_t, uint32_t, float value,
                            float) {
  // The layer flag is not looked at again, so an existing object goes on following its tile after
  // the flag is cleared.
  const ValueCell v(value);
  const SingleSource source(0, 0, v.address(), matrix, kFlagsOff);
  effects::ApplyObjectTransform(object, source.address());
}

uint32_t CreateProximityEffect(uint32_t, uint32_t offset, uint32_t matrix, uint32_t, uint32_t layer, float value) {
  const OffsetMatrix m(matrix, offset);
  const ValueCell v(value);
  GuestStackScratch options(sizeof(be_u32));
  *options.as<be_u32>() = kProximityOptions;
  const uint32_t object = effects::CreateHandledEffectObject(kProximityEffectModel, m.ptr().address(), options.address());
  // The moved matrix already went in at creation, so the state call gets a null matrix here; the
  // update passes it instead.
  effects::SetEffectStateParams(object, 0, v.address(), GuestPtr<be_f32>{});
  // Noted at creation too, so a new effect counts towards the layer's distance before its first
  // update.
  NoteNearestDistance(layer, m);
  return object;
}

void UpdateProximityEffect(uint32_t object, uint32_t, uint32_t offset, uint32_t matrix, uint32_t, uint32_t layer,
                           float value, float) {
  const OffsetMatrix m(matrix, offset);
  const ValueCell v(value);
  effects::SetEffectStateParams(object, 0, v.address(), m.ptr());
  NoteNearestDistance(layer, m);
}

uint32_t CreateOffsetStateEffect(uint32_t, uint32_t record, uint32_t matrix, uint32_t, uint32_t, float value) {
  // The record carries both the effect number and the offset, so this one handler can serve
  // different effects.
  const OffsetStateRecord& r = *GuestRecord<OffsetStateRecord>(record);
  const OffsetMatrix m(matrix, Address(r.offset));
  const ValueCell v(value);
  GuestStackScratch options(sizeof(be_u32));
  *options.as<be_u32>() = kOffsetStateOptions;
  const uint32_t object =
      effects::CreateHandledEffectObject(static_cast<uint32_t>(r.effectId.get()), m.ptr().address(), options.address());
  effects::SetEffectStateParams(object, 0, v.address(), GuestPtr<be_f32>{});
  return object;
}

void UpdateOffsetStateEffect(uint32_t object, uint32_t, uint32_t record, uint32_t matrix, uint32_t, uint32_t,
                             float value, float) {
  // The record is read again on each update, but just for its offset; the effect number was
  // settled at creation.
  const OffsetStateRecord& r = *GuestRecord<OffsetStateRecord>(record);
  const OffsetMatrix m(matrix, Address(r.offset));
  const ValueCell v(value);
  effects::SetEffectStateParams(object, 0, v.address(), m.ptr());
}

}  // namespace korvend::object_pool
