// The screen effects' compositions on the null backend, each as the effect
// pass runs it over a 1280 x 720 view: the glow with ten blur passes, the
// focus, the trail-grade composite with 512 radial lines, the history
// trail, the colour matrix and the four-tap filter.

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>

#include "bench/built_render_targets.h"
#include "bench/gl_bench_device.h"
#include "game/score/view_settings.h"
#include "game/screen_effects/focus_composite.h"
#include "game/screen_effects/glow_composite.h"
#include "game/screen_effects/history_trail.h"
#include "game/screen_effects/radial_lines.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/scene_filters.h"
#include "game/screen_effects/screen_effect_defaults.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/screen_effects/trail_grade.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

namespace korvend::screen_effects {
namespace {

// A work area with the kind table's programs and one entry of `kind` with
// its defaults and those programs, which are given back when it ends.
struct BenchComposition {
  explicit BenchComposition(int32_t kind) {
    work = xapi::XPhysicalAlloc(sizeof(ScreenEffectWork), 0, 0, 0x20000404);
    InitScreenEffectTask(work);
    ScreenEffectWork& area = *GuestRecord<ScreenEffectWork>(work);
    area.source_target = GetRenderTargetEntry(kSceneTarget);
    GuestStackScratch request(sizeof(ScreenEffectRequest));
    std::memset(request.as<uint8_t>(), 0, sizeof(ScreenEffectRequest));
    InitScreenEffectRequest(kind, request.address());
    request.as<ScreenEffectRequest>()->params[0] = std::bit_cast<uint32_t>(1.0f);
    entry = GuestPtrTo(&area.active[0]).address();
    StoreScreenEffectEntry(entry, request.address(), GuestPtrTo(&area.kind_state[kind]).address());
    ScreenEffectEntry& record = area.active[0];
    for (uint32_t j = 0; j < kKindFragmentPrograms; ++j) record.fragment_programs[j] = area.fragment_programs[kind][j];
    record.vertex_program = area.vertex_programs[kind];
  }
  ~BenchComposition() { xapi::XPhysicalFree(work); }
  bench::BuiltRenderTargets targets;
  uint32_t work = 0;
  uint32_t entry = 0;
};

template <void (*Routine)(uint32_t, uint32_t)>
void RunComposition(benchmark::State& bench, int32_t kind) {
  LoadTitleImage();
  GuestThreadContext thread;
  BenchComposition composition(kind);
  if (kind == 36) {
    ScreenEffectWork& area = *GuestRecord<ScreenEffectWork>(composition.work);
    BuildRadialLines(area, 1280.0f, 720.0f, 0.0f, 0.0f, 1.0f, 16.0f);
  }
  for (auto _ : bench) Routine(composition.work, composition.entry);
}

void BM_GlowTenPasses(benchmark::State& bench) { RunComposition<&DrawGlowComposite>(bench, 10); }
BENCHMARK(BM_GlowTenPasses);
void BM_FocusComposite(benchmark::State& bench) { RunComposition<&ComposeDepthBlurPass>(bench, 5); }
BENCHMARK(BM_FocusComposite);
void BM_TrailGradeWithLines(benchmark::State& bench) { RunComposition<&DrawTrailGrade>(bench, 36); }
BENCHMARK(BM_TrailGradeWithLines);
void BM_HistoryTrail(benchmark::State& bench) { RunComposition<&DrawHistoryTrail>(bench, 9); }
BENCHMARK(BM_HistoryTrail);
void BM_ColourMatrixPass(benchmark::State& bench) { RunComposition<&DrawColorMatrixPass>(bench, 28); }
BENCHMARK(BM_ColourMatrixPass);
void BM_FourTapFilter(benchmark::State& bench) { RunComposition<&DrawFourTapFilter>(bench, 13); }
BENCHMARK(BM_FourTapFilter);

}  // namespace
}  // namespace korvend::screen_effects
