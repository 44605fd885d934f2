#pragma once
// What the emitter benchmarks share: the sprite batch opened once on the
// null backend, and their timed frames (a fresh batch and sprite queue, then
// the draw routine over records 0..count-1).

#include <benchmark/benchmark.h>

#include "bench/gl_bench_device.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/sprites/sprite_queue_reset.h"

#include <cstdint>

namespace korvend::effects {

// Opens the batch unless an earlier benchmark did; `batch_record` gives the
// guest block for its record. False when it did not open.
template <typename Allocate>
bool OpenEmitterBenchBatch(Allocate batch_record) {
  if (LiveSpriteBatch() == nullptr) {
    render::EnsureGlBenchDevice();
    core::InitHeapSet();
    math::ConstructMatrixStack();
    SetupSpriteBatchShaders();
    AllocSpriteBatchBuffers();
    SpriteBatchInit(batch_record(static_cast<uint32_t>(sizeof(SpriteBatchRecord))));
  }
  return LiveSpriteBatch() != nullptr;
}

// An empty batch and sprite queue.
inline void NewEmitterBenchFrame() {
  LiveSpriteBatch()->vertex_count = 0;
  LiveSpriteBatch()->index_count = 0;
  sprites::SpriteResetQueue();
}

// The benchmark's frames: each a new frame and draw(r) for every record.
template <typename Draw>
void DrawEmitterBenchFrames(benchmark::State& state, int32_t records, Draw&& draw) {
  for (auto _ : state) {
    NewEmitterBenchFrame();
    for (int32_t r = 0; r < records; ++r) draw(r);
  }
}

}  // namespace korvend::effects
