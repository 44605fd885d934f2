// The pre-draw flush on the null backend in normal mode, with the built-in
// program set: once with nothing changed (the cost every draw pays) and once
// after a modelview change (product, two constant blocks).

#include "bench/kept_gl_programs.h"
#include "game/render/gl/gl_builtin_programs.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_pending_flush.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::render {
namespace {

// A fresh built-in set, bound by a first flush; the keeper gives it back.
void PrepareFlush() {
  BuildBuiltinProgramSet(ProgramState());
  FlushPendingGpuState();
  FlushPendingGpuState();
}

void BM_FlushNothingChanged(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::KeptGlPrograms programs;
  PrepareFlush();
  for (auto _ : bench) FlushPendingGpuState();
}
BENCHMARK(BM_FlushNothingChanged)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FlushAfterModelviewChange(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::KeptGlPrograms programs;
  PrepareFlush();
  GlMatrixStack& modelview = DeviceState().matrix_stacks[kGlModelviewStack];
  for (auto _ : bench) {
    modelview.changed = 1;
    FlushPendingGpuState();
  }
}
BENCHMARK(BM_FlushAfterModelviewChange)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
