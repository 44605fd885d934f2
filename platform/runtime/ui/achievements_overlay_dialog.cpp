/*
 * Lists the unlocked achievements in a window, asking the manager anew at each draw, so one
 * unlocked while the window is open appears without any notification.
 */
#include "platform/runtime/system/kernel_state.h"
#include "platform/runtime/ui/dialogs.h"

namespace vela::ui {

AchievementsOverlayDialog::AchievementsOverlayDialog(ImGuiDrawer* drawer, ImmediateDrawer* /*immediate_drawer*/,
                                                     Runtime* /*runtime*/, system::AchievementManager* manager)
    : ImGuiDialog(drawer), manager_(manager) {}

void AchievementsOverlayDialog::OnDraw(ImGuiIO& io) {
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.6f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Achievements")) {
    std::vector<system::AchievementEvent> unlocked;
    if (manager_) unlocked = manager_->unlocked();
    if (unlocked.empty()) ImGui::TextUnformatted("No achievement unlocked yet.");
    for (const system::AchievementEvent& achievement : unlocked) {
      ImGui::TextUnformatted(achievement.title.c_str());
      // The description goes in as an argument, not as the format, so a percent sign in it is
      // printed as it stands.
      if (!achievement.description.empty()) ImGui::TextDisabled("%s", achievement.description.c_str());
      ImGui::Separator();
    }
  }
  ImGui::End();
}

}  // namespace vela::ui
