/*
 * Shows the newest game frame in a window, with the UI layers on top. FramePresented and
 * SetFrameImage only put a frame into the single waiting slot under frame_lock_; Paint, with the
 * window's context current, takes it, waits for its fence, blits it and swaps. A frame replaced
 * before a paint is not shown, and its fence goes to stale_fences_ to be deleted where the context
 * is current. BindWindow must have made a context before Paint or Init can use GL, and
 * DestroyContext undoes it.
 */
#include "platform/runtime/gpu/gl_presenter.h"

#include "platform/runtime/logging.h"

#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <utility>

namespace vela::system {
namespace {

// A fence that is not signalled by then belongs to a stalled frame; the paint
// keeps what it showed rather than hang the UI thread.
constexpr GLuint64 kFenceWaitNanoseconds = 500'000'000;

}  // namespace

GlPresenter::~GlPresenter() { DestroyContext(); }

void GlPresenter::FramePresented(GLuint texture, GLsync fence, uint32_t width, uint32_t height) {
  Frame frame;
  frame.texture = texture;
  frame.fence = fence;
  frame.width = width;
  frame.height = height;
  QueueFrame(std::move(frame));
  CountGameFrame();
}

void GlPresenter::SetFrameImage(uint32_t width, uint32_t height, const uint32_t* pixels) {
  Frame frame;
  // Null pixels or a zero size queue an empty frame, which makes the next paint black and is not
  // counted as a game frame.
  if (pixels && width > 0 && height > 0) {
    frame.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    frame.width = width;
    frame.height = height;
    CountGameFrame();
  }
  QueueFrame(std::move(frame));
}

void GlPresenter::QueueFrame(Frame frame) {
  std::lock_guard guard(frame_lock_);
  if (waiting_.fence) stale_fences_.push_back(waiting_.fence);
  waiting_ = std::move(frame);
  frame_changed_ = true;
}

bool GlPresenter::HasNewFrame() {
  std::lock_guard guard(frame_lock_);
  return frame_changed_;
}

void GlPresenter::BindWindow(SDL_Window* window) {
  DestroyContext();
  if (!window) return;
  std::string error;
  context_ = SdlGlContext::CreateForWindow(window, share_, &error);
  if (!context_) {
    VELA_LOG("gpu", spdlog::level::err, "Cannot paint the window with GL: {}", error);
    return;
  }
  window_ = window;
  // The message loop paces painting; a swap need not wait for the display.
  SDL_GL_SetSwapInterval(0);
  glCreateFramebuffers(1, &read_framebuffer_);
  std::lock_guard guard(frame_lock_);
  // HasNewFrame then reports true for the new window, even if no frame has come since the last one
  // was taken.
  frame_changed_ = true;
}

void GlPresenter::DestroyContext() {
  if (!context_) return;
  // GL deletes act on the current context, so it must be this one before the objects below go.
  context_->MakeCurrent();
  std::vector<GLsync> fences;
  {
    std::lock_guard guard(frame_lock_);
    fences.swap(stale_fences_);
    if (waiting_.fence) fences.push_back(waiting_.fence);
    // Only the fence goes; the waiting texture or pixels stay queued.
    waiting_.fence = nullptr;
  }
  for (GLsync fence : fences) glDeleteSync(fence);
  glDeleteFramebuffers(1, &read_framebuffer_);
  glDeleteTextures(1, &image_texture_);
  // shown_texture_ may belong to the backend, so it is forgotten, not deleted; image_texture_ is
  // the one owned here.
  read_framebuffer_ = image_texture_ = shown_texture_ = 0;
  image_width_ = image_height_ = shown_width_ = shown_height_ = 0;
  context_.reset();
  window_ = nullptr;
}

void GlPresenter::Paint() {
  if (!context_) return;
  context_->MakeCurrent();
  TakeFrame();
  int output_width = 0;
  int output_height = 0;
  SDL_GL_GetDrawableSize(window_, &output_width, &output_height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, output_width, output_height);
  // Clears obey the scissor and the colour mask, and blits the scissor, so state left by earlier
  // drawing could cut the frame.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  DrawFrame(output_width, output_height);
  DrawUILayers();
  SDL_GL_SwapWindow(window_);
}

void GlPresenter::TakeFrame() {
  Frame frame;
  std::vector<GLsync> stale;
  {
    std::lock_guard guard(frame_lock_);
    stale.swap(stale_fences_);
    // QueueFrame sets frame_changed_ whenever it adds a stale fence, so stale is empty on this
    // return and no fence is lost.
    if (!frame_changed_) return;
    frame_changed_ = false;
    frame = std::move(waiting_);
    waiting_ = Frame{};
  }
  for (GLsync fence : stale) glDeleteSync(fence);
  if (frame.fence) {
    // No flush flag is passed, so the context that made the fence must have flushed its commands,
    // or the wait may run out.
    GLenum result = glClientWaitSync(frame.fence, 0, kFenceWaitNanoseconds);
    glDeleteSync(frame.fence);
    if (result != GL_ALREADY_SIGNALED && result != GL_CONDITION_SATISFIED) {
      if (!fence_timeout_logged_) {
        VELA_LOG("gpu", spdlog::level::warn, "A presented frame was not done after 500 ms (wait result 0x{:X}); kept "
                 "the previous one", result);
        fence_timeout_logged_ = true;
      }
      // The slot is already emptied, so this frame is dropped, not retried; the shown_ fields
      // still describe the previous one.
      return;
    }
  }
  if (!frame.pixels.empty()) {
    UploadImage(frame);
    shown_texture_ = image_texture_;
  } else {
    shown_texture_ = frame.texture;
  }
  shown_width_ = shown_texture_ ? frame.width : 0;
  shown_height_ = shown_texture_ ? frame.height : 0;
}

void GlPresenter::UploadImage(const Frame& frame) {
  // glTextureStorage2D fixes a texture's size, so another size needs a new texture; an equal size
  // reuses the old one.
  if (image_texture_ && (image_width_ != frame.width || image_height_ != frame.height)) {
    glDeleteTextures(1, &image_texture_);
    image_texture_ = 0;
  }
  if (!image_texture_) {
    glCreateTextures(GL_TEXTURE_2D, 1, &image_texture_);
    glTextureStorage2D(image_texture_, 1, GL_RGBA8, static_cast<GLsizei>(frame.width),
                       static_cast<GLsizei>(frame.height));
    image_width_ = frame.width;
    image_height_ = frame.height;
  }
  // 0xAARRGGBB words are B, G, R, A bytes in host memory.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTextureSubImage2D(image_texture_, 0, 0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height),
                      GL_BGRA, GL_UNSIGNED_BYTE, frame.pixels.data());
}

