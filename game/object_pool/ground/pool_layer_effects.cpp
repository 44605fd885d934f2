/*
 * Creates the effect objects a layer holds on to and feeds them fresh values on each call. The
 * simple forms go through Keep, which fills an empty slot and feeds it in the same call; the
 * anchored and coverage forms build a matrix and two values and go through LinkMotion. Handles
 * persist in the layer's linkedObject, linkedObject2 and instanceObjects fields, while vectors,
 * matrices and parameter blocks live in guest scratch for one call. The raised form also reads the
 * matrix-stack top, so the layer's placement must be on it when the call is made.
 */
#include "game/object_pool/ground/pool_layer_effects.h"

#include "game/effects/effect_objects.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/model_effect_objects.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/player/player_vector_queries.h"
#include "game/views/view_position.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::object_pool {
namespace {

constexpr int32_t kAnchoredOptions = 8;

float Rest() { return math::kZero->get(); }
float Full() { return math::kOne->get(); }
float Tuning(int32_t i) { return (*kLayerTuning)[static_cast<size_t>(i)].get(); }
template <typename T>
uint32_t AddressOf(const T& value) {
  return GuestPtrTo(&value).address();
}

// Guest scratch for one effect block's temporaries.
struct EffectScratch {
  // The effect calls take guest addresses, so these temporaries have to sit in guest memory and
  // not in ordinary C++ locals.
  be_f32 v[3];
  be_f32 t[3];
  be_f32 matrix[16];
  be_f32 valueA, valueB;
  be_i32 options;
  EffectParamBlock block;
  effects::EffectTransformSource sources[kRingPoints];
  be_f32 points[kRingPoints][3];
};

void Fill3(be_f32* v, float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// The keep-alive rule: created when the slot is empty, fed when it holds one.
template <typename Create, typename Feed>
void Keep(be_u32& slot, Create create, Feed feed) {
  // The second test is not an else: an object created just now is fed at once, and a creation that
  // returned zero is not fed.
  if (slot == 0u) slot = create();
  if (slot != 0u) feed(slot.get());
}

// Builds the vector (0, raise, 0) and passes the same guest address to creation and feed. The
// callers differ in the raise and in the creation function they hand over.
void KeepFedByVector(PoolLayer& layer, float raise, uint32_t (*create)(uint32_t)) {
  GuestStackScratch scratch(sizeof(EffectScratch));
  EffectScratch& s = *scratch.as<EffectScratch>();
  Fill3(s.v, Rest(), raise, Rest());
  const uint32_t v = AddressOf(s.v);
  Keep(layer.linkedObject, [&] { return create(v); },
       [&](uint32_t object) { effects::SetEffectStateParams(object, 0, v, GuestPtr<be_f32>()); });
}

uint32_t CreateFixed(uint32_t v) { return effects::CreateHandledEffectObjectC(kFixedLayerEffect, v, 0); }
uint32_t CreatePlaced(uint32_t v) { return effects::CreatePlacedModelEffect(v); }
uint32_t CreateRaised(uint32_t v) { return effects::CreateHandledEffectObjectC(kRaisedLayerEffect, v, 0); }

struct AnchoredForm {
  // The four indexes point into the tuning table: a0 and b0 pick the addend, a1 and b1 the factor
  // applied to the player's scalar. Form A, for example, gets valueA = scalar * Tuning(20) +
  // Tuning(19).
  uint32_t effect;
  int32_t a0, a1, b0, b1;
  bool pitched;
};
// Rows must stay in the order of the AnchoredEffect enumerators, because KeepAnchoredEffect uses
// the enumerator's value as the index.
constexpr AnchoredForm kAnchoredForms[] = {
    {kAnchoredEffectA, 19, 20, 17, 18, false},
    {kAnchoredEffectB, 14, 15, 12, 13, false},
    {kAnchoredEffectC, 10, 11, 6, 7, true},
};

// The block's matrix on every update but the creating one, then the feed.
void LinkMotion(be_u32& slot, EffectScratch& s, uint32_t effect, uint32_t options) {
  // The block starts with a null matrix and keeps it when the object is created below, since
  // creation has already been given the matrix address.
  s.block.matrix = 0u;
  s.block.unused = 0u;
  s.block.valueA = AddressOf(s.valueA);
  s.block.valueB = AddressOf(s.valueB);
  if (slot == 0u) {
    slot = effects::CreateHandledEffectObject(effect, AddressOf(s.matrix), options);
  } else {
    s.block.matrix = AddressOf(s.matrix);
  }
  if (slot != 0u) effects::UpdateObjectLinkMotion(slot.get(), AddressOf(s.block));
}

void PlayerPosition(be_f32* v) {
  // Zeroed first, so a component the query leaves unwritten reads as zero.
  Fill3(v, Rest(), Rest(), Rest());
  player::PlayerGetPosition(GuestPtrTo(v));
}

// The share of shown rows whose middle-column tile shows a sprite.
float ShownCoverage(PoolLayer& layer) {
  const int32_t rows = std::min(layer.shownRows.get(), kPoolGridSize);
  // With 5 shown columns the middle is column 2; the clamp keeps the index inside the grid for
  // zero or oversized counts.
  const int32_t middle = std::clamp(layer.shownColumns.get() / 2, 0, kPoolGridSize - 1);
  float coverage = Rest();
  // Must come before the division below, which would otherwise divide by a zero row count.
  if (rows <= 0) return coverage;
  // With 8 shown rows each row is worth 0.125, so 6 rows with a sprite in the middle column give
  // 0.75.
  const float share = Full() / static_cast<float>(layer.shownRows.get());
  for (int32_t r = 0; r < rows; ++r) {
    if (TileAt(layer, middle, r).spriteId != -1) coverage += share;
  }
  return coverage;
}

}  // namespace

void KeepFixedEffect(PoolLayer& layer) { KeepFedByVector(layer, Rest(), &CreateFixed); }
void KeepPlacedEffect(PoolLayer& layer) { KeepFedByVector(layer, Rest(), &CreatePlaced); }

void KeepRaisedEffect(PoolLayer& layer) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  be_f32* t = scratch.as<be_f32>();
  Fill3(t, Rest(), Rest(), Rest());
  math::MatrixGetTranslation(math::Vec3Ptr(scratch.address()));
  // Just the height of the placement is taken over; x and z go out as zero from KeepFedByVector.
  KeepFedByVector(layer, kRaisedEffectHeight->get() + t[1].get(), &CreateRaised);
}

