// Task 8 with the null backend: eight slots running kind 2 over a live task
// 7's objective nodes with their markers shown, the update at most 5 us (the scene
// objects' steps included); StartObjectiveSlot of a running key at most
// 200 ns.

#include "bench/objective_bench_world.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_task.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::objectives {
namespace {

constexpr int32_t kKind2Key = 0x20000;

// Task 8 with eight kind-2 objectives (keys of parameters 0-7) racing the
// first of eight objective nodes, markers shown.
uint32_t StartEightRaces() {
  StartObjectiveBenchWorld();
  for (int32_t k = 0; k < kObjectiveSlotCount; ++k) PlaceObjectiveBenchNode(100 + k);
  for (int32_t k = 0; k < kObjectiveSlotCount; ++k) StartObjectiveSlot(kKind2Key + k, 0.0f);
  const uint32_t work = ObjectiveSlotTaskArea();
  for (int i = 0; i < 3; ++i) UpdateObjectiveSlotTask(work);  // under way, markers set up
  return work;
}

void BM_UpdateObjectiveSlotTask(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const uint32_t work = StartEightRaces();
  for (auto _ : bench) UpdateObjectiveSlotTask(work);
  EndObjectiveBenchWorld();
}
BENCHMARK(BM_UpdateObjectiveSlotTask);

void BM_StartObjectiveSlot(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  StartEightRaces();
  for (auto _ : bench) benchmark::DoNotOptimize(StartObjectiveSlot(kKind2Key + 7, 1.0f));
  EndObjectiveBenchWorld();
}
BENCHMARK(BM_StartObjectiveSlot);

}  // namespace
}  // namespace korvend::objectives
