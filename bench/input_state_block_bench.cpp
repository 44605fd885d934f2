// The input-state block's per-frame refresh with both input sources served
// and a clean save image: the cost the root task pays before every pad build.

#include "game/flow/input_state_block.h"
#include "game/settings/save_work_area.h"
#include "game/tasks/input_map.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::flow {
namespace {

void BM_RefreshPadSnapshots(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  InitInputStateBlock();
  *settings::gSaveImageDirty = 0;
  *settings::gShortImageDirty = 0;
  tasks::gInputMap->sources[0].output_slot = 0;
  tasks::gInputMap->sources[1].output_slot = 1;
  for (auto _ : bench) RefreshPadSnapshots();
  benchmark::DoNotOptimize(gInputStateBlock->frame_counter.get());
}
BENCHMARK(BM_RefreshPadSnapshots);

}  // namespace
}  // namespace korvend::flow
