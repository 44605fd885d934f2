// A frame of the ranking show at its busiest, over scene bank 6's demo
// models: the script's step and the five rows' update, then the display's
// draw (its two objects, the rows' figures, frames and badges, and every
// row's name, icon, score, tally and five titles) into the draw layers.

#include "bench/screen_frame_side.h"
#include "game/draw/draw_layers.h"
#include "game/figures/rankings/ranking_views.h"
#include "game/figures/rankings/variant_display_task.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/flow/game_state.h"
#include "game/settings/save_image.h"
#include "game/tasks/frame_driver.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tools/scene_package_writer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace korvend::figures {
namespace {

// Variant 2 run into its top-five phase over a full one-player table.
class RankingShow {
 public:
  RankingShow() {
    PrepareScreenFrame();
    banks_.Install(6, tools::DemoSceneBanks()[6].second);
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    FillTable();
    flow::gGameState->requested_step = kVariantDisplayStep;
    CreateVariantDisplayTask(2);
    work_ = tasks::FindTaskWorkArea(kVariantDisplayTaskId);
    for (int32_t k = 0; work_ != 0u && k < kRankingShowFrames && Work().phase.get() < kRankingShowLastPhase; ++k) {
      tasks::RunTaskPass();
    }
    for (int32_t k = 0; k < 60; ++k) RunRankingShowScript(work_);  // the rows revealed
  }
  ~RankingShow() { tasks::DestroyAllTasks(); }
  RankingShow(const RankingShow&) = delete;
  RankingShow& operator=(const RankingShow&) = delete;
  uint32_t work() const { return work_; }
  bool ready() const {
    if (work_ == 0u || Work().phase.get() != kRankingShowLastPhase) return false;
    return std::all_of(std::begin(Work().rows), std::end(Work().rows),
                       [](const ScoreRowSlot& row) { return (row.flags.get() & kRowInUse) != 0u; });
  }

 private:
  VariantDisplayWork& Work() const { return *GuestRecord<VariantDisplayWork>(work_); }
  static void FillTable() {
    GuestStackScratch scratch(sizeof(score::RankingBlock));
    score::RankingBlock& b = *scratch.as<score::RankingBlock>();
    settings::CopySaveBlockB(scratch.address());
    for (int32_t k = 0; k < score::kRankingEntries; ++k) {
      score::RankingEntry& e = b.one_player.entries[k];
      std::memcpy(e.first_name, "ABC", 3);
      e.score = static_cast<uint32_t>(987650 - 1000 * k);
      e.tally = static_cast<uint32_t>(400 + k);
      for (int32_t t = 0; t < score::kRankingTitleSlots; ++t) e.titles[t] = static_cast<uint8_t>(k + t);
      e.first_look = score::PackLook(k % 3, k % 4);
    }
    settings::StoreSaveBlockB(scratch.address());
  }
  static bool LoadImage() {
    LoadTitleImage();
    return true;
  }
  bool loaded_ = LoadImage();  // before the thread's stack is taken
  GuestThreadContext thread_;
  test::InstalledSceneBanks banks_;
  uint32_t work_ = 0;
};

void BM_RankingShowFrame(benchmark::State& bench) {
  const RankingShow show;
  if (!show.ready()) bench.SkipWithError("the show is not in its top-five phase with five rows");
  for (auto _ : bench) {
    RunRankingShowScript(show.work());
    draw::ResetDrawLayers();
    DrawVariantDisplayTask(show.work());
  }
}
BENCHMARK(BM_RankingShowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::figures
