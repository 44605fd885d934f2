// Display lists drawn through the GL backend: a list compiled once plays the
// colour-mask variant that the colour write mask selects, draws where the
// device draws, and leaves the device's own state behind it.

#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_viewport_state.h"
#include "tests/platform/d3d/opengl/gl_layer_fixture.h"

#include <fmt/format.h>

namespace korvend::d3d::opengl::test {
namespace {

// Pixels of the 1280 x 720 back buffer: the list's triangle covers the
// centre, the live triangle drawn after it a spot to the left.
constexpr uint32_t kListX = 640, kLiveX = 256, kRowY = 360;
constexpr uint32_t kClearRgba = 0x0000FF00;  // blue, alpha 0

class GlDisplayListOnBackendTest : public GlLayerOnBackendTest {
 protected:
  void SetUp() override {
    GlLayerOnBackendTest::SetUp();
    IdentityFullFrameView();
  }

  static void ClearBlue() {
    render::glColorMask(1, 1, 1, 1);
    render::glClearColor(0, 0, 1, 0);
    render::glClear(render::kGlColorBufferBit);
  }

  // A triangle whose inside holds clip point (x, 0), in opaque `r, g, b`.
  static void Triangle(float x, float r, float g, float b) {
    render::glBegin(render::kGlTriangles);
    render::glColor4f(r, g, b, 1);
    render::glVertex3f(x - 0.2f, -0.2f, 0);
    render::glVertex3f(x + 0.2f, -0.2f, 0);
    render::glVertex3f(x, 0.3f, 0);
    render::glEnd();
  }

  GlImage BackBuffer() { return backend_->ReadBackSurface(render::DeviceState().render_target.get()); }
};

// What a pixel cleared blue becomes under an opaque colour where `mask`
// (0xRRGGBBAA of on channels) writes.
uint32_t Written(uint32_t rgba, uint32_t mask) { return (rgba & mask) | (kClearRgba & ~mask); }

TEST_F(GlDisplayListOnBackendTest, ListPlaysTheVariantOfTheColourMaskAndLeavesTheDevicesStateBehind) {
  uint32_t name = render::glGenLists(1);
  ASSERT_NE(name, 0u);
  // No list frame buffer: the list draws wherever the device draws.
  render::glNewList(name, render::kGlCompile);
  Triangle(0, 1, 0, 0);
  render::glEndList();

  struct Case {
    const char* what;
    uint32_t r, g, b, a;
    uint32_t list_pixel;
  } cases[] = {
      {"colour only", 1, 1, 1, 0, 0xFF000000},
      {"alpha only", 0, 0, 0, 1, 0x0000FFFF},
      {"both", 1, 1, 1, 1, 0xFF0000FF},
      // Green alone selects the colour variant, which writes red, green and
      // blue (mask 7), as it does on the console.
      {"green only", 0, 1, 0, 0, 0xFF000000},
      {"nothing", 0, 0, 0, 0, kClearRgba},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearBlue();
    render::glColorMask(c.r, c.g, c.b, c.a);
    render::glCallList(name);
    // A live draw after the list writes only what the device's mask allows.
    Triangle(-0.6f, 1, 1, 1);

    GlImage image = BackBuffer();
    ASSERT_EQ(image.width, 1280u);
    uint32_t mask = (c.r ? 0xFF000000 : 0) | (c.g ? 0xFF0000 : 0) | (c.b ? 0xFF00 : 0) | (c.a ? 0xFF : 0);
    EXPECT_EQ(image.At(kListX, kRowY), c.list_pixel) << fmt::format("0x{:08X}", image.At(kListX, kRowY));
    EXPECT_EQ(image.At(kLiveX, kRowY), Written(0xFFFFFFFF, mask)) << fmt::format("0x{:08X}", image.At(kLiveX, kRowY));
    EXPECT_EQ(image.At(kListX, 100), kClearRgba) << "outside both triangles";
  }
}

}  // namespace
}  // namespace korvend::d3d::opengl::test
