/*
 * Spawn and update work on one block of locals on the guest stack, since effect calls take guest
 * addresses. The caller fills p and a from a reference point. PlaceWithOffset then moves p, and
 * the orientation, preset block and descriptor are built from the moved point, so it has to run
 * before them.
 */
#include "game/stage/scene_layer/scene_effect_placement.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/param_sets/current_param_set.h"

#include <cstring>

namespace korvend::stage {

SceneEffectScratch::SceneEffectScratch() : scratch_(sizeof(SceneEffectLocals)) {
  std::memset(static_cast<void*>(&l()), 0, sizeof(SceneEffectLocals));
}

bool IsPresetKind(int32_t kind) {
  // The two ranges are 34 to 37 and 43 to 46; kind 42 lies between them and is no preset.
  return (kind >= kSceneEffectPresetFirst && kind <= kSceneEffectPresetLast) ||
         (kind >= kSceneEffectPresetBFirst && kind <= kSceneEffectPresetBLast);
}

bool IsHandledKind(int32_t kind) { return kind >= kSceneEffectHandledFirst && kind <= kSceneEffectHandledLast; }

float SceneEffectValue() {
  const GuestPtr<object_pool::ParamSetBody> set = object_pool::GetCurrentParamSet(GuestPtr<be_u32>());
  return set ? float{set->scene_effect_value} : float{*math::kZero};
}

// p is overwritten, so a second call would move an already placed point, while a stays as
// resolved.
void PlaceWithOffset(SceneEffectLocals& l, float z, bool store_top) {
  const float base = *math::kZero;
  math::MatrixPush();
  math::MatrixTranslateVecUnchecked(GuestPtrTo(l.p));
  math::MatrixRotateZYXVec(GuestPtrTo(l.a));
  math::MatrixTranslate(base, base, z);
  math::MatrixGetTranslation(GuestPtrTo(l.p));
  if (store_top) math::MatrixStore(GuestPtrTo(l.t));
  math::MatrixPop();
}

void BuildOrientation(SceneEffectLocals& l, float yaw) {
  const GuestPtr<be_f32> m = GuestPtrTo(l.m);
  math::MatrixSetIdentity(m);
  math::ApplyTranslation(m, GuestPtrTo(l.p));
  math::ApplyRotationZ(m, l.a[2]);
  math::ApplyRotationY(m, float{l.a[1]} + yaw);
  math::ApplyRotationX(m, l.a[0]);
}

// The descriptor holds addresses, not copies: changing a vector afterwards changes what the next
// call given this descriptor reads.
void SetPlacement(SceneEffectLocals& l, uint32_t position, uint32_t direction, uint32_t matrix) {
  l.desc.position = position;
  l.desc.second = direction;
  l.desc.factor = 0;
  l.desc.matrix = matrix;
  l.desc.pair = 0;
  l.desc.word = 0;
}

void FillPresetBlock(SceneEffectLocals& l, float scale, float value) {
  for (int c = 0; c < 3; ++c) {
    l.block[c] = l.p[c];
    l.block[3 + c] = l.a[c];
    l.block[6 + c] = scale;
  }
  l.block[9] = value;
}

}  // namespace korvend::stage