// Scaled to fit with its aspect kept, centred, on black. Frames hold their
// top row first, GL's window its bottom row, so the blit turns rows over.
// Without a GPU every pixel costs, so only the bars are cleared, and a frame
// of the window's own size is copied rather than filtered.
void GlPresenter::DrawFrame(int output_width, int output_height) {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  if (!shown_texture_ || output_width <= 0 || output_height <= 0) {
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  // The smaller ratio makes both sides fit. A 1280x720 frame in a 1920x1200 window has ratios 1.5
  // and 1.67, so it becomes 1920x1080 at x 0, y 60, and the blit's target rows run from 1140 down
  // to 60.
  double scale = std::min(static_cast<double>(output_width) / shown_width_,
                          static_cast<double>(output_height) / shown_height_);
  int width = static_cast<int>(shown_width_ * scale);
  int height = static_cast<int>(shown_height_ * scale);
  int x = (output_width - width) / 2;
  int y = (output_height - height) / 2;
  if (width != output_width || height != output_height) glClear(GL_COLOR_BUFFER_BIT);
  bool same_size = static_cast<uint32_t>(width) == shown_width_ && static_cast<uint32_t>(height) == shown_height_;
  glNamedFramebufferTexture(read_framebuffer_, GL_COLOR_ATTACHMENT0, shown_texture_, 0);
  glBlitNamedFramebuffer(read_framebuffer_, 0, 0, 0, static_cast<GLint>(shown_width_),
                         static_cast<GLint>(shown_height_), x, y + height, x + width, y, GL_COLOR_BUFFER_BIT,
                         same_size ? GL_NEAREST : GL_LINEAR);
}

bool GlPresenter::Init() {
  // Needs a bound window: imgui_renderer hands this object out only while context_ is set.
  context_->MakeCurrent();
  return ImGui_ImplOpenGL3_Init("#version 450");
}

// Also after the window went: the backend then only frees its own data.
void GlPresenter::Shutdown() {
  if (context_) context_->MakeCurrent();
  ImGui_ImplOpenGL3_Shutdown();
}

void GlPresenter::NewFrame() { ImGui_ImplOpenGL3_NewFrame(); }

void GlPresenter::Render(ImDrawData* data) { ImGui_ImplOpenGL3_RenderDrawData(data); }

}  // namespace vela::system
