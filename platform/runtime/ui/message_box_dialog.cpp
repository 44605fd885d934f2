/*
 * Draws the box anew each frame, centred and focused, until an answer has gone out. OnDraw turns
 * clicks, Enter and Escape into calls of Finish, which hands the first one to the callback. After
 * that, answered_ stops the drawing and makes IsShowing false.
 */
#include "platform/runtime/ui/message_box_dialog.h"

#include <imgui.h>

#include <utility>

namespace vela::ui {

MessageBoxDialog::MessageBoxDialog(ImGuiDrawer* drawer, korvend::xam::MessageBoxView view, Answer answer)
    : ImGuiDialog(drawer), view_(std::move(view)), answer_(std::move(answer)) {}

void MessageBoxDialog::Finish(int32_t button) {
  // One frame can bring two answers, such as a click and Escape. The flag is set before the
  // callback, so a nested call also ends here.
  if (answered_) return;
  answered_ = true;
  answer_(button);
}

void MessageBoxDialog::OnDraw(ImGuiIO& io) {
  if (answered_) return;
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowFocus();
  constexpr ImGuiWindowFlags kFlags =
      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  // ImGui takes the window's identity from the ### part, whatever the title.
  std::string title = (view_.title.empty() ? std::string("Message") : view_.title) + "###Message box";
  if (ImGui::Begin(title.c_str(), nullptr, kFlags)) {
    ImGui::PushTextWrapPos(io.DisplaySize.x * 0.5f);
    ImGui::TextUnformatted(view_.text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::Separator();
    for (size_t i = 0; i < view_.buttons.size(); ++i) {
      if (i != 0) ImGui::SameLine();
      // Applies to the button drawn next, so it must precede it.
      if (i == view_.focus_button && ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
      if (ImGui::Button(view_.buttons[i].c_str())) Finish(static_cast<int32_t>(i));
    }
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter))) {
      Finish(static_cast<int32_t>(view_.focus_button));
    }
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)) || io.NavInputs[ImGuiNavInput_Cancel] > 0.0f) {
      Finish(kDismissed);
    }
  }
  ImGui::End();
}

}  // namespace vela::ui
