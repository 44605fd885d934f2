#include "game/play/handled_effect_objects.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::play {
namespace {

void CopyMatrix(HandledEffectObject& object, GuestPtr<be_f32> matrix) {
  if (matrix) std::memcpy(object.matrix, matrix.get(), sizeof(object.matrix));
}

}  // namespace

uint32_t CreateHandledEffectObjectB(uint32_t descriptor, GuestPtr<be_f32> matrix, uint32_t word, int32_t count) {
  const uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, sizeof(HandledEffectObject), 0, 0);
  if (block == 0u) {
    VELA_LOG("play", spdlog::level::err, "CreateHandledEffectObjectB: the game heap refused descriptor 0x{:08X}",
             descriptor);
    return 0;
  }
  auto& object = *GuestRecord<HandledEffectObject>(block);
  std::memset(static_cast<void*>(&object), 0, sizeof(object));
  object.flags = kEffectObjectLinked | (descriptor & ~(kEffectObjectLinked | kEffectObjectDetached));
  object.descriptor = descriptor;
  object.word = word;
  object.count = count;
  CopyMatrix(object, matrix);
  return block;
}

void SetEffectStateParams(uint32_t object, uint32_t, uint32_t, GuestPtr<be_f32> matrix) {
  if (object == 0u) return;
  auto& record = *GuestRecord<HandledEffectObject>(object);
  CopyMatrix(record, matrix);
  record.param_calls = record.param_calls + 1u;
}

}  // namespace korvend::play
