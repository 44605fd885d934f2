/*
 * Collects the presented frames in a queue that one mutex guards, then settles them in one pass:
 * FramePresented only stores handles and counts, while Take waits on the fences, deletes them and
 * reads back no texture but the newest.
 */
#include "tests/app/frame_capture.h"

namespace korvend::test {

void FrameCapture::FramePresented(GLuint texture, GLsync fence, uint32_t width, uint32_t height) {
  std::lock_guard guard(lock_);
  presented_.push_back({texture, fence, width, height});
  ++count_;
}

uint64_t FrameCapture::PresentedCount() {
  std::lock_guard guard(lock_);
  return count_;
}

void FrameCapture::Take(RgbaImage* keep) {
  std::deque<Presented> frames;
  {
    // Swapping the queue out keeps the lock free during the fence waits, each up to five seconds,
    // so a presenting thread can still add frames.
    std::lock_guard guard(lock_);
    frames.swap(presented_);
  }
  if (keep) *keep = RgbaImage{};
  if (frames.empty() || !reader_->MakeCurrent()) return;
  for (const Presented& frame : frames) {
    if (frame.fence) {
      glClientWaitSync(frame.fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64{5'000'000'000});
      glDeleteSync(frame.fence);
    }
  }
  const Presented& last = frames.back();
  if (!keep || last.texture == 0) return;
  RgbaImage image{last.width, last.height, std::vector<uint8_t>(size_t{last.width} * last.height * 4)};
  glGetTextureImage(last.texture, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(image.pixels.size()),
                    image.pixels.data());
  // The window shows colour only: the frame's alpha is whatever blending left.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  *keep = std::move(image);
}

}  // namespace korvend::test
