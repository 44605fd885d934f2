// The engine core's start count and engine lock, and lock records placed in
// owner buffers.

#include "platform/xapi/critical_section.h"
#include "soundengine/core/engine_lock.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/support/log_recorder.h"

#include <thread>

namespace korvend::soundengine::test {
namespace {

// Checks that the engine core's start count governs the life of the engine lock and that lock
// records can be built in caller buffers. The tests drive the start, stop, enter and leave
// functions and read the effect from gEngineCoreStartCount and gEngineLock. Both are global, so a
// test that starts the core must stop it just as often, and the teardown checks that the count and
// the lock address are back at 0.
class EngineLockTest : public EngineTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(*gEngineCoreStartCount, 0) << "a test left the engine core started";
    EXPECT_EQ(*gEngineLock, 0u);
  }
};

TEST_F(EngineLockTest, TheLockLivesFromTheFirstStartToTheLastStop) {
  StartEngineCore();
  const uint32_t lock = *gEngineLock;
  // Rounds up to a multiple of 8: 0x1004 becomes 0x1008, while 0x1008 stays as it is.
  EXPECT_EQ(lock, (gEngineLockBuffer.address() + 7u) & ~7u);
  StartEngineCore();
  StopEngineCore();
  EXPECT_EQ(*gEngineLock, lock);
  EXPECT_EQ(EnterEngineLock(), 0);
  EXPECT_EQ(GuestRecord<xapi::CriticalSection>(lock)->recursion_count, 1);
  EXPECT_EQ(LeaveEngineLock(), 0);
  StopEngineCore();
  EXPECT_EQ(*gEngineLock, 0u);
  EXPECT_EQ(*gEngineCoreStartCount, 0);
  // Read through the saved address, because the last stop has already set gEngineLock to 0.
  const uint8_t* record = GuestRecord<uint8_t>(lock);
  for (uint32_t i = 0; i < kLockRecordSize; ++i) EXPECT_EQ(record[i], 0u) << "byte " << i;
}

TEST_F(EngineLockTest, TheEngineLockWhileStoppedIsReportedAndRefused) {
  EXPECT_EQ(EnterEngineLock(), -1);
  EXPECT_EQ(LeaveEngineLock(), -1);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextEnterEngineLockStopped),
                                                      Text(kTextLeaveEngineLockStopped)}));
  // Lock address 0 is reported as well, so these two calls raise the count from two to four.
  EnterLock(0);
  LeaveLock(0);
  EXPECT_EQ(Passed(), 4u);
}

TEST_F(EngineLockTest, TheFirstStartInstallsTheLogHook) {
  // Cleared first, so the address found after the start must have been put there by the start
  // itself.
  gEngineReportState->hook = 0u;
  ::korvend::test::LogRecorder log;
  StartEngineCore();
  EXPECT_EQ(gEngineReportState->hook, GuestAddressOf<&LogEngineReport>());
  ReportEngineErrorWithValue(kReportError, kTextHeapFreeOutside.address(), 0x1234);
  StopEngineCore();
  const std::vector<::korvend::test::LogLine> lines = log.LinesAt(spdlog::level::warn);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].category, "sound");
  EXPECT_NE(lines[0].text.find(Text(kTextHeapFreeOutside)), std::string::npos);
  EXPECT_NE(lines[0].text.find("0x00001234"), std::string::npos);
}

TEST_F(EngineLockTest, ALockSitsAtTheFirstEightByteBoundaryOfAZeroedBuffer) {
  GuestStackScratch buffer(kLockBufferSize + 8);
  const uint32_t aligned = (buffer.address() + 7u) & ~7u;
  for (const uint32_t start : {aligned, aligned + 4u}) {
    std::memset(GuestRecord<uint8_t>(aligned), 0xAA, kLockBufferSize);
    // The second creation function gets a start 4 past the boundary and must place its record at
    // aligned + 8.
    const uint32_t lock = start == aligned ? CreateLockInBuffer(start, 64) : CreateLockInBufferSecond(start, 64);
    EXPECT_EQ(lock, start == aligned ? aligned : aligned + 8u);
    EXPECT_EQ(GuestRecord<xapi::CriticalSection>(lock)->lock_count, -1);
    EXPECT_EQ(*GuestRecord<uint8_t>(start), 0u);
    // Clearing runs from the start passed in, not from the aligned record, and covers exactly 64
    // bytes: byte 63 is 0 and byte 64 keeps its 0xAA.
    EXPECT_EQ(*GuestRecord<uint8_t>(start + 63), 0u);
    EXPECT_EQ(*GuestRecord<uint8_t>(start + 64), 0xAAu);
    EnterLock(lock);
    LeaveLock(lock);
    ClearLock(lock);
  }
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(EngineLockTest, TheEngineLockSerialisesThreads) {
  StartEngineCore();
  constexpr int kRounds = 2000;
  int shared = 0;
  auto add = [&shared] {
    GuestThreadContext thread;
    for (int i = 0; i < kRounds; ++i) {
      EnterEngineLock();
      // A plain int on purpose: without mutual exclusion increments could get lost and the sum
      // would fall short of 4000.
      ++shared;
      LeaveEngineLock();
    }
  };
  std::thread a(add);
  std::thread b(add);
  a.join();
  b.join();
  StopEngineCore();
  EXPECT_EQ(shared, 2 * kRounds);
}

}  // namespace
}  // namespace korvend::soundengine::test
