#include "platform/runtime/gpu/software_presenter.h"

#include "platform/runtime/logging.h"

#include <algorithm>

namespace vela::system {

SoftwarePresenter::~SoftwarePresenter() { DestroyRenderer(); }

void SoftwarePresenter::SetFrameImage(uint32_t width, uint32_t height, const uint32_t* pixels) {
  std::lock_guard guard(frame_lock_);
  if (pixels && width > 0 && height > 0) {
    frame_.assign(pixels, pixels + static_cast<size_t>(width) * height);
    frame_width_ = width;
    frame_height_ = height;
    CountGameFrame();
  } else {
    frame_.clear();
    frame_width_ = frame_height_ = 0;
  }
  frame_changed_ = true;
}

void SoftwarePresenter::Paint() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  UploadFrame();
  DrawFrame();
  DrawUILayers();
  SDL_RenderPresent(renderer_);
}

bool SoftwarePresenter::HasNewFrame() {
  std::lock_guard guard(frame_lock_);
  return frame_changed_;
}

void SoftwarePresenter::BindWindow(SDL_Window* window) {
  DestroyRenderer();
  if (!window) return;
  // The software renderer draws into the window's surface. Left to itself,
  // SDL backs that surface with a texture of a GL renderer where it finds one,
  // and without a GPU that is the host's software GL: busy threads for every
  // frame copied. The hint, read when the first window surface is made, keeps
  // the plain surface; a user's environment setting still wins.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    VELA_LOG("gpu", spdlog::level::err, "Cannot create the SDL software renderer: {}", SDL_GetError());
    return;
  }
  // The texture of the frame image belonged to the old renderer.
  std::lock_guard guard(frame_lock_);
  frame_changed_ = true;
}

void SoftwarePresenter::DestroyRenderer() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  texture_width_ = texture_height_ = 0;
}

void SoftwarePresenter::UploadFrame() {
  std::lock_guard guard(frame_lock_);
  if (!frame_changed_) return;
  frame_changed_ = false;
  if (texture_ && (texture_width_ != frame_width_ || texture_height_ != frame_height_)) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    texture_width_ = texture_height_ = 0;
  }
  if (frame_.empty()) return;
  if (!texture_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 static_cast<int>(frame_width_), static_cast<int>(frame_height_));
    if (!texture_) {
      VELA_LOG("gpu", spdlog::level::err, "Cannot create a {}x{} frame texture: {}", frame_width_, frame_height_,
               SDL_GetError());
      return;
    }
    texture_width_ = frame_width_;
    texture_height_ = frame_height_;
  }
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), static_cast<int>(frame_width_ * sizeof(uint32_t)));
}

void SoftwarePresenter::DrawFrame() {
  if (!texture_) return;
  int output_width = 0;
  int output_height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &output_width, &output_height) != 0) return;
  double scale = std::min(static_cast<double>(output_width) / texture_width_,
                          static_cast<double>(output_height) / texture_height_);
  SDL_Rect target;
  target.w = static_cast<int>(texture_width_ * scale);
  target.h = static_cast<int>(texture_height_ * scale);
  target.x = (output_width - target.w) / 2;
  target.y = (output_height - target.h) / 2;
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

}  // namespace vela::system
