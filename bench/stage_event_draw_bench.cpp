// Task 46's draw with the branch prompt open: the six choice markers and
// the stage banner of the demo data's scene bank 2 queued on the draw
// layers, on the null backend.

#include "bench/screen_frame_side.h"
#include "game/draw/draw_layers.h"
#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "game/stage_events/choice_markers.h"
#include "game/stage_events/ready_banner_show.h"
#include "game/stage_events/stage_event_draw.h"
#include "game/stage_events/stage_event_status.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"

#include <benchmark/benchmark.h>

namespace korvend::stage_events {
namespace {

void BM_StageEventDrawPrompt(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  PrepareScreenFrame();
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  flow::SetStageNumber(0);
  // This and the status reset come before the fields set below, which ResetStageEventStatus would
  // otherwise be free to overwrite.
  flow::gGameState->mask_word = 0u;
  ResetStageEventStatus();
  const GuestPtr<StageEventStatus> status(gStageEventStatus.address());
  status->mode = StageEventMode::Running;
  status->flags = StageEventFlag::Leader | StageEventFlag::ChoiceShown;
  CreateChoiceMarkers(status);
  status->banner_state = 1;
  RunStageEventBanner(status);
  // Checked once ahead of the timing, so a draw with markers absent is not reported as a fast one;
  // after SkipWithError the timed loop makes no pass, but the clean-up below still runs.
  for (int32_t k = 0; k < kChoiceMarkerCount; ++k) {
    if (!*ChoiceMarkerHandle(status, k)) bench.SkipWithError("a marker was not made");
  }
  for (auto _ : bench) {
    // Each pass starts from reset layers, so what one draw queues does not pile up on the next;
    // the reset's own cost is part of the measured time.
    draw::ResetDrawLayers();
    StageEventDraw(status);
  }
  bench.SetItemsProcessed(bench.iterations());
  // The status is a global record that outlives this function, so its scene objects are destroyed
  // by hand, while the local `banks` still exists.
  for (int32_t k = 0; k < kChoiceMarkerCount; ++k) scene::DestroySceneObject(ChoiceMarkerHandle(status, k));
  scene::DestroySceneObject(scene::SceneHandlePtr(status.address() + offsetof(StageEventStatus, banner_object)));
}
BENCHMARK(BM_StageEventDrawPrompt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::stage_events
