// The game matrix read after point B moved: the rebuild (translation,
// rotation about y, inverse) and the 64-byte copy out.

#include "game/flow/game_state.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::flow {
namespace {

void BM_GetGameMatrixAfterSetGamePointB(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  GuestStackScratch scratch(16 + 64);
  GuestPtr<be_f32> point{scratch.address()};
  GuestPtr<be_f32> out{scratch.address() + 16};
  ResetGameState(GuestPtrTo(gGameState.get()));
  gGameState->point_d[1] = 0.5f;
  float x = 0.0f;
  for (auto _ : bench) {
    point[0] = x;
    point[1] = 2.0f;
    point[2] = -3.0f;
    x += 0.25f;
    SetGamePointB(point);
    benchmark::DoNotOptimize(GetGameMatrix(out));
  }
}
BENCHMARK(BM_GetGameMatrixAfterSetGamePointB);

}  // namespace
}  // namespace korvend::flow
