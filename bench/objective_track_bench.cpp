// The tracked-target objectives with the null backend over a live task 7:
// kind 4 in its exit sequence with three targets at most 3 us an update;
// kind 1 in its wave with the formation at most 2 us; one draw of kind 4's
// countdown, queued as glyphs after the per-pass reset, at most 10 us.

#include "bench/objective_bench_world.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/nodes/node_queries.h"
#include "game/objectives/objective_kind1.h"
#include "game/objectives/objective_kind4.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/objective_slot_task.h"
#include "game/flow/game_state.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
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

// Task 8 with one objective of `key` over three live objective nodes of
// node kind `kind` on stage `stage`, run into its wave; its slot.
ObjectiveSlotPtr StartTracked(int32_t key, int32_t kind, int32_t stage) {
  StartObjectiveBenchWorld();
  flow::SetStageNumber(stage);
  for (int32_t k = 0; k < kTrackTargetCount; ++k) {
    nodes::Task7Node& node = PlaceObjectiveBenchNode(500 + k, {0, 0, 100});
    node.kind = kind;
    node.frame_step = 1.0f;
  }
  const int32_t index = StartObjectiveSlot(key, 0.0f);
  for (int i = 0; i < 3; ++i) UpdateObjectiveSlotTask(ObjectiveSlotTaskArea());
  return GetObjectiveSlot(index);
}

ObjectiveTrackData& Data(ObjectiveSlotPtr slot) { return *GuestRecord<ObjectiveTrackData>(slot->handlerData); }

void BM_UpdateKind4Exit(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const ObjectiveSlotPtr slot = StartTracked(kKind4Key, kKind4TargetKind, kKind4FirstStage);
  if (!slot || slot->phase != kPhaseRunning) {
    bench.SkipWithError("kind 4 is not in its wave");
  } else {
    slot->phase = kPhaseTargetsLeaving;
    for (auto _ : bench) {
      if (slot->phase != kPhaseTargetsLeaving) {  // the sequence ended: start it again
        bench.PauseTiming();
        slot->phase = kPhaseTargetsLeaving;
        for (TrackTargetMotion& m : Data(slot).targetMotion) m.exitState = 0;
        bench.ResumeTiming();
      }
      UpdateObjectiveKind4(slot.address());
    }
  }
  EndObjectiveBenchWorld();
}
BENCHMARK(BM_UpdateKind4Exit);

void BM_UpdateKind1Wave(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const ObjectiveSlotPtr slot = StartTracked(kKind1Key, kKind1TargetKind, kKind1FirstStage);
  if (!slot || slot->phase != kPhaseRunning) {
    bench.SkipWithError("kind 1 is not in its wave");
  } else {
    Data(slot).trackFlags = Data(slot).trackFlags | kTrackFormationActive;
    Data(slot).cueBits = 0x7;  // every cue played: the wave runs on
    for (auto _ : bench) UpdateObjectiveKind1(slot.address());
  }
  EndObjectiveBenchWorld();
}
BENCHMARK(BM_UpdateKind1Wave);

void BM_DrawObjectiveKind4(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const ObjectiveSlotPtr slot = StartTracked(kKind4Key, kKind4TargetKind, kKind4SecondStage);
  if (!slot || slot->phase != kPhaseRunning) {
    bench.SkipWithError("kind 4 is not in its second wave");
  } else {
    StartObjectiveBenchText();
    slot->markerState = 1;
    Data(slot).elapsedTime = Data(slot).timeLimit - 3.25f;
    for (auto _ : bench) {
      draw::ResetDrawLayers();
      DrawObjectiveKind4(slot.address());
    }
  }
  EndObjectiveBenchWorld();
}
BENCHMARK(BM_DrawObjectiveKind4);

}  // namespace
}  // namespace korvend::objectives
