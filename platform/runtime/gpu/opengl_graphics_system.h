#pragma once
// The "opengl" GPU plug-in: the Direct3D backend draws with the host's
// OpenGL 4.5 core in a context of its own (made current by the thread that
// draws) and hands each presented frame to the presenter, which paints the
// window with a second context sharing its objects.

#include "platform/runtime/gpu/gl_presenter.h"
#include "platform/runtime/gpu/graphics_system.h"
#include "platform/runtime/gpu/sdl_gl_context.h"

#include <memory>
#include <string>

namespace vela::system {

class OpenGLGraphicsSystem final : public GraphicsSystem {
 public:
  // Makes the backend's context; fails, logging nothing, when SDL cannot give
  // a GL 4.5 core context: setup_error() says why, and StartGpuPlugin logs it
  // as it falls back.
  uint32_t Setup(ui::WindowedAppContext* context) override;
  uint32_t sdl_window_flags() const override { return SDL_WINDOW_OPENGL; }
  ui::Presenter* presenter() override { return &presenter_; }
  GraphicsProvider* provider() override { return &provider_; }
  // Nothing is stored yet: translated programs live for the run.
  void InitializeShaderStorage(const std::filesystem::path& cache_root, uint32_t title_id, bool blocking) override;

  const std::string& setup_error() const { return setup_error_; }
  // Null before a successful Setup.
  korvend::d3d::opengl::GlContext* backend_context() const { return backend_context_.get(); }
  korvend::d3d::opengl::GlPresentSink* present_sink() { return &presenter_; }

 private:
  class Provider final : public GraphicsProvider {
   public:
    std::unique_ptr<ui::ImmediateDrawer> CreateImmediateDrawer() override;
  };

  std::unique_ptr<SdlGlContext> backend_context_;
  // Destroyed before the context its window's context shares with.
  GlPresenter presenter_;
  Provider provider_;
  std::string setup_error_;
};

}  // namespace vela::system
