#pragma once
// Presents through SDL's software renderer, so it works wherever SDL has a
// window surface: a desktop, Xvfb, or SDL's offscreen driver. The frame image
// may arrive from any thread; everything else runs on the UI thread.

#include "platform/runtime/ui/presenter.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace vela::system {

class SoftwarePresenter final : public ui::Presenter {
 public:
  SoftwarePresenter() = default;
  ~SoftwarePresenter() override;
  SoftwarePresenter(const SoftwarePresenter&) = delete;
  SoftwarePresenter& operator=(const SoftwarePresenter&) = delete;

  void SetFrameImage(uint32_t width, uint32_t height, const uint32_t* pixels) override;
  // Black, the frame image scaled to fit with its aspect kept, then the UI layers.
  void Paint() override;
  SDL_Renderer* sdl_renderer() const override { return renderer_; }
  // Creates the renderer for the window; destroys the one of the previous window.
  void BindWindow(SDL_Window* window) override;

 protected:
  bool HasNewFrame() override;

 private:
  void DestroyRenderer();
  // Brings the texture up to date with the latest frame image.
  void UploadFrame();
  void DrawFrame();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint32_t texture_width_ = 0;
  uint32_t texture_height_ = 0;

  std::mutex frame_lock_;
  std::vector<uint32_t> frame_;
  uint32_t frame_width_ = 0;
  uint32_t frame_height_ = 0;
  bool frame_changed_ = false;
};

}  // namespace vela::system
