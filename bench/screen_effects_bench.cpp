// Task 26 on the null backend: one update with eight active and eight
// pending entries, an idle frame's effect pass (the kind-0 entry and the
// final copy of entry 0) and one radial-line generation.

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/built_render_targets.h"
#include "bench/gl_bench_device.h"
#include "game/score/view_settings.h"
#include "game/screen_effects/radial_lines.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/screen_effect_defaults.h"
#include "game/screen_effects/screen_effect_task.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

namespace korvend::screen_effects {
namespace {

// Kinds of layer 0 without routines: the queue's own work only.
constexpr int32_t kActiveKinds[kMaxScreenEffects] = {1, 2, 3, 4, 6, 7, 8, 11};
// Kind 3 is the only one that is also in the active list, so an update meets one pending entry
// whose kind is already active and seven whose kinds are not.
constexpr int32_t kPendingKinds[kMaxScreenEffects] = {3, 12, 14, 15, 16, 17, 18, 19};

// The render targets are a member, so they are built before the constructor body sets up the task
// and released only after the destructor has freed the work area. The reference from work() is
// valid only while this object lives.
struct BenchWork {
  BenchWork() {
    address = xapi::XPhysicalAlloc(sizeof(ScreenEffectWork), 0, 0, 0x20000404);
    InitScreenEffectTask(address);
  }
  ~BenchWork() { xapi::XPhysicalFree(address); }
  ScreenEffectWork& work() const { return *GuestRecord<ScreenEffectWork>(address); }
  bench::BuiltRenderTargets targets;
  uint32_t address = 0;
};

// Clearing the whole entry first leaves every field not set here at zero. Both frame counts start
// equal, as for an entry that has not run yet.
void Fill(ScreenEffectEntry& entry, int32_t kind, int32_t frames) {
  std::memset(static_cast<void*>(&entry), 0, sizeof(entry));
  entry.kind = kind;
  entry.frames = frames;
  entry.frames_left = frames;
}

void BM_ScreenEffectUpdateEightAndEight(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  BenchWork area;
  ScreenEffectWork& work = area.work();
  ScreenEffectEntry active[kMaxScreenEffects];
  ScreenEffectEntry pending[kMaxScreenEffects];
  for (int32_t i = 0; i < kMaxScreenEffects; ++i) {
    Fill(active[i], kActiveKinds[i], 1000);
    Fill(pending[i], kPendingKinds[i], 1000);
  }
  for (auto _ : bench) {
    // An update changes both lists and their counts, so they are restored on every pass; otherwise
    // later passes would measure a different queue. The two copies are part of the measured time.
    std::memcpy(static_cast<void*>(work.active), active, sizeof(active));
    std::memcpy(static_cast<void*>(work.pending), pending, sizeof(pending));
    work.active_count = kMaxScreenEffects;
    work.pending_count = kMaxScreenEffects;
    UpdateScreenEffectTask(area.address);
    benchmark::DoNotOptimize(work.active_count);
  }
}
BENCHMARK(BM_ScreenEffectUpdateEightAndEight);

void BM_ScreenEffectIdlePass(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  BenchWork area;
  // One update beforehand puts the idle entry in place; the loop then repeats only the drawing.
  UpdateScreenEffectTask(area.address);  // the idle entry
  for (auto _ : bench) DrawScreenEffectPass(area.address);
}
BENCHMARK(BM_ScreenEffectIdlePass);

void BM_RadialLineGeneration(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  BenchWork area;
  for (auto _ : bench) {
    // Every pass uses the same arguments and the same work area, so the lines are generated over
    // those of the pass before.
    BuildRadialLines(area.work(), 1280.0f, 720.0f, 0.0f, 0.0f, 1.0f, 16.0f);
    benchmark::DoNotOptimize(area.work().line_count);
  }
}
BENCHMARK(BM_RadialLineGeneration);

}  // namespace
}  // namespace korvend::screen_effects
