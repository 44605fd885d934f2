#pragma once
// Takes the frames the GL backend presents, for the reference-image tests:
// the backend hands each presented front buffer over (on whichever thread
// presents); the test's own thread, holding a context that shares the
// backend's objects, reads the ones it wants back and releases the rest.

#include "platform/d3d/opengl/egl_headless_context.h"
#include "platform/d3d/opengl/gl_present_sink.h"
#include "tests/app/png_file.h"

#include <deque>
#include <memory>
#include <mutex>

namespace korvend::test {

class FrameCapture final : public d3d::opengl::GlPresentSink {
 public:
  // `reader` shares the backend context's objects; it is made current on
  // the thread that calls Take.
  explicit FrameCapture(std::unique_ptr<d3d::opengl::EglHeadlessContext> reader) : reader_(std::move(reader)) {}

  void FramePresented(GLuint texture, GLsync fence, uint32_t width, uint32_t height) override;

  // How many frames were presented so far.
  uint64_t PresentedCount();
  // Waits for and releases every frame handed over so far; with `keep`, the
  // last of them is read back into `*keep` (left empty when none came).
  void Take(RgbaImage* keep);

 private:
  struct Presented {
    GLuint texture;
    GLsync fence;
    uint32_t width, height;
  };
  std::unique_ptr<d3d::opengl::EglHeadlessContext> reader_;
  std::mutex lock_;
  std::deque<Presented> presented_;
  uint64_t count_ = 0;
};

}  // namespace korvend::test
