// A stream bank in the game data folder loaded on the library's real
// threads: the file service's two threads read, worker B runs the server
// pass, the main thread only polls; every entry is looked up and one is read
// back through the "GAME" device.

#include "streamplayer/sector_readers.h"
#include "streamplayer/stream_bank_index.h"
#include "streamplayer/stream_bank_loader.h"
#include "tests/streamplayer/reading_fixture.h"
#include "tests/support/game_data_folder.h"
#include "tools/stream_bank_writer.h"

#include <chrono>
#include <thread>

namespace korvend::streamplayer {
namespace {

using test::kBuffers;
using test::kRecords;

// Handlers are registered by guest address, so the pass is wrapped in a function that returns a
// word and is listed in kFunctions, which SetUpTestSuite loads with the title.
uint32_t ServerPassOnWorkerB() {
  RunStreamServerPass();
  return 0;
}

constexpr GuestFunctionDef kFunctions[] = {GUEST_FUNCTION(ServerPassOnWorkerB)};

class StreamBankWorkersTest : public test::ReadingTest {
 protected:
  // Static, so it hides the base class's version instead of overriding it: the base set-up has to
  // be called by name, and it runs before the title is loaded with this suite's function.
  static void SetUpTestSuite() {
    test::ReadingTest::SetUpTestSuite();
    korvend::test::LoadTitleWith(kFunctions);
  }
  bool RealThreads() const override { return true; }

  // Polls `done` every millisecond for at most five seconds.
  template <typename Done>
  static bool WaitFor(Done done) {
    // `done` is tested before the clock, so it runs at least once, and a condition met during the
    // last sleep still counts as success.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(StreamBankWorkersTest, ABankLoadsOnWorkerBAndAnEntryReadsBackEqualToItsFile) {
  korvend::test::GameDataFolder folder;
  const tools::StreamBankSpec spec = tools::PatternStreamBank(300, 11);
  folder.Write("sound/stream.sbk", tools::BuildStreamBank(spec));
  ASSERT_EQ(StartStreamService(2, 0), 1u);
  ASSERT_GE(RegisterStreamServiceHandler(4, GuestAddressOf<&ServerPassOnWorkerB>(), 0, 0), 0);
  EXPECT_TRUE(WaitFor([] { return StreamFileThreadsAlive() == 2u; }));

  const uint32_t record = kRecords;
  // The second argument grows by two for each of the bank's 300 entries: 282 + 600 = 882. The call
  // at the end of the test passes 0 for the same record.
  RegisterStreamBankRecord(record, 282 + 2 * 300);
  ASSERT_EQ(LoadStreamBank(0, Name(0, "sound\\stream.sbk"), 0, record), 0);
  int32_t status = kLoadRunning;
  // The lambda keeps the status that ended the wait. After a timeout it is still kLoadRunning, so
  // the next assertion stops the test and prints the library's last error.
  EXPECT_TRUE(WaitFor([&] { return (status = PollStreamBankLoad(0)) != kLoadRunning; }));
  ASSERT_EQ(status, kLoadDone) << StreamLastError();

  // The outputs lie 0x200 bytes below the bank's record: three words at +0, +4 and +8, then the
  // file name from +16, which leaves 496 bytes before the record begins.
  const uint32_t out = kRecords - 0x200;
  for (uint32_t k = 0; k < 300; ++k) {
    ASSERT_EQ(LookupStreamBankEntry(0, static_cast<int32_t>(k), out + 16, out, out + 4, out + 8), 0) << k;
    EXPECT_EQ(*GuestRecord<be_i32>(out + 4), static_cast<int32_t>(tools::StreamBankEntryOffset(spec, k) / kSectorBytes));
    EXPECT_EQ(*GuestRecord<be_i32>(out + 8), SectorsOf(static_cast<int32_t>(spec.entries[k].size())));
  }
  EXPECT_STREQ(GuestRecord<char>(out + 16), "sound\\stream.sbk");

  // The lock covers the calls but not the waits: a worker pass that takes it could not get on
  // while this thread slept with it held.
  LockStreamLibrary();
  const uint32_t reader = AllocSectorReader();
  ASSERT_NE(reader, 0u);
  ASSERT_EQ(OpenReaderOnBankEntry(reader, 0, 123), 0);
  UnlockStreamLibrary();
  EXPECT_TRUE(WaitFor([&] { return GetReaderRequestState(reader) != 0u; })) << "the file opens on a worker pass";
  LockStreamLibrary();
  const int32_t sectors = ReaderAt(reader).total_sectors;
  EXPECT_EQ(StartReaderRead(reader, sectors, kBuffers), sectors);
  UnlockStreamLibrary();
  // Failure ends the wait as well, so a failed read shows up at once in the state check below and
  // not after five seconds.
  EXPECT_TRUE(WaitFor([&] {
    LockStreamLibrary();
    const int8_t state = ReaderAt(reader).state;
    UnlockStreamLibrary();
    return state == kReaderFinished || state == kReaderFailed;
  }));
  EXPECT_EQ(ReaderAt(reader).state, kReaderFinished);
  // The read was in whole sectors, but only the entry's own byte count is compared; what follows
  // it in the last sector is left out.
  EXPECT_EQ(GuestBytes(kBuffers, static_cast<uint32_t>(spec.entries[123].size())), spec.entries[123]);
  LockStreamLibrary();
  CloseSectorReader(reader);
  UnlockStreamLibrary();

  EXPECT_EQ(StopStreamService(), 1u);
  RegisterStreamBankRecord(record, 0);
}

}  // namespace
}  // namespace korvend::streamplayer
