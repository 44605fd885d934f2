#pragma once
// The overlay layer: an ImGui context drawn above the frame through the
// presenter's SDL renderer, holding the open dialogs.

#include "platform/runtime/ui/presenter.h"
#include "platform/runtime/ui/window.h"

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace vela::ui {

class ImGuiDialog;

struct Style {
  float font_scale = 1.0f;
  uint32_t accent_color = 0xFF3C8CE6;  // 0xAABBGGRR, as ImGui packs it
};

class ImGuiDrawer final : public UIDrawer, public WindowInputListener {
 public:
  using FontSetup = std::function<void(ImFontAtlas*)>;
  using StyleSetup = std::function<void(ImGuiStyle&, Style&)>;

  // `z_order` places the layer among the presenter's UI layers. The drawer
  // listens to the window's input with ordering -1000, so the overlays see
  // keys before the application's listeners (ordering 0) do.
  ImGuiDrawer(Window* window, int z_order, FontSetup font_setup, StyleSetup style_setup);
  ~ImGuiDrawer() override;

  void SetPresenter(Presenter* presenter);
  void SetImmediateDrawer(ImmediateDrawer* drawer) { immediate_drawer_ = drawer; }
  ImmediateDrawer* immediate_drawer() const { return immediate_drawer_; }
  // Safe to call from any thread; the capture flags are a frame old at worst.
  ImGuiIO& GetIO();

  void AddDialog(ImGuiDialog* dialog);
  void RemoveDialog(ImGuiDialog* dialog);
  const std::vector<ImGuiDialog*>& dialogs() const { return dialogs_; }

  // One ImGui frame with every dialog; nothing without a presenter that has
  // an ImGui renderer.
  void Draw() override;
  // While some dialog shows.
  bool IsShowing() const override;
  void OnKeyEvent(KeyEvent& event) override;
  void OnTextInput(UIEvent& event, std::string_view text) override;
  // Position and held buttons come from SDL's mouse state each frame; a
  // press is remembered so that a click shorter than a frame still counts.
  void OnMouseDown(MouseEvent& event) override;
  void OnMouseWheel(MouseEvent& event) override;

 private:
  Window* window_;
  int z_order_;
  ImGuiContext* context_;
  Presenter* presenter_ = nullptr;
  ImmediateDrawer* immediate_drawer_ = nullptr;
  ImGuiRenderer* renderer_ = nullptr;  // set up in this context; null until the first draw
  bool mouse_pressed_[3] = {};  // ImGui's order: left, right, middle
  Style style_;
  std::vector<ImGuiDialog*> dialogs_;
};

// A dialog lives in the drawer from construction to destruction.
class ImGuiDialog {
 public:
  explicit ImGuiDialog(ImGuiDrawer* drawer);
  virtual ~ImGuiDialog();
  ImGuiDialog(const ImGuiDialog&) = delete;
  ImGuiDialog& operator=(const ImGuiDialog&) = delete;

  virtual void OnDraw(ImGuiIO& io) = 0;
  // False while the dialog has nothing to show, so an idle window needs no paint.
  virtual bool IsShowing() const { return true; }
  ImGuiDrawer* drawer() const { return drawer_; }

 private:
  ImGuiDrawer* drawer_;
};

}  // namespace vela::ui
