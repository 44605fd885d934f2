// Frame-buffer objects on the null backend in normal mode: binding and
// unbinding a record of three tiles with colour and depth, which opens the
// tiled pass, resolves both groups tile by tile and closes the pass.

#include "bench/gl_bench_device.h"
#include "game/render/gl/gl_framebuffer_names.h"
#include "game/render/gl/gl_framebuffer_objects.h"
#include "game/render/gl/gl_framebuffer_surfaces.h"
#include "game/render/gl/gl_layer_state.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/texture.h"

#include <benchmark/benchmark.h>

namespace korvend::render {
namespace {

// Out of the way of the texture benchmarks' records.
constexpr uint32_t kColorTextureName = 1197;
constexpr uint32_t kDepthTextureName = 1198;
constexpr uint32_t kThreeTilesAlongY = (3u << kFramebufferOptionTileCountShift) | kFramebufferOptionTilesAlongY;

void MakeTexture(uint32_t name) {
  GlTextureObject& texture = TextureState().records[name - 1];
  texture.flags = kTextureFlagInUse;
  if (texture.texture == 0u) {
    texture.texture = d3d::D3DCreateTexture(16, 16, 1, 1, 0, 0x1A200006, 0, d3d::kResourceTypeTexture);
  }
  texture.level_width[0] = 1280u;
  texture.level_height[0] = 720u;
  texture.format_code = 0x186u;
}

void BM_BindAndUnbindTiledFramebuffer(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  EnsureGlBenchDevice();
  MakeTexture(kColorTextureName);
  MakeTexture(kDepthTextureName);
  GuestStackScratch names(4);
  glGenFramebuffersOES(1, names.address());
  uint32_t name = *names.as<be_u32>();
  glBindFramebufferOES(kGlFramebufferTarget, name);
  glFramebufferTexture2DOES(kGlFramebufferTarget, kGlColorAttachment0, kTextureTarget2D, kColorTextureName, 0);
  glFramebufferTexture2DOES(kGlFramebufferTarget, kGlDepthAttachment, kTextureTarget2D, kDepthTextureName, 0);
  glBindFramebufferOES(kGlFramebufferTarget, 0);
  glRenderbufferStorageOES(name, 0, 0, kThreeTilesAlongY);
  if (name == 0u || FramebufferState().records[name - 1].tile_count != 3) bench.SkipWithError("no 3-tile record");
  for (auto _ : bench) {
    glBindFramebufferOES(kGlFramebufferTarget, name);
    glBindFramebufferOES(kGlFramebufferTarget, 0);
  }
  glDeleteFramebuffersOES(1, names.address());
}
BENCHMARK(BM_BindAndUnbindTiledFramebuffer)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace korvend::render
