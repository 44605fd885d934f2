// The loader's queue, its pass, path resolution, read errors and the halt.

#include "game/data/resource_loader.h"

#include "game/memory/memory_api.h"
#include "game/data/file_pool.h"
#include "game/data/file_pool_global.h"
#include "game/data/image_constants_loader.h"
#include "game/data/loader_failure.h"
#include "load_request_fixture.h"
#include "platform/crt/exit_handlers.h"
#include "platform/crt/heap_functions.h"
#include "platform/xam/dirty_disc.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace korvend::data {
namespace {

using testing_support::gCallbackCalls;
using testing_support::gCompletionResults;
using testing_support::kPathA;
using testing_support::kPathB;
using testing_support::kRequestA;
using testing_support::kRequestB;

// Steps the loader by hand with PumpLoader and checks request states, error counts, queue order
// and the halt after chosen passes. Tests write files into the fixture's folder, submit request
// records that live in guest memory, then pump. A missing file halts the loader at submission,
// while failed opens and reads show up in passes and halt it at the third error of one request.
// The loader record, its acquisition count and the disc-screen count are global, so the fixture
// notes a starting screen count for each test.
constexpr uint32_t kReadError = 23;  // a CRC error, as a scratched disc gives
constexpr uint32_t kHandle = 0x6C30F000;  // the handle carries no data

// Requests hold callbacks as guest addresses, so the host function is passed by the address the
// guest side knows it under.
uint32_t CompletionCallback() { return GuestAddressOf<&testing_support::RecordCompletion>(); }

// Adds disc-screen counting, read failures and file removal to the request fixture, whose loader
// already exists when a test body starts.
class ResourceLoaderTest : public testing_support::LoadRequestTest {
 protected:
  void SetUp() override {
    LoadRequestTest::SetUp();
    xam::KeepTitleAfterDirtyDisc(true);
    // Tests compare with this count instead of zero, since earlier tests may have shown screens.
    screens_before_ = xam::DirtyDiscScreensShown();
  }
  void TearDown() override {
    // Disarms a failure that no read used up; left armed, it would hit a read of a later test.
    xapi::FailNextFileRead(0);
    LoadRequestTest::TearDown();
    xam::KeepTitleAfterDirtyDisc(false);
  }

  // Gives the live global record, so a test that writes a field through it, such as halted,
  // changes the running loader.
  ResourceLoader& Loader() const { return *gResourceLoaderStorage; }

