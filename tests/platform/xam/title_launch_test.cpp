/*
 * Checks that launching an image does not return to its caller but throws GuestThreadExit with
 * code 0, after the network cleanup calls have reported success. The launch runs on its own
 * thread, which catches the exit.
 */
#include "platform/xam/title_launch.h"

#include "generated/default/guest_string.h"
#include "platform/kernel/thread_exit.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xam/network_cleanup.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace korvend::xam {
namespace {

constexpr uint32_t kPathAddress = 0x40400000;

TEST(TitleLaunchTest, LaunchingAnImageEndsTheCallingGuestThread) {
  vela::GuestMemory::Reserve();
  vela::GuestMemory::Commit(kPathAddress, 0x1000, "launch path");
  WriteGuestString(kPathAddress, "game:\\menu.xex", 0x100);

  EXPECT_EQ(WSACleanup(), 0u);
  EXPECT_EQ(XNetCleanup(), 0u);
  EXPECT_EQ(XOnlineCleanup(), 0u);

  // The thread writes both results and the test reads them only after join, so they need no lock.
  bool returned = false;
  std::optional<uint32_t> exit_code;
  // As the runtime's guest thread wrapper does: the exit unwinds to here.
  std::thread title([&] {
    try {
      XLaunchNewImage(kPathAddress, 0);
      returned = true;
    } catch (const kernel::GuestThreadExit& exit) {
      exit_code = exit.code;
    }
  });
  title.join();

  EXPECT_FALSE(returned);
  EXPECT_EQ(exit_code, 0u);
  vela::GuestMemory::Decommit(kPathAddress, 0x1000);
}

}  // namespace
}  // namespace korvend::xam
