/*
 * Drives the application from start-up to shutdown. OnInitialize runs the steps in order. When
 * ResolvePaths returns no paths, start-up pauses, and the callback it was given later builds the
 * runtime and launches the module. Closing the window sets shutting_down, which turns a late
 * callback into a no-op, then ends the process without running destructors.
 */
#include "app/vela_app.h"

#include "platform/d3d/backend.h"
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/ui/app_context.h"

#include <unistd.h>

namespace vela {

VelaApp::VelaApp(ui::WindowedAppContext* app_context, std::string name, const PPCImageInfo& info,
                 std::string auxiliary_text)
    : ui::WindowedApp(app_context, std::move(name), std::move(auxiliary_text)), image_info(info) {}

VelaApp::~VelaApp() {
  // The destructor body runs before members are destroyed, so a runtime still held here outlives
  // the backend.
  ReleaseGlBackend();
  if (fullscreen_callback_id_ != 0) cvar::UnregisterChangeCallback(fullscreen_callback_id_);
}

void VelaApp::ReleaseGlBackend() {
  if (!gl_backend_) return;
  // Uninstalled before deletion, so the installed pointer never names a dead backend.
  korvend::d3d::SetD3DBackend(nullptr);
  gl_backend_.reset();
}

bool VelaApp::OnInitialize() {
  if (!SetupEnvironment()) return false;
  if (!SetupPresentation()) return false;
  std::optional<PathConfig> resolved = ResolvePaths(paths, MakeResumeCallback());
  // Success without a runtime: the message loop must run for the resume callback to arrive.
  if (!resolved) return true;
  if (!ConstructRuntime(*resolved)) return false;
  LaunchModule();
  return true;
}

VelaApp::ResumeCallback VelaApp::MakeResumeCallback() {
  return [this](PathConfig config) {
    if (shutting_down) return;
    if (ConstructRuntime(std::move(config))) {
      LaunchModule();
    } else {
      // OnInitialize has already returned by now, so a failure can only end the loop.
      app_context_->QuitFromUIThread();
    }
  };
}

void VelaApp::SetFrameStatsProvider(std::function<ui::FrameStats()> provider) {
  frame_stats_provider = std::move(provider);
  if (debug_overlay) debug_overlay->SetProvider(frame_stats_provider);
}

void VelaApp::OnClosing(ui::UIEvent& /*event*/) {
  VELA_LOG("core", spdlog::level::info, "Window closing, shutting down...");
  shutting_down = true;
  if (runtime && runtime->kernel_state()) runtime->kernel_state()->TerminateTitle();
  VELA_LOG("core", spdlog::level::info, "Title terminated; hard-exiting process.");
  FlushLogging();
  _exit(0);
}

void VelaApp::HandleScaleChange(ui::UIEvent& /*event*/) {
  if (!window) return;
  uint32_t base = window->GetBaseDensity();
  uint32_t current = window->GetCurrentDensity();
  if (current == 0) current = base;
  OnScaleChanged(static_cast<float>(current) / static_cast<float>(base));
}

void VelaApp::HandleWindowResize(ui::UIEvent& /*event*/) {
  if (!window) return;
  uint32_t state = static_cast<uint32_t>(window->state());
  bool sized = state >= 1 && state <= 4;
  uint64_t width = sized ? window->GetClientWidthPixels() : 0;
  uint64_t height = sized ? window->GetClientHeightPixels() : 0;
  OnResizePixels(static_cast<uint32_t>(width), static_cast<uint32_t>(height));

  uint64_t base = window->GetBaseDensity();
  uint64_t current = window->GetCurrentDensity();
  if (current == 0) current = base;
  // Rounds up: 1001 pixels at base 96 and current 144 give 668, not 667.
  OnResize(static_cast<uint32_t>((width * base + current - 1) / current),
           static_cast<uint32_t>((height * base + current - 1) / current));
}

}  // namespace vela
