/*
 * Creates, places and releases the effect objects of gLayerEffectBlock, whose handles and
 * countdown are the state the calls share. CreateLayerEffects picks the variant, builds the layer
 * transform and fills the block. UpdatePlacedObjects then rebuilds the transform and hands it to
 * the field and ring objects through a source block of addresses, and ReleaseLayerEffects clears
 * the handles. UpdatePlacedObjects relies on the handles of a creation and carries on with the
 * countdown that creation left.
 */
#include "game/scene/layer_effects.h"

#include "game/effects/effect_object_access.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/effects/effect_objects.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/object_pool/param_sets/param_set_lookup.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/scene/image_constants_scene_layer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::scene {

GuestGlobal<LayerEffectBlock> gLayerEffectBlock{"LayerEffectBlock", PinnedAt{0x83C51158}};

namespace {

// The parameter set class that selects the second effect variant.
constexpr int32_t kParamSetClassId = 7;
constexpr uint32_t kSecondVariantClass = 2;
// The second variant's ids are each one higher, 54 and 56.
constexpr uint32_t kFieldEffectId = 53;
constexpr uint32_t kRingEffectId = 55;
constexpr uint32_t kHandledKind = 0x2110000;
constexpr uint32_t kHandledKindSecond = 0x22C0000;

// The source block points at the transform beside it, so both must stay in scope until the last
// call that reads them.
struct LayerEffectScratch {
  be_f32 transform[16];
  effects::EffectTransformSource source;
};

template <typename T>
uint32_t AddressOf(const T& value) {
  return GuestPtrTo(&value).address();
}

// identity x T(placement) x Rz x Ry x Rx.
void BuildLayerTransform(be_f32* m) {
  const LayerEffectLayout& layout = *kLayerEffectLayout;
  std::memcpy(static_cast<void*>(m), math::IdentityMatrix->data(), 64);
  const GuestPtr<be_f32> mp = GuestPtrTo(m);
  // Each call works on the same sixteen floats, so the order of the four calls is the order of the
  // product.
  math::ApplyTranslation(mp, GuestPtr<be_f32>(AddressOf(layout.placement[0])));
  math::ApplyRotationZ(mp, layout.angle_z);
  math::ApplyRotationY(mp, layout.angle_y);
  math::ApplyRotationX(mp, layout.angle_x);
}

// The field objects share one countdown: a transform each time it has run
// out, carried from one object to the next.
void ApplyOnCountdown(uint32_t object, uint32_t source) {
  // With a period of 2, the first two calls count 2 down to 0 and the third applies the transform
  // and starts over: one transform in three calls.
  be_i32& countdown = gLayerEffectBlock->countdown;
  if (countdown != 0) {
    countdown = countdown - 1;
    return;
  }
  effects::ApplyObjectTransform(object, source);
  countdown = *kPlacedObjectPeriod;
}

bool HoldsObjects(const LayerEffectBlock& block) {
  if (block.handled != 0u) return true;
  for (const be_u32& handle : block.field) {
    if (handle != 0u) return true;
  }
  for (const be_u32& handle : block.ring) {
    if (handle != 0u) return true;
  }
  return false;
}

void CreateFieldObjects(uint32_t effect_id, LayerEffectScratch& s) {
  LayerEffectBlock& block = *gLayerEffectBlock;
  const LayerEffectLayout& layout = *kLayerEffectLayout;
  const uint32_t source = AddressOf(s.source);
  for (int i = 0; i < kLayerFieldObjectCount; ++i) {
    // Only the position changes per object; the caller has already set the shared second vector
    // and the matrix.
    s.source.position = AddressOf(layout.field_positions[i][0]);
    const uint32_t object = effects::CreateEffectObject(effect_id, -1, source);
    block.field[i] = object;
    effects::SetInstancePosition(object, AddressOf(layout.instance_position[0]));
    // The 33 objects take 33 * 240 = 7920 steps together. The countdown is not reset between
    // objects, so the step at which an object is first transformed depends on the ones before it.
    for (int step = 0; step < kLayerEffectPreSteps; ++step) {
      effects::StepEffectObjectLink(object);
      ApplyOnCountdown(object, source);
    }
  }
}

void CreateRingObjects(uint32_t effect_id, LayerEffectScratch& s) {
  LayerEffectBlock& block = *gLayerEffectBlock;
  const uint32_t source = AddressOf(s.source);
  for (int j = 0; j < kLayerRingObjectCount; ++j) {
    const LayerRingRecord& ring = kLayerEffectLayout->rings[j];
    s.source.position = AddressOf(ring.position[0]);
    // Ring objects have a second vector of their own, which replaces the shared one in the source
    // block.
    s.source.second = AddressOf(ring.second[0]);
    const uint32_t object = effects::CreateEffectObject(effect_id, -1, source);
    block.ring[j] = object;
    effects::SetInstancePosition(object, AddressOf(ring.instance_position[0]));
    for (int step = 0; step < kLayerEffectPreSteps; ++step) {
      effects::StepEffectObjectLink(object);
      // No countdown applies here: the transform follows each of the 240 steps.
      effects::ApplyObjectTransform(object, source);
    }
  }
}

void ReleaseHandles(be_u32* handles, int count) {
  for (int i = 0; i < count; ++i) {
    effects::MarkInstanceUsed(handles[i], 1);
    // Clearing the word lets HoldsObjects see an empty block, so the next creation does not
    // release it again.
    handles[i] = 0u;
  }
}

void SetPlacedGamePoint() {
  GuestStackScratch point(12);
  be_f32* v = point.as<be_f32>();
  v[0] = *kPlacedGamePointX;
  v[1] = *math::kZero;
  v[2] = *math::kZero;
  flow::SetGamePointA(GuestPtr<be_f32>(point.address()));
}

}  // namespace

