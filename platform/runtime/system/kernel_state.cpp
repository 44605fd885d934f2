/*
 * Keeps the achievements a title has unlocked, tells listeners of new ones and appends them to a
 * record file. An award enters through the sink that the KernelState constructor installs, goes by
 * way of AwardAchievement to AchievementManager::Unlock, and reaches the record only when Unlock
 * reports it as new. One mutex guards the manager's callbacks, ids and unlocked list.
 */
#include "platform/runtime/system/kernel_state.h"

#include "platform/runtime/logging.h"
#include "platform/runtime/system/achievement_record.h"
#include "platform/xam/achievement_names.h"
#include "platform/xam/system_screens.h"


#include <algorithm>

namespace vela::system {

uint64_t AchievementManager::RegisterNotificationCallback(Callback callback) {
  std::lock_guard guard(lock_);
  uint64_t id = next_id_++;
  callbacks_.emplace(id, std::move(callback));
  return id;
}

void AchievementManager::UnregisterCallback(uint64_t id) {
  std::lock_guard guard(lock_);
  callbacks_.erase(id);
}

// Takes no lock itself: Unlock and Restore call it with lock_ held, and a std::mutex must not be
// locked twice by one thread.
bool AchievementManager::IsUnlocked(uint32_t achievement_id) const {
  return std::any_of(unlocked_.begin(), unlocked_.end(),
                     [achievement_id](const AchievementEvent& e) { return e.achievement_id == achievement_id; });
}

bool AchievementManager::Unlock(const AchievementEvent& event) {
  std::vector<Callback> to_notify;
  {
    std::lock_guard guard(lock_);
    if (IsUnlocked(event.achievement_id)) return false;
    unlocked_.push_back(event);
    // These copies outlive the lock, so a callback unregistered during this round may still be
    // called once more.
    for (const auto& [id, callback] : callbacks_) to_notify.push_back(callback);
  }
  // Outside the lock: a callback may register or unregister callbacks.
  for (const Callback& callback : to_notify) callback(event);
  return true;
}

void AchievementManager::Restore(const AchievementEvent& event) {
  std::lock_guard guard(lock_);
  if (!IsUnlocked(event.achievement_id)) unlocked_.push_back(event);
}

std::vector<AchievementEvent> AchievementManager::unlocked() const {
  std::lock_guard guard(lock_);
  return unlocked_;
}

namespace {

AchievementEvent TitleAchievement(uint32_t achievement_id) {
  return {achievement_id, korvend::xam::AchievementName(achievement_id), {}};
}

}  // namespace

KernelState::KernelState() {
  korvend::xam::SetAchievementSink(
      [this](uint32_t /*user_index*/, uint32_t achievement_id) { AwardAchievement(achievement_id); });
}

void KernelState::KeepAchievementsIn(std::filesystem::path file) {
  for (uint32_t id : ReadAchievementRecord(file)) achievements_.Restore(TitleAchievement(id));
  achievement_record_ = std::move(file);
}

void KernelState::AwardAchievement(uint32_t achievement_id) {
  // Unlock runs first, as its result keeps repeats out of the file; with no record path the award
  // stays in memory only.
  if (achievements_.Unlock(TitleAchievement(achievement_id)) && !achievement_record_.empty()) {
    AppendAchievementRecord(achievement_record_, achievement_id);
  }
}

// The sink's lambda holds `this`, so it has to be removed before the object is gone.
KernelState::~KernelState() { korvend::xam::SetAchievementSink(nullptr); }

void KernelState::TerminateTitle() {
  // exchange returns the old value, so repeated calls log only once.
  if (!terminated_.exchange(true)) VELA_LOG("core", spdlog::level::info, "Terminating title {:08X}", title_id_);
}

}  // namespace vela::system
