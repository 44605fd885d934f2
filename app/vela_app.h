#pragma once
// The SDK's application class: the whole start-up in overridable steps, the
// teardown, and hooks with empty defaults.

#include "app/path_config.h"
#include "app/windowed_app.h"
#include "platform/d3d/opengl/gl_backend.h"
#include "platform/runtime/log_capture_sink.h"
#include "platform/runtime/ppc_image_info.h"
#include "platform/runtime/system/runtime.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/imgui_drawer.h"
#include "platform/runtime/ui/message_box_dialog.h"
#include "platform/runtime/ui/window.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vela {

class VelaApp : public ui::WindowedApp, public ui::WindowListener, public ui::WindowInputListener {
 public:
  using ResumeCallback = std::function<void(PathConfig)>;

  VelaApp(ui::WindowedAppContext* app_context, std::string name, const PPCImageInfo& image_info,
          std::string auxiliary_text);
  ~VelaApp() override;

  bool OnInitialize() override;
  void OnDestroy() override;

  // Hooks.
  virtual void ProvideGraphicsSystem(std::unique_ptr<system::GraphicsSystem>& /*graphics_system*/) {}
  virtual void AdjustEntryPath(std::string& /*entry*/) {}
  virtual void OnRuntimeReady() {}
  virtual void OnOverlaysCreated(ui::ImGuiDrawer* /*drawer*/) {}
  virtual void OnShutdown() {}
  virtual void AdjustPaths(PathConfig& /*paths*/) {}
  virtual std::optional<PathConfig> ResolvePaths(const PathConfig& paths, ResumeCallback /*resume*/) { return paths; }
  virtual void ConfigureFonts(ImFontAtlas* /*atlas*/) {}
  virtual void ConfigureStyle(ImGuiStyle& /*imgui_style*/, ui::Style& /*style*/) {}
  virtual void OnLoggingReady() {}
  virtual void OnImageLoaded() {}
  virtual void OnPreLaunch() {}
  virtual void OnGuestThreadCreated(system::XThread* /*thread*/) {}
  virtual void OnModuleExited(system::XThread* /*thread*/) {}
  virtual std::unique_ptr<ui::ImmediateDrawer> CreateFallbackDrawer() { return nullptr; }
  virtual void OnResize(uint32_t /*width*/, uint32_t /*height*/) {}
  virtual void OnResizePixels(uint32_t /*width*/, uint32_t /*height*/) {}
  virtual bool OnWindowEvent3(ui::UIEvent& /*event*/) { return true; }
  virtual void OnWindowStateChanged(bool /*state*/) {}
  virtual void OnScaleChanged(float /*scale*/) {}
  virtual void OnWindowEvent4(ui::UIEvent& /*event*/) {}
  virtual void OnWindowEvent5(ui::UIEvent& /*event*/) {}
  virtual std::unique_ptr<ui::ImGuiDialog> CreateAchievementsOverlay();
  virtual std::unique_ptr<ui::AchievementNotificationDialog> CreateAchievementToast();

  // Start-up steps.
  virtual bool SetupEnvironment();
  virtual bool ConstructRuntime(PathConfig config);
  virtual bool SetupPresentation();
  virtual void LaunchModule();

  // Window and input handlers.
  void OnClosing(ui::UIEvent& event) override;
  bool OnCloseRequested(ui::UIEvent& event) override { return OnWindowEvent3(event); }
  void OnFocusGained(ui::UIEvent& event) override { OnWindowEvent4(event); }
  void OnFocusLost(ui::UIEvent& event) override { OnWindowEvent5(event); }
  void OnDensityChanged(ui::UIEvent& event) override { HandleScaleChange(event); }
  void OnResized(ui::UIEvent& event) override { HandleWindowResize(event); }
  void OnShown(ui::UIEvent& /*event*/) override { OnWindowStateChanged(true); }
  void OnHidden(ui::UIEvent& /*event*/) override { OnWindowStateChanged(false); }
  void OnKeyEvent(ui::KeyEvent& event) override;

  void HandleScaleChange(ui::UIEvent& event);
  void HandleWindowResize(ui::UIEvent& event);

  void SetupOverlays(ui::Presenter* presenter, ui::ImmediateDrawer* immediate_drawer);
  void InstallGlBackend(system::GraphicsSystem* graphics);
  ResumeCallback MakeResumeCallback();
  void SetFrameStatsProvider(std::function<ui::FrameStats()> provider);
  // Whether input may reach the title: not while an open overlay captures it.
  bool IsGuestInputActive() const;

  void ToggleDebugOverlay();
  void ToggleConsole();
  void ToggleSettings();
  void ToggleAchievements();
  // A back key pressed over the open achievements overlay closes it on release.
  void CloseAchievementsOnBackKey(const ui::KeyEvent& event);
  // On the UI thread: the title's message box as a dialog.
  void ShowMessageBox(const korvend::xam::MessageBoxView& view);

  PPCImageInfo image_info;
  PathConfig paths;
  RuntimeConfig runtime_config;
  std::filesystem::path game_data_root, user_data_root, update_data_root, cache_root, metadata_root;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<ui::Window> window;
  std::thread watcher_thread;
  std::atomic<bool> shutting_down{false};
  std::unique_ptr<ui::ImmediateDrawer> immediate_drawer;
  std::unique_ptr<ui::ImGuiDrawer> imgui_drawer;
  std::shared_ptr<LogCaptureSink> log_sink;
  std::unique_ptr<ui::DebugOverlayDialog> debug_overlay;
  std::unique_ptr<ui::ConsoleDialog> console_dialog;
  std::unique_ptr<ui::SettingsDialog> settings_dialog;
  std::unique_ptr<ui::ImGuiDialog> achievements_overlay;
  std::unique_ptr<ui::MessageBoxDialog> message_box_dialog;  // the title's open system message box
  std::shared_ptr<ui::AchievementNotificationDialog> achievement_toast;
  uint64_t achievement_callback_id = 0;
  std::function<ui::FrameStats()> frame_stats_provider;
  std::filesystem::path config_path;

 private:
  void LaunchModuleBody();
  void WatchGuestThread(system::XThread* thread);
  // Uninstalls and deletes the GL backend while its context still lives.
  void ReleaseGlBackend();

  // Installed while the "opengl" plug-in runs; deleted before the runtime,
  // whose graphics system owns its context.
  std::unique_ptr<korvend::d3d::opengl::GlBackend> gl_backend_;
  // The full-screen flag's callback must not outlive the application.
  uint64_t fullscreen_callback_id_ = 0;
  // Read by the input system from its own thread.
  std::atomic<bool> debug_overlay_open_{false};
  std::atomic<bool> console_open_{false};
  std::atomic<bool> settings_open_{false};
  std::atomic<bool> achievements_open_{false};
  // The back key pressed while the achievements overlay was open (UI thread).
  SDL_Keycode achievements_back_key_ = SDLK_UNKNOWN;
};

}  // namespace vela
