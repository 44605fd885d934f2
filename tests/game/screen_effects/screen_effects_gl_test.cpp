// The render targets on the GL backend over a headless software context: a
// pattern composited from one entry into another, a scene in entry 0 copied
// and composited into the frame the right way up, the layer merge by depth,
// the frame copied into entries 2 and 0 and drawn back, the effect pass's
// final copy, and the screen fade drawn over a known frame.

#include <cstring>

#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_screen.h"
#include "game/draw/texture_table.h"
#include "game/score/view_settings.h"
#include "game/figures/composer/frame_composer.h"
#include "game/figures/draw_pass_switches.h"
#include "game/screen_effects/colour_effects.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_target_merge.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/screen_effect_records.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "tests/game/screen_effects/render_targets_gl_fixture.h"

namespace korvend::screen_effects::test {
namespace {

using d3d::opengl::GlImage;

constexpr uint32_t kRed = 0xFF0000FFu, kBlue = 0x0000FFFFu, kGreen = 0x00FF00FFu;

class ScreenEffectsOnBackendTest : public RenderTargetsOnBackendTest {
 protected:
  void Build(float width, float height) {
    score::SetViewSize(width, height);
    SetupRenderTargetShaders();
  }
  static uint32_t Entry(uint32_t index) { return GetRenderTargetEntry(index); }
  static const RenderTargetEntry& EntryRecord(uint32_t index) { return gRenderTargets->entries[index]; }
  GlImage TextureImage(uint32_t name) {
    return backend_->ReadBackTexture(render::TextureState().records[name - 1].texture, 0);
  }
  GlImage Frame() { return backend_->ReadBackSurface(render::DeviceState().render_target.get()); }
};

TEST_F(ScreenEffectsOnBackendTest, APatternCompositedFromEntryThreeIntoFourReadsBackTexelForTexel) {
  Build(8.0f, 8.0f);  // entries 3 and 4: 4 x 4
  uint32_t pixels = xapi::XPhysicalAlloc(64, 0, 0, 0x20000404);
  uint8_t* bytes = GuestRecord<uint8_t>(pixels);
  for (int i = 0; i < 16; ++i) {
    bytes[4 * i + 0] = static_cast<uint8_t>(16 * i);
    bytes[4 * i + 1] = static_cast<uint8_t>(255 - 16 * i);
    bytes[4 * i + 2] = static_cast<uint8_t>(i % 2 == 0 ? 255 : 0);
    bytes[4 * i + 3] = 255;
  }
  const RenderTargetEntry& source = EntryRecord(3);
  render::glBindTexture(source.bind_target, source.texture_name);
  render::glTexImage2D(source.bind_target, 0, render::kGlRgba8, 4, 4, 0, 0x1908, 0x1401, pixels);
  render::glBindTexture(source.bind_target, 0);
  xapi::XPhysicalFree(pixels);

  EXPECT_EQ(CopyRenderTargetEntry(Entry(4), Entry(3)), Entry(4));
  const GlImage from = TextureImage(source.texture_name);
  const GlImage to = TextureImage(EntryRecord(4).texture_name);
  ASSERT_EQ(to.width, 4u);
  ASSERT_EQ(to.height, 4u);
  // Every texel arrives unfiltered, each in its own row: the pass maps t = 0
  // to the target's top row, which a frame buffer resolves first.
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(to.At(x, y), from.At(x, y)) << x << ", " << y;
  }
}

// A scene drawn into entry 0 with its top-left quarter red and a green
// corner in it: a copy into entry 12 holds it texel for texel, and a
// one-stage pass of entry 0 or of the copy into the frame shows it as drawn.
TEST_F(ScreenEffectsOnBackendTest, ThePassKeepsAnImageDrawnIntoAnEntryTheRightWayUp) {
  Build(1280.0f, 720.0f);
  render::glViewport(0, 0, 1280, 720);
  SetBaseRenderTarget(Entry(kSceneTarget));
  Clear(0, 0, 1, 1, 1.0f);
  PixelProjection(1280.0f, 720.0f);
  Rectangle(0, 0, 640, 360, 1, 0, 0);
  Rectangle(0, 0, 80, 45, 0, 1, 0);
  SetBaseRenderTarget(0);
  const GlImage scene = TextureImage(EntryRecord(kSceneTarget).texture_name);
  ASSERT_EQ(scene.At(10, 10), kGreen);
  ASSERT_EQ(scene.At(10, 710), kBlue);

  EXPECT_EQ(CopyRenderTargetEntry(Entry(12), Entry(kSceneTarget)), Entry(12));
  const GlImage copy = TextureImage(EntryRecord(12).texture_name);
  ASSERT_EQ(copy.height, scene.height);
  for (auto [x, y] : {std::pair{10u, 10u}, {100u, 100u}, {10u, 710u}, {1000u, 100u}, {639u, 359u}, {640u, 360u}}) {
    EXPECT_EQ(copy.At(x, y), scene.At(x, y)) << "copy " << x << ", " << y;
  }
  for (uint32_t source : {Entry(kSceneTarget), Entry(12)}) {
    Clear(0, 0, 0, 1, 1.0f);
    CompositeWithPrograms(0, source, 0, 0, 0, 0);
    const GlImage frame = Frame();
    for (auto [x, y] : {std::pair{10u, 10u}, {100u, 100u}, {10u, 710u}, {1000u, 100u}}) {
      EXPECT_EQ(frame.At(x, y), scene.At(x, y)) << "frame " << x << ", " << y;
    }
  }
}

TEST_F(ScreenEffectsOnBackendTest, TheMergeTakesTheLayerOnlyWhereItIsNearerAndNotClear) {
  Build(16.0f, 16.0f);
  struct Case {
    const char* name;
    float layer_depth, layer_alpha;
    uint32_t expected;
  };
  const Case cases[] = {
      {"layer nearer", 0.25f, 1.0f, kRed},
      {"layer behind", 0.75f, 1.0f, kBlue},
      {"layer nearer but clear", 0.25f, 0.0f, kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PushRenderTarget(Entry(0));
    Clear(0, 0, 1, 1, 0.5f);
    PopRenderTarget();
    PushRenderTarget(Entry(20));
    Clear(1, 0, 0, c.layer_alpha, c.layer_depth);
    PopRenderTarget();

    // The merge covers the viewport: the frame's corner of the layer's size.
    render::glViewport(0, 0, 1280, 720);
    Clear(0, 1, 0, 1, 1.0f);
    render::glViewport(0, 0, 16, 16);
    CompositeRenderTargetEntry(Entry(20));
    const GlImage frame = Frame();
    EXPECT_EQ(frame.At(8, 8), c.expected) << "inside the 16 x 16 quad";
    EXPECT_EQ(frame.At(100, 100), kGreen) << "outside it";
  }
}

TEST_F(ScreenEffectsOnBackendTest, TheFrameCopiedIntoEntryTwoAndZeroComesBackTheRightWayUp) {
  Build(1280.0f, 720.0f);
  render::glViewport(0, 0, 1280, 720);
  Clear(0, 0, 1, 1, 1.0f);
  PixelProjection(1280.0f, 720.0f);
  Rectangle(0, 0, 640, 360, 1, 0, 0);  // the top-left quarter red
  Rectangle(0, 0, 80, 45, 0, 1, 0);    // and its top-left corner green
  const GlImage before = Frame();
  ASSERT_EQ(before.At(10, 10), kGreen);
  ASSERT_EQ(before.At(100, 100), kRed);
  ASSERT_EQ(before.At(1000, 600), kBlue);

  CaptureRenderTargetEntry();
  CaptureBaseTarget();
  const GlImage capture = TextureImage(EntryRecord(2).texture_name);
  const GlImage scene = TextureImage(EntryRecord(0).texture_name);
  for (auto [x, y] : {std::pair{100u, 100u}, {1000u, 600u}, {1000u, 100u}, {100u, 600u}}) {
    EXPECT_EQ(capture.At(x, y), scene.At(x, y)) << x << ", " << y;
  }

  Clear(0, 1, 0, 1, 1.0f);
  PixelProjection(1280.0f, 720.0f);
  RestoreBaseTarget();
  const GlImage after = Frame();
  for (auto [x, y] : {std::pair{10u, 10u}, {100u, 100u}, {1000u, 600u}, {1000u, 100u}, {100u, 600u}, {639u, 359u}}) {
    EXPECT_EQ(after.At(x, y), before.At(x, y)) << x << ", " << y;
  }
}

TEST_F(ScreenEffectsOnBackendTest, TheEffectPassShowsTheSceneDrawnIntoEntryZeroPixelForPixel) {
  Build(1280.0f, 720.0f);
  render::glViewport(0, 0, 1280, 720);
  const auto DrawScene = [] {
    Clear(0, 0, 1, 1, 1.0f);
    PixelProjection(1280.0f, 720.0f);
    Rectangle(0, 0, 640, 360, 1, 0, 0);
    Rectangle(0, 0, 80, 45, 0, 1, 0);
    Rectangle(1200, 700, 1280, 720, 1, 1, 0);  // the bottom-right corner yellow
  };
  DrawScene();
  const GlImage expected = Frame();

  SetBaseRenderTarget(Entry(kSceneTarget));
  DrawScene();
  SetBaseRenderTarget(0);
  Clear(0, 1, 0, 1, 1.0f);
  PixelProjection(1280.0f, 720.0f);
  const uint32_t work = xapi::XPhysicalAlloc(sizeof(ScreenEffectWork), 0, 0, 0x20000404);
  std::memset(GuestRecord<uint8_t>(work), 0, sizeof(ScreenEffectWork));
  DrawScreenEffectPass(work);
  EXPECT_EQ(GuestRecord<ScreenEffectWork>(work)->source_target, Entry(kSceneTarget));
  xapi::XPhysicalFree(work);
  const GlImage shown = Frame();
  ASSERT_EQ(shown.width, expected.width);
  ASSERT_EQ(shown.height, expected.height);
  size_t differing = 0;
  for (uint32_t y = 0; y < shown.height; ++y) {
    for (uint32_t x = 0; x < shown.width; ++x) differing += shown.At(x, y) != expected.At(x, y) ? 1 : 0;
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_EQ(shown.At(10, 10), kGreen) << "the top-left corner stays on top";
}

// Image bank 2 by hand with the full-view image on one white texture, as the
// draw data's bank has it; the draw layers empty. Returns the block to free.
uint32_t InstallFullViewImage() {
  for (int n = 0; n < draw::kDrawLayerCount; ++n) draw::ConstructDrawLayer(draw::DrawLayerAt(n));
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  const uint32_t index = draw::ImageIdIndex(draw::kFullViewImageId);
  const uint32_t entries_bytes = (index + 1) * sizeof(draw::ImageEntry);
  const uint32_t block = xapi::XPhysicalAlloc(sizeof(draw::BankHeader) + entries_bytes + 8 +
                                                  sizeof(draw::PackTexture) + 64,
                                              0, 0, 0x20000404);
  std::memset(GuestRecord<uint8_t>(block), 0, sizeof(draw::BankHeader) + entries_bytes + 8 + sizeof(draw::PackTexture) + 64);
  auto& header = *GuestRecord<draw::BankHeader>(block);
  header.entry_count = index + 1;
  header.entries = block + sizeof(draw::BankHeader);
  const uint32_t list = header.entries + entries_bytes + 4;
  *GuestRecord<be_u32>(list - 4) = 1u;
  const uint32_t texture = list + 8;
  *GuestRecord<be_u32>(list) = texture;
  const uint32_t texels = texture + sizeof(draw::PackTexture);
  std::memset(GuestRecord<uint8_t>(texels), 0xFF, 64);
  GuestStackScratch name(4);
  render::glGenTextures(1, name.address());
  render::glBindTexture(draw::kPackTexture2D, *name.as<be_u32>());
  render::glTexImage2D(draw::kPackTexture2D, 0, render::kGlRgba8, 4, 4, 0, 0, 0, texels);
  render::glBindTexture(draw::kPackTexture2D, 0);
  auto& pack = *GuestRecord<draw::PackTexture>(texture);
  pack.references = 1;
  pack.id = 1;
  pack.width = 4;
  pack.height = 4;
  pack.name = *name.as<be_u32>();
  pack.target = draw::kPackTexture2D;
  draw::AssetSlotAt(draw::ImageIdBank(draw::kFullViewImageId)).block = block;
  draw::AssetSlotAt(draw::ImageIdBank(draw::kFullViewImageId)).textures = list;
  return block;
}

// An 11-frame fade from transparent to opaque white over a blue frame, run
// as task 26 runs it (the update, then the task draw's overlay on the draw
// layers, drawn by the composer's layer pass with blending on): each frame
// shows white by the part of the fade elapsed.
TEST_F(ScreenEffectsOnBackendTest, AnElevenFrameFadeBlendsWhiteOverTheFrameByThePartElapsed) {
  score::SetViewSize(1280.0f, 720.0f);
  render::glViewport(0, 0, 1280, 720);
  const uint32_t bank = InstallFullViewImage();
  GuestStackScratch scratch(sizeof(ScreenEffectEntry) + sizeof(ScreenEffectKindState));
  auto& entry = *scratch.as<ScreenEffectEntry>();
  auto& state = *GuestRecord<ScreenEffectKindState>(scratch.address() + sizeof(ScreenEffectEntry));
  entry.kind = kScreenFadeKind;
  entry.frames = 11;
  entry.params[0] = 0x00FFFFFF;
  entry.params[1] = 0xFFFFFFFF;
  entry.params[2] = 10;
  entry.state = GuestPtr<ScreenEffectKindState>(GuestPtrTo(&state).address());
  for (int32_t elapsed : {0, 1, 5, 10}) {
    SCOPED_TRACE(elapsed);
    entry.frames_left = 11 - elapsed;
    draw::ResetDrawLayers();  // as the root task does every pass
    Clear(0, 0, 1, 1, 1.0f);
    UpdateColorFade(0, scratch.address());
    DrawColorOverlay(0, scratch.address());
    render::glEnable(render::kGlBlend);
    figures::SetBrmvFlagByte(8, 1);
    figures::RunComposerStep(8);
    const uint32_t alpha = state.words[0] >> 24;
    EXPECT_NEAR(static_cast<double>(alpha), 255.0 * elapsed / 11.0, 1.0);
    // White by alpha over blue: red and green are the alpha.
    const uint32_t expected = alpha << 24 | alpha << 16 | 255u << 8;
    const GlImage frame = Frame();
    for (auto [x, y] : {std::pair{0u, 0u}, {640u, 360u}, {1279u, 719u}}) {
      const uint32_t got = frame.At(x, y);
      for (int shift : {24, 16, 8}) {  // the frame's own alpha is not compared
        const int diff = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(diff), 2) << std::hex << got << " at " << std::dec << x << ", " << y;
      }
    }
  }
  draw::AssetSlotAt(draw::ImageIdBank(draw::kFullViewImageId)) = draw::AssetSlot{};
  xapi::XPhysicalFree(bank);
}

}  // namespace
}  // namespace korvend::screen_effects::test
