#pragma once
// GL 4.5 core contexts made through SDL. The backend's context has a hidden
// 1 x 1 window of its own to be current on: EGL lets a surface be current on
// one thread at a time, and the game thread draws while the UI thread paints
// the real window.

#include "platform/d3d/opengl/gl_context.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

namespace vela::system {

// Asks SDL for GL 4.5 core in the contexts and GL windows made from now on.
void RequestGl45Core();

class SdlGlContext final : public korvend::d3d::opengl::GlContext {
 public:
  // A context on a hidden window of its own that shares its objects with
  // `share` (may be null); null and the reason when SDL cannot make one.
  static std::unique_ptr<SdlGlContext> CreateHidden(SdlGlContext* share, std::string* error);
  // A context that paints `window` (made with SDL_WINDOW_OPENGL) and shares
  // its objects with `share` (may be null). Current on the calling thread
  // afterwards.
  static std::unique_ptr<SdlGlContext> CreateForWindow(SDL_Window* window, SdlGlContext* share, std::string* error);

  ~SdlGlContext() override;
  SdlGlContext(const SdlGlContext&) = delete;
  SdlGlContext& operator=(const SdlGlContext&) = delete;

  // Logs the first time SDL refuses (e.g. the context is current on another
  // thread), since the backend asks before every call.
  bool MakeCurrent() override;
  void ReleaseCurrent() override;

 private:
  SdlGlContext(SDL_Window* window, bool owns_window, SDL_GLContext context)
      : window_(window), owns_window_(owns_window), context_(context) {}

  SDL_Window* window_;
  bool owns_window_;
  SDL_GLContext context_;
  std::atomic<bool> refusal_logged_{false};
};

}  // namespace vela::system
