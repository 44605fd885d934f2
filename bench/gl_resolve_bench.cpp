// A 1280 x 720 colour resolve into a texture of the same size, then a
// read-only lock of the texture, on the GL backend over the host's GL
// (llvmpipe when there is no GPU): the copy stays inside GL, the lock brings
// the pixels back into guest memory in the texture's byte order. Real time,
// since the lock waits for the GPU.
//
// A scene frame's targets: colour and depth-stencil cleared, the depth and
// the colour resolved into textures, nothing reading the depth, as the stage
// playback does; the CPU time of the whole process (the rasteriser's threads
// too) until GL is done.

#include "bench/gl_headless_backend.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/d3d/opengl/gl_includes.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/storage.h"
#include "platform/d3d/surface.h"
#include "platform/d3d/texture.h"
#include "platform/xapi/physical_memory.h"
#include "platform/xg/surface_calls.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace korvend::d3d {
namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720;
constexpr uint32_t kTargetFormat = 0x18280186;
constexpr uint32_t kTextureFormat = 0x1A200006;  // bytes red, green, blue, alpha
constexpr uint32_t kDepthStencilFormat = 0x00000016, kDepthTextureFormat = 0x1A200016;
constexpr uint32_t kDepthEdramBase = 720;  // 5,120-byte units, after the colour
constexpr uint32_t kParametersAt = 0x0, kOutAt = 0x100, kSurfaceAt = 0x200, kLockedAt = 0x300,
                   kDepthSurfaceAt = 0x400;

struct ResolveScene {
  std::unique_ptr<opengl::EglHeadlessContext> context;
  std::unique_ptr<opengl::GlBackend> backend;
  uint32_t scratch = 0;
  uint32_t device = 0;
  uint32_t texture = 0;
  uint32_t depth_surface = 0;
  uint32_t depth_texture = 0;
};

// A frame's worth of drawing to copy: the clear colour changes each time, so
// every resolve copies new pixels.
void ResolveAndRead(const ResolveScene& scene, uint32_t frame) {
  D3DClear(scene.device, 0, 0, kClearColorTargets, 0xFF000000 | (frame & 0xFF) << 16, 1, 0);
  D3DResolve(scene.device, 0, 0, scene.texture, 0, 0, 0, 0, 1, 0, 0);
  auto locked = GuestPtr<D3DLockedRect>(scene.scratch + kLockedAt);
  D3DTextureLockLevel(scene.texture, 0, locked, 0, kLockReadOnly);
  benchmark::DoNotOptimize(*GuestRecord<uint8_t>(locked->data));
  D3DTextureUnlock(scene.texture);
}

ResolveScene& Scene() {
  static ResolveScene scene = [] {
    LoadTitleImage();
    ResolveScene made;
    auto installed = InstallHeadlessGlBackend();
    made.context = std::move(installed.context);
    made.backend = std::move(installed.backend);
    made.scratch = xapi::XPhysicalAlloc(0x1000, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(made.scratch), 0, 0x1000);
    auto* parameters = GuestRecord<D3DPresentParameters>(made.scratch + kParametersAt);
    parameters->back_buffer_width = kWidth;
    parameters->back_buffer_height = kHeight;
    if (D3DCreateDevice(0, kDeviceTypeHardware, 0, kBehaviourNoThreadOwnership, made.scratch + kParametersAt,
                        made.scratch + kOutAt) != kD3DOk) {
      std::fprintf(stderr, "no device\n");
      std::abort();
    }
    made.device = GuestRecord<be_u32>(made.scratch + kOutAt)->get();
    uint32_t target = D3DCreateRenderTarget(kWidth, kHeight, kTargetFormat, 0,
                                            GuestPtr<xg::SurfaceParameters>(made.scratch + kSurfaceAt));
    D3DSetRenderTarget(made.device, 0, target);
    made.texture = D3DCreateTexture(kWidth, kHeight, 1, 1, 0, kTextureFormat, 0, kResourceTypeTexture);
    auto* depth_parameters = GuestRecord<xg::SurfaceParameters>(made.scratch + kDepthSurfaceAt);
    depth_parameters->placement[0] = kDepthEdramBase;
    made.depth_surface = D3DCreateRenderTarget(kWidth, kHeight, kDepthStencilFormat, 0,
                                               GuestPtr<xg::SurfaceParameters>(made.scratch + kDepthSurfaceAt));
    made.depth_texture = D3DCreateTexture(kWidth, kHeight, 1, 1, 0, kDepthTextureFormat, 0, kResourceTypeTexture);
    ResolveAndRead(made, 0x80);
    auto locked = GuestPtr<D3DLockedRect>(made.scratch + kLockedAt);
    const uint8_t* last = GuestRecord<uint8_t>(locked->data + (kHeight - 1) * locked->pitch + (kWidth - 1) * 4);
    if (last[0] != 0x80 || last[3] != 0xFF) {
      std::fprintf(stderr, "the read lock did not find the resolved pixels (%02X %02X)\n", last[0], last[3]);
      std::abort();
    }
    return made;
  }();
  SetD3DBackend(scene.backend.get());
  return scene;
}

void BM_ResolveThenReadLock1280x720(benchmark::State& bench) {
  ResolveScene& scene = Scene();
  uint32_t frame = 0;
  for (auto _ : bench) ResolveAndRead(scene, ++frame);
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kWidth * kHeight * 4);
  SetD3DBackend(nullptr);
}
BENCHMARK(BM_ResolveThenReadLock1280x720)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SceneTargetsClearedAndResolved1280x720(benchmark::State& bench) {
  ResolveScene& scene = Scene();
  D3DSetDepthStencilSurface(scene.device, scene.depth_surface);
  uint32_t frame = 0;
  for (auto _ : bench) {
    ++frame;
    D3DClear(scene.device, 0, 0, kClearColorTargets | kClearDepth | kClearStencil,
             0xFF000000 | (frame & 0xFF) << 16, 1, 0);
    D3DResolve(scene.device, kResolveDepth, 0, scene.depth_texture, 0, 0, 0, 0, 1, 0, 0);
    D3DResolve(scene.device, 0, 0, scene.texture, 0, 0, 0, 0, 1, 0, 0);
    glFinish();
  }
  D3DSetDepthStencilSurface(scene.device, 0);
  SetD3DBackend(nullptr);
}
BENCHMARK(BM_SceneTargetsClearedAndResolved1280x720)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace korvend::d3d
