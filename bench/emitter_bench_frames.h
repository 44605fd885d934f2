#pragma once
// What the emitter benchmarks share: the sprite batch and the instance
// records, opened for each benchmark on the null backend and given back
// after it, and their timed frames (a fresh batch and sprite queue, then the
// draw routine over records 0..count-1).

#include <benchmark/benchmark.h>

#include "bench/gl_bench_device.h"
#include "bench/open_sprite_batch.h"
#include "bench/physical_blocks.h"
#include "game/effects/instance_records.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/sprites/sprite_queue_reset.h"

#include <cstdint>
#include <cstring>

namespace korvend::effects {

// The open batch and a zeroed instance record block installed as the
// emitters' records; when it ends the batch is closed and the block given
// back. Needs the title image and a guest thread.
class EmitterBenchBatch {
 public:
  EmitterBenchBatch() {
    records_ = blocks_.Take(kInstanceRecordBlockSize);
    if (records_ == 0) return;
    std::memset(GuestRecord<uint8_t>(records_), 0, kInstanceRecordBlockSize);
    *gInstanceRecords = records_;
  }
  ~EmitterBenchBatch() { *gInstanceRecords = 0u; }
  EmitterBenchBatch(const EmitterBenchBatch&) = delete;
  EmitterBenchBatch& operator=(const EmitterBenchBatch&) = delete;

  bool open() const { return records_ != 0 && batch_.open(); }

 private:
  bool ready_ = (render::EnsureGlBenchDevice(), core::InitHeapSet(), math::ConstructMatrixStack(), true);
  bench::PhysicalBlocks blocks_;
  bench::OpenSpriteBatch batch_;
  uint32_t records_ = 0;
};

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
