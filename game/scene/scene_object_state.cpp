// Saving and restoring an object's settable state. Every word travels as raw
// bits, so a saved NaN or denormal comes back exactly.

#include "game/scene/scene_object.h"

#include <cstring>

namespace korvend::scene {

namespace {

// Takes references so that an array such as position[3] arrives whole and sizeof covers all 12
// bytes instead of a pointer. The assert stops a size mismatch at compile time.
template <typename To, typename From>
void CopyWords(To& to, const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof(To));
}

}  // namespace

// Answers 1 when the record was filled, 0 with nothing written when the state, the handle or the
// object is missing.
int32_t GetSceneObjectState(SceneHandlePtr handle, GuestPtr<SceneObjectState> state) {
  if (!state || !handle || !*handle) return 0;
  const SceneObject& object = **handle;
  SceneObjectState& saved = *state;
  // The object's own address, not the handle's. SetSceneObjectState does not read it, so a record
  // can be applied through another handle.
  saved.object = handle->address();
  saved.option_flags = object.flags & kSceneObjectDescFlagMask;
  saved.model_id = object.model_id;
  CopyWords(saved.position, object.position);
  CopyWords(saved.rotation, object.rotation);
  CopyWords(saved.pivot, object.pivot);
  CopyWords(saved.scale, object.scale);
  CopyWords(saved.rate, object.rate);
  CopyWords(saved.alpha, object.alpha);
  CopyWords(saved.node, object.node);
  CopyWords(saved.start_label, object.start_label);
  CopyWords(saved.end_label, object.end_label);
  CopyWords(saved.layer, object.layer);
  CopyWords(saved.time, object.time);
  CopyWords(saved.start, object.start);
  CopyWords(saved.end, object.end);
  saved.model_word_24 = object.model_word_24;
  return 1;
}

// The low 12 flag bits stay: run state describes the object, not the record.
int32_t SetSceneObjectState(SceneHandlePtr handle, GuestPtr<SceneObjectState> state) {
  if (!state || !handle || !*handle) return 0;
  SceneObject& object = **handle;
  const SceneObjectState& saved = *state;
  // Options come from the record, the low bits from the object: saved 0x100000 over current
  // 0x20001 gives 0x100001. Model id, node, labels and range are not taken from the record, so the
  // object stays bound as it is.
  object.flags = (saved.option_flags & kSceneObjectDescFlagMask) | (object.flags & ~kSceneObjectDescFlagMask);
  CopyWords(object.position, saved.position);
  CopyWords(object.rotation, saved.rotation);
  CopyWords(object.pivot, saved.pivot);
  CopyWords(object.scale, saved.scale);
  CopyWords(object.rate, saved.rate);
  CopyWords(object.alpha, saved.alpha);
  CopyWords(object.layer, saved.layer);
  CopyWords(object.time, saved.time);
  return 1;
}

}  // namespace korvend::scene