  // The disc-error screen comes from a thread of its own.
  uint32_t ScreensShownSinceSetUp() const {
    // Polls for up to about two seconds and stops as soon as the count moves. If no screen comes,
    // the result is 0.
    for (int i = 0; i < 2'000 && xam::DirtyDiscScreensShown() == screens_before_; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return xam::DirtyDiscScreensShown() - screens_before_;
  }

  // Passes until the request leaves state 3, that is until its read settled.
  static void PumpWhileReading(uint32_t request) {
    // The first pass is unconditional because it is the one that starts the read; a request that
    // is not reading after it ends the loop at once. Later passes let the loader notice that the
    // read has settled, and the cap of 10,000 rounds stops a read that never does.
    PumpLoader();
    for (int i = 0; i < 10'000 && State(request) == kLoadReading; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      PumpLoader();
    }
  }

  // Used after a submission has already found the file, so that the open in a later pass is what
  // fails.
  void RemoveFile(const std::string& relative_path) const { std::filesystem::remove(folder_.root() / relative_path); }

  uint32_t screens_before_ = 0;
};

// The fixture has already created the loader, which is why the first acquisition count is 1.
TEST_F(ResourceLoaderTest, CreationMakesOneLoaderWithItsThreeBuffers) {
  EXPECT_EQ(*gLoaderAddress, gResourceLoaderStorage.address());
  EXPECT_EQ(*gLoaderAcquisitions, 1u);
  for (uint32_t buffer : {uint32_t{Loader().staging[0].buffer}, uint32_t{Loader().staging[1].buffer},
                          uint32_t{Loader().inflate_output}}) {
    EXPECT_NE(buffer, 0u);
    // The heap may round a block up, so the size is checked as a lower bound of 1 MiB.
    EXPECT_GE(GameHeapBlockSize(buffer), 0x100000u);
  }
  EXPECT_EQ(LoadRequestAt(GuestPtrTo(&Loader().archive_request).address()).state, kLoadIdle);
  // Creation hands back the handle it was given, both for the first call and for one that finds
  // the loader made.
  EXPECT_EQ(CreateLoader(kHandle), kHandle);
  EXPECT_EQ(*gLoaderAcquisitions, 2u) << "a later creation only counts";
  EXPECT_FALSE(IsLoaderHalted());
}

TEST_F(ResourceLoaderTest, BufferThatCannotBeHadIsLoggedAtCreation) {
  // Ends the fixture's loader first, so that creation below has to ask for its buffers again.
  ShutdownLoader();
  // Take the general heap until less than one buffer is left.
  std::vector<uint32_t> taken;
  // Takes 1 MiB blocks until the heap returns 0. Smaller blocks may still be free, but no buffer
  // of 0x100000 bytes fits.
  for (uint32_t block; (block = core::AllocFromHeap(core::kGameHeapSlot, 0x100000, 0, 0)) != 0;) taken.push_back(block);
  test::LogRecorder log;
  // With blank storage and an acquisition count of 0, the next CreateLoader makes a loader instead
  // of only counting.
  std::memset(vela::GuestMemory::HostAddress(gResourceLoaderStorage.address()), 0, sizeof(ResourceLoader));
  *gLoaderAcquisitions = 0u;
  CreateLoader(kHandle);
  // The blocks go back only after creation has run against the full heap, and before teardown
  // needs the heap again.
  for (uint32_t block : taken) core::FreeToHeap(core::kGameHeapSlot, block);
  EXPECT_EQ(Loader().staging[0].buffer, 0u);
  EXPECT_EQ(Loader().inflate_output, 0u);
  // One error for each of the two staging buffers and the inflate output.
  EXPECT_EQ(log.Texts("data", spdlog::level::err).size(), 3u);
  EXPECT_TRUE(log.Contains("no 1048576 byte staging buffer in heap 4: archive entries cannot be read"));
}

TEST_F(ResourceLoaderTest, PathsResolveUnderTheSearchRoot) {
  // Both files must exist, because submitting a path that is not found halts the loader.
  WriteFile("data/x.bin", 10);
  WriteFile("dx.bin", 10);
  struct Case {
    const char* root;
    const char* path;
    const char* resolved;
  };
  // A leading "./" or "/" is dropped, and so is a bare leading dot: ".dx.bin" becomes "dx.bin". A
  // "./" inside the path goes too. A root that does not end in a separator gets a "/", so "game:"
  // and "./data/x.bin" give "game:/data/x.bin".
  const Case cases[] = {
      {"game:\\", "data/x.bin", "game:\\data/x.bin"},
      {"game:\\", "./data/x.bin", "game:\\data/x.bin"},
      {"game:\\", "/data/x.bin", "game:\\data/x.bin"},
      {"game:\\", ".dx.bin", "game:\\dx.bin"},
      {"game:\\", "data/./x.bin", "game:\\data/x.bin"},
      {"game:", "./data/x.bin", "game:/data/x.bin"},
  };
  auto& root = *kLoaderSearchRootText;
  // A copy by value, since auto drops the reference; the root is a global that later tests resolve
  // against.
  const auto saved = root;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.root) + " " + c.path);
    // Cleared first, so that a shorter root leaves no bytes of the one before it behind its
    // terminator.
    root = {};
    std::strcpy(root.data(), c.root);
    ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, c.path), core::kGameHeapSlot));
    EXPECT_EQ(ReadGuestString(LoadRequestAt(kRequestA).resolved_name), c.resolved);
    ReleaseLoadRequest(kRequestA);
  }
  root = saved;
  EXPECT_FALSE(IsLoaderHalted());
}

