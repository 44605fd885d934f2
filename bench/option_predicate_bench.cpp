// The option predicates that per-frame gameplay code asks, with the gate open
// (two mode reads and one option byte) and closed (the default at once).

#include "game/app_modes/app_mode_record.h"
#include "game/settings/option_predicates.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::settings {
namespace {

void PrepareOptions(int32_t app_mode) {
  static const bool ready = [] {
    LoadTitleImage();
    ResetAllSettings();
    return true;
  }();
  (void)ready;
  app_modes::gAppModeRecord->current_mode = app_mode;
  *ui::gFrontEndMode = 0;
  gSettingsBlockA->options.bytes[10] = 3;
  gSettingsBlockA->options.bytes[7] = 1;
}

void BM_OptionByteTenIsOneThreeFour(benchmark::State& bench) {
  PrepareOptions(static_cast<int32_t>(bench.range(0)));
  for (auto _ : bench) benchmark::DoNotOptimize(OptionByteTenIsOneThreeFour());
}
BENCHMARK(BM_OptionByteTenIsOneThreeFour)->Arg(7)->Arg(0);

void BM_OptionByteSevenFloat(benchmark::State& bench) {
  PrepareOptions(static_cast<int32_t>(bench.range(0)));
  for (auto _ : bench) benchmark::DoNotOptimize(OptionByteSevenFloat());
}
BENCHMARK(BM_OptionByteSevenFloat)->Arg(7)->Arg(0);

void BM_OptionByteOneCount(benchmark::State& bench) {
  PrepareOptions(static_cast<int32_t>(bench.range(0)));
  for (auto _ : bench) benchmark::DoNotOptimize(OptionByteOneCount());
}
BENCHMARK(BM_OptionByteOneCount)->Arg(7)->Arg(0);

}  // namespace
}  // namespace korvend::settings
