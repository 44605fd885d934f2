/*
 * Starts the loaded title, waits for its thread to end and takes the application apart again.
 * LaunchModule queues the work for the UI thread, which prepares and resumes the guest thread and
 * gives it a watcher. When the guest thread ends, the watcher asks the UI thread to quit.
 * OnDestroy then releases the objects so that users of a raw pointer go before what it points to.
 */
#include "app/vela_app.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/ui/app_context.h"
#include "platform/runtime/ui/key_binds.h"
#include "platform/xam/message_box.h"
#include "platform/xam/system_screens.h"

namespace vela {
namespace {

// Holds the toast only weakly: an event that arrives after teardown released
// the toast is dropped.
struct ForwardAchievementEvent {
  std::weak_ptr<ui::AchievementNotificationDialog> toast;

  void operator()(const system::AchievementEvent& event) const {
    if (std::shared_ptr<ui::AchievementNotificationDialog> locked = toast.lock()) locked->OnAchievementUnlocked(event);
  }
};

}  // namespace

void VelaApp::LaunchModule() {
  app_context_->CallInUIThreadDeferred([this] { LaunchModuleBody(); });
}

void VelaApp::LaunchModuleBody() {
  if (!achievement_toast) achievement_toast = CreateAchievementToast();
  system::KernelState* kernel = runtime ? runtime->kernel_state() : nullptr;
  // An id of 0 means not registered, so a repeated launch does not add a second callback.
  if (achievement_toast && achievement_callback_id == 0 && kernel) {
    achievement_callback_id = kernel->achievement_manager()->RegisterNotificationCallback(
        ForwardAchievementEvent{achievement_toast});
  }
  OnPreLaunch();

  system::XThread* thread = runtime ? runtime->PrepareModuleLaunch() : nullptr;
  if (!thread) {
    VELA_LOG("core", spdlog::level::err, "Failed to launch module");
    app_context_->QuitFromUIThread();
    return;
  }
  if (runtime->graphics_system() && !runtime->cache_root().empty()) {
    uint32_t title_id = kernel->title_id();
    if (title_id != 0) {
      VELA_LOG("core", spdlog::level::info, "Initializing shader storage for title {:08X}...", title_id);
      runtime->graphics_system()->InitializeShaderStorage(runtime->cache_root(), title_id, true);
    }
  }
  OnGuestThreadCreated(thread);
  // The hook above gets the thread before this call resumes it, and shader storage is set up
  // before either.
  system::XThread::Resume(thread, nullptr);
  watcher_thread = std::thread([this, thread] { WatchGuestThread(thread); });
}

void VelaApp::WatchGuestThread(system::XThread* thread) {
  thread->Wait(0, 0, 0, nullptr);
  OnModuleExited(thread);
  VELA_LOG("core", spdlog::level::info, "Execution complete");
  // The queued function captures a copy of the context pointer rather than this, so it does not
  // depend on the application object when it runs.
  if (!shutting_down) {
    ui::WindowedAppContext* context = app_context_;
    context->CallInUIThread([context] { context->QuitFromUIThread(); });
  }
  // The reference is dropped last because the wait and the exit hook both use the thread.
  thread->Release();
}

void VelaApp::OnDestroy() {
  OnShutdown();
  korvend::xam::SetAchievementsScreenHost(nullptr);
  korvend::xam::SetMessageBoxHost(nullptr);
  message_box_dialog.reset();
  for (const char* bind : {"bind_debug_overlay", "bind_console", "bind_settings", "bind_achievements"}) {
    ui::UnregisterBind(bind);
  }
  // Unregistering goes through the kernel state, so it has to happen while the runtime still
  // exists.
  if (achievement_callback_id != 0) {
    if (runtime && runtime->kernel_state()) {
      runtime->kernel_state()->achievement_manager()->UnregisterCallback(achievement_callback_id);
    }
    achievement_callback_id = 0;
  }
  achievement_toast.reset();

  // The overlays were built with raw pointers to the drawers, and the achievements one also to the
  // runtime, so they go first.
  achievements_overlay.reset();
  settings_dialog.reset();
  console_dialog.reset();
  debug_overlay.reset();
  debug_overlay_open_ = console_open_ = settings_open_ = achievements_open_ = false;

  if (imgui_drawer) {
    imgui_drawer->SetPresenter(nullptr);
    imgui_drawer->SetImmediateDrawer(nullptr);
    imgui_drawer.reset();
  }
  if (immediate_drawer) {
    immediate_drawer->SetPresenter(nullptr);
    immediate_drawer.reset();
  }
  // The runtime outlives the window and the drawer here, so its raw pointers to them are cleared.
  if (runtime) {
    runtime->window = nullptr;
    runtime->imgui_drawer = nullptr;
  }
  if (window) window->SetPresenter(nullptr);
  // The watcher uses this object and a guest thread, so it must finish before the window and
  // runtime go. It is not joinable if no launch got as far as starting it.
  if (watcher_thread.joinable()) watcher_thread.join();
  if (window) {
    window->RemoveInputListener(this);
    window->RemoveListener(this);
    window.reset();
  }
  // The runtime's graphics system owns the backend's GL context.
  ReleaseGlBackend();
  runtime.reset();
}

}  // namespace vela
