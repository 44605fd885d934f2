// The GL layer's frame-buffer objects and texture copies on the GL backend:
// a tiled record draws what an untiled one draws, and a copy of the render
// target reads back through glGetTexImage with its rows placed bottom-up.

#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_framebuffer_names.h"
#include "game/render/gl/gl_framebuffer_objects.h"
#include "game/render/gl/gl_framebuffer_surfaces.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_readback.h"
#include "game/render/gl/gl_viewport_state.h"
#include "platform/xapi/physical_memory.h"
#include "tests/platform/d3d/opengl/gl_layer_fixture.h"

#include <cstring>

namespace korvend::d3d::opengl::test {
namespace {

constexpr uint32_t kGlRgba = 0x1908, kGlUnsignedByte = 0x1401;
constexpr uint32_t kWidth = 128, kHeight = 64;

class GlFramebufferOnBackendTest : public GlLayerOnBackendTest {
 protected:
  void SetUp() override {
    GlLayerOnBackendTest::SetUp();
    for (uint32_t mode : {render::kGlProjection, render::kGlModelview}) {
      render::glMatrixMode(mode);
      render::glLoadIdentity();
    }
  }

  void TearDown() override {
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
    GlLayerOnBackendTest::TearDown();
  }

  uint32_t Alloc(uint32_t bytes) {
    uint32_t block = xapi::XPhysicalAlloc(bytes, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block), 0, bytes);
    blocks_.push_back(block);
    return block;
  }

  // A bound RGBA8 texture name of width x height, filled with `rgba` bytes
  // (or storage only when `rgba` is 0).
  uint32_t MakeTexture(uint32_t width, uint32_t height, uint32_t rgba = 0) {
    uint32_t name_out = Alloc(4);
    render::glGenTextures(1, name_out);
    uint32_t name = *GuestRecord<be_u32>(name_out);
    render::glBindTexture(render::kTextureTarget2D, name);
    uint32_t pixels = 0;
    if (rgba != 0) {
      pixels = Alloc(width * height * 4);
      for (uint32_t i = 0; i < width * height; ++i) GuestRecord<be_u32>(pixels)[i] = rgba;
    }
    render::glTexImage2D(render::kTextureTarget2D, 0, render::kGlRgba8, width, height, 0, kGlRgba,
                         kGlUnsignedByte, pixels);
    return name;
  }

  uint32_t MakeFramebuffer(uint32_t texture) {
    uint32_t name_out = Alloc(4);
    render::glGenFramebuffersOES(1, name_out);
    uint32_t name = *GuestRecord<be_u32>(name_out);
    render::glBindFramebufferOES(render::kGlFramebufferTarget, name);
    render::glFramebufferTexture2DOES(render::kGlFramebufferTarget, render::kGlColorAttachment0,
                                      render::kTextureTarget2D, texture, 0);
    render::glBindFramebufferOES(render::kGlFramebufferTarget, 0);
    return name;
  }

  // Blue, with a red triangle over the top-left half, y up in clip space.
  static void DrawScene(uint32_t width, uint32_t height) {
    render::glViewport(0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height));
    render::glClearColor(0, 0, 1, 1);
    render::glClear(render::kGlColorBufferBit);
    render::glBegin(render::kGlTriangles);
    render::glColor4f(1, 0, 0, 1);
    render::glVertex3f(-1, 1, 0);
    render::glVertex3f(1, 1, 0);
    render::glVertex3f(-1, -1, 0);
    render::glEnd();
  }

  static uint32_t Handle(uint32_t texture) { return render::TextureState().records[texture - 1].texture; }

  std::vector<uint32_t> blocks_;
};

TEST_F(GlFramebufferOnBackendTest, TwoTileRecordDrawsWhatAnUntiledOneDraws) {
  uint32_t untiled_texture = MakeTexture(kWidth, kHeight);
  uint32_t tiled_texture = MakeTexture(kWidth, kHeight);
  uint32_t untiled = MakeFramebuffer(untiled_texture);
  uint32_t tiled = MakeFramebuffer(tiled_texture);
  render::glRenderbufferStorageOES(tiled, 0, 0,
                                   2u << render::kFramebufferOptionTileCountShift |
                                       render::kFramebufferOptionTilesAlongY);
  for (uint32_t name : {untiled, tiled}) {
    render::glBindFramebufferOES(render::kGlFramebufferTarget, name);
    DrawScene(kWidth, kHeight);
    render::glBindFramebufferOES(render::kGlFramebufferTarget, 0);
  }

  GlImage expected = backend_->ReadBackTexture(Handle(untiled_texture), 0);
  GlImage actual = backend_->ReadBackTexture(Handle(tiled_texture), 0);
  ASSERT_EQ(expected.width, kWidth);
  EXPECT_EQ(expected.At(10, 10), 0xFF0000FFu) << "inside the triangle";
  EXPECT_EQ(expected.At(120, 60), 0x0000FFFFu) << "the clear";
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  for (uint32_t y = 0; y < kHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) {
      ASSERT_EQ(actual.At(x, y), expected.At(x, y)) << "pixel " << x << ", " << y;
    }
  }
}

// A 64 x 16 band from the top of the back buffer lands in the bottom rows of
// a 64 x 64 level (texture rows run the other way); glGetTexImage reads the
// drawn pixels as packed rows of bytes red, green, blue, alpha.
TEST_F(GlFramebufferOnBackendTest, CopiedBandReadsBackThroughGetTexImageAtFlippedRows) {
  DrawScene(1280, 720);
  uint32_t texture = MakeTexture(64, 64, 0x00FF00FF);
  render::CopyFramebufferToTexture(render::kTextureTarget2D, 0, 0, 0, 0, 0, 64, 16);
  uint32_t pixels = Alloc(64 * 64 * 4);
  render::glGetTexImage(render::kTextureTarget2D, 0, kGlRgba, kGlUnsignedByte, pixels);
  auto texel = [&](uint32_t x, uint32_t y) { return GuestRecord<be_u32>(pixels)[y * 64 + x].get(); };
  EXPECT_EQ(texel(0, 47), 0x00FF00FFu) << "above the band: the texels defined";
  EXPECT_EQ(texel(0, 48), 0xFF0000FFu);
  EXPECT_EQ(texel(63, 63), 0xFF0000FFu);
  EXPECT_EQ(backend_->ReadBackTexture(Handle(texture), 0).At(63, 63), 0xFF0000FFu) << "after the read lock";
}

}  // namespace
}  // namespace korvend::d3d::opengl::test
