// Task 8 with the null backend over a live task 7: eight slots running
// kinds 3, 6, 7 and 8 (two each) in their running phase, the update at most
// 6 us; one draw of kind 8's count display, its two numbers queued as
// glyphs after the per-pass reset, at most 10 us.

#include "bench/objective_bench_world.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/objectives/objective_kind8.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/objective_slot_task.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/text/draw_state.h"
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

constexpr int32_t kKinds[] = {3, 6, 7, 8};
constexpr int kPassesToRun = 4;

// Task 8 with two objectives of each kind over eight live objective nodes;
// false when one is not in its running phase after the first passes.
bool StartEightKinds(benchmark::State& bench) {
  StartObjectiveBenchWorld();
  for (int32_t k = 0; k < kObjectiveSlotCount; ++k) PlaceObjectiveBenchNode(100 + k);
  GuestRecord<ObjectiveSlotTaskWork>(ObjectiveSlotTaskArea())->forceFlag = 1;
  for (int32_t k = 0; k < kObjectiveSlotCount; ++k) StartObjectiveSlot((kKinds[k / 2] << 16) + k, 0.0f);
  for (int i = 0; i < kPassesToRun; ++i) UpdateObjectiveSlotTask(ObjectiveSlotTaskArea());
  for (int32_t k = 0; k < kObjectiveSlotCount; ++k) {
    const ObjectiveSlotPtr slot = GetObjectiveSlot(k);
    if (slot == ObjectiveSlotPtr() || slot->phase != kPhaseRunning) {
      bench.SkipWithError("an objective is not running");
      return false;
    }
  }
  return true;
}

void BM_UpdateObjectiveKinds(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  if (StartEightKinds(bench)) {
    const uint32_t work = ObjectiveSlotTaskArea();
    for (auto _ : bench) UpdateObjectiveSlotTask(work);
  }
  EndObjectiveBenchWorld();
}
BENCHMARK(BM_UpdateObjectiveKinds);

void BM_DrawObjectiveCount(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  if (StartEightKinds(bench)) {
    StartObjectiveBenchText();
    const ObjectiveSlotPtr slot = GetObjectiveSlot(6);
    slot->markerState = 1;
    for (auto _ : bench) {
      draw::ResetDrawLayers();
      DrawObjectiveKind8(slot.address());
    }
  }
  EndObjectiveBenchWorld();
}
BENCHMARK(BM_DrawObjectiveCount);

}  // namespace
}  // namespace korvend::objectives
