// One frame of task 37's step machine in a steady step whose handler returns
// at once, without a roster: the cost the game sequence adds to every frame
// of play.

#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::flow {
namespace {

void BM_GameSequenceUpdate(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  GameState& state = *gGameState;
  std::memset(static_cast<void*>(&state), 0, sizeof(GameState));
  state.flags = kGameFlagActive;
  state.step_handler = GuestAddressOf<&tasks::NullTaskHandler>();
  const GameStatePtr gs(gGameState.address());
  for (auto _ : bench) {
    GameSequenceUpdate(gs);
    benchmark::DoNotOptimize(state.flags.get());
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_GameSequenceUpdate);

}  // namespace
}  // namespace korvend::flow
