// The layer effects' update handlers of the mode family.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/math/image_constants_math.h"
#include "game/effects/effect_state_params.h"
#include "game/math/matrix_builders.h"
#include "game/effects/handled_effect_objects.h"
#include "game/effects/linked_objects.h"
#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/layer_effects.h"
#include "game/scene/layer_timelines.h"
#include "game/scene/scene_object_animation.h"
#include "generated/default/guest_thread.h"

#include <cstring>

namespace korvend::scene {
namespace {

// The entries whose figures the layer effects' modes hide every frame.
constexpr int32_t kHiddenFigureA = 19;
constexpr int32_t kHiddenFigureB = 24;
// The first parameter word of a timed effect object's creation.
constexpr uint32_t kTimedEffectCreateWord = 32;

struct TimedEffectScratch {
  be_f32 matrix[16];
  be_u32 word;
};

// identity x T(position) x Rz x Ry x Rx, then columns 0..2 of rows 0..2
// scaled by x, y and z.
void BuildTimedEffectMatrix(be_f32* m, const TimedEffectRecord& r) {
  std::memcpy(static_cast<void*>(m), math::IdentityMatrix->data(), 64);
  const GuestPtr<be_f32> mp = GuestPtrTo(m);
  math::ApplyTranslation(mp, GuestPtr<be_f32>(GuestPtrTo(&r.position[0]).address()));
  math::ApplyRotationZ(mp, r.angles[2]);
  math::ApplyRotationY(mp, r.angles[1]);
  math::ApplyRotationX(mp, r.angles[0]);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) m[4 * row + column] = m[4 * row + column] * r.scale[column];
  }
}

}  // namespace

void UpdateLayerEffectEntries(GuestPtr<stage::SceneLayerWork> work) {
  UpdatePlacedObjects();
  stage::HideSceneFigureElement(work, kHiddenFigureA);
  stage::HideSceneFigureElement(work, kHiddenFigureB);
}

void UpdateLayerObjectAndEffects(GuestPtr<stage::SceneLayerWork> work) {
  const SceneHandlePtr handle{stage::GetSceneLayerBuffer(work)};
  if (handle) AdvanceSceneObjectAnimation(handle);
  UpdateLayerEffectEntries(work);
}

// The slot holds the object from the exact start frame until the release
// frame; a frame before the start (the time went back) releases it too.
void UpdateLayerTimedEffect(GuestPtr<stage::SceneLayerWork> work) {
  const uint32_t buffer = stage::GetSceneLayerBuffer(work);
  if (buffer == 0u) return;
  be_u32& slot = *GuestRecord<be_u32>(buffer);
  const TimedEffectRecord& r = *kLayerTimedEffect;
  const int32_t t = GetSceneLayerFrame();
  if (t < r.start || t == r.release) {
    if (slot != 0u) effects::DetachLinkedObject(buffer);
    return;
  }
  GuestStackScratch scratch(sizeof(TimedEffectScratch));
  TimedEffectScratch& s = *scratch.as<TimedEffectScratch>();
  if (t == r.start && slot == 0u) {
    BuildTimedEffectMatrix(s.matrix, r);
    s.word = kTimedEffectCreateWord;
    slot = effects::CreateHandledEffectObject(r.kind, GuestPtrTo(&s.matrix[0]).address(), GuestPtrTo(&s.word).address());
  }
  if (t == r.signal && slot != 0u) {
    s.word = 0u;
    effects::SetEffectStateParams(slot, GuestPtrTo(&s.word).address(), 0u, GuestPtr<be_f32>());
  }
}

}  // namespace korvend::scene
