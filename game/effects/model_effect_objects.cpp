#include "game/effects/model_effect_objects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_state_params.h"

namespace korvend::effects {

uint32_t CreateModelEffectObjectB(GuestPtr<be_f32> matrix) {
  const uint32_t object = NewEffectObject(kModelMatrixEffectLayout);
  if (object != 0u) SetEffectStateParams(object, 0, 0, matrix);
  return object;
}

}  // namespace korvend::effects
