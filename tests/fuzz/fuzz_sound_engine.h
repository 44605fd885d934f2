#pragma once
// What every sound-engine fuzz target sets up once: the title image, a guest
// thread and the "sound" log category silenced (every refused input is
// reported, and at the fuzzer's pace that would be most of its work).

#include "fuzz_guest_memory.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/engine_heap.h"

namespace korvend::fuzz {

inline void PrepareSoundEngine() {
  static const bool ready = [] {
    vela::SetLogLevel(vela::RegisterLogCategory("sound"), spdlog::level::off);
    LoadTitleImage();
    static GuestThreadContext thread;
    return true;
  }();
  (void)ready;
}

// An engine heap of `bytes` at `memory`, created once.
inline uint32_t SharedEngineHeap(uint32_t memory, uint32_t bytes) {
  static const uint32_t heap = [&] {
    PrepareSoundEngine();
    return soundengine::CreateEngineHeapInBuffer(memory, static_cast<int32_t>(bytes));
  }();
  return heap;
}

inline int32_t EngineHeapUsed(uint32_t heap) { return GuestRecord<soundengine::EngineHeap>(heap)->used; }

}  // namespace korvend::fuzz
