/*
 * Queues unlocked achievements and paints them one after another in the bottom-right corner.
 * OnAchievementUnlocked appends under the lock, and OnDraw ages the front entry by the frame's
 * duration until its time is up. IsShowing stays true while anything is queued, so the drawer
 * counts as showing until a draw has removed the last toast.
 */
#include "platform/runtime/system/kernel_state.h"
#include "platform/runtime/ui/dialogs.h"

namespace vela::ui {
namespace {

constexpr double kToastSeconds = 4.0;

}  // namespace

AchievementToastDialog::AchievementToastDialog(ImGuiDrawer* drawer, ImmediateDrawer* /*immediate_drawer*/,
                                               Runtime* /*runtime*/)
    : AchievementNotificationDialog(drawer) {}

// Called from whichever thread unlocked the achievement.
void AchievementToastDialog::OnAchievementUnlocked(const system::AchievementEvent& event) {
  std::string text = "Achievement unlocked: " + event.title;
  if (!event.description.empty()) text += "\n" + event.description;
  std::lock_guard guard(lock_);
  toasts_.push_back({std::move(text), 0.0});
}

bool AchievementToastDialog::IsShowing() const {
  std::lock_guard guard(lock_);
  return !toasts_.empty();
}

// One toast at a time, the oldest first, each for its own few seconds.
void AchievementToastDialog::OnDraw(ImGuiIO& io) {
  std::string text;
  {
    std::lock_guard guard(lock_);
    while (!toasts_.empty() && toasts_.front().shown_seconds >= kToastSeconds) toasts_.pop_front();
    if (toasts_.empty()) return;
    // Only the front toast ages, so those waiting lose none of their time. One that goes from 3.95
    // to 4.05 seconds here is still painted now and dropped at the next draw.
    toasts_.front().shown_seconds += io.DeltaTime;
    text = toasts_.front().text;
  }
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                                      ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings;
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 16, io.DisplaySize.y - 16), ImGuiCond_Always, ImVec2(1, 1));
  ImGui::SetNextWindowBgAlpha(0.8f);
  if (ImGui::Begin("Achievement toast", nullptr, kFlags)) ImGui::TextUnformatted(text.c_str());
  ImGui::End();
}

}  // namespace vela::ui
