/*
 * Creates effect objects as game-heap blocks and passes later parameter calls on to them or to
 * pooled objects. Both entry points record their call whatever comes of it, so refused and null
 * objects show in the log too. The object's address decides which record layout an update uses.
 */
#include "game/play/handled_effect_objects.h"

#include "game/play/effect_calls.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::play {
namespace {

void CopyMatrix(HandledEffectObject& object, GuestPtr<be_f32> matrix) {
  // Both sides hold floats in guest byte order, so the raw bytes can be copied. Without a matrix
  // the object keeps the one it has.
  if (matrix) std::memcpy(object.matrix, matrix.get(), sizeof(object.matrix));
}

uint32_t MakeObject(uint32_t descriptor, GuestPtr<be_f32> matrix, uint32_t word, int32_t count) {
  const uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, sizeof(HandledEffectObject), 0, 0);
  if (block == 0u) {
    VELA_LOG("play", spdlog::level::err, "CreateHandledEffectObjectB: the game heap refused descriptor 0x{:08X}",
             descriptor);
    return 0;
  }
  auto& object = *GuestRecord<HandledEffectObject>(block);
  // Heap memory is cleared first, so an object made without a matrix holds all zeros, not an
  // identity, and its call count starts at 0.
  std::memset(static_cast<void*>(&object), 0, sizeof(object));
  // The linked bit is forced on and the detached bit off whatever the descriptor holds; its other
  // bits pass through.
  object.flags = kEffectObjectLinked | (descriptor & ~(kEffectObjectLinked | kEffectObjectDetached));
  object.descriptor = descriptor;
  object.word = word;
  object.count = count;
  CopyMatrix(object, matrix);
  return block;
}

// The pool's objects (the other creators' stand-ins) keep only the matrix;
// their state types' parameter fields are not modelled.
void PlacePooledObject(uint32_t object, GuestPtr<be_f32> matrix) {
  EffectObject& o = *GuestRecord<EffectObject>(object);
  if (matrix) std::memcpy(o.matrix, matrix.get(), sizeof(o.matrix));
}

}  // namespace

uint32_t CreateHandledEffectObjectB(uint32_t descriptor, GuestPtr<be_f32> matrix, uint32_t word, int32_t count) {
  EffectCall call{.kind = EffectCallKind::kCreateHandledEffectObjectB,
                  .args = {descriptor, matrix.address(), word, static_cast<uint32_t>(count)}};
  CopyMatrix(call.matrix, matrix.address());
  call.result = MakeObject(descriptor, matrix, word, count);
  RecordEffectCall(call);
  return call.result;
}

void SetEffectStateParams(uint32_t object, uint32_t word, uint32_t params, GuestPtr<be_f32> matrix) {
  EffectCall call{.kind = EffectCallKind::kSetEffectStateParams, .args = {object, word, params, matrix.address()}};
  // The word is an address, so the log takes the value found there at the time of the call.
  if (word != 0u) call.word = *GuestRecord<be_u32>(word);
  CopyWords(call.block, params, 6);  // the longest block a state type takes
  CopyMatrix(call.matrix, matrix.address());
  RecordEffectCall(call);
  if (object == 0u) return;
  // Pooled objects return early because they are a different record type, without the call count
  // that is raised below.
  if (IsPooledEffectObject(object)) {
    PlacePooledObject(object, matrix);
    return;
  }
  auto& record = *GuestRecord<HandledEffectObject>(object);
  CopyMatrix(record, matrix);
  record.param_calls = record.param_calls + 1u;
}

}  // namespace korvend::play
