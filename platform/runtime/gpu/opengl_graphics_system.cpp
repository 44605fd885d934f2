/*
 * Starts the OpenGL plug-in by making a hidden backend context, which the presenter is then told
 * to share with.
 */
#include "platform/runtime/gpu/opengl_graphics_system.h"

#include "platform/d3d/opengl/software_rasteriser_threads.h"

namespace vela::system {
namespace {

// Lies above 0x40000000, so StartGpuPlugin takes it as a failure and falls back.
constexpr uint32_t kStatusUnsuccessful = 0xC0000001;

}  // namespace

std::unique_ptr<ui::ImmediateDrawer> OpenGLGraphicsSystem::Provider::CreateImmediateDrawer() {
  return std::make_unique<ui::ImmediateDrawer>();
}

uint32_t OpenGLGraphicsSystem::Setup(ui::WindowedAppContext* /*context*/) {
  // A repeat call after success keeps the existing context; after a failure the pointer is still
  // null, so it tries again.
  if (backend_context_) return 0;
  korvend::d3d::opengl::KeepSoftwareRasteriserOnDrawingThread();
  backend_context_ = SdlGlContext::CreateHidden(nullptr, &setup_error_);
  if (!backend_context_) return kStatusUnsuccessful;
  presenter_.ShareWith(backend_context_.get());
  return 0;
}

void OpenGLGraphicsSystem::InitializeShaderStorage(const std::filesystem::path& /*cache_root*/, uint32_t /*title_id*/,
                                                   bool /*blocking*/) {}

}  // namespace vela::system
