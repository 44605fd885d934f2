/*
 * Sets up what the user sees and handles the overlays drawn over the game. SetupPresentation fills
 * runtime_config for ConstructRuntime, starts a graphics system if there is one, opens the window
 * and connects presenter, drawers and Direct3D backend. SetupOverlays then ties key binds and the
 * title's system screens to dialogs. The dialogs are created and released on demand, while atomic
 * flags mirror which overlays are open so that IsGuestInputActive can decide whether the game gets
 * input.
 */
#include "app/program_flags.h"
#include "app/vela_app.h"
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/cvar/runtime_flags.h"
#include "platform/d3d/backend.h"
#include "platform/runtime/gpu/graphics_system.h"
#include "platform/runtime/gpu/opengl_graphics_system.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/system/audio_system.h"
#include "platform/runtime/system/initialize_kernel.h"
#include "platform/runtime/system/input_system.h"
#include "platform/runtime/system/keyboard_pad.h"
#include "platform/runtime/ui/app_context.h"
#include "platform/runtime/ui/key_binds.h"
#include "platform/xam/system_screens.h"

namespace vela {
namespace {

constexpr uint32_t kWindowWidth = 1280;
constexpr uint32_t kWindowHeight = 720;
constexpr int kImGuiDrawerOrder = 64;

// With the title flag empty, the name "korvend" and the stamp on, the result is "korvend "
// followed by kSdkBuildStamp.
std::string WindowTitle(const std::string& app_name) {
  std::string title = korvend::flags::window_title().empty() ? app_name : korvend::flags::window_title();
  if (korvend::flags::window_title_build_stamp()) title += std::string(" ") + korvend::flags::kSdkBuildStamp;
  return title;
}

// Opens the dialog `make` builds when it is closed, closes it when open.
template <typename Dialog, typename Make>
void Toggle(std::unique_ptr<Dialog>& member, std::atomic<bool>& open, Make&& make) {
  if (member) {
    member.reset();
  } else {
    member = make();
  }
  // The flag follows the pointer rather than the request, because make can return null, as
  // CreateAchievementsOverlay does when something it needs is absent; the overlay then counts as
  // closed.
  open.store(member != nullptr);
}

}  // namespace

bool VelaApp::SetupPresentation() {
  runtime_config.gpu_plugin = korvend::flags::gpu_plugin();
  runtime_config.audio_system_factory = audio::sdl::SDLAudioSystem::Create;
  runtime_config.input_system_factory = input::CreateDefaultInputSystem;
  runtime_config.kernel_initializer = kernel::InitializeKernel;
  // The application gets the first chance to supply a graphics system. The plug-in named by the
  // flag is started only if the slot is still empty, and with neither the program goes on with a
  // plain window.
  ProvideGraphicsSystem(runtime_config.graphics_system);

  if (runtime_config.graphics_system) {
    uint32_t status = runtime_config.graphics_system->Setup(app_context_);
    if (IsFailure(status)) {
      VELA_LOG("core", spdlog::level::err, "Graphics presentation setup failed: {:08X}", status);
      return false;
    }
  } else if (!runtime_config.gpu_plugin.empty()) {
    runtime_config.graphics_system = system::StartGpuPlugin(runtime_config.gpu_plugin, app_context_);
    if (!runtime_config.graphics_system) {
      std::string text = fmt::format("Failed to load GPU plugin '{}'. See log for details.", runtime_config.gpu_plugin);
      VELA_LOG("core", spdlog::level::err, "{}", text);
      ShowSimpleMessageBox(MessageBoxType::kError, text);
      return false;
    }
  }
  system::GraphicsSystem* graphics = runtime_config.graphics_system.get();

  // The graphics system comes before the window because it decides the SDL flags, and SDL takes
  // flags such as OpenGL support when a window is created.
  window = ui::Window::Create(app_context_, name_, kWindowWidth, kWindowHeight,
                              graphics ? graphics->sdl_window_flags() : 0);
  if (!window) {
    VELA_LOG("core", spdlog::level::err, "Failed to create window");
    return false;
  }
  window->SetTitle(WindowTitle(name_));
  window->AddListener(this);
  window->AddInputListener(this, 0);
  if (cvar::flags::fullscreen()) window->SetFullscreen(true);
  // The line above applies the starting value; this callback handles later changes. It tests
  // window because OnDestroy resets that pointer.
  fullscreen_callback_id_ = cvar::RegisterChangeCallback("fullscreen", [this](std::string_view, std::string_view text) {
    if (window) window->SetFullscreen(cvar::ParseBool(text));
  });
  window->Open();

  // Without a graphics system, overlays need a fallback drawer and have no presenter. With one,
  // they need both its presenter and a provider that can make a drawer; otherwise the window still
  // gets the presenter but no overlays are built.
  if (!graphics) {
    immediate_drawer = CreateFallbackDrawer();
    if (immediate_drawer) SetupOverlays(nullptr, immediate_drawer.get());
  } else if (ui::Presenter* presenter = graphics->presenter()) {
    if (system::GraphicsProvider* provider = graphics->provider()) {
      immediate_drawer = provider->CreateImmediateDrawer();
      if (immediate_drawer) {
        immediate_drawer->SetPresenter(presenter);
        SetupOverlays(presenter, immediate_drawer.get());
      }
    }
    window->SetPresenter(presenter);
  }
  InstallGlBackend(graphics);
  return true;
}

// The Direct3D runtime draws with GL when the plug-in offers a context for it.
void VelaApp::InstallGlBackend(system::GraphicsSystem* graphics) {
  // The cast gives null both for a null pointer and for a graphics system of another kind, so
  // either case leaves the Direct3D backend unset.
  auto* opengl = dynamic_cast<system::OpenGLGraphicsSystem*>(graphics);
  if (!opengl || !opengl->backend_context()) return;
  gl_backend_ = std::make_unique<korvend::d3d::opengl::GlBackend>(*opengl->backend_context(), opengl->present_sink());
  // The game thread makes the context current when it first draws.
  opengl->backend_context()->ReleaseCurrent();
  // The runtime gets a raw pointer while gl_backend_ keeps ownership, so the backend must stay
  // alive for as long as it is installed.
  korvend::d3d::SetD3DBackend(gl_backend_.get());
}

// Needs the window to exist already. The drawer gets its presenter and immediate drawer before any
// dialog is created on it.
void VelaApp::SetupOverlays(ui::Presenter* presenter, ui::ImmediateDrawer* drawer) {
  // The debug overlay counts the game's frames, not the window's paints.
  if (!frame_stats_provider) frame_stats_provider = [presenter] { return presenter->GameFrameStats(); };
  imgui_drawer = std::make_unique<ui::ImGuiDrawer>(
      window.get(), kImGuiDrawerOrder, [this](ImFontAtlas* atlas) { ConfigureFonts(atlas); },
      [this](ImGuiStyle& imgui_style, ui::Style& style) { ConfigureStyle(imgui_style, style); });
  imgui_drawer->SetPresenter(presenter);
  imgui_drawer->SetImmediateDrawer(drawer);
  // No debug overlay exists yet, so this toggle opens it.
  if (cvar::flags::show_debug_overlay()) ToggleDebugOverlay();

  ui::RegisterBind("bind_debug_overlay", "F3", "Toggle debug overlay", [this] { ToggleDebugOverlay(); });
  ui::RegisterBind("bind_console", "Backtick", "Toggle console overlay", [this] { ToggleConsole(); });
  ui::RegisterBind("bind_settings", "F4", "Toggle settings overlay", [this] { ToggleSettings(); });
  ui::RegisterBind("bind_achievements", "F7", "Toggle achievements overlay", [this] { ToggleAchievements(); });
  // The title's achievements screen is this overlay; closing it closes the screen.
  korvend::xam::SetAchievementsScreenHost([this] {
    // The work is passed to the UI thread, where the overlays live. The overlay is toggled only
    // when closed, since a second request would otherwise close it. If it cannot be built, the
    // screen is reported closed rather than left open with nothing to show.
    app_context_->CallInUIThread([this] {
      if (!achievements_overlay) ToggleAchievements();
      if (!achievements_overlay) korvend::xam::CloseAchievementsScreen();
    });
  });
  korvend::xam::SetMessageBoxHost([this](const korvend::xam::MessageBoxView& view) {
    // The view is captured by value because the reference may no longer be valid when the UI
    // thread runs this.
    app_context_->CallInUIThread([this, view] { ShowMessageBox(view); });
  });
  OnOverlaysCreated(imgui_drawer.get());
}

void VelaApp::ToggleDebugOverlay() {
  Toggle(debug_overlay, debug_overlay_open_,
         [this] { return std::make_unique<ui::DebugOverlayDialog>(imgui_drawer.get(), frame_stats_provider); });
}

void VelaApp::ToggleConsole() {
  Toggle(console_dialog, console_open_,
         [this] { return std::make_unique<ui::ConsoleDialog>(imgui_drawer.get(), log_sink); });
}

void VelaApp::ToggleSettings() {
  Toggle(settings_dialog, settings_open_,
         [this] { return std::make_unique<ui::SettingsDialog>(imgui_drawer.get(), config_path); });
}

void VelaApp::ToggleAchievements() {
  Toggle(achievements_overlay, achievements_open_, [this] { return CreateAchievementsOverlay(); });
  // Reached with no overlay both after closing it and after a failed attempt to open it; in both
  // cases the title's screen is ended too.
  if (!achievements_overlay) korvend::xam::CloseAchievementsScreen();
}

// A new box replaces the one held before. Its callback reports either a dismissal or the index of
// the chosen button.
void VelaApp::ShowMessageBox(const korvend::xam::MessageBoxView& view) {
  // The dialog is released after the frame that answered it, not from its own draw.
  message_box_dialog = std::make_unique<ui::MessageBoxDialog>(imgui_drawer.get(), view, [this](int32_t button) {
    if (button == ui::MessageBoxDialog::kDismissed) {
      korvend::xam::DismissMessageBox();
    } else {
      korvend::xam::AnswerMessageBox(static_cast<uint32_t>(button));
    }
    app_context_->CallInUIThreadDeferred([this] {
      // Another box may have taken the member's place before this deferred call runs; checking
      // answered() keeps a new, unanswered box open.
      if (message_box_dialog && message_box_dialog->answered()) message_box_dialog.reset();
    });
  });
}

// The game loses input only while an overlay is open and ImGui wants the keyboard. With the
// console open and its text field focused the result is false; with just the debug overlay showing
// and nothing focused it is true.
bool VelaApp::IsGuestInputActive() const {
  bool any_open = debug_overlay_open_ || console_open_ || settings_open_ || achievements_open_;
  if (!any_open) return true;
  return !(imgui_drawer && imgui_drawer->GetIO().WantCaptureKeyboard);
}

// The overlay keeps raw pointers to both drawers, the runtime and the manager, so it is built only
// when all four exist. A null result is handled by Toggle.
std::unique_ptr<ui::ImGuiDialog> VelaApp::CreateAchievementsOverlay() {
  system::KernelState* kernel = runtime ? runtime->kernel_state() : nullptr;
  system::AchievementManager* manager = kernel ? kernel->achievement_manager() : nullptr;
  if (!imgui_drawer || !immediate_drawer || !runtime || !manager) return nullptr;
  return std::make_unique<ui::AchievementsOverlayDialog>(imgui_drawer.get(), immediate_drawer.get(), runtime.get(),
                                                         manager);
}

std::unique_ptr<ui::AchievementNotificationDialog> VelaApp::CreateAchievementToast() {
  if (!imgui_drawer || !immediate_drawer || !runtime) return nullptr;
  return std::make_unique<ui::AchievementToastDialog>(imgui_drawer.get(), immediate_drawer.get(), runtime.get());
}

// Binds run first, so if one of them has just closed the achievements overlay, the back-key check
// sees it closed and forgets any pending key.
void VelaApp::OnKeyEvent(ui::KeyEvent& event) {
  ui::ProcessKeyEvent(event);
  CloseAchievementsOnBackKey(event);
}

// The keys of the pad's B and BACK close the achievements overlay as they
// leave the title's own screens. It closes when the key comes up, so the
// title, which reads the pad again once the screen is gone, finds it released.
void VelaApp::CloseAchievementsOnBackKey(const ui::KeyEvent& event) {
  constexpr uint16_t kBackButtons = input::buttons::kB | input::buttons::kBack;
  if (!achievements_overlay) {
    achievements_back_key_ = SDLK_UNKNOWN;
    return;
  }
  if ((input::PadButtonForKey(event.key_code) & kBackButtons) == 0) return;
  if (event.pressed) {
    // Repeats are ignored so that a key already held when the overlay opened does not arm the
    // close. Such a key sends only repeats and then a release that matches nothing.
    if (!event.repeat) achievements_back_key_ = event.key_code;
  } else if (event.key_code == achievements_back_key_) {
    achievements_back_key_ = SDLK_UNKNOWN;
    ToggleAchievements();
  }
}

}  // namespace vela
