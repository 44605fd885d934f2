// The stage results on the null backend: the game overlay's merge of a
// stage into the saved best record (state 4, after the results screen), a
// results-screen frame of a page with every element, and a collection frame
// of 30 collected cells.

#include "bench/screen_frame_side.h"
#include "game/draw/draw_layers.h"
#include "game/flow/game_state.h"
#include "game/services/online/online_operation_service.h"
#include "game/settings/settings_block.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/collection_screen.h"
#include "game/ui/game_overlay.h"
#include "game/ui/results_screen.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::ui {
namespace {

// A base class, so that the title image is loaded before the guest thread context and the scene
// banks are constructed: C++ runs base constructors ahead of a derived class's members.
struct TitleLoaded {
  TitleLoaded() { LoadTitleImage(); }
};

struct ResultsBench : TitleLoaded {
  GuestThreadContext thread;
  korvend::test::InstalledSceneBanks banks;

  ResultsBench() {
    PrepareFrontEndScreenFrame(banks);
    settings::ResetAllSettings();
    // The two factors are reciprocals, so they have to be changed together.
    tasks::gFrameTimer->step_factor = 60.0f;
    tasks::gFrameTimer->rate_factor = 1.0f / 60.0f;
    // Each run builds the objects afresh, as the rows do before main.
    std::memset(GuestRecord<uint8_t>(gGameOverlay.address()), 0, sizeof(GameOverlay));
    std::memset(GuestRecord<uint8_t>(gResultsScreen.address()), 0, sizeof(ResultsScreen));
    std::memset(GuestRecord<uint8_t>(gCollectionScreen.address()), 0, sizeof(CollectionScreen));
    services::ConstructOnlineOperationService();
    // The rows are initialised after the zeroing above; the other way round would wipe what they
    // set.
    InitGameOverlayRow();
    InitResultsScreenRow();
    InitCollectionScreenRow();
  }
};

// Fills a record with a fixed pattern, the same for each benchmark. The loop gives values[i] =
// 1000 * (i + 1), so values[2] is 3000; slots 5 to 8 are overwritten afterwards (values[5] goes
// from 6000 to 18438), which is why the loop comes first.
void SeedRecord(ResultRecord& record) {
  for (int32_t i = 0; i < settings::kResultValueCount; ++i) record.values[i] = static_cast<uint32_t>(1000 * (i + 1));
  record.values[5] = 18438u;
  record.values[6] = 1u;
  record.values[7] = 3u;
  record.values[8] = 5u;
  for (int32_t e = 0; e < settings::kResultEntryCount; ++e) {
    // Entry 3, for example, becomes {0, 30, 7}.
    record.entries[e] = ResultEntry{be_i32{0}, be_u32{static_cast<uint32_t>(e * 10)}, be_u32{7}};
  }
  for (int32_t n = 0; n < settings::kResultEventWordCount; ++n) record.event_words[n] = static_cast<uint32_t>(n);
  record.item_mask = 0xFFFFFFFFu;
  // Sets the low 16 of 32 bits; the collection benchmark replaces this with all 32.
  record.second_mask = 0x0000FFFFu;
}

void BM_GameOverlayMerge(benchmark::State& bench) {
  ResultsBench setup;
  GameOverlay& overlay = *gGameOverlay;
  SeedRecord(overlay.record);
  overlay.record.values[2] = 1u << 30;
  for (auto _ : bench) {
    bench.PauseTiming();
    // The merge writes to the saved record, so that record, the overlay's state, its changed flag
    // and its panel are put back off the clock before each run. Otherwise later iterations would
    // merge into a record that already holds this stage.
    settings::InitSettingsRecordB(settings::GetSettingsRecordB());
    overlay.state = kOverlayResultsShown;
    overlay.record_changed = 0;
    UiPanelReset(OverlayPanel(GuestPtrTo(&overlay)));
    bench.ResumeTiming();
    benchmark::DoNotOptimize(GameOverlayRun(GuestPtrTo(&overlay)));
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_GameOverlayMerge)->Unit(benchmark::kMicrosecond);

void BM_ResultsScreenFrame(benchmark::State& bench) {
  ResultsBench setup;
  SeedRecord(*settings::GetSettingsRecordB());
  ResultsScreenStartFromMenu();
  const ResultsScreenPtr screen(gResultsScreen.address());
  // Opening takes service passes, so they are run until the panel reports open, 30 at most. The
  // loop also ends at that limit, hence the second check: after SkipWithError the timed loop below
  // runs no iterations.
  for (int i = 0; i < 30 && UiPanelIsOpen(ResultsPanel(screen)) == 0u; ++i) core::UpdateServices();
  if (UiPanelIsOpen(ResultsPanel(screen)) == 0u) bench.SkipWithError("the results screen did not open");

  for (auto _ : bench) {
    // Part of the timed frame: each draw starts from reset layers instead of adding to those of
    // the iteration before.
    draw::ResetDrawLayers();
    benchmark::DoNotOptimize(ResultsScreenRun(screen));
    ResultsScreenDraw(screen);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ResultsScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_CollectionScreenFrame(benchmark::State& bench) {
  ResultsBench setup;
  SeedRecord(*settings::GetSettingsRecordB());
  settings::GetSettingsRecordB()->second_mask = 0xFFFFFFFFu;  // no announcement
  CollectionScreenStart();
  const CollectionScreenPtr screen(gCollectionScreen.address());
  // The same bounded wait as for the results screen, again untimed.
  for (int i = 0; i < 30 && UiPanelIsOpen(CollectionPanel(screen)) == 0u; ++i) core::UpdateServices();
  if (UiPanelIsOpen(CollectionPanel(screen)) == 0u) bench.SkipWithError("the collection did not open");
  for (auto _ : bench) {
    draw::ResetDrawLayers();
    benchmark::DoNotOptimize(CollectionScreenRun(screen));
    CollectionScreenDraw(screen);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_CollectionScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::ui
