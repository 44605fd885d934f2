#pragma once
// Where the backend hands each presented frame. The runtime presents on the
// blank thread (or on a thread waiting for a swap), not on the thread that
// draws, so `FramePresented` makes no GL call and may come on any thread:
//   texture  the GL texture (RGBA8, rows top-down, an object of the backend's
//            context, which shares its objects with the sink's) of the front
//            buffer the swap named; it lives while the guest texture does;
//   fence    signalled when the GL commands that last wrote the texture are
//            done; the sink owns it: it waits on it (glWaitSync or
//            glClientWaitSync) in its own context before reading the texture
//            and then deletes it (glDeleteSync). 0 when the texture was not
//            written since it was last handed over.
// The backend flushes its commands before the fence reaches the sink.

#include "platform/d3d/opengl/gl_includes.h"

#include <cstdint>

namespace korvend::d3d::opengl {

class GlPresentSink {
 public:
  virtual ~GlPresentSink() = default;
  virtual void FramePresented(GLuint texture, GLsync fence, uint32_t width, uint32_t height) = 0;
};

}  // namespace korvend::d3d::opengl
