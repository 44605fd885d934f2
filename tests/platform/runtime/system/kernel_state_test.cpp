#include "platform/runtime/guest_memory.h"
#include "platform/runtime/system/initialize_kernel.h"
#include "platform/runtime/system/kernel_state.h"
#include "tests/platform/runtime/system/system_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {
namespace {

using system::AchievementEvent;
using system::AchievementManager;

TEST(AchievementManagerTest, UnlockRecordsAndNotifiesTheRegisteredCallbacks) {
  AchievementManager manager;
  std::vector<std::string> first_seen, second_seen;
  uint64_t first =
      manager.RegisterNotificationCallback([&](const AchievementEvent& e) { first_seen.push_back(e.title); });
  uint64_t second =
      manager.RegisterNotificationCallback([&](const AchievementEvent& e) { second_seen.push_back(e.title); });
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);

  manager.Unlock({10, "Opening", "Clear the first stage"});
  manager.UnregisterCallback(first);
  manager.Unlock({11, "Closing", "Clear the last stage"});

  EXPECT_EQ(first_seen, (std::vector<std::string>{"Opening"}));
  EXPECT_EQ(second_seen, (std::vector<std::string>{"Opening", "Closing"}));
  std::vector<AchievementEvent> unlocked = manager.unlocked();
  ASSERT_EQ(unlocked.size(), 2u);
  EXPECT_EQ(unlocked[0].achievement_id, 10u);
  EXPECT_EQ(unlocked[1].description, "Clear the last stage");
  EXPECT_EQ(manager.RegisterNotificationCallback([](const AchievementEvent&) {}), 3u);  // ids are not reused
}

TEST(AchievementManagerTest, CallbackMayUseTheManagerWhileNotified) {
  AchievementManager manager;
  uint64_t id = 0;
  int calls = 0;
  id = manager.RegisterNotificationCallback([&](const AchievementEvent&) {
    ++calls;
    manager.UnregisterCallback(id);
    EXPECT_EQ(manager.unlocked().size(), 1u);
  });

  manager.Unlock({1, "First", ""});
  manager.Unlock({2, "Second", ""});
  EXPECT_EQ(calls, 1);
}

TEST(KernelStateTest, TerminateTitleIsSeenByGuestThreads) {
  system::KernelState kernel;
  EXPECT_FALSE(kernel.terminated());
  kernel.TerminateTitle();
  EXPECT_TRUE(kernel.terminated());
}

TEST(InitializeKernelTest, ClearsTheTitleIdUntilTheImageSuppliesIt) {
  system::KernelState kernel;
  kernel.set_title_id(0x4B560001);
  kernel::InitializeKernel(nullptr, &kernel);
  EXPECT_EQ(kernel.title_id(), 0u);
}

TEST(CrtHeapTest, CommitsTheHeapOrRefusesAndLogs) {
  GuestMemory::Reserve();
  struct Case {
    uint32_t size_mb;
    uint8_t* memory;
    bool accepted;
  };
  const Case cases[] = {
      {0, GuestMemory::Base(), false}, {513, GuestMemory::Base(), false}, {16, nullptr, false},
      {16, GuestMemory::Base(), true}, {512, GuestMemory::Base(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size_mb);
    korvend::test::LogRecorder log;
    EXPECT_EQ(kernel::crt::InitHeap(c.size_mb, c.memory), c.accepted);
    EXPECT_EQ(log.Texts("core", spdlog::level::err).size(), c.accepted ? 0u : 1u);
    if (c.accepted) {
      // Both ends are writable; an uncommitted page would end the process.
      ASSERT_NE(kernel::crt::HeapBase(), 0u);
      uint8_t* first = GuestMemory::HostAddress(kernel::crt::HeapBase());
      uint8_t* last = GuestMemory::HostAddress(kernel::crt::HeapBase() + (c.size_mb << 20) - 1);
      *first = 1;
      *last = 2;
      EXPECT_EQ(*first + *last, 3);
    }
  }
}

}  // namespace
}  // namespace vela
