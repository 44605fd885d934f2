/*
 * Reads a patterned 5000-byte file through the guest file calls and checks opening rules, seeking,
 * lookup by name and the file cache settings as well. The fixture fills the guest buffer with a
 * marker byte, so a test can tell delivered bytes from untouched ones. An overlapped read is
 * started with ReadFile, which returns 0 with a pending error, and is collected with
 * GetOverlappedResult. Some tests hold the reads in between to look at the unfinished state.
 */
#include "platform/xapi/file.h"

#include "generated/default/guest_string.h"
#include "platform/xapi/file_cache.h"
#include "platform/xapi/file_io_thread.h"
#include "platform/xapi/event.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/wait.h"
#include "tests/platform/xapi/xapi_test_support.h"
#include "tests/support/game_data_folder.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace korvend::xapi {
namespace {

// Read buffers; the page after the region is never committed.
constexpr uint32_t kBufferRegion = 0x41000000;
constexpr uint32_t kBufferRegionSize = 0x10000;
constexpr uint32_t kPathText = kScratchAddress + 0x800;
constexpr uint32_t kRecord = kScratchAddress + 0x400;
// Not a multiple of 2048, so a 2048-byte read at 4096 comes up short, with 5000 - 4096 = 904
// bytes.
constexpr uint32_t kFileSize = 5000;
constexpr uint8_t kUntouched = 0xEE;

class FileTest : public XapiTest {
 protected:
  static void SetUpTestSuite() {
    XapiTest::SetUpTestSuite();
    vela::GuestMemory::Commit(kBufferRegion, kBufferRegionSize, "file test buffers");
  }
  void SetUp() override {
    // Byte i is i * 13 + 1 modulo 256. Offsets 0, 2048 and 4096 all hold 1, which cannot be
    // mistaken for the marker 0xEE.
    for (uint32_t i = 0; i < kFileSize; ++i) contents_.push_back(static_cast<uint8_t>(i * 13 + 1));
    folder_.Write("Data/Blob.bin", contents_);
    std::memset(Buffer(), kUntouched, kBufferRegionSize);
  }
  // The read hold and the injected failure live outside the fixture object, so they are cleared
  // here even when an assertion ends a test early; otherwise they could reach the next test.
  void TearDown() override {
    HoldFileReads(false);
    FailNextFileRead(0);
  }

  // Each call overwrites the previous text, so one path is usable at a time.
  static uint32_t Path(const std::string& text) {
    WriteGuestString(kPathText, text, 0x400);
    return kPathText;
  }
  // Returns a bare handle: the caller closes it or hands it to an OwnedHandle.
  static uint32_t Open(const std::string& path, uint32_t flags) {
    return CreateFileA(Path(path), kGenericRead, kFileShareRead, 0, kOpenExisting, flags, 0);
  }
  static uint8_t* Buffer(uint32_t offset = 0) { return vela::GuestMemory::HostAddress(kBufferRegion + offset); }
  // Clears the whole record, then splits the 64-bit offset into two words: 2048 becomes low 2048,
  // high 0. The record has one fixed address, so an earlier read must be over before this is
  // called again.
  static GuestPtr<Overlapped> Record(uint64_t offset, uint32_t event = 0) {
    GuestPtr<Overlapped> record(kRecord);
    std::memset(static_cast<void*>(record.get()), 0, sizeof(Overlapped));
    record->offset = static_cast<uint32_t>(offset);
    record->offset_high = static_cast<uint32_t>(offset >> 32);
    record->event = event;
    return record;
  }
  // Compares from the start of the buffer, wherever in the file the read began. `file_offset +
  // count` must not pass kFileSize, or the comparison runs off `contents_`.
  bool BufferHolds(uint64_t file_offset, uint32_t count) const {
    return std::memcmp(Buffer(), contents_.data() + file_offset, count) == 0;
  }

