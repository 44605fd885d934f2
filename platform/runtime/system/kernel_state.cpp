#include "platform/runtime/system/kernel_state.h"

#include "platform/runtime/logging.h"
#include "platform/xam/system_screens.h"

#include <fmt/format.h>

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

void AchievementManager::Unlock(const AchievementEvent& event) {
  std::vector<Callback> to_notify;
  {
    std::lock_guard guard(lock_);
    unlocked_.push_back(event);
    for (const auto& [id, callback] : callbacks_) to_notify.push_back(callback);
  }
  // Outside the lock: a callback may register or unregister callbacks.
  for (const Callback& callback : to_notify) callback(event);
}

std::vector<AchievementEvent> AchievementManager::unlocked() const {
  std::lock_guard guard(lock_);
  return unlocked_;
}

KernelState::KernelState() {
  korvend::xam::SetAchievementSink([this](uint32_t /*user_index*/, uint32_t achievement_id) {
    achievements_.Unlock({achievement_id, fmt::format("Achievement {}", achievement_id), {}});
  });
}

KernelState::~KernelState() { korvend::xam::SetAchievementSink(nullptr); }

void KernelState::TerminateTitle() {
  if (!terminated_.exchange(true)) VELA_LOG("core", spdlog::level::info, "Terminating title {:08X}", title_id_);
}

}  // namespace vela::system
