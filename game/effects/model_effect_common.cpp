/*
 * Holds the steps that the creators of model-bound effects share, from taking a pool object to
 * logging the finished call. The release handler installed here finds the model through the
 * header's key, so a creator has to store the key for its model to be destroyed with the object.
 */
#include "game/effects/model_effect_common.h"

#include "game/effects/effect_calls.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_object_access.h"
#include "game/models/model_entries.h"
#include "generated/default/function_table.h"

namespace korvend::effects {

uint32_t NewModelEffectObject() { return AllocDefaultEffectObject(); }

// Destroys no model, so it suits an object that has not been given one.
uint32_t AbandonModelEffect(uint32_t object) {
  ModelEffectHeader& o = ModelEffect<ModelEffectHeader>(object);
  o.flags = o.flags & ~kEffectLive;
  return 0;
}

void InstallModelEffectHandlers(uint32_t object, uint32_t update) {
  ModelEffectHeader& o = ModelEffect<ModelEffectHeader>(object);
  o.run_state = 1;
  o.update_handler = update;
  o.release_handler = GuestAddressOf<&ReleaseEffectModel>();
  o.draw_handler = 0;
}

uint32_t NoteModelEffectCall(EffectCallKind kind, const std::array<uint32_t, 6>& args,
                             const ModelEffectCallValues& values, uint32_t result) {
  // The result passes through unchanged whether or not a note is made.
  if (!EffectCallsWatched()) return result;
  EffectCallNote call(kind, args);
  call.SetResult(result);
  call.SetFactor(values.factor);
  call.CopyMatrix(values.matrix);
  call.CopyPosition(values.position);
  call.CopySecond(values.second);
  call.CopyThird(values.third);
  call.CopyBlock(values.block, values.block_words);
  call.Record();
  return result;
}

void ReleaseEffectModel(uint32_t object) {
  const uint32_t key = ModelEffect<ModelEffectHeader>(object).key;
  if (key != 0u) models::DestroyModel(key);
}

}  // namespace korvend::effects
