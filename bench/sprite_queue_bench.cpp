// The sprite queue's frame reset (target: 20 us): on a queue whose lists are
// already empty (BM_SpriteFrameResetEmpty, the fixed cost of 512 lists and
// the pool map) and after a frame of 2,000 records linked over eight lists,
// half of them alternate (BM_SpriteFrameResetAfterFrame).

#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::sprites {
namespace {

constexpr int32_t kFrameRecords = 2000;

void FillFrame() {
  for (int32_t n = 0; n < kFrameRecords; ++n) {
    SpriteSetParamByteA(16 + n % 8);
    const uint32_t record = SpriteAllocRecord();
    GuestRecord<SpriteRecord>(record)->bucket = static_cast<uint8_t>(16 + n % 8);
    SpriteAppendToLists(GuestPtr<SpriteRecord>(record), n % 2);
  }
}

void BM_SpriteFrameResetEmpty(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
  SpriteResetQueue();
  for (auto _ : state) SpriteResetDrawParams();
}
BENCHMARK(BM_SpriteFrameResetEmpty)->Unit(benchmark::kMicrosecond);

void BM_SpriteFrameResetAfterFrame(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
  SpriteResetQueue();
  for (auto _ : state) {
    state.PauseTiming();
    FillFrame();
    state.ResumeTiming();
    SpriteResetDrawParams();
  }
}
BENCHMARK(BM_SpriteFrameResetAfterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::sprites
