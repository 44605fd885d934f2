#pragma once
// The GL context the backend draws with. The backend makes it current on the
// thread that calls it (the game thread in the program, the test's own thread
// in tests) before its first GL call; the owner keeps it alive longer than the
// backend.

namespace korvend::d3d::opengl {

class GlContext {
 public:
  virtual ~GlContext() = default;

  // Makes the context current on the calling thread; cheap when it already
  // is. False when it cannot be (e.g. it is current on another thread): the
  // caller then makes no GL call.
  virtual bool MakeCurrent() = 0;

  // Releases the context from the calling thread; nothing when the thread
  // does not hold it.
  virtual void ReleaseCurrent() = 0;
};

}  // namespace korvend::d3d::opengl