  test::GameDataFolder folder_;
  std::vector<uint8_t> contents_;
};

TEST_F(FileTest, OverlappedReadCompletesOnTheIoThreadAndSignalsItsEvent) {
  // The device prefix, backslashes and lower case must still lead to Data/Blob.bin.
  OwnedHandle file(Open("game:\\data\\blob.bin", kFileFlagOverlapped | kFileFlagNoBuffering));
  OwnedHandle event(CreateEventA(0, 0, 0, 0));
  GuestPtr<Overlapped> record = Record(2048, event.get());
  // Set before the read starts, otherwise the I/O thread could finish before the pending state is
  // checked.
  HoldFileReads(true);

  EXPECT_EQ(ReadFile(file.get(), kBufferRegion, 2048, Scratch<be_u32>(0), record), 0u);
  EXPECT_EQ(GetLastError(), kErrorIoPending);
  // The last argument 0 asks without waiting, so a held read reports itself incomplete.
  EXPECT_EQ(GetOverlappedResult(file.get(), record, Scratch<be_u32>(1), 0), 0u);
  EXPECT_EQ(GetLastError(), kErrorIoIncomplete);
  EXPECT_EQ(Buffer()[0], kUntouched);

  HoldFileReads(false);
  // Once the event is signalled the result must be ready, so the next query needs no wait either.
  EXPECT_EQ(WaitForSingleObject(event.get(), kBoundedWaitMs), kWaitObject0);
  EXPECT_EQ(GetOverlappedResult(file.get(), record, Scratch<be_u32>(1), 0), 1u);
  EXPECT_EQ(*Scratch<be_u32>(1), 2048u);
  EXPECT_TRUE(BufferHolds(2048, 2048));
}

TEST_F(FileTest, ClosingAFileEndsItsPendingReadWithoutTouchingTheBuffer) {
  // A bare handle, because the test itself closes it while the read is pending.
  uint32_t file = Open("Data/Blob.bin", kFileFlagOverlapped);
  OwnedHandle event(CreateEventA(0, 0, 0, 0));
  GuestPtr<Overlapped> record = Record(0, event.get());
  HoldFileReads(true);
  EXPECT_EQ(ReadFile(file, kBufferRegion, 2048, Scratch<be_u32>(0), record), 0u);
  EXPECT_EQ(GetLastError(), kErrorIoPending);

  // The owner frees its buffer once the file is closed: the read must be over.
  EXPECT_EQ(CloseHandle(file), 1u);
  // Timeout 0 while reads are still held: the event must already be set when CloseHandle returns,
  // not at some later point.
  EXPECT_EQ(WaitForSingleObject(event.get(), 0), kWaitObject0);
  // Reads may run again before the buffer is checked, so one that outlived the close could show
  // itself.
  HoldFileReads(false);
  EXPECT_EQ(record->internal_high.get(), 0u);
  EXPECT_NE(record->internal.get(), kStatusPending);
  EXPECT_NE(record->internal.get(), kStatusSuccess);
  EXPECT_EQ(Buffer()[0], kUntouched);
}

TEST_F(FileTest, ReadsAtAndAcrossTheEndOfTheFile) {
  OwnedHandle file(Open("Data/Blob.bin", kFileFlagOverlapped | kFileFlagNoBuffering));
  // 4096 is 2 * 2048, which suits an unbuffered handle. Of the 2048 bytes asked for, 904 arrive,
  // and buffer byte 904 keeps its marker.
  GuestPtr<Overlapped> record = Record(4096);
  EXPECT_EQ(ReadFile(file.get(), kBufferRegion, 2048, Scratch<be_u32>(0), record), 0u);
  EXPECT_EQ(GetLastError(), kErrorIoPending);
  EXPECT_EQ(GetOverlappedResult(file.get(), record, Scratch<be_u32>(1), 1), 1u);
  EXPECT_EQ(*Scratch<be_u32>(1), kFileSize - 4096);
  EXPECT_TRUE(BufferHolds(4096, kFileSize - 4096));
  EXPECT_EQ(Buffer()[kFileSize - 4096], kUntouched);

  // 6144 lies past byte 5000, so the read fails at once instead of going pending. The record must
  // carry the same error for the query that follows.
  record = Record(6144);
  EXPECT_EQ(ReadFile(file.get(), kBufferRegion, 2048, Scratch<be_u32>(0), record), 0u);
  EXPECT_EQ(GetLastError(), kErrorHandleEof);
  EXPECT_EQ(GetOverlappedResult(file.get(), record, Scratch<be_u32>(1), 0), 0u);
  EXPECT_EQ(GetLastError(), kErrorHandleEof);
  EXPECT_EQ(*Scratch<be_u32>(1), 0u);
}

TEST_F(FileTest, InjectedFailureEndsTheReadWithItsError) {
  OwnedHandle file(Open("Data/Blob.bin", kFileFlagOverlapped));
  GuestPtr<Overlapped> record = Record(0);
  // The failure appears only when the result is collected: ReadFile still reports pending, and
  // GetOverlappedResult then hands on the injected number as the last error.
  FailNextFileRead(1117);
  EXPECT_EQ(ReadFile(file.get(), kBufferRegion, 100, Scratch<be_u32>(0), record), 0u);
  EXPECT_EQ(GetLastError(), kErrorIoPending);
  EXPECT_EQ(GetOverlappedResult(file.get(), record, Scratch<be_u32>(1), 1), 0u);
  EXPECT_EQ(GetLastError(), 1117u);
  EXPECT_EQ(Buffer()[0], kUntouched);
}

TEST_F(FileTest, BadReadsAreRefusedBeforeAnyByteMoves) {
  OwnedHandle unbuffered(Open("Data/Blob.bin", kFileFlagOverlapped | kFileFlagNoBuffering));
  OwnedHandle buffered(Open("Data/Blob.bin", kFileFlagOverlapped));
  // A valid handle of the wrong kind for ReadFile. Its find data goes 0x8000 into the region,
  // clear of both bytes checked at the end.
  OwnedHandle search(FindFirstFileA(Path("Data/Blob.bin"), GuestPtr<Win32FindData>(kBufferRegion + 0x8000)));
  struct Case {
    const char* name;
    uint32_t handle;
    uint32_t buffer;
    uint32_t count;
    uint64_t offset;
    bool with_record;
    uint32_t error;
  };
  // Alignment is demanded only of the unbuffered handle; on the buffered one a count of 100 is not
  // what gets the read refused. The case that runs off committed memory starts 50 bytes before the
  // end and asks for 100, so its first half could have been written.
  const Case cases[] = {
      {"unaligned position, no buffering", unbuffered.get(), kBufferRegion, 2048, 100, true, kErrorInvalidParameter},
      {"unaligned length, no buffering", unbuffered.get(), kBufferRegion, 100, 0, true, kErrorInvalidParameter},
      {"no record on an overlapped handle", buffered.get(), kBufferRegion, 100, 0, false, kErrorInvalidParameter},
      {"destination runs off committed memory", buffered.get(), kBufferRegion + kBufferRegionSize - 50, 100, 0,
       true, kErrorNoAccess},
      {"destination never committed", buffered.get(), 0x6F000000, 100, 0, true, kErrorNoAccess},
      {"unknown handle", 0x7FFF0001, kBufferRegion, 100, 0, true, kErrorInvalidHandle},
      {"search handle", search.get(), kBufferRegion, 100, 0, true, kErrorInvalidHandle},
  };
  for (const Case& c : cases) {
    GuestPtr<Overlapped> record = c.with_record ? Record(c.offset) : GuestPtr<Overlapped>();
    EXPECT_EQ(ReadFile(c.handle, c.buffer, c.count, Scratch<be_u32>(0), record), 0u) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
  EXPECT_EQ(Buffer()[0], kUntouched);
  // Start of the half-valid destination: still marked, so no partial copy took place.
  EXPECT_EQ(Buffer()[kBufferRegionSize - 50], kUntouched);
}

TEST_F(FileTest, OpensOnlyExistingFilesInsideTheFolderForReading) {
  // A sibling whose path begins with the root's own text, so comparing plain string prefixes would
  // wrongly count it as inside.
  std::filesystem::path outside = folder_.root().string() + "_outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "secret.bin") << "secret";
  // The link's name is inside the folder but its target is not, so the open must judge where the
  // path really ends.
  std::filesystem::create_symlink(outside / "secret.bin", folder_.root() / "link.bin");
  struct Case {
    std::string path;
    uint32_t access;
    uint32_t disposition;
    uint32_t error;
  };
  // Write access and the other dispositions are denied although the file exists. Paths that lead
  // outside give the same error as a missing file, and a name of exactly kMaxPath characters is
  // already too long.
  const Case cases[] = {
      {"Data/Blob.bin", kGenericWrite, kOpenExisting, kErrorAccessDenied},
      {"Data/Blob.bin", kGenericRead | kGenericWrite, kOpenExisting, kErrorAccessDenied},
      {"Data/Blob.bin", kGenericRead, kTruncateExisting, kErrorAccessDenied},
      {"Data/Blob.bin", kGenericRead, 2, kErrorAccessDenied},
      {"Data/None.bin", kGenericRead, kOpenExisting, kErrorFileNotFound},
      {"Data\\..\\..\\" + outside.filename().string() + "\\secret.bin", kGenericRead, kOpenExisting,
       kErrorFileNotFound},
      {(outside / "secret.bin").string(), kGenericRead, kOpenExisting, kErrorFileNotFound},
      {"e:\\secret.bin", kGenericRead, kOpenExisting, kErrorFileNotFound},
      {"link.bin", kGenericRead, kOpenExisting, kErrorFileNotFound},
      {std::string(kMaxPath, 'a'), kGenericRead, kOpenExisting, kErrorFilenameExcedRange},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreateFileA(Path(c.path), c.access, kFileShareRead, 0, c.disposition, kFileFlagOverlapped, 0),
              kInvalidHandleValue)
        << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  // Lies beside the game data folder, so the test removes it itself.
  std::filesystem::remove_all(outside);
}

TEST_F(FileTest, SynchronousHandleReadsAtTheFilePointer) {
  // Without the overlapped flag, reads take no record and start at the file pointer, which they
  // then advance.
  OwnedHandle file(Open("Data/Blob.bin", 0));
  GuestPtr<be_u64> position = Scratch<be_u64>(2);
  // From the end: 5000 - 10 = 4990. The relative move below then gives 4990 - 990 = 4000.
  EXPECT_EQ(SetFilePointerLarge(file.get(), -10, position, kFileEnd), 1u);
  EXPECT_EQ(*position, kFileSize - 10u);
  EXPECT_EQ(SetFilePointerLarge(file.get(), -990, position, kFileCurrent), 1u);
  EXPECT_EQ(*position, kFileSize - 1000u);

  EXPECT_EQ(ReadFile(file.get(), kBufferRegion, 600, Scratch<be_u32>(0), GuestPtr<Overlapped>()), 1u);
  EXPECT_EQ(*Scratch<be_u32>(0), 600u);
  EXPECT_TRUE(BufferHolds(kFileSize - 1000, 600));
  // The first read moved the pointer from 4000 to 4600, so 400 bytes are left. A short read still
  // counts as success.
  EXPECT_EQ(ReadFile(file.get(), kBufferRegion, 600, Scratch<be_u32>(0), GuestPtr<Overlapped>()), 1u);
  EXPECT_EQ(*Scratch<be_u32>(0), 400u) << "the rest of the file";

  // 3 is not an accepted move method; the next call uses a valid one but would land before the
  // start of the file.
  EXPECT_EQ(SetFilePointerLarge(file.get(), 0, position, 3), 0u);
  EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
  EXPECT_EQ(SetFilePointerLarge(file.get(), -1, position, kFileBegin), 0u);
  EXPECT_EQ(GetLastError(), kErrorNegativeSeek);
  // Still 4000 from the last successful move, although the reads have since taken the pointer to
  // 5000.
  EXPECT_EQ(*position, kFileSize - 1000u) << "a failed move stores nothing";
}

TEST_F(FileTest, DescribesFilesByHandleAndByExactName) {
  OwnedHandle file(Open("Data/Blob.bin", kFileFlagOverlapped));
  GuestPtr<ByHandleFileInformation> information(kBufferRegion);
  ASSERT_EQ(GetFileInformationByHandle(file.get(), information), 1u);
  EXPECT_EQ(information->size_high, 0u);
  EXPECT_EQ(information->size_low, kFileSize);
  EXPECT_EQ(information->attributes, kFileAttributeReadonly);
  EXPECT_NE(information->last_write_time.high, 0u);

  // Placed 0x1000 further on, apart from the handle information at the start of the region.
  GuestPtr<Win32FindData> data(kBufferRegion + 0x1000);
  uint32_t search = FindFirstFileA(Path("game:\\DATA\\blob.BIN"), data);
  ASSERT_NE(search, kInvalidHandleValue);
  EXPECT_EQ(data->size_low, kFileSize);
  // The lookup ignores case but reports the name as it is stored on disk.
  EXPECT_STREQ(data->file_name, "Blob.bin");
  EXPECT_EQ(CloseHandle(search), 1u);
  EXPECT_EQ(CloseHandle(search), 0u) << "closed once";

  // A wildcard is not expanded, a name without its extension does not match, and a directory is
  // not reported as a file.
  for (const char* missing : {"Data/*.bin", "Data/Blob", "Data"}) {
    EXPECT_EQ(FindFirstFileA(Path(missing), data), kInvalidHandleValue) << missing;
    EXPECT_EQ(GetLastError(), kErrorFileNotFound) << missing;
  }
}

TEST_F(FileTest, FileCacheKeepsItsSizeAndParameters) {
  uint8_t* parameters = Buffer();
  // Neighbouring bytes differ, so a shifted copy would not compare equal.
  for (uint32_t i = 0; i < kFileCacheParamsSize; ++i) parameters[i] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(XSetFileCacheSize(65536), 1u);
  // Success is 0 here, whereas XSetFileCacheSize returns 1.
  EXPECT_EQ(XFileCacheInit(kBufferRegion), 0u);
  FileCacheState state = GetFileCacheState();
  EXPECT_EQ(state.size, 65536u);
  EXPECT_TRUE(state.running);
  EXPECT_EQ(std::memcmp(state.parameters.data(), parameters, kFileCacheParamsSize), 0);
  XFileCacheShutdown();
  EXPECT_FALSE(GetFileCacheState().running);
  // With no parameter block the failure comes back as the return value itself.
  EXPECT_EQ(XFileCacheInit(0), 0x80070057u);
}

}  // namespace
}  // namespace korvend::xapi
