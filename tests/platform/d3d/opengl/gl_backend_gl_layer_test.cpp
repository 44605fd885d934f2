// The GL layer drawing on the GL backend: the device set-up, a clear, an
// immediate-mode triangle through the built-in programs and the swap, read
// back from what reaches the present sink.

#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_clear_values.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_swap.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/render/graphics_device.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/kernel/video_vblank_source.h"
#include "platform/d3d/opengl/egl_headless_context.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/d3d/opengl/gl_targets.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace korvend::d3d::opengl {
namespace {

struct LastFrameSink final : GlPresentSink {
  void FramePresented(GLuint texture, GLsync fence, uint32_t width, uint32_t height) override {
    if (fence) {
      glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
      glDeleteSync(fence);
    }
    frames.push_back(ReadBackGlTexture(texture, 0, width, height));
  }
  std::vector<GlImage> frames;
};

class GlLayerOnBackendTest : public render::test::GlDeviceFixture {
 protected:
  static void SetUpTestSuite() {
    GlDeviceFixture::SetUpTestSuite();
    context_ = EglHeadlessContext::Create(true, &context_error_).release();
  }

  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(context_, nullptr) << "no GL 4.5 context: " << context_error_;
    backend_ = std::make_unique<GlBackend>(*context_, &sink_);
    // The fixture installs its recorder; the set-up must reach the GL backend.
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    d3d::SetD3DAllocator({&render::test::PhysicalAlloc, &render::test::PhysicalFree});
    core::InitMemoryHooks();
    d3d::FailNextD3DCreations(0);
    d3d::SetD3DBackend(backend_.get());
    ASSERT_EQ(render::InitGraphicsDevice(), 1u);
    render::BuildBuiltinPrograms();
  }

  void TearDown() override {
    GlDeviceFixture::TearDown();
    backend_.reset();
  }

  static inline EglHeadlessContext* context_ = nullptr;
  static inline std::string context_error_;
  LastFrameSink sink_;
  std::unique_ptr<GlBackend> backend_;
};

TEST_F(GlLayerOnBackendTest, ImmediateTriangleReachesThePresentedFrame) {
  for (uint32_t mode : {render::kGlProjection, render::kGlModelview}) {
    render::glMatrixMode(mode);
    render::glLoadIdentity();
  }
  render::glViewport(0, 0, 1280, 720);
  render::glClearColor(0, 0, 1, 1);
  render::glClear(render::kGlColorBufferBit);
  render::glBegin(render::kGlTriangles);
  render::glColor4f(1, 0, 0, 1);
  render::glVertex3f(-0.5f, -0.5f, 0);
  render::glVertex3f(0.5f, -0.5f, 0);
  render::glVertex3f(0, 0.5f, 0);
  render::glEnd();
  render::SwapBuffersCore();
  kernel::SystemVblankSource().StepVblank();  // presents the queued swap

  ASSERT_FALSE(sink_.frames.empty());
  const GlImage& frame = sink_.frames.back();
  ASSERT_EQ(frame.width, 1280u);
  ASSERT_EQ(frame.height, 720u);
  EXPECT_EQ(frame.At(640, 400), 0xFF0000FFu) << "inside the triangle";
  EXPECT_EQ(frame.At(10, 10), 0x0000FFFFu) << "the clear colour";
  EXPECT_EQ(frame.At(640, 150), 0x0000FFFFu) << "above the apex: y is up in clip space";
}

}  // namespace
}  // namespace korvend::d3d::opengl
