// The runtime's hot path: a state set on a device, through the record update
// and the backend seam, on the null backend (the program's) and on the
// recorder (the tests'); a texture bind with its twelve fetch setters and a
// draw with its streams and constants, per call.

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/buffers.h"
#include "platform/d3d/device.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/render_state.h"
#include "platform/d3d/sampler_state.h"
#include "platform/d3d/shader_constants.h"
#include "platform/d3d/texture.h"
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
  uint32_t textures[2] = {};
  uint32_t indices = 0;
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
  BenchDevice d;
  d.device = GuestRecord<be_u32>(kScratch + 0x100)->get();
  d.buffer = D3DCreateVertexBuffer(4096, 0, 0);
  for (uint32_t& texture : d.textures) texture = D3DCreateTexture(64, 64, 1, 1, 0, 0x28280106, 0, kResourceTypeTexture);
  d.indices = D3DCreateIndexBuffer(4096, 0, 1, 0);
  return d;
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

// A texture bind as the renderer makes it: the texture, then every fetch
// setter of the unit; the texture alternates so its binding changes.
void SamplerBindLoop(benchmark::State& state) {
  const BenchDevice& d = Device();
  uint32_t which = 0;
  for (auto _ : state) {
    D3DSetTexture(d.device, 0, d.textures[which]);
    D3DSetSamplerBorderSelect(d.device, 0, 1);
    D3DSetSamplerMaxAnisotropy(d.device, 0, 1);
    D3DSetSamplerMinFilter(d.device, 0, 1);
    D3DSetSamplerMagFilter(d.device, 0, 1);
    D3DSetSamplerMipFilter(d.device, 0, 2);
    D3DSetSamplerMinMipLevel(d.device, 0, 0);
    D3DSetSamplerMaxMipLevel(d.device, 0, 0);
    D3DSetSamplerAddressU(d.device, 0, 6);
    D3DSetSamplerAddressV(d.device, 0, 6);
    D3DSetSamplerAddressW(d.device, 0, 6);
    D3DSetSamplerMipLodBias(d.device, 0, 0);
    D3DSetSamplerFixedBits(d.device, 0, 0);
    which ^= 1;
  }
  state.SetItemsProcessed(state.iterations() * 13);
}

// A draw's own calls: streams, indices, a constant block written, the draw.
void DrawCallsLoop(benchmark::State& state) {
  const BenchDevice& d = Device();
  uint32_t offset = 0;
  for (auto _ : state) {
    D3DSetStreamSource(d.device, 0, d.buffer, offset, 12, 1);
    D3DSetStreamSource(d.device, 3, d.buffer, offset + 1024, 4, 8);
    D3DSetIndices(d.device, d.indices);
    uint32_t block = D3DSetShaderConstantBlock(d.device, kShaderKindVertex, 0, 4);
    benchmark::DoNotOptimize(GuestRecord<be_f32>(block)[0] = 1.0f);
    D3DDrawIndexedVertices(d.device, 4, 0, 0, 6);
    offset ^= 16;
  }
  state.SetItemsProcessed(state.iterations() * 5);
}

void BM_SamplerBindNull(benchmark::State& state) {
  SetD3DBackend(nullptr);
  SamplerBindLoop(state);
}

void BM_DrawCallsNull(benchmark::State& state) {
  SetD3DBackend(nullptr);
  DrawCallsLoop(state);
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

BENCHMARK(BM_SamplerBindNull);
BENCHMARK(BM_DrawCallsNull);
BENCHMARK(BM_SetStreamSourceNull);
BENCHMARK(BM_SetBlendStateNull);
BENCHMARK(BM_SetStreamSourceRecorder)->Iterations(200000);
BENCHMARK(BM_SetBlendStateRecorder)->Iterations(200000);

}  // namespace
}  // namespace korvend::d3d
