#pragma once
// The four overlay dialogs and the achievement toast.

#include "platform/runtime/ui/frame_rate_meter.h"
#include "platform/runtime/ui/imgui_drawer.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vela {
class LogCaptureSink;
class Runtime;
namespace system {
class AchievementManager;
struct AchievementEvent;
}  // namespace system
}  // namespace vela

namespace vela::ui {

// Frame statistics: from the provider when given, else measured from draws.
class DebugOverlayDialog final : public ImGuiDialog {
 public:
  DebugOverlayDialog(ImGuiDrawer* drawer, std::function<FrameStats()> provider);
  void SetProvider(std::function<FrameStats()> provider) { provider_ = std::move(provider); }
  void OnDraw(ImGuiIO& io) override;

 private:
  std::function<FrameStats()> provider_;
  uint64_t draws_ = 0;
};

// The captured log, oldest line first.
class ConsoleDialog final : public ImGuiDialog {
 public:
  ConsoleDialog(ImGuiDrawer* drawer, std::shared_ptr<LogCaptureSink> sink);
  void OnDraw(ImGuiIO& io) override;

 private:
  std::shared_ptr<LogCaptureSink> sink_;
};

// The registered flags by group, with their values and where they came from.
class SettingsDialog final : public ImGuiDialog {
 public:
  SettingsDialog(ImGuiDrawer* drawer, std::filesystem::path config_path);
  void OnDraw(ImGuiIO& io) override;

 private:
  std::filesystem::path config_path_;
};

class AchievementsOverlayDialog final : public ImGuiDialog {
 public:
  AchievementsOverlayDialog(ImGuiDrawer* drawer, ImmediateDrawer* immediate_drawer, Runtime* runtime,
                            system::AchievementManager* manager);
  void OnDraw(ImGuiIO& io) override;

 private:
  system::AchievementManager* manager_;
};

class AchievementNotificationDialog : public ImGuiDialog {
 public:
  using ImGuiDialog::ImGuiDialog;
  virtual void OnAchievementUnlocked(const system::AchievementEvent& event) = 0;
};

// Shows each unlocked achievement for a few seconds.
class AchievementToastDialog final : public AchievementNotificationDialog {
 public:
  AchievementToastDialog(ImGuiDrawer* drawer, ImmediateDrawer* immediate_drawer, Runtime* runtime);
  void OnAchievementUnlocked(const system::AchievementEvent& event) override;
  void OnDraw(ImGuiIO& io) override;
  // While a toast waits or shows.
  bool IsShowing() const override;

 private:
  struct Toast {
    std::string text;
    double shown_seconds;
  };
  mutable std::mutex lock_;
  std::deque<Toast> toasts_;
};

}  // namespace vela::ui
