#pragma once
// Presents with GL in a window made with SDL_WINDOW_OPENGL. Frames arrive as
// GL textures from the Direct3D backend (FramePresented, on the backend's
// thread) or as pixel images (SetFrameImage, any thread); the UI thread waits
// on a frame's fence, blits it scaled into the window with black bars, draws
// the UI layers with ImGui's OpenGL 3 backend and swaps. Nothing is read back.

#include "platform/d3d/opengl/gl_includes.h"
#include "platform/d3d/opengl/gl_present_sink.h"
#include "platform/runtime/gpu/sdl_gl_context.h"
#include "platform/runtime/ui/presenter.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vela::system {

class GlPresenter final : public ui::Presenter,
                          public korvend::d3d::opengl::GlPresentSink,
                          private ui::ImGuiRenderer {
 public:
  GlPresenter() = default;
  ~GlPresenter() override;
  GlPresenter(const GlPresenter&) = delete;
  GlPresenter& operator=(const GlPresenter&) = delete;

  // The window's context made from now on shares its objects with `share`
  // (the backend's context), so presented textures can be read.
  void ShareWith(SdlGlContext* share) { share_ = share; }

  void FramePresented(GLuint texture, GLsync fence, uint32_t width, uint32_t height) override;
  void SetFrameImage(uint32_t width, uint32_t height, const uint32_t* pixels) override;
  void Paint() override;
  SDL_Renderer* sdl_renderer() const override { return nullptr; }
  ui::ImGuiRenderer* imgui_renderer() override { return context_ ? this : nullptr; }
  // Makes the window's context; destroys the one of the previous window.
  void BindWindow(SDL_Window* window) override;

 protected:
  bool HasNewFrame() override;

 private:
  // What the next paint shows: a texture of the backend's, or an image.
  struct Frame {
    GLuint texture = 0;
    GLsync fence = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
  };

  bool Init() override;
  void Shutdown() override;
  void NewFrame() override;
  void Render(ImDrawData* data) override;

  void DestroyContext();
  // Replaces the waiting frame; its fence is deleted at the next paint.
  void QueueFrame(Frame frame);
  // Takes the waiting frame, if any, as the one shown.
  void TakeFrame();
  void UploadImage(const Frame& frame);
  void DrawFrame(int output_width, int output_height);

  SdlGlContext* share_ = nullptr;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlGlContext> context_;
  GLuint read_framebuffer_ = 0;
  GLuint image_texture_ = 0;
  uint32_t image_width_ = 0;
  uint32_t image_height_ = 0;
  GLuint shown_texture_ = 0;
  uint32_t shown_width_ = 0;
  uint32_t shown_height_ = 0;
  bool fence_timeout_logged_ = false;

  std::mutex frame_lock_;
  Frame waiting_;
  bool frame_changed_ = false;
  std::vector<GLsync> stale_fences_;
};

}  // namespace vela::system