void KeepAnchoredEffect(PoolLayer& layer, AnchoredEffect variant) {
  const AnchoredForm& form = kAnchoredForms[static_cast<int>(variant)];
  GuestStackScratch scratch(sizeof(EffectScratch));
  EffectScratch& s = *scratch.as<EffectScratch>();
  const float first = player::PlayerGetScalarB();
  s.valueA = first * Tuning(form.a1) + Tuning(form.a0);
  const float second = player::PlayerGetScalarB();
  s.valueB = second * Tuning(form.b1) + Tuning(form.b0);
  // Gives Tuning(8) at a scalar of zero and Tuning(8) - Tuning(9) at one. It is worked out for
  // each variant but applied to the pitched one alone.
  const float pitch = Tuning(8) - second * Tuning(9);
  PlayerPosition(s.v);
  Fill3(s.t, Rest(), Rest(), Rest());
  views::GetViewAngles(GuestPtrTo(s.t));
  // Built on a pushed identity, so the caller's matrix top is not mixed in and comes back with the
  // pop. Translation goes first and the rotations after it, which turns the effect about the
  // player's position.
  math::MatrixPushIdentity();
  math::MatrixTranslateVecUnchecked(GuestPtrTo(s.v));
  math::MatrixRotateY(s.t[1].get());
  if (form.pitched) math::MatrixRotateX(pitch * kPoolHeadingAngleFactor->get());
  math::MatrixStore(math::MatrixPtr(AddressOf(s.matrix)));
  math::MatrixPop();
  s.options = kAnchoredOptions;
  // Form B has a slot of its own, so it can be kept on the same layer beside form A or C without
  // either overwriting the other's handle.
  be_u32& slot = variant == AnchoredEffect::kB ? layer.linkedObject2 : layer.linkedObject;
  LinkMotion(slot, s, form.effect, AddressOf(s.options));
}

void KeepRingsAndCoverage(PoolLayer& layer) {
  GuestStackScratch scratch(sizeof(EffectScratch));
  EffectScratch& s = *scratch.as<EffectScratch>();
  const RingPlacement& rings = *kRingPlacement;
  for (int32_t k = 0; k < 2; ++k) {
    // Each ring is tested by itself, so if one creation fails the next call retries that ring and
    // leaves the other alone.
    if (layer.instanceObjects[k] != 0u) continue;
    for (int32_t m = 0; m < kRingPoints; ++m) {
      const be_f32* o = rings.origins[k];
      // The points run along x from the ring's origin: point 0 lies on it and point 6 lies six
      // steps further on.
      Fill3(s.points[m], o[0].get() + static_cast<float>(m) * rings.step.get(), o[1].get(), o[2].get());
      s.sources[m] = effects::EffectTransformSource{};
      s.sources[m].position = AddressOf(s.points[m]);
    }
    layer.instanceObjects[k] = effects::CreateEffectObjectMulti(kRingEffect, -1, AddressOf(s.sources), kRingPoints);
  }
  const float scalar = player::PlayerGetScalarB();
  PlayerPosition(s.v);
  const CoverageConstants& cover = *kCoverageConstants;
  for (int32_t i = 0; i < 16; ++i) s.matrix[i] = cover.orientation[i];
  // Elements 3, 7 and 11 hold the translation, so whatever the orientation constants carry there
  // is replaced by the player's position.
  s.matrix[3] = s.v[0];
  s.matrix[7] = s.v[1];
  s.matrix[11] = s.v[2];
  s.matrix[15] = Full();
  const float reference = Tuning(16);
  const float nearest = layer.nearestEffectDistance.get();
  // Closeness from one to zero: a distance of half the reference gives 0.5, and one at or past the
  // reference gives 0.
  const float ratio = nearest <= reference ? Full() - nearest / reference : Rest();
  // Reset after the ratio has been taken, so the next call sees distances recorded since this one
  // and not a stale minimum.
  layer.nearestEffectDistance = cover.resetDistance;
  s.valueA = ratio * cover.ratioFactor.get() + cover.coverageFactor.get() * ShownCoverage(layer);
  s.valueB = (scalar + Full()) * cover.scalarFactor.get() + cover.scalarAddend.get();
  LinkMotion(layer.linkedObject, s, kCoverageEffect, 0);
}

// Creation takes the scalar by value, the feed by guest address, hence the one-float scratch that
// carries the same number.
void KeepScalarEffect(PoolLayer& layer) {
  const float s = player::PlayerGetScalarB();
  GuestStackScratch scratch(sizeof(be_f32));
  *scratch.as<be_f32>() = s;
  const uint32_t record = scratch.address();
  Keep(layer.linkedObject, [&] { return effects::CreateModelEffectObjectD(s); },
       [&](uint32_t object) { effects::SetEffectStateParams(object, 0, record, GuestPtr<be_f32>()); });
}

}  // namespace korvend::object_pool
