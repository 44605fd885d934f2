// The sound engine's functions and globals at the addresses the front end
// and the image's data use.

#include "soundengine/guest_lists.h"

#include <gtest/gtest.h>

#include <string_view>

namespace korvend::soundengine {
namespace {

// Scans the registered functions for the first entry of this name. A missing name returns 0, which
// is also a value the test expects for some entries, so the recorded failure is what tells the two
// apart.
uint32_t PinnedFunction(std::string_view name) {
  for (const GuestFunctionDef& f : SoundEngineGuestFunctions()) {
    if (name == f.name) return f.pinned_address;
  }
  ADD_FAILURE() << name << " is not registered";
  return 0;
}

// Returns null for a missing name after recording a failure that does not end the test, so callers
// must check the pointer before using it.
const GuestGlobalBase* Global(std::string_view name) {
  for (const GuestGlobalBase* g : SoundEngineGuestGlobals()) {
    if (name == g->name()) return g;
  }
  ADD_FAILURE() << name << " is not registered";
  return nullptr;
}

TEST(SoundEngineGuestListsTest, PinnedEntriesAndGlobalsAreAtTheirAddresses) {
  const std::pair<std::string_view, uint32_t> functions[] = {
      {"StartEngineCore", 0x824B6470}, {"StopEngineCore", 0x824B60C0},      {"ReportEngineError", 0x824B6630},
      {"DoNothing", 0x824A6170},       {"InitializeEngine", 0x824BAEF0},    {"FinalizeEngine", 0x824BAE48},
      {"AcquireEngineServices", 0x824BA728}, {"ReleaseEngineServices", 0x824BA7B8},
  };
  for (const auto& [name, address] : functions) EXPECT_EQ(PinnedFunction(name), address) << name;
  // These entries must be registered, but with a pinned address of 0; a misspelled name also
  // yields 0 here and still fails through the lookup.
  for (const std::string_view placed : {"DispatchEngineReport", "ReportEngineErrorByCode", "LogEngineReport",
                                        "CreateLockInBuffer", "AllocTaggedBlock", "FreeEngineHeapBlock",
                                        "LockedFreeEngineHeapBlock", "InitBlockPool", "AtomicExchangeWord",
                                        "PushListFront", "LinkEngineObjects", "InitEngineStaticObject"}) {
    EXPECT_EQ(PinnedFunction(placed), 0u) << placed;
  }
  const GuestGlobalBase* count = Global("gEngineCoreStartCount");
  const GuestGlobalBase* lock = Global("gEngineLock");
  const GuestGlobalBase* buffer = Global("gEngineLockBuffer");
  // Stops the test before a null pointer is read below; the lookups have already named what is
  // missing.
  ASSERT_TRUE(count && lock && buffer);
  EXPECT_EQ(count->pinned_address(), 0x84B4049Cu);
  EXPECT_EQ(lock->pinned_address(), 0x84B404A0u);
  // The three globals lie back to back: 0x84B4049C + 4 is the lock, and 4 more is the buffer,
  // which leaves it at most 0x4F0 - 0x4A4 = 0x4C (76) bytes.
  EXPECT_EQ(buffer->pinned_address(), 0x84B404A4u);
  // The buffer fills the bytes up to the front end's status word.
  EXPECT_LE(buffer->pinned_address() + buffer->size(), 0x84B404F0u);
  for (const std::string_view placed : {"gEngineReportState", "gResultCodeNames", "kEngineHeapTable",
                                        "kLockedEngineHeapTable", "gEngineMemoryHooks", "gEngineCoreUseCounts"}) {
    const GuestGlobalBase* global = Global(placed);
    // Skips only the address check, so the loop goes on and reports each missing name.
    if (global != nullptr) {
      EXPECT_EQ(global->pinned_address(), 0u) << placed;
    }
  }
}

}  // namespace
}  // namespace korvend::soundengine
