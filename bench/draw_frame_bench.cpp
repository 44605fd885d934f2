// A frame of 2,000 sprites through the draw path on the null backend (the
// program's): 1,024 submitted, which is all the layer pool holds, and
// walked; 976 drawn at once through the quad path. The renderer's share is
// the same GL calls made directly for 2,000 quads; the draw path's share is
// the difference. The same frame on the recorder is a report only.

#include "bench/gl_bench_device.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layer_render.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/draw/draw_quad.h"
#include "game/draw/draw_submit.h"
#include "game/draw/texture_table.h"
#include "game/flow/frame_draw_state.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/screen_effects/render_targets.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "platform/xapi/physical_memory.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::draw {
namespace {

constexpr int kQueuedSprites = kDrawLayerEntryCount;
constexpr int kDirectSprites = 2000 - kQueuedSprites;

uint32_t GuestZeroed(uint32_t size) {
  uint32_t address = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  std::memset(GuestRecord<uint8_t>(address), 0, size);
  return address;
}

// The swap empties the rings once a frame; a frame this size needs them
// emptied between its two halves as well.
void RewindRings() {
  render::GlDeviceState& state = render::DeviceState();
  render::RewindFrameRings(state, state.frame_index);
}

struct SpriteScene {
  GuestPtr<DrawItem> item;
  uint32_t texture = 0;
};

// Needs the title image and a guest thread.
SpriteScene SetUpScene() {
  render::EnsureGlBenchDevice();
  ConstructDrawLayerEntryPool(GuestPtrTo(gDrawLayerEntryPool.get()));
  ConstructDrawAssetModule(GuestPtrTo(gDrawAssetModule.get()));
  screen_effects::SetBaseRenderTarget(screen_effects::GetRenderTargetEntry(0));
  render::glNormal3f(0.0f, 0.0f, 1.0f);
  render::glVertexAttrib1sARB(6, 0);

  SpriteScene scene;
  uint32_t names = GuestZeroed(4);
  render::glGenTextures(1, names);
  scene.texture = GuestZeroed(sizeof(PackTexture));
  PackTexture& pack = *GuestRecord<PackTexture>(scene.texture);
  pack.references = 1;
  pack.width = 64;
  pack.height = 32;
  pack.name = GuestRecord<be_u32>(names)[0];
  pack.target = kPackTexture2D;
  scene.item = GuestPtr<DrawItem>(GuestZeroed(sizeof(DrawItem)));
  InitDrawItem(scene.item);
  scene.item->texture = scene.texture;
  scene.item->flags = kDrawAnchorCentre | kDrawSourceSet;
  scene.item->source[2] = 64;
  scene.item->source[3] = 32;
  scene.item->rotation[2] = 0.5f;
  return scene;
}

void DrawSpriteFrame(const SpriteScene& scene) {
  DrawItem& item = *scene.item;
  ResetDrawLayers();
  for (int i = 0; i < kQueuedSprites; ++i) {
    item.position[0] = static_cast<float>(i);
    item.layer = static_cast<float>(i % kDrawLayerCount);
    SubmitDrawItem(scene.item);
  }
  for (int i = 0; i < kDirectSprites; ++i) {
    item.position[0] = static_cast<float>(i);
    RenderDrawItemGeometry(scene.item);
  }
  RewindRings();
  RenderDrawLayers(1);
  RenderDrawLayers(0);
  RewindRings();
}

void BM_DrawFrame2000Sprites(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SpriteScene scene = SetUpScene();
  for (auto _ : bench) DrawSpriteFrame(scene);
}
BENCHMARK(BM_DrawFrame2000Sprites)->Unit(benchmark::kMicrosecond);

// The renderer's share: the GL calls of 2,000 single-layer quads, made
// directly with fixed corners and coordinates.
void BM_DrawFrame2000SpritesRendererCalls(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SpriteScene scene = SetUpScene();
  const PackTexture& pack = *GuestRecord<PackTexture>(scene.texture);
  GuestStackScratch coords(8 * 4);
  auto* st = coords.as<be_f32>();
  const float values[8] = {0, 1, 1, 1, 1, 0, 0, 0};
  for (int i = 0; i < 8; ++i) st[i] = values[i];
  const float corners[12] = {-32, -16, 0, 32, -16, 0, 32, 16, 0, -32, 16, 0};
  for (auto _ : bench) {
    for (int i = 0; i < kQueuedSprites + kDirectSprites; ++i) {
      flow::SetDrawColorPacked(0xFFFFFFFF);
      render::glBlendFuncSeparate(render::kGlSrcAlpha, render::kGlOneMinusSrcAlpha, render::kGlSrcAlpha,
                                  render::kGlOneMinusSrcAlpha);
      render::glPushMatrix();
      render::glActiveTexture(render::kGlTexture0);
      render::glEnable(pack.target);
      render::glBindTexture(pack.target, pack.name);
      render::glBegin(render::kGlQuads);
      for (int k = 0; k < 4; ++k) {
        render::glTexCoord2fv(coords.address() + static_cast<uint32_t>(k) * 8);
        render::glVertex3f(corners[k * 3], corners[k * 3 + 1], corners[k * 3 + 2]);
      }
      render::glEnd();
      render::glDisable(pack.target);
      render::glBindTexture(pack.target, 0);
      render::glPopMatrix();
      if (i == kDirectSprites - 1) RewindRings();
    }
    RewindRings();
  }
}
BENCHMARK(BM_DrawFrame2000SpritesRendererCalls)->Unit(benchmark::kMicrosecond);

// Report only: the recorder is a test tool, never the measure.
void BM_DrawFrame2000SpritesOnRecorder(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  SpriteScene scene = SetUpScene();
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  for (auto _ : bench) {
    DrawSpriteFrame(scene);
    recorder.Clear();
  }
  d3d::SetD3DBackend(nullptr);
}
BENCHMARK(BM_DrawFrame2000SpritesOnRecorder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::draw
