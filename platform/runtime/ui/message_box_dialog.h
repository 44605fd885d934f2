#pragma once
// The console's message box as a dialog of the window's ImGui layer: the
// title, the text and up to three buttons. A button (or Enter, for the focus
// button) answers it; Escape or the pad's B dismisses it. The answer goes to
// the callback once.

#include "platform/runtime/ui/imgui_drawer.h"
#include "platform/xam/message_box.h"

#include <cstdint>
#include <functional>

namespace vela::ui {

class MessageBoxDialog final : public ImGuiDialog {
 public:
  static constexpr int32_t kDismissed = -1;
  using Answer = std::function<void(int32_t button)>;  // kDismissed without a button

  MessageBoxDialog(ImGuiDrawer* drawer, korvend::xam::MessageBoxView view, Answer answer);
  void OnDraw(ImGuiIO& io) override;
  bool IsShowing() const override { return !answered_; }
  bool answered() const { return answered_; }

 private:
  void Finish(int32_t button);

  korvend::xam::MessageBoxView view_;
  Answer answer_;
  bool answered_ = false;
};

}  // namespace vela::ui
