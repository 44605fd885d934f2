#include "game/services/profile_service.h"

#include "game/core/user_queries.h"

#include <deque>

namespace korvend::services {
namespace {

struct ProfileServiceState {
  std::deque<int32_t> queued_pads;
  bool busy = false;
  uint32_t starts = 0;
};

ProfileServiceState& State() {
  static ProfileServiceState state;
  return state;
}

}  // namespace

uint32_t IsFrontInviteForUser(int32_t user) {
  for (int32_t pad : State().queued_pads) {
    if (user < 0 || pad == user) return 1;
  }
  return 0;
}

int32_t GetFrontInviteUser() {
  std::deque<int32_t>& queue = State().queued_pads;
  if (queue.empty()) return -1;
  const int32_t pad = queue.front();
  queue.pop_front();
  return pad;
}

void StartProfileService() { ++State().starts; }

uint32_t IsProfileServiceIdle() { return State().busy ? 0u : 1u; }

uint32_t IsActiveUserSignedIn() {
  const int32_t pad = core::GetActivePadIndex();
  return pad >= 0 && core::IsUserSignedIn(static_cast<uint32_t>(pad)) ? 1u : 0u;
}

void QueueFrontInvitePad(int32_t pad) { State().queued_pads.push_back(pad); }
void SetProfileServiceBusy(bool busy) { State().busy = busy; }
uint32_t ProfileServiceStartCount() { return State().starts; }
void ResetProfileService() { State() = ProfileServiceState{}; }

}  // namespace korvend::services
