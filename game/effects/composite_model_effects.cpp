/*
 * Makes, poses and releases an effect built of four models that move as one.
 * CreateTypeFiveEffectObject takes a new object, has InstallCompositeModelEffect make the models
 * and set the handlers, then stores the offset, frame scale and starting sizes. The update
 * handler, UpdateModelEffect5, turns spread, size and level into scales and alphas through SizesOf
 * and hands each model its own matrix. ReleaseFourModelBindings, the release handler, destroys the
 * models.
 */
#include "game/effects/composite_model_effects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/image_constants_effects_models.h"
#include "game/effects/model_effect_common.h"
#include "game/math/matrix_stack.h"
#include "game/models/model_accessors.h"
#include "game/models/model_entries.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <bit>
#include <cmath>

namespace korvend::effects {
namespace {

constexpr uint32_t kCompositeSpriteParam = 21;
constexpr uint32_t kLayerPartMode = 3;

// The sizes one pass derives from spread x, size y and level z.
struct CompositeSizes {
  float a0, aL, sx, sy, c1, c2;
};

// n counts from 1, so C(1) reads element 0 and n must not be 0.
float C(int n) { return (*kCompositeFactors)[static_cast<size_t>(n - 1)].get(); }
// v raised to lo when below it, then lowered to hi when not below hi.
float Clamp(float v, float lo, float hi) {
  if (v < lo) v = lo;
  if (!(v < hi)) v = hi;
  return v;
}

CompositeSizes SizesOf(float x, float y, float z) {
  const float zero = ClearFloat->get();
  const float one = UnitFloat->get();
  CompositeSizes s{};
  s.a0 = std::fma(std::fabs(x) * y, C(1), C(2));
  // The slope changes with the sign of z, but both lines meet at C(4) when z is 0, so aL does not
  // jump there. The choice on x below joins at C(6) in the same way.
  const float w = z > zero ? C(3) : C(4);
  s.aL = Clamp(std::fma(w, z, C(4)), zero, C(5)) * y;
  const float l = std::fma(x > zero ? C(5) : C(6), x, C(6));
  s.sx = Clamp(l, C(3), C(7));
  s.sy = Clamp(l, C(8), C(7));
  s.c1 = Clamp(z, zero, one);
  s.c2 = Clamp(z, C(9), one);
  return s;
}

void PoseModel(uint32_t key, float scalar, math::MatrixPtr matrix, uint32_t shown) {
  models::SetModelPartAlpha(key, 0, scalar);
  models::SetModelPartMatrix(key, 0, matrix);
  models::SetModelPartVisible(key, 0, shown);
}

uint32_t KeyAt(const CompositeModelEffect& o, int n) { return n == 0 ? o.head.key.get() : o.keys_1_3[n - 1].get(); }

}  // namespace

uint32_t InstallCompositeModelEffect(uint32_t object) {
  uint32_t keys[4] = {};
  for (int n = 0; n < 4; ++n) {
    keys[n] = models::CreateModel(kCompositeModelIds[n], GuestPtr<be_f32>(), GuestPtr<be_f32>());
    if (keys[n] != 0u) continue;
    // If the third model fails, n is 2 and keys[0] and keys[1] are destroyed. The object is
    // written only after the loop, so none of these keys reaches it.
    for (int made = 0; made < n; ++made) models::DestroyModel(keys[made]);
    return 0;
  }
  CompositeModelEffect& o = ModelEffect<CompositeModelEffect>(object);
  o.head.run_state = 1;
  o.head.type = kCompositeModelLayout;
  o.show_parts = 1;
  o.head.key = keys[0];
  for (int n = 1; n < 4; ++n) o.keys_1_3[n - 1] = keys[n];
  for (uint32_t key : keys) models::SetModelPartVisible(key, 0, 1);
  o.head.update_handler = GuestAddressOf<&UpdateModelEffect5>();
  o.head.release_handler = GuestAddressOf<&ReleaseFourModelBindings>();
  o.head.draw_handler = GuestAddressOf<&tasks::NullTaskHandler>();
  // Model 3 is left out: the loop covers models 0 to 2.
  for (int n = 0; n < 3; ++n) models::SetModelSpriteParam(keys[n], kCompositeSpriteParam);
  return 1;
}

void UpdateModelEffect5(uint32_t object) {
  CompositeModelEffect& o = ModelEffect<CompositeModelEffect>(object);
  const float y = o.size;
  const CompositeSizes s = SizesOf(o.spread, y, o.level);
  const float zero = ClearFloat->get();
  const float one = UnitFloat->get();
  const uint32_t shown = o.show_parts;
  // One buffer serves all four models, so each PoseModel must run before the next MatrixStore
  // overwrites it.
  GuestStackScratch scratch(sizeof(be_f32) * 16);
  const math::MatrixPtr local(scratch.address());
  // This push and the next stay open for the whole pass and are matched by the two pops at the
  // end. Each push and pop pair in between returns the stack to the shared frame for the next
  // model.
  math::MatrixPushLoad(FieldPtr(o.frame_matrix));
  math::MatrixPush();
  math::MatrixTranslateVec(FieldPtr(o.offset));
  math::MatrixScaleVec(FieldPtr(o.frame_scale));

  math::MatrixPush();
  math::MatrixScale(s.a0, s.a0, s.aL);
  math::MatrixStore(local);
  math::MatrixPop();
  // Model 0 keeps alpha one at every size, while the other three have theirs multiplied by y and
  // so fade out as the size reaches 0.
  PoseModel(KeyAt(o, 0), one, local, shown);
  models::SetModelPartFadeMode(KeyAt(o, 0), kCompositeLayerPart, stage::IsSceneLayerFlagSet() != 0u ? kLayerPartMode : 0u);

  math::MatrixStore(local);
  PoseModel(KeyAt(o, 1), y * s.c2, local, shown);

  math::MatrixPush();
  math::MatrixTranslate(zero, zero, kCompositeLift->get());
  math::MatrixScale(y * s.sy, y * s.sy, y * s.sx);
  math::MatrixStore(local);
  math::MatrixPop();
  PoseModel(KeyAt(o, 2), y * s.c1, local, shown);

  math::MatrixPush();
  math::MatrixScale(one, one, s.aL);
  math::MatrixStore(local);
  math::MatrixPop();
  PoseModel(KeyAt(o, 3), y * s.c2, local, shown);

  math::MatrixPop();
  math::MatrixPop();
}

void ReleaseFourModelBindings(uint32_t object) {
  const CompositeModelEffect& o = ModelEffect<CompositeModelEffect>(object);
  for (int n = 0; n < 4; ++n) {
    if (KeyAt(o, n) != 0u) models::DestroyModel(KeyAt(o, n));
  }
}

namespace {

uint32_t MakeCompositeModel(uint32_t matrix, uint32_t point_a, uint32_t point_b, float scale) {
  const uint32_t object = NewModelEffectObject();
  if (object == 0u) return 0;
  CompositeModelEffect& o = ModelEffect<CompositeModelEffect>(object);
  o.head.type = kCompositeModelLayout;
  if (InstallCompositeModelEffect(object) == 0u) return AbandonModelEffect(object);
  auto copy = [](be_f32 (&to)[3], uint32_t from) {
    if (from == 0u) return;
    for (int i = 0; i < 3; ++i) to[i] = GuestRecord<be_f32>(from)[i];
  };
  copy(o.offset, point_a);
  copy(o.frame_scale, point_b);
  GuestStackScratch scratch(sizeof(be_f32) * 3);
  be_f32* block = scratch.as<be_f32>();
  // The spread comes first, then size and level. With size 0, models 1 to 3 have alpha 0 until an
  // owner sets a size.
  block[0] = scale;
  block[1] = block[2] = ClearFloat->get();
  SetEffectStateParams(object, 0, scratch.address(), GuestPtr<be_f32>(matrix));
  return object;
}

}  // namespace

uint32_t CreateTypeFiveEffectObject(uint32_t matrix, uint32_t unused, uint32_t point_a, uint32_t point_b,
                                    float scale) {
  const uint32_t object = MakeCompositeModel(matrix, point_a, point_b, scale);
  // A refused creation comes through here as well, with object 0. `unused` goes nowhere but into
  // the noted arguments.
  return NoteModelEffectCall(EffectCallKind::kCreateTypeFiveEffectObject,
                             {matrix, unused, point_a, point_b, std::bit_cast<uint32_t>(scale)},
                             {.matrix = matrix, .position = point_a, .second = point_b, .factor = scale}, object);
}

}  // namespace korvend::effects
