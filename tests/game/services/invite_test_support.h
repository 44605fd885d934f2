#pragma once
// An accepted invitation as the platform layer queues it, for tests of the
// screens that act on the queue: queued and already in progress.

#include "game/core/system_state.h"
#include "game/services/invite_queue.h"
#include "generated/default/guest_thread.h"

#include <cstddef>
#include <cstdint>

namespace korvend::services::test {

inline uint32_t InviteQueueAddress() {
  return core::gSystemState.address() + offsetof(core::SystemState, invite_queue);
}

inline void QueueInviteInProgress(uint32_t user) {
  GuestStackScratch record(sizeof(InviteRecord));
  record.as<InviteRecord>()->user = user;
  PushInvite(InviteQueueAddress(), record.address());
  core::gSystemState->invite_in_progress = 1;
}

inline void ResetInvites() {
  PopAllInvites(InviteQueueAddress());
  core::gSystemState->invite_in_progress = 0;
}

}  // namespace korvend::services::test