LayerEffectKinds SelectLayerEffectKinds() {
  // An answer of 2 gives the ids 54 and 56 with the second kind; any other answer gives 53 and 55
  // with the first.
  const bool second = object_pool::GetParamSetClassBits(kParamSetClassId, object_pool::GetTask11ParamKey()) == kSecondVariantClass;
  const uint32_t variant = second ? 1u : 0u;
  return {kFieldEffectId + variant, kRingEffectId + variant, second ? kHandledKindSecond : kHandledKind};
}

void CreateLayerEffects() {
  LayerEffectBlock& block = *gLayerEffectBlock;
  // Creation overwrites the handle words, so objects still held would otherwise be lost without a
  // release.
  if (HoldsObjects(block)) {
    VELA_LOG("scene", spdlog::level::warn, "CreateLayerEffects: objects of a previous creation still held; released");
    ReleaseLayerEffects();
  }
  const LayerEffectKinds kinds = SelectLayerEffectKinds();
  GuestStackScratch scratch(sizeof(LayerEffectScratch));
  LayerEffectScratch& s = *scratch.as<LayerEffectScratch>();
  BuildLayerTransform(s.transform);
  block.countdown = *kPlacedObjectPeriod;
  s.source = effects::EffectTransformSource{};
  s.source.second = AddressOf(block.field_second[0]);
  s.source.matrix = AddressOf(s.transform[0]);

  // Field objects come before ring objects because CreateRingObjects leaves its own second vector
  // in the source block.
  CreateFieldObjects(kinds.field_id, s);
  block.handled = effects::CreateHandledEffectObject(kinds.handled_kind, AddressOf(s.transform[0]), 0u);
  CreateRingObjects(kinds.ring_id, s);
}

void ReleaseLayerEffects() {
  LayerEffectBlock& block = *gLayerEffectBlock;
  ReleaseHandles(block.field, kLayerFieldObjectCount);
  // Takes the address of the handle word, where ReleaseHandles passes the handle itself.
  effects::DetachLinkedObject(AddressOf(block.handled));
  block.handled = 0u;
  ReleaseHandles(block.ring, kLayerRingObjectCount);
}

void UpdatePlacedObjects() {
  SetPlacedGamePoint();
  GuestStackScratch scratch(sizeof(LayerEffectScratch));
  LayerEffectScratch& s = *scratch.as<LayerEffectScratch>();
  BuildLayerTransform(s.transform);
  s.source = effects::EffectTransformSource{};
  s.source.matrix = AddressOf(s.transform[0]);
  const uint32_t source = AddressOf(s.source);

  LayerEffectBlock& block = *gLayerEffectBlock;
  const LayerEffectLayout& layout = *kLayerEffectLayout;
  // The countdown drops once per call here, and all field objects are placed in the same call;
  // with a period of 2 that is every third call.
  if (block.countdown == 0) {
    s.source.second = AddressOf(block.field_second[0]);
    for (int i = 0; i < kLayerFieldObjectCount; ++i) {
      s.source.position = AddressOf(layout.field_positions[i][0]);
      effects::ApplyObjectTransform(block.field[i], source);
    }
    block.countdown = *kPlacedObjectPeriod;
  } else {
    block.countdown = block.countdown - 1;
  }
  for (int j = 0; j < kLayerRingObjectCount; ++j) {
    s.source.position = AddressOf(layout.rings[j].position[0]);
    s.source.second = AddressOf(layout.rings[j].second[0]);
    effects::ApplyObjectTransform(block.ring[j], source);
  }
}

}  // namespace korvend::scene
