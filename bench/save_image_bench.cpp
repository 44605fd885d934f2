// The per-frame flush of the save image: a dirty image is sealed and copied
// into settings block A; a clean one costs two flag reads.

#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::settings {
namespace {

void PrepareSaveImage() {
  static const bool ready = [] {
    InstallGuestFunctionTable(LoadTitleImage().functions);
    LoadOrResetSaveImage();
    return true;
  }();
  (void)ready;
}

void BM_FlushSaveImagesDirty(benchmark::State& bench) {
  PrepareSaveImage();
  for (auto _ : bench) {
    *gSaveImageDirty = 1;
    FlushSaveImages();
  }
}
BENCHMARK(BM_FlushSaveImagesDirty);

void BM_FlushSaveImagesClean(benchmark::State& bench) {
  PrepareSaveImage();
  *gSaveImageDirty = 0;
  *gShortImageDirty = 0;
  for (auto _ : bench) FlushSaveImages();
}
BENCHMARK(BM_FlushSaveImagesClean);

}  // namespace
}  // namespace korvend::settings
