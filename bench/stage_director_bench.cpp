// A frame of the director's figure show: the script with its four figure
// timelines, the four figures and the caption advanced, over scene bank 7's
// demo models (goal: at most 15 us; the draws are apart). The frames walk
// the whole show, 1 to 3,300, and start again.

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/stage/stage_director.h"
#include "game/stage/stage_script.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::stage {
namespace {

constexpr int32_t kShowFrames = 3300;

void ResetShow(StageDirectorWork& work) {
  for (scene::SceneObjectHandle& figure : work.figures) scene::DestroySceneObject(GuestPtrTo(&figure));
  work.frame_counter = 0;
  work.script_phase = kScriptPhaseFadeWindow;
  work.frame_limit = 0;
}

void BM_FigureShowFrame(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  tasks::gFrameTimer->step_factor = 60.0f;
  test::InstalledSceneBanks banks;
  banks.Install(7, tools::DemoSceneBanks()[7].second);
  const uint32_t area = core::OperatorNew(sizeof(StageDirectorWork));
  StageDirectorWork& work = *GuestRecord<StageDirectorWork>(area);
  std::memset(static_cast<void*>(&work), 0, sizeof(work));
  work.startup_state = kFigureShow;
  ResetShow(work);
  // The first figure enters at frame 30 and stays.
  for (int32_t frame = 1; frame <= 40; ++frame) {
    work.frame_counter = frame;
    RunStageScript(work);
  }
  if (!work.figures[0]) bench.SkipWithError("the first figure did not enter");
  ResetShow(work);
  int64_t ended = 0;
  for (auto _ : bench) {
    if (work.frame_counter >= kShowFrames) {
      bench.PauseTiming();
      ResetShow(work);
      bench.ResumeTiming();
    }
    work.frame_counter = work.frame_counter + 1;
    ended += RunStageScript(work) ? 1 : 0;
  }
  if (bench.iterations() > kShowFrames && ended == 0) bench.SkipWithError("the show never ended");
  bench.SetItemsProcessed(bench.iterations());
  ResetShow(work);
  scene::DestroySceneObject(GuestPtrTo(&work.caption));
  core::OperatorDelete(area);
}
BENCHMARK(BM_FigureShowFrame);

}  // namespace
}  // namespace korvend::stage
