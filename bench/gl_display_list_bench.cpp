// Display lists on the null backend in normal mode: playing a compiled list
// (the constant upload with nothing changed, the replay of its variants and
// one state call), and one deferred-release pass that frees a full queue of
// 4,096 lists, each with a command buffer of its own. The command buffers
// come from an arena whose free does nothing, so the pass is timed without
// the memory manager's own cost of giving blocks back (with XPhysicalFree a
// page decommit per block: about 20 ms for the 4,096).

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_render_state.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/command_buffer.h"
#include "platform/d3d/storage.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace korvend::render {
namespace {

void BM_CallList(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  RenderState().tracked.color_write_mask = 0xFu;
  uint32_t name = glGenLists(1);
  glNewList(name, kGlCompile);
  glDepthFunc(kGlAlways);
  glEndList();
  if (glIsList(name) == 0) std::abort();
  for (auto _ : bench) glCallList(name);
  glDeleteLists(name, 1);
}
BENCHMARK(BM_CallList)->Repetitions(9)->ReportAggregatesOnly(true);

// Blocks on 4,096-byte boundaries, the strictest the runtime asks for, from
// one physical block; rewound before each fill, given back at the end.
constexpr uint32_t kArenaBlockAlign = 0x1000;
constexpr uint32_t kArenaBytes = 2 * kGlDisplayListCount * kArenaBlockAlign;
uint32_t gArenaBase = 0;
uint32_t gArenaNext = 0;

uint32_t ArenaAlloc(uint32_t size, uint32_t /*attributes*/) {
  uint32_t block = gArenaNext;
  uint32_t span = (size + kArenaBlockAlign - 1) & ~(kArenaBlockAlign - 1);
  if (block + span > gArenaBase + kArenaBytes) return 0;
  gArenaNext = block + span;
  return block;
}
void ArenaFree(uint32_t /*block*/, uint32_t /*attributes*/) {}

// Every list called in frame 0 and deleted: all 4,096 wait in the queue.
void QueueEveryList(GlDisplayListState& state) {
  state.frame_counter = 0;
  for (GlDisplayList& entry : state.entries) {
    entry.flags_and_stamp = kDisplayListAllocated | kDisplayListCompiled;
    entry.framebuffer = 0u;
    entry.command_buffer = d3d::D3DCreateCommandBuffer(16, 0);
    if (entry.command_buffer.get() == 0) std::abort();
  }
  DeleteListsCore(state, 1, kGlDisplayListCount);
  if (state.pending_count.get() != kGlDisplayListCount) std::abort();
  state.frame_counter = 2;
}

void BM_ReleaseDeferredFullQueue(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  GlDisplayListState& state = DisplayListState();
  gArenaBase = xapi::XPhysicalAlloc(kArenaBytes, 0, kArenaBlockAlign, 0x20000404);
  if (gArenaBase == 0) std::abort();
  const d3d::D3DAllocator bench_allocator = d3d::GetD3DAllocator();
  d3d::SetD3DAllocator({&ArenaAlloc, &ArenaFree});
  for (auto _ : bench) {
    bench.PauseTiming();
    gArenaNext = gArenaBase;
    QueueEveryList(state);
    bench.ResumeTiming();
    ReleaseDeferredDisplayListsCore(state);
  }
  d3d::SetD3DAllocator(bench_allocator);
  if (state.pending_count.get() != 0) std::abort();
  xapi::XPhysicalFree(gArenaBase);
  gArenaBase = 0;
}
BENCHMARK(BM_ReleaseDeferredFullQueue)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