TEST_F(ResourceLoaderTest, RequestsAreServedOneAtATimeInQueueOrder) {
  WriteFile("a.bin", 3000);
  WriteFile("b.bin", 100);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  ASSERT_TRUE(SubmitLoadRequest(kRequestB, Path(kPathB, "b.bin"), core::kGameHeapSlot));
  SetLoadRequestCallback(kRequestA, kLoadCallbackCompletion, CompletionCallback(), kRequestA);
  // Results for the first two completion calls, where 1 asks to be called again. The first call
  // comes in PumpUntilFirstCompletion, the second and third in the two loop passes. The third
  // finds the list used up and lets the request complete, hence three calls in all.
  gCompletionResults = {1, 1};
  PumpUntilFirstCompletion(kRequestA);
  // A callback that asks again keeps the loader to itself.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(State(kRequestA), kLoadDataReady);
    EXPECT_EQ(GetLoaderActivity(), 1u);
    EXPECT_EQ(State(kRequestB), kLoadOpen) << "the second request waits, its file not even open";
    PumpLoader();
  }
  EXPECT_EQ(State(kRequestA), kLoadComplete);
  EXPECT_EQ(gCallbackCalls.size(), 3u);
  PumpUntilIdle(kRequestB);
  // A further pass with no work left, after which the activity reads 0.
  PumpLoader();
  EXPECT_EQ(GetLoaderActivity(), 0u) << "only finished requests are left";
  EXPECT_EQ(QueueEntries(kRequestA), 1u) << "finished requests stay queued";
}

// Sets the sort fields directly on the two records and calls the comparison alone; neither request
// is submitted.
TEST_F(ResourceLoaderTest, QueueOrderFollowsClassThenArchiveName) {
  LoadRequest& a = LoadRequestAt(kRequestA);
  LoadRequest& b = LoadRequestAt(kRequestB);
  WriteGuestString(kPathA, "alpha.farc", 16);
  WriteGuestString(kPathB, "beta.farc", 16);
  struct Case {
    // The first four values are the sort fields of A and B, where name 0 means no archive. The
    // flags are the expected results of comparing A with B and B with A.
    uint32_t class_a, name_a, class_b, name_b;
    bool a_first, b_first;
  };
  const Case cases[] = {
      {3, 0, 5, 0, true, false},            // working before finished
      {0, 0, 5, 0, false, true},            // class 0 goes last
      {1, 0, 3, 0, true, false},            // the archive request first
      {3, kPathA, 3, 0, true, false},       // a named archive before none
      {3, kPathA, 3, kPathB, true, false},  // then by name
      {3, 0, 3, 0, false, false},           // equal
      {4, kPathA, 4, kPathB, false, false}, // names count in class 3 only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.class_a << "/" << c.name_a << " vs " << c.class_b << "/" << c.name_b);
    a.queue_class = c.class_a;
    a.archive_name = c.name_a;
    b.queue_class = c.class_b;
    b.archive_name = c.name_b;
    EXPECT_EQ(CompareLoadRequests(kRequestA, kRequestB), c.a_first);
    // Comparing both ways shows that equal requests give false twice, as a sort's strict ordering
    // requires.
    EXPECT_EQ(CompareLoadRequests(kRequestB, kRequestA), c.b_first);
  }
  a.archive_name = 0;
  b.archive_name = 0;
}

// Requests that compare equal are served in the order they were started: the
// game starts a directory before the files whose names it resolves, and a
// longer queue must not let those files finish first.
TEST_F(ResourceLoaderTest, EqualRequestsKeepTheOrderTheyWereStartedIn) {
  constexpr uint32_t kFirst = testing_support::kRegion + 0x2000;
  // 48 entries make a queue long enough to tell: common library sorts handle short ranges by
  // insertion, which keeps equal entries in order even where the sort makes no such promise.
  constexpr uint32_t kCount = 48;
  std::vector<uint32_t> working;
  std::vector<uint32_t> finished;
  for (uint32_t i = 0; i < kCount; ++i) {
    uint32_t request = kFirst + i * 0x100;
    InitLoadRequest(request);
    LoadRequest& record = LoadRequestAt(request);
    // Every third request is finished: 0, 3, 6 up to 45. The 32 working ones should come first as
    // 1, 2, 4, 5 up to 47, then the 16 finished ones, each group in starting order.
    const bool done = i % 3 == 0;
    record.state = done ? kLoadComplete : kLoadOpen;
    record.queue_class = done ? kLoadClassFinished : kLoadClassOrdinary;
    (done ? finished : working).push_back(request);
    QueueLoadRequest(request);
  }
  PruneLoadQueue();
  std::vector<uint32_t> expected = working;
  expected.insert(expected.end(), finished.begin(), finished.end());
  std::vector<uint32_t> queue;
  const ResourceLoader& loader = Loader();
  // The queue's begin and end are guest addresses, and its entries are big-endian 32-bit request
  // addresses, so the walk goes in steps of four bytes.
  for (uint32_t at = loader.queue.begin; at < loader.queue.end; at += sizeof(be_u32)) {
    queue.push_back(*GuestRecord<be_u32>(at));
  }
  EXPECT_EQ(queue, expected);
  // No file stands behind these records, so they are made idle before the last prune; a later pass
  // must not try to open them.
  for (uint32_t request : working) LoadRequestAt(request).state = kLoadIdle;
  for (uint32_t request : finished) LoadRequestAt(request).state = kLoadIdle;
  PruneLoadQueue();
}

