#include "game/effects/model_effect_objects.h"

#include "game/play/effect_calls.h"
#include "game/play/linked_objects.h"

#include <cstring>

namespace korvend::effects {

uint32_t CreateModelEffectObjectB(GuestPtr<be_f32> matrix) {
  const uint32_t object = play::TakeEffectObject(0);
  if (object != 0u && matrix) {
    play::EffectObject& o = *GuestRecord<play::EffectObject>(object);
    std::memcpy(o.matrix, matrix.get(), sizeof(o.matrix));
  }
  return object;
}

}  // namespace korvend::effects
