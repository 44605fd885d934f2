#pragma once
// The emulated kernel's process-wide state as the shell sees it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vela::system {

struct AchievementEvent {
  uint32_t achievement_id;
  std::string title;
  std::string description;
};

class AchievementManager {
 public:
  using Callback = std::function<void(const AchievementEvent&)>;
  // Ids start at 1; 0 means none.
  uint64_t RegisterNotificationCallback(Callback callback);
  void UnregisterCallback(uint64_t id);
  // Records the unlock and tells every callback; an achievement already
  // unlocked is neither recorded again nor told. True when it was new.
  bool Unlock(const AchievementEvent& event);
  // Records an achievement earned in an earlier run, telling no callback.
  void Restore(const AchievementEvent& event);
  std::vector<AchievementEvent> unlocked() const;

 private:
  bool IsUnlocked(uint32_t achievement_id) const;

  mutable std::mutex lock_;
  std::map<uint64_t, Callback> callbacks_;
  std::vector<AchievementEvent> unlocked_;
  uint64_t next_id_ = 1;
};

// While it lives, the title's achievement awards reach its achievement
// manager (one kernel state at a time). The title writes every award it holds
// again whenever one is added, and when its saved settings are read; only an
// award not earned before, in this run or one recorded earlier, is new.
class KernelState {
 public:
  KernelState();
  ~KernelState();
  KernelState(const KernelState&) = delete;
  KernelState& operator=(const KernelState&) = delete;

  uint32_t title_id() const { return title_id_; }
  void set_title_id(uint32_t id) { title_id_ = id; }
  AchievementManager* achievement_manager() { return &achievements_; }
  // Restores the achievements recorded in `file` and records each new one
  // there. Called before the title runs.
  void KeepAchievementsIn(std::filesystem::path file);
  // An award of the title, under the host's name for it.
  void AwardAchievement(uint32_t achievement_id);

  // Asks the title to end: guest threads see terminated() and leave.
  void TerminateTitle();
  bool terminated() const { return terminated_.load(); }

 private:
  uint32_t title_id_ = 0;
  std::atomic<bool> terminated_{false};
  AchievementManager achievements_;
  std::filesystem::path achievement_record_;
};

}  // namespace vela::system