TEST_F(ResourceLoaderTest, HeldRequestIsNeverStepped) {
  WriteFile("a.bin", 10);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  LoadRequestAt(kRequestA).queue_class = kLoadClassHeld;
  for (int pass = 0; pass < 3; ++pass) PumpLoader();
  EXPECT_EQ(State(kRequestA), kLoadOpen);
  EXPECT_EQ(GetLoaderActivity(), 0u);
  // A held request would not settle, so it is made ordinary again before the fixture tears down.
  LoadRequestAt(kRequestA).queue_class = kLoadClassOrdinary;
}

TEST_F(ResourceLoaderTest, RequestedLengthReadsThePrefixAndKeepsTheFileOpen) {
  std::vector<uint8_t> bytes = WriteFile("a.bin", 5000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  // Set between submission and the first pass, while the request has not sized its buffer. The
  // size then becomes 100, while full_size still reports the file's 5,000 bytes.
  LoadRequestAt(kRequestA).requested_length = 100;
  PumpUntilIdle(kRequestA);
  const LoadRequest& record = LoadRequestAt(kRequestA);
  EXPECT_EQ(record.size, 100u);
  EXPECT_EQ(record.full_size, 5000u);
  EXPECT_NE(record.file, 0u) << "the file stays open until the request is released";
  EXPECT_EQ(Bytes(record.data, 100), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100));
  ReleaseLoadRequest(kRequestA);
  // The reference points at the live record, so it shows the file handle as cleared by the
  // release.
  EXPECT_EQ(record.file, 0u);
}

TEST_F(ResourceLoaderTest, CrtHeapRequestLoadsThroughMalloc) {
  std::vector<uint8_t> bytes = WriteFile("a.bin", 3000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), kLoadCrtHeap));
  PumpUntilIdle(kRequestA);
  uint32_t data = GetLoadRequestData(kRequestA);
  ASSERT_EQ(GetLoadRequestSize(kRequestA), 3000u);
  EXPECT_EQ(Bytes(data, 3000), bytes);
  // A malloc block belongs to none of the game heaps, which shows that the request went around
  // them.
  EXPECT_EQ(core::FindOwningHeap(data), core::kNoOwningHeap);
  ReleaseLoadRequest(kRequestA);
  // The release gave the block back: malloc no longer knows it.
  test::LogRecorder log;
  // Frees the block a second time on purpose: the one logged error shows that the release had
  // already done it.
  crt::free(data);
  EXPECT_EQ(log.Texts("crt", spdlog::level::err).size(), 1u);
}

