#pragma once
// The GL layer's device set up on the GL backend over a headless software
// context, with a sink that reads back every presented frame.

#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/render/graphics_device.h"
#include "platform/d3d/opengl/egl_headless_context.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/d3d/opengl/gl_targets.h"
#include "tests/game/render/gl/gl_device_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace korvend::d3d::opengl::test {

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

  // Both matrices identity over the whole 1280 x 720 frame.
  static void IdentityFullFrameView() {
    for (uint32_t mode : {render::kGlProjection, render::kGlModelview}) {
      render::glMatrixMode(mode);
      render::glLoadIdentity();
    }
    render::glViewport(0, 0, 1280, 720);
  }

  static inline EglHeadlessContext* context_ = nullptr;
  static inline std::string context_error_;
  LastFrameSink sink_;
  std::unique_ptr<GlBackend> backend_;
};

}  // namespace korvend::d3d::opengl::test
