#include "game/effects/handled_effect_objects.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_state_params.h"

namespace korvend::effects {

uint32_t CreateHandledEffectObjectB(uint32_t key, GuestPtr<be_f32> matrix, uint32_t word, int32_t count) {
  EffectCall call{.kind = EffectCallKind::kCreateHandledEffectObjectB,
                  .args = {key, matrix.address(), word, static_cast<uint32_t>(count)}};
  CopyMatrix(call.matrix, matrix.address());
  call.result = NewEffectObject(kHandledEffectLayout);
  if (call.result != 0u) {
    GuestRecord<EffectObject>(call.result)->payload[0] = key;
    SetEffectStateParams(call.result, 0, 0, matrix);
  }
  RecordEffectCall(call);
  return call.result;
}

}  // namespace korvend::effects
