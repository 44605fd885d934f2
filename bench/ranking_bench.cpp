// The results and the ranking exchange: FindRankingPlace plus
// AwardResultTitles in mode 2 at most 20 us (two copies of block B
// included); MergeRankingTables at most 3 us; an idle 'SYRD' update at most
// 1 us and a sending one at most 3 us.

#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/score/ranking_merge.h"
#include "game/score/ranking_results.h"
#include "game/score/result_titles.h"
#include "game/score/syrd_task.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::score {
namespace {

// Both players' records with figures, no record current (both take part)
// and a fresh save image whose two-player table is full.
void SetUpTwoPlayerResult() {
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  player::InitPlayerModuleHeader();
  std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
  for (int i = 0; i < player::kPlayerRecordCount; ++i) {
    player::PlayerRecordAt(i)->index = i;
    player::PlayerScoreBlock& r = player::PlayerRecordAt(i)->score_block;
    r.total_score = 1000 + 500 * static_cast<uint32_t>(i);
    r.total_tally = 300;
    r.best_chain = 45;
    for (int k = 0; k < 9; ++k) r.stats[k] = static_cast<uint32_t>(k + i);
  }
  flow::gGameState->flags = flow::kGameFlagRosterPlay;
  settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
  GuestStackScratch scratch(sizeof(RankingBlock));
  settings::CopySaveBlockB(scratch.address());
  for (int k = 0; k < kRankingEntries; ++k) scratch.as<RankingBlock>()->two_player.entries[k].score = 3000 - 100 * k;
  settings::StoreSaveBlockB(scratch.address());
}

void BM_FindRankingPlaceAndTitlesModeTwo(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpTwoPlayerResult();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(FindRankingPlace(0));
    AwardResultTitles(0);
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_FindRankingPlaceAndTitlesModeTwo);

void BM_MergeRankingTables(benchmark::State& bench) {
  RankingTable local{}, received{};
  for (int k = 0; k < kRankingEntries; ++k) {
    local.entries[k].score = 4000 - 200 * static_cast<uint32_t>(k);
    received.entries[k].score = 3900 - 200 * static_cast<uint32_t>(k);
  }
  LoadTitleImage();
  GuestThreadContext thread;
  player::InitPlayerModuleHeader();
  for (auto _ : bench) {
    RankingTable merged = local;
    benchmark::DoNotOptimize(MergeRankingTables(merged, received));
  }
}
BENCHMARK(BM_MergeRankingTables);

// range(0): 0 idle, 1 sending its header's first word (the worst update:
// the copy of block B and the CRC of the table).
void BM_SyrdUpdate(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SetUpTwoPlayerResult();
  CreateSyrdTask();
  const tasks::TaskPtr task = tasks::FindTaskByTag(kSyrdTag);
  tasks::RunTaskInitNow(task);
  const SyrdWorkPtr w(tasks::GetTaskWorkArea(task));
  w->cycle_countdown = 0x7FFFFFFF;
  const bool sending = bench.range(0) != 0;
  for (auto _ : bench) {
    if (sending) w->send_state = kSendHeaderStart;
    UpdateSyrdTask(w);
    benchmark::DoNotOptimize(w->outgoing.get());
  }
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_SyrdUpdate)->Arg(0)->Arg(1);

}  // namespace
}  // namespace korvend::score
