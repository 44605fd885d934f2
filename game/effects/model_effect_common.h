#pragma once
// What the model-bound effect objects share: a new pool object, giving up
// an object whose installation failed, the release of a one-model object
// and the address of a payload field for the registry's setters.

#include "game/effects/model_effect_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>

namespace korvend::effects {

enum class EffectCallKind;

template <typename Record>
Record& ModelEffect(uint32_t object) {
  return *GuestRecord<Record>(object);
}

inline GuestPtr<be_f32> FieldPtr(be_f32* field) { return GuestPtrTo(field); }

// A new live object of the running manager's pool, or 0 without a manager
// or with a full pool.
uint32_t NewModelEffectObject();
// Clears the live bit of an object whose installation failed, so that the
// next purge frees its node (it has no handlers); 0 for the creator to answer.
uint32_t AbandonModelEffect(uint32_t object);
// run state 1, the update handler, `ReleaseEffectModel` and no draw handler.
void InstallModelEffectHandlers(uint32_t object, uint32_t update);

// The scene code's creators keep their calls with the other effect calls
// (effect_calls.h) while the log is watched: the addresses of what they read
// (0 = not given) and the result, which the helper answers either way.
struct ModelEffectCallValues {
  uint32_t matrix = 0;
  uint32_t position = 0;
  uint32_t second = 0;
  uint32_t third = 0;
  uint32_t block = 0;
  int32_t block_words = 0;
  float factor = 0.0f;
};
uint32_t NoteModelEffectCall(EffectCallKind kind, const std::array<uint32_t, 6>& args,
                             const ModelEffectCallValues& values, uint32_t result);

// Release handler of the one-model objects: destroys the model at +32.
void ReleaseEffectModel(uint32_t object);

}  // namespace korvend::effects
