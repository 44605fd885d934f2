/*
 * Covers the kernel state and what hangs on it: achievements, title termination, the title id and
 * the guest heap. AchievementManager is tested alone first, with Unlock recording an event and
 * then calling the registered callbacks. KernelState is then tested with a record file, where ids
 * read back from disk are held silently and newly awarded ones are appended. The heap test works
 * on reserved guest memory and writes to it to prove that it is committed.
 */
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/system/initialize_kernel.h"
#include "platform/runtime/system/kernel_state.h"
#include "platform/xam/achievement_names.h"
#include "tests/platform/runtime/system/system_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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
  // Unregistering between the two unlocks is what splits the results: the first callback hears
  // only \"Opening\", the second hears both, and the manager records both either way.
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
  // The lambda takes id by reference because the id is known only after registration returns.
  id = manager.RegisterNotificationCallback([&](const AchievementEvent&) {
    ++calls;
    // The callback removes itself and reads the list during its own call. Notification must
    // therefore tolerate a change to the callbacks and must not hold a plain lock that these calls
    // would take again. The size of 1 shows that the event is recorded before anyone is told.
    manager.UnregisterCallback(id);
    EXPECT_EQ(manager.unlocked().size(), 1u);
  });

  manager.Unlock({1, "First", ""});
  manager.Unlock({2, "Second", ""});
  EXPECT_EQ(calls, 1);
}

TEST(AchievementManagerTest, AnAchievementAlreadyHeldIsNotToldAgain) {
  AchievementManager manager;
  std::vector<uint32_t> told;
  manager.RegisterNotificationCallback([&](const AchievementEvent& e) { told.push_back(e.achievement_id); });
  // Restore adds the entry without calling the callbacks. Unlock then returns false for 7, true
  // for the first 3 and false for its repeat, so only 3 is told while the list holds 7 and 3 in
  // that order.
  manager.Restore({7, "Earned before", ""});
  EXPECT_FALSE(manager.Unlock({7, "Earned before", ""}));
  EXPECT_TRUE(manager.Unlock({3, "New", ""}));
  EXPECT_FALSE(manager.Unlock({3, "New", ""}));
  EXPECT_EQ(told, (std::vector<uint32_t>{3}));
  std::vector<AchievementEvent> unlocked = manager.unlocked();
  ASSERT_EQ(unlocked.size(), 2u);
  EXPECT_EQ(unlocked[0].achievement_id, 7u);
  EXPECT_EQ(unlocked[1].achievement_id, 3u);
}

// Returns the whole file as text; a file that cannot be opened gives an empty string.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The title writes its saved awards again at every start: one recorded in an
// earlier run is held without being told; a new one is told once and
// recorded for the next run. A line that is no id is reported and skipped.
TEST(KernelStateTest, AchievementsEarnedInAnEarlierRunAreNotToldAgain) {
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // record.
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                       ("achievement_record_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  const std::filesystem::path file = folder / "profile" / "achievements.txt";
  std::vector<uint32_t> told;
  {
    // The inner scope destroys this kernel before the file is read again, so the second kernel has
    // nothing but the record to go by.
    system::KernelState kernel;
    kernel.KeepAchievementsIn(file);  // no file yet: nothing held
    kernel.achievement_manager()->RegisterNotificationCallback(
        [&](const AchievementEvent& e) { told.push_back(e.achievement_id); });
    kernel.AwardAchievement(7);
    kernel.AwardAchievement(7);
  }
  EXPECT_EQ(told, (std::vector<uint32_t>{7}));
  EXPECT_EQ(FileText(file), "7\n");
  std::ofstream(file, std::ios::app) << "seven\n";

  told.clear();
  // The recorder has to exist before KeepAchievementsIn, which reads the file and reports the bad
  // line.
  korvend::test::LogRecorder log;
  system::KernelState kernel;
  kernel.KeepAchievementsIn(file);
  kernel.achievement_manager()->RegisterNotificationCallback(
      [&](const AchievementEvent& e) { told.push_back(e.achievement_id); });
  kernel.AwardAchievement(7);
  kernel.AwardAchievement(3);
  kernel.AwardAchievement(7);
  EXPECT_EQ(told, (std::vector<uint32_t>{3}));
  ASSERT_EQ(kernel.achievement_manager()->unlocked().size(), 2u);
  EXPECT_EQ(kernel.achievement_manager()->unlocked()[0].title, "Second Pilot's Ending") << "restored under its name";
  EXPECT_EQ(kernel.achievement_manager()->unlocked()[1].title, "Chain of Fifty");
  // The unreadable line stays where it was and the new id goes after it. The two further awards of
  // 7 add no line.
  EXPECT_EQ(FileText(file), "7\nseven\n3\n");
  std::vector<std::string> errors = log.Texts("core", spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("line 2 is not an achievement id: 'seven'"), std::string::npos) << errors[0];
  std::filesystem::remove_all(folder);
}

// The title's twelve ids have the host's names; another id keeps its number.
TEST(KernelStateTest, AchievementsCarryTheHostsNames) {
  // The ids 1 and 12 are the ends of the named range; 0 and 13 lie just outside and fall back to
  // the number.
  const std::pair<uint32_t, const char*> cases[] = {
      {1, "Barrel Roll"}, {12, "Hidden Route"}, {0, "Achievement 0"}, {13, "Achievement 13"}};
  for (const auto& [id, name] : cases) EXPECT_EQ(korvend::xam::AchievementName(id), name) << id;
}

TEST(KernelStateTest, TerminateTitleIsSeenByGuestThreads) {
  system::KernelState kernel;
  EXPECT_FALSE(kernel.terminated());
  kernel.TerminateTitle();
  EXPECT_TRUE(kernel.terminated());
}

TEST(InitializeKernelTest, ClearsTheTitleIdUntilTheImageSuppliesIt) {
  system::KernelState kernel;
  // A nonzero id is set first, so that the zero found afterwards is the work of InitializeKernel.
  // The runtime pointer is null here, so this path has to manage without one.
  kernel.set_title_id(0x4B560001);
  kernel::InitializeKernel(nullptr, &kernel);
  EXPECT_EQ(kernel.title_id(), 0u);
}

TEST(CrtHeapTest, CommitsTheHeapOrRefusesAndLogs) {
  // The table below reads GuestMemory::Base() as it is built, so the reservation comes first.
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
  // The last two cases are both accepted, so InitHeap must also cope with being called again,
  // going from 16 to 512 megabytes. A refusal logs exactly one error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size_mb);
    korvend::test::LogRecorder log;
    EXPECT_EQ(kernel::crt::InitHeap(c.size_mb, c.memory), c.accepted);
    EXPECT_EQ(log.Texts("core", spdlog::level::err).size(), c.accepted ? 0u : 1u);
    if (c.accepted) {
      // Both ends are writable; an uncommitted page would end the process.
      ASSERT_NE(kernel::crt::HeapBase(), 0u);
      uint8_t* first = GuestMemory::HostAddress(kernel::crt::HeapBase());
      // Shifting by 20 turns megabytes into bytes: 16 gives 16777216, so the last byte lies
      // 16777215 past the base.
      uint8_t* last = GuestMemory::HostAddress(kernel::crt::HeapBase() + (c.size_mb << 20) - 1);
      *first = 1;
      *last = 2;
      EXPECT_EQ(*first + *last, 3);
    }
  }
}

}  // namespace
}  // namespace vela
