/*
 * Creates effect objects that each drive one model, and installs the handler that keeps the model
 * in step with its object. MakeTransformModel takes a new object, has InstallEffectHandlerD make
 * the model, and then stores the caller's placement and alpha. UpdateModelTransformEffect passes
 * those fields to the model whenever it runs, so a change to the object shows at the next update.
 */
#include "game/effects/transform_model_effects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/image_constants_effects_models.h"
#include "game/effects/model_effect_common.h"
#include "game/models/model_accessors.h"
#include "game/models/model_entries.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <bit>

namespace korvend::effects {
namespace {

constexpr uint32_t kTransformModelSpriteParam = 21;

void CopyVector(be_f32 (&to)[3], uint32_t from) {
  if (from == 0u) return;
  const be_f32* v = GuestRecord<be_f32>(from);
  for (int i = 0; i < 3; ++i) to[i] = v[i];
}

}  // namespace

uint32_t InstallEffectHandlerD(uint32_t object, uint32_t model_id, uint32_t alpha_part) {
  // The model is made before any write to the object, which is what leaves the object unchanged on
  // failure.
  const uint32_t key = models::CreateModel(model_id, GuestPtr<be_f32>(), GuestPtr<be_f32>());
  if (key == 0u) return 0;
  TransformModelEffect& o = ModelEffect<TransformModelEffect>(object);
  o.head.key = key;
  o.model_id = model_id;
  o.alpha_part = alpha_part;
  o.head.type = kTransformModelLayout;
  o.head.run_state = 1;
  models::SetModelPartVisible(key, 0, 1);
  {
    // The model begins at a uniform start scale with null position and rotation; the object's own
    // placement first reaches it in UpdateModelTransformEffect.
    GuestStackScratch scratch(sizeof(be_f32) * 4);
    be_f32* scale = scratch.as<be_f32>();
    scale[0] = scale[1] = scale[2] = kTransformModelStartScale->get();
    models::SetModelNodeTransform(key, 0, GuestPtr<be_f32>(), GuestPtr<be_f32>(), GuestPtr<be_f32>(scratch.address()));
  }
  // The alpha applied here is whatever the object already holds, since MakeTransformModel stores
  // its own after the install. Part 0 means that no part follows the alpha.
  if (alpha_part != 0u) models::SetModelPartAlpha(key, alpha_part, o.alpha);
  models::SetModelSpriteParam(key, kTransformModelSpriteParam);
  InstallModelEffectHandlers(object, GuestAddressOf<&UpdateModelTransformEffect>());
  return 1;
}

void UpdateModelTransformEffect(uint32_t object) {
  TransformModelEffect& o = ModelEffect<TransformModelEffect>(object);
  models::SetModelNodeTransform(o.head.key, 0, FieldPtr(o.position), FieldPtr(o.rotation), FieldPtr(o.scale));
  if (o.alpha_part != 0u) models::SetModelPartAlpha(o.head.key, o.alpha_part, o.alpha);
}

namespace {

uint32_t MakeTransformModel(uint32_t model_id, uint32_t alpha_part, uint32_t position, uint32_t rotation,
                            uint32_t scale, float alpha) {
  const uint32_t object = NewModelEffectObject();
  if (object == 0u) return 0;
  TransformModelEffect& o = ModelEffect<TransformModelEffect>(object);
  // Stored ahead of the install because InstallEffectHandlerD sets the type only once a model
  // exists, and a failed install hands the object to AbandonModelEffect.
  o.head.type = kTransformModelLayout;
  if (InstallEffectHandlerD(object, model_id, alpha_part) == 0u) return AbandonModelEffect(object);
  CopyVector(o.position, position);
  CopyVector(o.rotation, rotation);
  CopyVector(o.scale, scale);
  o.alpha = alpha;
  return object;
}

}  // namespace

uint32_t CreateHandledEffectObjectD(uint32_t model_id, uint32_t alpha_part, uint32_t position, uint32_t rotation,
                                    uint32_t scale, float alpha) {
  const uint32_t object = MakeTransformModel(model_id, alpha_part, position, rotation, scale, alpha);
  // A failed creation is noted too, with object 0. The alpha goes into the word list bit for bit,
  // so 1.0 is passed as 0x3F800000.
  return NoteModelEffectCall(EffectCallKind::kCreateHandledEffectObjectD,
                             {model_id, alpha_part, position, rotation, scale, std::bit_cast<uint32_t>(alpha)},
                             {.position = position, .second = rotation, .third = scale, .factor = alpha}, object);
}

uint32_t CreatePresetEffectObject(uint32_t position, uint32_t rotation, uint32_t scale, float alpha) {
  return MakeTransformModel(kPresetModelId, kPresetAlphaPart, position, rotation, scale, alpha);
}

}  // namespace korvend::effects