// A buffer its heap could never hold would wait for ever and starve every
// request behind it: the load ends like an abort, and the next one is served.
// One that only waits for memory to be freed stays in state 2.
TEST_F(ResourceLoaderTest, BufferLargerThanItsHeapEndsTheLoadAndTheLoaderGoesOn) {
  constexpr uint32_t kBigFile = 40 * 0x100000;  // the physical heap holds 32 MiB
  WriteFile("big.bin", 1);
  // The file is written with one byte and then extended to 40 MiB, so its contents need not be
  // produced.
  std::filesystem::resize_file(folder_.root() / "big.bin", kBigFile);
  std::vector<uint8_t> small = WriteFile("a.bin", 3000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "big.bin"), core::kPhysicalHeapSlot));
  // Queued behind the oversized request and in the same heap, to show that the queue moves on.
  ASSERT_TRUE(SubmitLoadRequest(kRequestB, Path(kPathB, "a.bin"), core::kPhysicalHeapSlot));
  SetLoadRequestCallback(kRequestA, kLoadCallbackAbort, GuestAddressOf<&testing_support::RecordAbort>(), kRequestA);
  test::LogRecorder log;
  PumpLoader();
  EXPECT_EQ(State(kRequestA), kLoadIdle);
  ASSERT_EQ(gCallbackCalls.size(), 1u);
  EXPECT_EQ(gCallbackCalls[0].slot, kLoadCallbackAbort);
  // The load ends without counting an error, so a buffer that is too large does not bring the
  // loader nearer to a halt.
  EXPECT_EQ(LoadRequestAt(kRequestA).error_count, 0u);
  std::vector<std::string> errors = log.Texts("data", spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u);
  // 41,943,040 is 40 MiB and 33,554,432 is 32 MiB. The match stops before the largest free block,
  // whose size depends on the heap's state.
  EXPECT_TRUE(errors[0].starts_with("\"big.bin\" cannot be loaded: its 41943040-byte buffer is larger than heap 2 "
                                    "(33554432 bytes, largest free block "))
      << errors[0];
  PumpUntilIdle(kRequestB);
  EXPECT_EQ(Bytes(GetLoadRequestData(kRequestB), 3000), small);
  EXPECT_FALSE(IsLoaderHalted());
  ReleaseLoadRequest(kRequestB);

  // A heap that is only full: the request waits, then loads once freed.
  std::vector<uint32_t> taken = TakeHeap(core::kPhysicalHeapSlot);
  ASSERT_TRUE(SubmitLoadRequest(kRequestB, Path(kPathB, "a.bin"), core::kPhysicalHeapSlot));
  // Two passes, to show that the request goes on waiting in kLoadStartRead without gathering
  // errors.
  PumpLoader();
  PumpLoader();
  EXPECT_EQ(State(kRequestB), kLoadStartRead);
  EXPECT_EQ(LoadRequestAt(kRequestB).error_count, 0u);
  GiveBack(core::kPhysicalHeapSlot, taken);
  PumpUntilIdle(kRequestB);
  EXPECT_EQ(Bytes(GetLoadRequestData(kRequestB), 3000), small);
}

TEST_F(ResourceLoaderTest, ThirdFailedOpenOfOneRequestHalts) {
  // Both files exist at submission, so the failures below come from the passes that open them.
  WriteFile("a.bin", 10);
  WriteFile("b.bin", 10);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  ASSERT_TRUE(SubmitLoadRequest(kRequestB, Path(kPathB, "b.bin"), core::kGameHeapSlot));
  // Two failed opens of each of two requests do not halt.
  RemoveFile("a.bin");
  PumpLoader();
  PumpLoader();
  EXPECT_EQ(LoadRequestAt(kRequestA).error_count, 2u);
  WriteFile("a.bin", 10);
  PumpUntilIdle(kRequestA);
  // B now fails twice as well. That makes four errors in all and still no halt, because the count
  // belongs to the request and not to the loader.
  RemoveFile("b.bin");
  PumpLoader();
  PumpLoader();
  EXPECT_EQ(LoadRequestAt(kRequestB).error_count, 2u);
  EXPECT_FALSE(IsLoaderHalted());
  PumpLoader();
  EXPECT_TRUE(IsLoaderHalted()) << "the third error of one request halts";
  EXPECT_EQ(LoadRequestAt(kRequestB).error_count, 3u);
  PumpLoader();
  EXPECT_EQ(LoadRequestAt(kRequestB).error_count, 3u) << "a halted loader counts no more";
  EXPECT_EQ(State(kRequestB), kLoadOpen) << "but it keeps retrying";
  EXPECT_EQ(ScreensShownSinceSetUp(), 1u);
  EXPECT_TRUE(IsLoadRequestBusy(kRequestA)) << "a finished request is busy while the loader is halted";
  EXPECT_NE(LoaderHaltReason().find("b.bin"), std::string::npos) << LoaderHaltReason();
}

