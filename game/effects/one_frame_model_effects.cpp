/*
 * Shows a randomly picked model briefly at a matrix and an offset, then marks the object finished
 * at its second update. Installation makes the model and sets the handlers, and the creator then
 * adds position, scale and matrix. The first_step byte links installation to the updates: it is
 * set there, tested by UpdateOneFrameModel and cleared by the handler afterwards.
 */
#include "game/effects/one_frame_model_effects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_state_params.h"
#include "game/effects/image_constants_effects_models.h"
#include "game/effects/model_effect_common.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/models/model_accessors.h"
#include "game/models/model_animation.h"
#include "game/models/model_entries.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <bit>

namespace korvend::effects {

uint32_t InstallOneFrameModelEffect(uint32_t object) {
  const uint32_t model_id = (*ScatterModelKeys)[static_cast<size_t>(math::RandomIntRange(0, 2))];
  const uint32_t key = models::CreateModel(model_id, GuestPtr<be_f32>(), GuestPtr<be_f32>());
  // Nothing in the object has been changed yet, so the caller can simply abandon it.
  if (key == 0u) return 0;
  OneFrameModelEffect& o = ModelEffect<OneFrameModelEffect>(object);
  o.head.key = key;
  o.head.flags = o.head.flags | kEffectAutoRemove;
  o.head.type = kOneFrameModelLayout;
  InstallModelEffectHandlers(object, GuestAddressOf<&UpdateOneFrameModelEffect>());
  // Has to follow InstallModelEffectHandlers, which sets the draw handler to 0.
  o.head.draw_handler = GuestAddressOf<&tasks::NullTaskHandler>();
  models::SetModelPartVisible(key, 0, 1);
  o.first_step = 1;
  models::StartModelAnimation(key, ClearFloat->get(), ClearFloat->get());
  return 1;
}

void UpdateOneFrameModelEffect(uint32_t object) {
  OneFrameModelEffect& o = ModelEffect<OneFrameModelEffect>(object);
  UpdateOneFrameModel(object, FieldPtr(o.matrix), FieldPtr(o.position), o.scale);
  // Cleared only after the call above has tested it. The first update sees 1 and leaves the flags
  // alone; the second sees 0 and marks the object finished.
  o.first_step = 0;
}

void UpdateOneFrameModel(uint32_t object, GuestPtr<be_f32> matrix, GuestPtr<be_f32> position, float scale) {
  OneFrameModelEffect& o = ModelEffect<OneFrameModelEffect>(object);
  if (o.first_step == 0u) o.head.flags = o.head.flags | kEffectFinished;
  // Drawn afresh on each call, so the size can differ between the two updates.
  const float s = scale * math::RandomFloatRange(kScatterSizeLow->get(), kScatterSizeHigh->get());
  GuestStackScratch scratch(sizeof(be_f32) * 16);
  const math::MatrixPtr local(scratch.address());
  math::MatrixPushLoad(matrix);
  math::MatrixTranslateVecUnchecked(position);
  math::MatrixRotateY(kScatterTurn->get());
  // The scale goes on a copy of the placed matrix, which is why two pops follow.
  math::MatrixPush();
  math::MatrixScale(s, s, s);
  math::MatrixStore(local);
  math::MatrixPop();
  models::SetModelPartAlpha(o.head.key, 0, UnitFloat->get());
  models::SetModelPartMatrix(o.head.key, 0, local);
  math::MatrixPop();
}

uint32_t CreateOneFrameModelEffect(uint32_t matrix, uint32_t position, float scale) {
  const uint32_t object = NewModelEffectObject();
  if (object == 0u) return 0;
  if (InstallOneFrameModelEffect(object) == 0u) return AbandonModelEffect(object);
  OneFrameModelEffect& o = ModelEffect<OneFrameModelEffect>(object);
  // Without an address the position keeps what the new object held.
  if (position != 0u) {
    for (int i = 0; i < 3; ++i) o.position[i] = GuestRecord<be_f32>(position)[i];
  }
  o.scale = scale;
  SetEffectStateParams(object, 0, 0, GuestPtr<be_f32>(matrix));
  return object;
}

uint32_t SpawnEffectObjectAtMatrix(uint32_t matrix, uint32_t position, float scale) {
  const uint32_t object = CreateOneFrameModelEffect(matrix, position, scale);
  return NoteModelEffectCall(EffectCallKind::kSpawnEffectObjectAtMatrix,
                             {matrix, position, std::bit_cast<uint32_t>(scale)},
                             {.matrix = matrix, .position = position, .factor = scale}, object);
}

}  // namespace korvend::effects
