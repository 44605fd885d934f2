// Task 42 with the null backend: the update with both chain counters and
// the lamps running at most 20 us; 40 live markers over 10 enabled slots at
// most 100 us (one segment query per marker, measured apart);
// AddPlayerScore and a chain hit at most 100 ns each.

#include "game/collision/segment_queries.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "game/score/player_scores.h"
#include "game/score/score_board_task.h"
#include "game/score/score_markers.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/collision_groups.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::score {
namespace {

// Both players' records, record 0 current, the draw module, bank 2 of the
// demo folder and task 42 started.
ScoreBoardWorkPtr StartBoard() {
  core::InitHeapSet();
  math::ConstructMatrixStack();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  player::InitPlayerModuleHeader();
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
  for (int i = 0; i < player::kPlayerRecordCount; ++i) player::PlayerRecordAt(i)->index = i;
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  tasks::InitGameClock(0);
  flow::SetGameLevelSetting(0);
  CreateScoreBoardTask(0);
  const tasks::TaskPtr task = tasks::FindTaskById(kScoreBoardTaskId);
  tasks::RunTaskInitNow(task);
  return ScoreBoardWorkPtr(tasks::GetTaskWorkArea(task));
}

void BM_UpdateScoreBoardTask(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const ScoreBoardWorkPtr work = StartBoard();
  flow::SetGameLevelSetting(6);
  const auto frame = [work] {
    for (int i = 0; i < 2; ++i) {
      work->entries[i].record->chain_count = 55;
      work->entries[i].record->chain_timer = 100.0f;
    }
    UpdateScoreBoardTask(work);
  };
  for (int n = 0; n < 60; ++n) frame();  // displays running, lamps lit
  for (auto _ : bench) frame();
  bench.counters["chain_state"] = work->entries[1].chain_state.get();
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_UpdateScoreBoardTask)->Unit(benchmark::kMicrosecond);

// Ten enabled slots of a plane each, far from the markers' segments, over a
// cleared block; their groups are released and the block cleared again
// when the benchmark ends.
struct TenSlots {
  TenSlots() {
    korvend::test::ClearCollisionBlock();
    for (int32_t g = 0; g < 10; ++g) korvend::test::PlacePlaneSlot(g, 1, 500.0f + float(g), 0);
  }
  ~TenSlots() { korvend::test::ReleaseCollisionBlock(); }
  TenSlots(const TenSlots&) = delete;
  TenSlots& operator=(const TenSlots&) = delete;
};

void BM_UpdateFortyScoreMarkers(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const ScoreBoardWorkPtr work = StartBoard();
  const TenSlots slots;
  GuestStackScratch at(12);
  be_f32* p = at.as<be_f32>();
  p[0] = 10.0f;
  p[1] = 0.0f;
  p[2] = -50.0f;
  for (int m = 0; m < kScoreMarkerCount; ++m) AddScoreMarker(m % 2, GuestPtr<be_f32>(at.address()), 0);
  UpdateScoreMarkers(work);  // the objects are made
  for (auto _ : bench) {
    for (ScoreMarker& marker : work->markers) scene::SetSceneObjectTime(GuestPtrTo(&marker.object), 0.0f);
    UpdateScoreMarkers(work);
  }
  int live = 0;
  for (const ScoreMarker& marker : work->markers) live += marker.in_use != 0;
  bench.counters["live"] = live;
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_UpdateFortyScoreMarkers)->Unit(benchmark::kMicrosecond);

// One marker's segment to the player against the ten slots.
void BM_MarkerSegmentQuery(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  const TenSlots slots;
  GuestStackScratch points(24);
  be_f32* p = points.as<be_f32>();
  const float ends[6] = {10.0f, 0.0f, -50.0f, 0.0f, 0.0f, 0.0f};
  for (int i = 0; i < 6; ++i) p[i] = ends[i];
  for (auto _ : bench) {
    benchmark::DoNotOptimize(collision::TestSegmentAgainstSlots(GuestPtr<be_f32>(points.address()),
                                                                GuestPtr<be_f32>(points.address() + 12)));
  }
}
BENCHMARK(BM_MarkerSegmentQuery)->Unit(benchmark::kMicrosecond);

void BM_AddPlayerScore(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const ScoreBoardWorkPtr work = StartBoard();
  for (auto _ : bench) {
    work->entries[0].record->total_score = 0;
    AddPlayerScore(-1, 10);
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_AddPlayerScore)->Unit(benchmark::kNanosecond);

void BM_ChainHit(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const ScoreBoardWorkPtr work = StartBoard();
  for (auto _ : bench) {
    work->entries[0].record->chain_count = 12;  // a hit between milestones
    UpdateScoreBoardEntry(-1, 0);
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_ChainHit)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::score
