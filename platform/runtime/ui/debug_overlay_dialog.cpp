/*
 * Paints a small click-through panel with frame statistics in the top-left corner. The numbers
 * come from the provider if one is set, otherwise from ImGui's own frame rate and this dialog's
 * draw count.
 */
#include "platform/runtime/ui/dialogs.h"

namespace vela::ui {

DebugOverlayDialog::DebugOverlayDialog(ImGuiDrawer* drawer, std::function<FrameStats()> provider)
    : ImGuiDialog(drawer), provider_(std::move(provider)) {}

void DebugOverlayDialog::OnDraw(ImGuiIO& io) {
  // Counts with a provider too, so the fallback's frame number includes those draws if the
  // provider is later cleared.
  ++draws_;
  FrameStats stats;
  if (provider_) {
    stats = provider_();
  } else {
    stats.frames_per_second = io.Framerate;
    // At 50 frames per second this gives 20 ms; a rate of zero would otherwise divide by zero.
    stats.frame_time_ms = io.Framerate > 0 ? 1000.0 / io.Framerate : 0.0;
    stats.frame_count = draws_;
  }
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                                      ImGuiWindowFlags_NoNav;
  ImGui::SetNextWindowPos(ImVec2(8, 8));
  ImGui::SetNextWindowBgAlpha(0.6f);
  if (ImGui::Begin("Debug overlay", nullptr, kFlags)) {
    ImGui::Text("%.1f FPS", stats.frames_per_second);
    ImGui::Text("%.2f ms per frame", stats.frame_time_ms);
    ImGui::Text("frame %llu", static_cast<unsigned long long>(stats.frame_count));
  }
  ImGui::End();
}

}  // namespace vela::ui
