// The runtime's hot path: a state set on a device, through the record update
// and the backend seam, on the null backend (the program's) and on the
// recorder (the tests').

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/device.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/render_state.h"
#include "platform/d3d/storage.h"
#include "platform/d3d/vertex_input.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

namespace korvend::d3d {
namespace {

constexpr uint32_t kScratch = 0x40020000;

struct BenchDevice {
  uint32_t device = 0;
  uint32_t buffer = 0;
};

BenchDevice MakeDevice() {
  vela::GuestMemory::Reserve();
  vela::GuestMemory::Commit(kScratch, 0x1000, "d3d bench scratch");
  SetD3DAllocator({[](uint32_t size, uint32_t) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); },
                   [](uint32_t block, uint32_t) { xapi::XPhysicalFree(block); }});
  auto* parameters = GuestRecord<D3DPresentParameters>(kScratch);
  *parameters = {};
  parameters->back_buffer_width = 1280;
  parameters->back_buffer_height = 720;
  D3DCreateDevice(0, kDeviceTypeHardware, 0, 4, kScratch, kScratch + 0x100);
  return {GuestRecord<be_u32>(kScratch + 0x100)->get(), D3DCreateVertexBuffer(4096, 0, 0)};
}

const BenchDevice& Device() {
  static BenchDevice device = MakeDevice();
  return device;
}

// Alternates two offsets so that every call changes the binding's words.
void StreamSourceLoop(benchmark::State& state) {
  const BenchDevice& d = Device();
  uint32_t offset = 0;
  for (auto _ : state) {
    D3DSetStreamSource(d.device, 3, d.buffer, offset, 12, 1);
    offset ^= 16;
  }
}

void BlendStateLoop(benchmark::State& state) {
  const BenchDevice& d = Device();
  uint32_t control = 0x10001;
  for (auto _ : state) {
    D3DSetBlendState(d.device, 0, control);
    control ^= 0x20;
  }
}

void BM_SetStreamSourceNull(benchmark::State& state) {
  SetD3DBackend(nullptr);
  StreamSourceLoop(state);
}

void BM_SetBlendStateNull(benchmark::State& state) {
  SetD3DBackend(nullptr);
  BlendStateLoop(state);
}

// The recorder keeps every line, so its runs are held to a fixed count.
void BM_SetStreamSourceRecorder(benchmark::State& state) {
  D3DRecorder recorder;
  SetD3DBackend(&recorder);
  StreamSourceLoop(state);
  SetD3DBackend(nullptr);
}

void BM_SetBlendStateRecorder(benchmark::State& state) {
  D3DRecorder recorder;
  SetD3DBackend(&recorder);
  BlendStateLoop(state);
  SetD3DBackend(nullptr);
}

BENCHMARK(BM_SetStreamSourceNull);
BENCHMARK(BM_SetBlendStateNull);
BENCHMARK(BM_SetStreamSourceRecorder)->Iterations(200000);
BENCHMARK(BM_SetBlendStateRecorder)->Iterations(200000);

}  // namespace
}  // namespace korvend::d3d
