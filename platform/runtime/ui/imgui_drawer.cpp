#include "platform/runtime/ui/imgui_drawer.h"

#include <imgui_internal.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <string>

namespace vela::ui {
namespace {

// Overlays hear input before the application's listeners (ordering 0).
constexpr int kInputOrdering = -1000;
// The window is not painted while no dialog shows, so the first frame after
// such a pause would otherwise count the whole pause as its own duration.
constexpr float kLongestFrameSeconds = 0.1f;

// Several ImGui contexts may exist; each call works on its own and leaves
// the caller's current context as it was.
class ContextScope {
 public:
  explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(previous_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

void ApplyStyle(const Style& style) {
  ImGui::GetIO().FontGlobalScale = style.font_scale;
  ImVec4 accent = ImGui::ColorConvertU32ToFloat4(style.accent_color);
  ImGuiStyle& imgui_style = ImGui::GetStyle();
  for (ImGuiCol color : {ImGuiCol_TitleBgActive, ImGuiCol_CheckMark, ImGuiCol_HeaderActive, ImGuiCol_ButtonActive}) {
    imgui_style.Colors[color] = accent;
  }
}

// ImGui makes a new context current when none is; the caller's stays.
ImGuiContext* CreateOwnContext() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* context = ImGui::CreateContext();
  ImGui::SetCurrentContext(previous);
  return context;
}

int ImGuiMouseButton(int sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

ImGuiDrawer::ImGuiDrawer(Window* window, int z_order, FontSetup font_setup, StyleSetup style_setup)
    : window_(window), z_order_(z_order), context_(CreateOwnContext()) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // overlay positions are not worth a file in the working folder
  // A focused overlay takes the keyboard (WantCaptureKeyboard), so the keys
  // meant for it do not also reach the title.
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  ImGui::StyleColorsDark();
  if (font_setup) font_setup(io.Fonts);
  if (style_setup) style_setup(ImGui::GetStyle(), style_);
  ApplyStyle(style_);
  ImGui_ImplSDL2_InitForSDLRenderer(window_->sdl_window());
  window_->AddInputListener(this, kInputOrdering);
}

ImGuiDrawer::~ImGuiDrawer() {
  window_->RemoveInputListener(this);
  SetPresenter(nullptr);
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  // The destroyed context never stays current.
  ImGui::SetCurrentContext(previous != context_ ? previous : nullptr);
}

void ImGuiDrawer::SetPresenter(Presenter* presenter) {
  if (presenter == presenter_) return;
  if (presenter_) {
    presenter_->RemoveUIDrawer(this);
    if (renderer_) {
      // The font texture lives in the old presenter's renderer.
      ContextScope scope(context_);
      renderer_->Shutdown();
      renderer_ = nullptr;
    }
  }
  presenter_ = presenter;
  if (presenter_) presenter_->AddUIDrawer(this, z_order_);
}

// Read straight from the context: the input system asks from its own thread,
// where switching ImGui's process-wide current context would disturb a frame
// the UI thread is building.
ImGuiIO& ImGuiDrawer::GetIO() { return context_->IO; }

void ImGuiDrawer::AddDialog(ImGuiDialog* dialog) {
  if (std::find(dialogs_.begin(), dialogs_.end(), dialog) == dialogs_.end()) dialogs_.push_back(dialog);
}

void ImGuiDrawer::RemoveDialog(ImGuiDialog* dialog) { std::erase(dialogs_, dialog); }

void ImGuiDrawer::Draw() {
  ImGuiRenderer* renderer = presenter_ ? presenter_->imgui_renderer() : nullptr;
  if (!renderer) return;
  ContextScope scope(context_);
  if (!renderer_) renderer_ = renderer->Init() ? renderer : nullptr;
  if (!renderer_) return;
  renderer_->NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  io.DeltaTime = std::min(io.DeltaTime, kLongestFrameSeconds);
  for (int button = 0; button < 3; ++button) {
    io.MouseDown[button] = io.MouseDown[button] || mouse_pressed_[button];
    mouse_pressed_[button] = false;
  }
  ImGui::NewFrame();
  // A dialog may close another while drawing; draw the ones still there.
  std::vector<ImGuiDialog*> snapshot = dialogs_;
  for (ImGuiDialog* dialog : snapshot) {
    if (std::find(dialogs_.begin(), dialogs_.end(), dialog) != dialogs_.end()) dialog->OnDraw(io);
  }
  ImGui::Render();
  renderer_->Render(ImGui::GetDrawData());
}

bool ImGuiDrawer::IsShowing() const {
  return std::any_of(dialogs_.begin(), dialogs_.end(), [](const ImGuiDialog* dialog) { return dialog->IsShowing(); });
}

void ImGuiDrawer::OnKeyEvent(KeyEvent& event) {
  ContextScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  // The SDL backend maps ImGui's keys to scancodes.
  SDL_Scancode scancode = SDL_GetScancodeFromKey(event.key_code);
  if (scancode > SDL_SCANCODE_UNKNOWN && scancode < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[scancode] = event.pressed;
  io.KeyShift = event.shift;
  io.KeyCtrl = event.ctrl;
  io.KeyAlt = event.alt;
}

void ImGuiDrawer::OnTextInput(UIEvent& /*event*/, std::string_view text) {
  ContextScope scope(context_);
  ImGui::GetIO().AddInputCharactersUTF8(std::string(text).c_str());
}

void ImGuiDrawer::OnMouseDown(MouseEvent& event) {
  int button = ImGuiMouseButton(event.button);
  if (button >= 0) mouse_pressed_[button] = true;
}

void ImGuiDrawer::OnMouseWheel(MouseEvent& event) {
  ContextScope scope(context_);
  if (event.wheel_delta > 0) ImGui::GetIO().MouseWheel += 1;
  if (event.wheel_delta < 0) ImGui::GetIO().MouseWheel -= 1;
}

ImGuiDialog::ImGuiDialog(ImGuiDrawer* drawer) : drawer_(drawer) { drawer_->AddDialog(this); }

ImGuiDialog::~ImGuiDialog() { drawer_->RemoveDialog(this); }

}  // namespace vela::ui
