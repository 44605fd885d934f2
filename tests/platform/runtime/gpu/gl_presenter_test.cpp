#include "platform/runtime/gpu/gl_presenter.h"

#include "platform/runtime/gpu/graphics_system.h"
#include "platform/runtime/gpu/opengl_graphics_system.h"
#include "platform/runtime/gpu/software_graphics_system.h"
#include "platform/runtime/ui/imgui_drawer.h"
#include "platform/runtime/ui/window.h"
#include "tests/platform/runtime/cvar/scoped_env.h"
#include "tests/platform/runtime/ui/sdl_test_context.h"
#include "tests/support/log_recorder.h"

#include <cstdlib>
#include <thread>

namespace vela::system {
namespace {

constexpr uint32_t kBlack = 0x000000FF;

// Each channel within 2 of the expected one: the scaling filter blends a
// little of the neighbouring texel in.
::testing::AssertionResult PixelNear(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 32; shift += 8) {
    int difference = static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
    if (difference > 2 || difference < -2) {
      return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

// Headless on SDL's offscreen driver over EGL, with the host's software GL.
class OpenGLPluginTest : public ui::testing::SdlTest {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SdlTest::SetUp();
    graphics_ = StartGpuPlugin("opengl", context_.get());
    opengl_ = dynamic_cast<OpenGLGraphicsSystem*>(graphics_.get());
    ASSERT_NE(opengl_, nullptr) << "no GL 4.5 core context through SDL";
    window_ = ui::Window::Create(context_.get(), "korvend", 320, 200, opengl_->sdl_window_flags());
    ASSERT_NE(window_, nullptr);
    window_->SetPresenter(opengl_->presenter());
    window_->Open();
  }

  void TearDown() override {
    window_.reset();
    graphics_.reset();
  }

  // The window's pixel at (x, y), counted from its top-left corner, as
  // 0xRRGGBBAA; what the last paint drew (the offscreen surface keeps it
  // across the swap).
  uint32_t WindowPixel(int x, int y) {
    uint8_t rgba[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(x, 200 - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return static_cast<uint32_t>(rgba[0]) << 24 | rgba[1] << 16 | rgba[2] << 8 | rgba[3];
  }

  // Makes a texture on the backend's context on a thread of its own, as the
  // game thread does, and presents it with a fence.
  void PresentFromAnotherThread(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba) {
    std::thread backend([&] {
      opengl_->backend_context()->MakeCurrent();
      GLuint texture = 0;
      glCreateTextures(GL_TEXTURE_2D, 1, &texture);
      glTextureStorage2D(texture, 1, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
      glTextureSubImage2D(texture, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                          GL_UNSIGNED_BYTE, rgba.data());
      GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      glFlush();
      opengl_->present_sink()->FramePresented(texture, fence, width, height);
      opengl_->backend_context()->ReleaseCurrent();
      // SDL keeps the current context in thread storage that it frees by
      // itself only on threads it made.
      SDL_TLSCleanup();
    });
    backend.join();
  }

  std::unique_ptr<GraphicsSystem> graphics_;
  OpenGLGraphicsSystem* opengl_ = nullptr;
  std::unique_ptr<ui::Window> window_;
};

// A 2 x 2 frame, top row red and green, bottom row blue and white, fills the
// middle 200 x 200 of the 320 x 200 window.
TEST_F(OpenGLPluginTest, PresentedTextureIsScaledToFitTopRowUpWithBlackBars) {
  EXPECT_TRUE(window_->PaintIfNeeded());
  EXPECT_EQ(WindowPixel(160, 100), kBlack);  // nothing presented yet

  PresentFromAnotherThread(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  EXPECT_TRUE(window_->PaintIfNeeded());
  struct Case {
    int x, y;
    uint32_t rgba;
  };
  for (const Case& c : {Case{110, 50, 0xFF0000FF}, Case{210, 50, 0x00FF00FF}, Case{110, 150, 0x0000FFFF},
                        Case{210, 150, 0xFFFFFFFF}, Case{30, 100, kBlack}, Case{290, 100, kBlack}}) {
    EXPECT_TRUE(PixelNear(WindowPixel(c.x, c.y), c.rgba)) << c.x << ", " << c.y;
  }
  EXPECT_FALSE(window_->PaintIfNeeded());  // nothing new: an idle window is not repainted
}

// 0xAARRGGBB images: a 2 x 1 image, red then blue, fills the window's width.
TEST_F(OpenGLPluginTest, FrameImageIsShownInItsOwnColours) {
  const uint32_t pixels[2] = {0xFFFF0000, 0xFF0000FF};
  opengl_->presenter()->SetFrameImage(2, 1, pixels);
  EXPECT_TRUE(window_->PaintIfNeeded());
  EXPECT_TRUE(PixelNear(WindowPixel(80, 100), 0xFF0000FF));
  EXPECT_TRUE(PixelNear(WindowPixel(240, 100), 0x0000FFFF));
  EXPECT_EQ(WindowPixel(160, 10), kBlack);

  opengl_->presenter()->SetFrameImage(0, 0, nullptr);
  EXPECT_TRUE(window_->PaintIfNeeded());
  EXPECT_EQ(WindowPixel(80, 100), kBlack);
}

// A frame of the window's own size covers it pixel for pixel, corners included.
TEST_F(OpenGLPluginTest, FrameOfTheWindowsSizeIsCopiedPixelForPixel) {
  std::vector<uint32_t> pixels(320 * 200, 0xFF00FF00);
  pixels.front() = 0xFFFF0000;
  pixels.back() = 0xFF0000FF;
  opengl_->presenter()->SetFrameImage(320, 200, pixels.data());
  EXPECT_TRUE(window_->PaintIfNeeded());
  EXPECT_EQ(WindowPixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(WindowPixel(1, 0), 0x00FF00FFu);
  EXPECT_EQ(WindowPixel(0, 1), 0x00FF00FFu);
  EXPECT_EQ(WindowPixel(319, 199), 0x0000FFFFu);
}

// A frame replaced before any paint showed it gives its fence back.
TEST_F(OpenGLPluginTest, OnlyTheLatestOfSeveralFramesIsShown) {
  PresentFromAnotherThread(1, 1, {255, 0, 0, 255});
  PresentFromAnotherThread(1, 1, {0, 255, 0, 255});
  EXPECT_TRUE(window_->PaintIfNeeded());
  EXPECT_EQ(WindowPixel(160, 100), 0x00FF00FFu);
}

class DrawCountingDialog : public ui::ImGuiDialog {
 public:
  DrawCountingDialog(ui::ImGuiDrawer* drawer, ui::WindowedAppContext* context)
      : ImGuiDialog(drawer), context_(context) {}
  void OnDraw(ImGuiIO& io) override {
    ImGui::SetNextWindowPos(ImVec2(20, 20));
    ImGui::SetNextWindowSize(ImVec2(100, 60));
    ImGui::Begin("Counting");
    ImGui::Text("%d", draws);
    ImGui::End();
    display_width = io.DisplaySize.x;
    if (++draws == 3) context_->QuitFromUIThread();
  }
  int draws = 0;
  float display_width = 0;

 private:
  ui::WindowedAppContext* context_;
};

// The overlays are drawn with ImGui's OpenGL 3 backend above the frame.
TEST_F(OpenGLPluginTest, LoopDrawsTheOverlaysAboveTheFrame) {
  const uint32_t red = 0xFFFF0000;
  opengl_->presenter()->SetFrameImage(1, 1, &red);
  {
    ui::ImGuiDrawer drawer(window_.get(), 64, nullptr, nullptr);
    drawer.SetPresenter(opengl_->presenter());
    DrawCountingDialog dialog(&drawer, context_.get());
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(dialog.draws, 3);
    EXPECT_FLOAT_EQ(dialog.display_width, 320.0f);
    EXPECT_NE(WindowPixel(70, 70), 0xFF0000FFu);  // the dialog covers the frame there
    EXPECT_EQ(WindowPixel(200, 150), 0xFF0000FFu);
    drawer.SetPresenter(nullptr);
  }
}

// SDL's dummy video driver offers no GL: the plug-in cannot start, and the
// program draws with "software" instead, saying why.
TEST(GpuPluginFallbackTest, OpenGLWithoutAContextFallsBackToSoftware) {
  // Only for this test: the program's other tests open real windows.
  testing_support::ScopedEnv video_driver("SDL_VIDEODRIVER", "dummy");
  ui::SDLWindowedAppContext context;
  ASSERT_TRUE(context.Initialize());
  korvend::test::LogRecorder log;
  std::unique_ptr<GraphicsSystem> graphics = StartGpuPlugin("opengl", &context);
  EXPECT_NE(dynamic_cast<SoftwareGraphicsSystem*>(graphics.get()), nullptr);
  std::vector<std::string> warnings = log.Texts("gpu", spdlog::level::warn);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("GPU plugin 'opengl' is unavailable (no SDL window with OpenGL: ", 0), 0u) << warnings[0];
  EXPECT_NE(warnings[0].find("); falling back to 'software'"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace vela::system
