// The result boards at their busiest, over the demo panel model: one
// update of the stage result and the panel board (mode 2) and of the score
// rank (mode 0) with their panels looping, and the panel board's draw (two columns of numbers and
// signs, the panels and the 32 markers) into the draw layers.

#include "bench/screen_frame_side.h"
#include "game/draw/draw_layers.h"
#include "game/figures/activities/activity_marker_setup.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/figures/activities/panel_board_activity.h"
#include "game/figures/activities/result_panels.h"
#include "game/figures/activities/score_rank_activity.h"
#include "game/figures/activities/stage_result_activity.h"
#include "game/tasks/frame_driver.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/active_scene_layer.h"
#include "tools/demo_result_board_models.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::figures {
namespace {

constexpr int32_t kHeldLifetime = 1000;

// Keys 0 and 1 in mode 2 and key 5 in mode 0 for player 0, stepped until
// the panels loop; the lifetimes are held so the panels stay.
class ResultBoards {
 public:
  ResultBoards() {
    tools::ScenePackageSpec bank;
    tools::AddFrontEndElementModels(bank);
    tools::AddResultBoardModels(bank);
    PrepareScreenFrame();
    banks_.Install(2, bank);
    test::MakeActiveSceneLayer(stage::kLayerActive, 1);
    lead_ = tasks::ScaleByFrameFactorToInt(kPanelBoardLeadTime->get());
    CreateKeyedActivityTask(0);
    tasks::RunTaskInitNow(tasks::FindLiveTask(kKeyedActivityTaskId));
    StartTask47Entry(0);
    StartTask47Entry(1);
    StartTask47Entry(5);
    stage_ = FindTask47Entry(0);
    panel_ = FindTask47Entry(1);
    rank_ = FindTask47Entry(5);
    InitScoreRankActivity(rank_);
    Prepare(stage_);
    InitPanelBoardActivity(panel_);
    Prepare(panel_);
    ActivityBody& p = Body(panel_);
    for (int32_t i = 0; i < kActivityRecordCount; ++i) p.records[i] = {static_cast<int8_t>(i % 27), 0x90, 1};
    p.record_count = kActivityRecordCount;
    for (int32_t k = 0; k < 200; ++k) Update();
  }
  ~ResultBoards() {
    ExitStageResultActivity(stage_);
    ExitPanelBoardActivity(panel_);
    ExitScoreRankActivity(rank_);
    tasks::DestroyAllTasks();
  }
  void Update() const {
    Body(stage_).lifetime = kHeldLifetime;
    Body(panel_).lifetime = lead_;  // inside the lead time, short of the end
    UpdateStageResultActivity(stage_);
    UpdatePanelBoardActivity(panel_);
    Body(rank_).lifetime = kHeldLifetime;
    UpdateScoreRankActivity(rank_);
  }
  uint32_t panel() const { return panel_; }
  uint32_t looping() const {
    return ResultSlotState(ActivityBodyOf(stage_), kFirstPanelSlot) +
           ResultSlotState(ActivityBodyOf(panel_), kFirstPanelSlot) + ResultSlotState(ActivityBodyOf(rank_), kFirstPanelSlot);
  }

 private:
  static ActivityBody& Body(uint32_t entry) { return *GuestRecord<ActivityBody>(ActivityBodyOf(entry)); }
  // Mode 2 with player 1 ahead and two-digit numbers in every column word.
  static void Prepare(uint32_t entry) {
    ActivityBody& b = Body(entry);
    b.mode = 2;
    b.leader = 1;
    b.delay = 0;
    b.key = GuestRecord<Task47Entry>(entry)->key.get();
    for (int32_t c = 0; c < 2; ++c) {
      for (int32_t w = 0; w < kActivityColumnWords; ++w) b.columns[c][w] = static_cast<uint32_t>(10 + 11 * w + c);
    }
  }
  static bool LoadImage() {
    LoadTitleImage();
    return true;
  }
  bool loaded_ = LoadImage();  // before the thread's stack is taken
  GuestThreadContext thread_;
  test::InstalledSceneBanks banks_;
  uint32_t stage_ = 0, panel_ = 0, rank_ = 0;
  int32_t lead_ = 0;
};

void BM_ResultBoardsUpdate(benchmark::State& bench) {
  const ResultBoards boards;
  if (boards.looping() != 9u) bench.SkipWithError("the panels are not looping");
  for (auto _ : bench) boards.Update();
}
BENCHMARK(BM_ResultBoardsUpdate)->Unit(benchmark::kMicrosecond);

void BM_PanelBoardDrawTwoColumns(benchmark::State& bench) {
  const ResultBoards boards;
  if (boards.looping() != 9u) bench.SkipWithError("the panels are not looping");
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    DrawPanelBoardActivity(boards.panel());
  }
}
BENCHMARK(BM_PanelBoardDrawTwoColumns)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::figures
