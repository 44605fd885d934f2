// The game's frame handler with no task draws: the task draw pass over the
// root task alone and the frame composer's steps, on the recorder backend.
// The measure: at most 40 us per frame. The sprite layer's frame reset, which
// GameDrawFrame calls first, is reported apart.

#include "bench/game_frame_side.h"
#include "game/flow/game_frame_handlers.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/task_calls.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"

#include <benchmark/benchmark.h>

namespace korvend::flow {
namespace {

// Clearing the recorder now and then keeps its text list small without
// pausing the clock every frame.
constexpr int64_t kFramesPerClear = 256;

void BM_GameDrawFrameNoTaskDraws(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GameFrameSide side;
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  int64_t frames = 0;
  for (auto _ : bench) {
    GameDrawFrame();
    if (++frames % kFramesPerClear == 0) recorder.Clear();
  }
  d3d::SetD3DBackend(nullptr);
}
BENCHMARK(BM_GameDrawFrameNoTaskDraws)->Unit(benchmark::kMicrosecond);

// Report only: the part of the frame that the sprite layer's reset takes.
void BM_SpriteFrameReset(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const GameFrameSide side;
  for (auto _ : bench) sprites::SpriteResetDrawParams();
}
BENCHMARK(BM_SpriteFrameReset)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::flow
