/*
 * Starts a thread by the guest address of its entry, which shows the dirty-disc screen for the
 * active pad's user.
 */
#include "game/services/disc_error_thread.h"

#include "game/core/user_queries.h"
#include "generated/default/function_table.h"
#include "platform/xam/dirty_disc.h"
#include "platform/xapi/thread_create.h"

namespace korvend::services {
namespace {

constexpr uint32_t kAnyUser = 255;

}  // namespace

uint32_t StartDiscErrorThread() {
  return xapi::CreateThread(0, 0, GuestAddressOf<&DiscErrorThreadMain>(), 0, 0, GuestPtr<be_u32>());
}

uint32_t DiscErrorThreadMain(uint32_t /*parameter*/) {
  int32_t pad = core::GetActivePadIndex();
  // The sign is tested before the cast, so a pad of -1 becomes 255, not a huge user number.
  uint32_t user = pad >= 0 && static_cast<uint32_t>(pad) < core::kUserCount ? static_cast<uint32_t>(pad) : kAnyUser;
  xam::XShowDirtyDiscErrorUI(user);
  return 0;
}

}  // namespace korvend::services
