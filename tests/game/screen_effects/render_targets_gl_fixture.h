#pragma once
// The render targets on the GL backend over a headless software context:
// each test starts from an empty target table with no base or pushed target
// and the texture matrix at identity, and draws in pixel space.

#include <cstring>

#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/screen_effects/render_targets.h"
#include "tests/platform/d3d/opengl/gl_layer_fixture.h"

namespace korvend::screen_effects::test {

class RenderTargetsOnBackendTest : public d3d::opengl::test::GlLayerOnBackendTest {
 protected:
  void SetUp() override {
    GlLayerOnBackendTest::SetUp();
    std::memset(static_cast<void*>(gRenderTargets.get()), 0, sizeof(RenderTargetTable));
    *gBaseTarget = 0;
    *gPushedTarget = 0;
    *gRenderTargetFlag = 0;
    // The texture matrix maps the coordinates the built-in programs read.
    render::glMatrixMode(render::kGlTexture);
    render::glLoadIdentity();
    render::glMatrixMode(render::kGlModelview);
  }

  // The bound frame buffer cleared to a colour and a depth.
  static void Clear(float r, float g, float b, float a = 1.0f, float depth = 1.0f) {
    render::glClearColor(r, g, b, a);
    render::glClearDepthf(depth);
    render::glClear(render::kGlColorBufferBit | render::kGlDepthBufferBit);
  }

  // Pixel space with y down over width x height, as the draw path lays out.
  static void PixelProjection(float width, float height) {
    render::glMatrixMode(render::kGlProjection);
    render::glLoadIdentity();
    render::Ortho2D(0.0f, width, height, 0.0f);
    render::glMatrixMode(render::kGlModelview);
    render::glLoadIdentity();
  }

  static void Rectangle(float x0, float y0, float x1, float y1, float r, float g, float b) {
    render::glBegin(render::kGlQuads);
    render::glColor4f(r, g, b, 1.0f);
    render::glVertex3f(x0, y0, 0.0f);
    render::glVertex3f(x1, y0, 0.0f);
    render::glVertex3f(x1, y1, 0.0f);
    render::glVertex3f(x0, y1, 0.0f);
    render::glEnd();
  }
};

}  // namespace korvend::screen_effects::test