TEST_F(ResourceLoaderTest, FailedReadIsStartedAgainAndCountedOncePerAttempt) {
  std::vector<uint8_t> bytes = WriteFile("a.bin", 5000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  // Fails one read and no more. The pass that follows starts that read, so arming it later would
  // miss it.
  xapi::FailNextFileRead(kReadError);
  PumpWhileReading(kRequestA);
  EXPECT_EQ(State(kRequestA), kLoadStartRead) << "the failed read is started again";
  EXPECT_EQ(LoadRequestAt(kRequestA).error_count, 1u);
  // This pass starts the read anew and it is not failed, so a count above 1 here would mean the
  // first failure was taken twice.
  PumpLoader();
  EXPECT_EQ(LoadRequestAt(kRequestA).error_count, 1u) << "one failure is counted once";
  PumpUntilIdle(kRequestA);
  EXPECT_EQ(Bytes(GetLoadRequestData(kRequestA), 5000), bytes);
  EXPECT_FALSE(IsLoaderHalted());

  // Three failed attempts of one request halt.
  ReleaseLoadRequest(kRequestA);
  // A new submission starts with no errors: the loop expects 1 after its first attempt, although
  // the earlier load had counted one.
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  // Each failure is armed before the pass that starts the read it fails.
  for (uint32_t attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    xapi::FailNextFileRead(kReadError);
    PumpWhileReading(kRequestA);
    EXPECT_EQ(LoadRequestAt(kRequestA).error_count, attempt);
    EXPECT_EQ(IsLoaderHalted(), attempt == 3);
  }
  EXPECT_EQ(ScreensShownSinceSetUp(), 1u);
}

TEST_F(ResourceLoaderTest, MissingFileHaltsOnceAndWaitingThrows) {
  WriteFile("a.bin", 10);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  // A file that cannot be found halts at once, without the three attempts that a failed open gets.
  EXPECT_FALSE(SubmitLoadRequest(kRequestB, Path(kPathB, "none.bin"), core::kGameHeapSlot));
  EXPECT_TRUE(IsLoaderHalted());
  EXPECT_FALSE(SubmitLoadRequest(kRequestB, Path(kPathB, "none.bin"), core::kGameHeapSlot));
  EXPECT_EQ(ScreensShownSinceSetUp(), 1u) << "the screen is started once";
  EXPECT_EQ(xam::NotedDiscReadError(), LoaderHaltReason());
  try {
    // The wait is for A, whose own file is present. The exception gives A as its path and none.bin
    // as the reason, since the halt stops requests that did not cause it.
    WaitLoadRequest(kRequestA);
    FAIL() << "waiting on a halted loader returned";
  } catch (const LoaderFailure& failure) {
    EXPECT_EQ(failure.path(), "a.bin");
    EXPECT_NE(failure.reason().find("none.bin"), std::string::npos) << failure.reason();
    EXPECT_NE(std::string(failure.what()).find("a.bin"), std::string::npos) << failure.what();
  }
}

// The halt's reason, which the disc-error screen shows, says what lies where
// the file should be; only an empty place is "no file".
TEST_F(ResourceLoaderTest, AnEntryThatIsNoFileHaltsNamingWhatItIs) {
  const std::filesystem::path root = folder_.root();
  // A sibling of the data folder, named after it so that the two belong together, and outside the
  // root the loader may read from.
  const std::filesystem::path outside = root.parent_path() / (root.filename().string() + "_outside");
  std::filesystem::create_directories(outside);
  WriteFile("../" + outside.filename().string() + "/secret.bin", 10);
  std::filesystem::create_symlink(outside / "secret.bin", root / "link.bin");
  std::filesystem::create_directories(root / "dir.bin");
  // Opening a FIFO for reading normally blocks until a writer comes, so the loader has to tell
  // what the entry is before a plain open.
  ASSERT_EQ(mkfifo((root / "pipe.bin").c_str(), 0600), 0);
  struct Case {
    const char* path;
    const char* reason;
  };
  // The reasons quote the resolved name with its backslash doubled, hence four backslashes in the
  // literals.
  const Case cases[] = {
      {"dir.bin", "\"dir.bin\" cannot be loaded: \"game:\\\\dir.bin\" in the game data folder is a directory, not a "
                  "regular file"},
      {"pipe.bin", "\"pipe.bin\" cannot be loaded: \"game:\\\\pipe.bin\" in the game data folder is a FIFO, not a "
                   "regular file"},
      {"link.bin", "it leaves the game data folder (a symbolic link points outside)"},
      {"none.bin", "no file \"none.bin\" under the data-search roots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The loader halts in each case, so the flag is cleared and the screen count taken anew before
    // the next submission.
    Loader().halted = 0;
    screens_before_ = xam::DirtyDiscScreensShown();
    EXPECT_FALSE(SubmitLoadRequest(kRequestA, Path(kPathA, c.path), core::kGameHeapSlot));
    EXPECT_TRUE(IsLoaderHalted());
    EXPECT_NE(LoaderHaltReason().find(c.reason), std::string::npos) << LoaderHaltReason();
    // Each halt's screen comes from a thread of its own, while it is still only counted.
    EXPECT_EQ(ScreensShownSinceSetUp(), 1u);
  }
  // This folder lies beside the fixture's root, so it is removed here by hand.
  std::filesystem::remove_all(outside);
}

TEST_F(ResourceLoaderTest, CloseLoaderDrainsTheQueueAndFreesTheBuffersOnce) {
  WriteFile("a.bin", 3000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  // One pass leaves the request under way, so closing has unfinished work to deal with.
  PumpLoader();
  uint32_t used = GameHeapBlocksInUse();
  CloseLoader(*gLoaderAddress);
  EXPECT_EQ(State(kRequestA), kLoadIdle);
  EXPECT_EQ(QueueEntries(kRequestA), 0u);
  EXPECT_EQ(Loader().staging[0].buffer, 0u);
  EXPECT_EQ(Loader().inflate_output, 0u);
  uint32_t after_first = GameHeapBlocksInUse();
  // At least three blocks fewer. The bound is not exact, because closing may also give back what
  // the request itself had allocated.
  EXPECT_LE(after_first + 3, used) << "the three buffers went back";
  // Closing again must not free the buffers twice: the block count stays as it was.
  CloseLoader(*gLoaderAddress);
  EXPECT_EQ(GameHeapBlocksInUse(), after_first);
}

// The game's shutdown closes the loader; a later start's creation makes a new
// one with its own buffers and serves requests again, not the closed one.
TEST_F(ResourceLoaderTest, ShutdownEndsTheLoaderSoTheNextCreationMakesANewOne) {
  // Shutdown also clears the loader's address and acquisition count. With a count left above 0,
  // the next creation would add to it and hand out the closed loader.
  ShutdownLoader();
  EXPECT_EQ(*gLoaderAddress, 0u);
  EXPECT_EQ(*gLoaderAcquisitions, 0u);
  EXPECT_EQ(CreateLoader(kHandle), kHandle);
  EXPECT_EQ(*gLoaderAddress, gResourceLoaderStorage.address());
  EXPECT_EQ(*gLoaderAcquisitions, 1u);
  EXPECT_EQ(Loader().closed, 0);
  for (uint32_t buffer : {uint32_t{Loader().staging[0].buffer}, uint32_t{Loader().inflate_output}}) {
    EXPECT_NE(buffer, 0u);
  }
  WriteFile("a.bin", 3000);
  ASSERT_TRUE(SubmitLoadRequest(kRequestA, Path(kPathA, "a.bin"), core::kGameHeapSlot));
  PumpUntilIdle(kRequestA);
  EXPECT_EQ(State(kRequestA), kLoadComplete);
}

TEST_F(ResourceLoaderTest, PoolGlobalsAreMadeAtStartAndReleasedAtExit) {
  uint32_t request = gFilePoolLoadRequest.address();
  // Wiped first, so that the values checked below come from the construction.
  std::memset(vela::GuestMemory::HostAddress(request), 0, sizeof(LoadRequest));
  ConstructFilePoolGlobals();
  EXPECT_EQ(State(request), kLoadIdle);
  EXPECT_EQ(gFilePool->unused_marker, -1);
  EXPECT_NE(gFilePool->names.owner, 0u);

  WriteFile("pool.bin", 100);
  ASSERT_TRUE(SubmitLoadRequest(request, Path(kPathA, "pool.bin"), core::kGameHeapSlot));
  PumpUntilIdle(request);
  // Runs the registered exit functions in mid-test, while the loader still exists to take the
  // request out of its queue.
  crt::RunExitHandlers();
  EXPECT_EQ(State(request), kLoadIdle) << "the exit function released the request";
  EXPECT_EQ(LoadRequestAt(request).data, 0u);
  EXPECT_EQ(QueueEntries(request), 0u);
  EXPECT_EQ(gFilePool->names.owner, 0u) << "and destroyed the pool";
}

}  // namespace
}  // namespace korvend::data
