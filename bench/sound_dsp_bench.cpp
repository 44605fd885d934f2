// The sound engine's DSP kernels: a reverb block and a delay node block of
// 128 frames on a steady signal, and one band filter evaluation.

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/dsp/filter_coefficients.h"
#include "soundengine/graph/delay_node.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/graph/reverb_node.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace korvend::soundengine {
namespace {

// 1 MiB, from which both the render block and the node under test are allocated.
constexpr uint32_t kDspHeapBytes = 1u << 20;
constexpr uint32_t kDspPhysicalFlags = 0x20000404;

// The title's function table, loaded before the guest thread starts.
struct TitleLoaded {
  TitleLoaded() { InstallGuestFunctionTable(LoadTitleImage().functions); }
};

struct DspBench {
  DspBench() {
    memory = xapi::XPhysicalAlloc(kDspHeapBytes, 0, 0, kDspPhysicalFlags);
    std::memset(GuestRecord<uint8_t>(memory), 0, kDspHeapBytes);
    heap = CreateEngineHeapInBuffer(memory, kDspHeapBytes);
    // The record and its sample planes share one allocation: the samples start straight after the
    // RenderBlock, at the address handed to the init call below.
    block = AllocateFromEngineHeap(heap, 1, sizeof(RenderBlock) + kPrivateBlockChannels * kPrivateChannelBytes, 0, 16);
    InitPrivateRenderBlock(*GuestRecord<RenderBlock>(block), block + sizeof(RenderBlock));
  }
  // A sine on channel 0, marked active (the nodes work in place).
  void FillInput() {
    RenderBlock& b = *GuestRecord<RenderBlock>(block);
    be_f32* plane = GuestRecord<be_f32>(b.planes[0]);
    // Peak 0.5 and a period of about 126 frames (2 pi / 0.05), so a 128-frame block holds roughly
    // one cycle. The phase restarts at 0 on each fill, which gives every iteration the same input.
    for (uint32_t k = 0; k < kPrivateBlockFrames; ++k) plane[k] = 0.5f * std::sin(0.05f * float(k));
    b.active[0] = 1;
    b.channels = 1;
  }
  // Frees the whole buffer at once, with the heap, the block and any node made in it, so no node
  // is destroyed singly.
  ~DspBench() { xapi::XPhysicalFree(memory); }

  // Members are built in declaration order: title must stay ahead of thread, and both exist before
  // the constructor body touches guest memory.
  TitleLoaded title;
  GuestThreadContext thread;
  uint32_t memory = 0, heap = 0, block = 0;
};

void BM_ReverbBlock(benchmark::State& bench) {
  DspBench dsp;
  const uint32_t node = CreateReverbNode(dsp.heap, 0);
  for (auto _ : bench) {
    // Refilled every time because the node overwrites the block; without it the next pass would
    // process its own output. The fill is part of the measured time.
    dsp.FillInput();
    ProcessReverbBlock(node, dsp.block);
  }
  bench.counters["ready"] = double(uint32_t{GuestRecord<ReverbNode>(node)->ready});
}
BENCHMARK(BM_ReverbBlock)->Unit(benchmark::kMicrosecond);

void BM_DelayNodeBlock(benchmark::State& bench) {
  DspBench dsp;
  const uint32_t node = CreateDelayNode(dsp.heap, 0);
  DelayNode& n = *GuestRecord<DelayNode>(node);
  n.delayTime = 250.0f;
  n.pendingParameter = 0.5f;
  // Takes only the node's address, so the delay settings have to be in the record beforehand.
  ResizeDelayNode(node);
  for (auto _ : bench) {
    dsp.FillInput();
    RenderDelayNode(node, dsp.block);
  }
  bench.counters["ready"] = double(uint32_t{n.ready});
}
BENCHMARK(BM_DelayNodeBlock)->Unit(benchmark::kMicrosecond);

void BM_EvaluateVectorParameter(benchmark::State& bench) {
  TitleLoaded title;  // the evaluation reads the image's constants
  FilterCoefficients record{};
  float high = 2000.0f;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(EvaluateVectorParameter(record, 48000.0f, 100.0f, high));
    // Alternates 2000 and 2500, so no two successive evaluations get the same upper value. Both
    // are exact as floats, which makes the equality test reliable.
    high = high == 2000.0f ? 2500.0f : 2000.0f;
  }
}
BENCHMARK(BM_EvaluateVectorParameter)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
