/*
 * Stands in for a file device by splitting each transfer in two. FakeRead and FakeWrite note the
 * offset, count and buffer in gFake, and FakeIsDone counts down the polls, then copies the bytes
 * and sets the count that FakeGetCount hands out. There is room for one pending transfer, so a
 * second one started before the first is seen done would replace it. FakeTable puts these
 * functions in the slots a request calls through, while RecordRequestEvent gathers the request's
 * events in gSeenEvents. FileRequestTest empties both globals before each test, and a test scripts
 * gFake after that.
 */
#pragma once
// A scriptable file-function table for the request tests: one file whose
// bytes the test sets, reads and writes that complete only after a number
// of polls, entries that can be made to fail, and a log of the calls. The
// request's event callback is recorded too.

#include "soundengine/files/engine_file.h"
#include "tests/soundengine/file_fixture.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace korvend::soundengine::test {

// Must not be 0, which FakeOpen writes when there is no file. The call log shows it in hex, as in
// "close 4B1D".
inline constexpr uint32_t kFakeFile = 0x4B1Du;

struct FakeFileSystem {
  std::vector<uint8_t> bytes;
  bool exists = true;
  int32_t open_result = 0;
  int32_t read_result = 0;
  int32_t write_failures = 0;  // the next writes that fail
  int delay = 0;               // polls before a transfer completes
  // Loaded from delay when a transfer starts. With a delay of 2 the first two polls answer 0 and
  // the third completes the transfer.
  int polls_left = 0;
  int64_t last_count = 0;
  int64_t pending_offset = 0;
  int32_t pending_count = 0;
  uint32_t pending_buffer = 0;
  bool pending_write = false;
  // Size, poll and count calls are left out, so the expected logs do not depend on how often a
  // request polls.
  std::vector<std::string> calls;
};
inline FakeFileSystem gFake;

inline int32_t FakeExists(uint32_t /*path*/, uint32_t flag) {
  gFake.calls.push_back("exists");
  *GuestRecord<be_u32>(flag) = gFake.exists ? 1u : 0u;
  return 0;
}
inline int32_t FakeOpen(uint32_t /*path*/, int32_t mode, int32_t access, uint32_t out) {
  gFake.calls.push_back(fmt::format("open {} {}", mode, access));
  *GuestRecord<be_u32>(out) = gFake.open_result == 0 && gFake.exists ? kFakeFile : 0u;
  return gFake.open_result;
}
inline int32_t FakeClose(uint32_t file) {
  gFake.calls.push_back(fmt::format("close {:X}", file));
  return 0;
}
inline int32_t FakeGetSize(uint32_t /*file*/, uint32_t out) {
  *GuestRecord<be_i64>(out) = static_cast<int64_t>(gFake.bytes.size());
  return 0;
}
inline int32_t FakeRead(uint32_t /*file*/, int64_t offset, int32_t count, uint32_t buffer, int32_t /*capacity*/) {
  gFake.calls.push_back(fmt::format("read {} {}", offset, count));
  // A scripted failure is logged but leaves the pending transfer untouched.
  if (gFake.read_result != 0) return gFake.read_result;
  gFake.pending_offset = offset;
  gFake.pending_count = count;
  gFake.pending_buffer = buffer;
  gFake.pending_write = false;
  gFake.polls_left = gFake.delay;
  return 0;
}
inline int32_t FakeWrite(uint32_t /*file*/, int64_t offset, int32_t count, uint32_t buffer, int32_t /*capacity*/) {
  gFake.calls.push_back(fmt::format("write {} {}", offset, count));
  if (gFake.write_failures > 0) {
    --gFake.write_failures;
    return -1;
  }
  gFake.pending_offset = offset;
  gFake.pending_count = count;
  gFake.pending_buffer = buffer;
  gFake.pending_write = true;
  gFake.polls_left = gFake.delay;
  return 0;
}
// Serves both the read and the write slot, so pending_write decides which way the bytes go. The
// buffer must stay valid until this answers 1, because the copy happens here and not when the
// transfer starts.
inline int32_t FakeIsDone(uint32_t /*file*/, uint32_t flag) {
  if (gFake.polls_left > 0) {
    --gFake.polls_left;
    *GuestRecord<be_u32>(flag) = 0u;
    return 0;
  }
  const int64_t end = gFake.pending_offset + gFake.pending_count;
  if (gFake.pending_write) {
    // The file grows to the end of the write and does not shrink: 5000 bytes in chunks of 4096
    // make it 4096 long, then 5000.
    if (gFake.bytes.size() < static_cast<size_t>(end)) gFake.bytes.resize(end);
    std::memcpy(gFake.bytes.data() + gFake.pending_offset, GuestRecord<uint8_t>(gFake.pending_buffer),
                gFake.pending_count);
    gFake.last_count = gFake.pending_count;
  } else {
    const int64_t size = static_cast<int64_t>(gFake.bytes.size());
    // A read is cut at the end of the file. With 6000 bytes, a read of 4096 at 4096 counts 6000 -
    // 4096 = 1904. Past the end the difference is negative, so the count becomes 0 and nothing is
    // copied.
    gFake.last_count = std::max<int64_t>(0, std::min(end, size) - gFake.pending_offset);
    if (gFake.last_count > 0) {
      std::memcpy(GuestRecord<uint8_t>(gFake.pending_buffer), gFake.bytes.data() + gFake.pending_offset,
                  gFake.last_count);
    }
  }
  *GuestRecord<be_u32>(flag) = 1u;
  return 0;
}
inline int32_t FakeGetCount(uint32_t /*file*/, uint32_t out) {
  *GuestRecord<be_i64>(out) = gFake.last_count;
  return 0;
}
inline int32_t FakeFlush(uint32_t /*file*/) {
  gFake.calls.push_back("flush");
  return 0;
}

struct SeenEvent {
  uint32_t event;
  int64_t position;
  int32_t count;
  // Lets whole lists of events be compared in one expectation.
  bool operator==(const SeenEvent&) const = default;
};
inline std::vector<SeenEvent> gSeenEvents;
inline uint32_t RecordRequestEvent(uint32_t /*context*/, uint32_t /*request*/, uint32_t event, uint32_t /*path*/,
                                   int64_t position, int32_t count) {
  gSeenEvents.push_back({event, position, count});
  return 0;
}

inline constexpr GuestFunctionDef kFakeTableFunctions[] = {
    GUEST_FUNCTION(FakeExists), GUEST_FUNCTION(FakeOpen),     GUEST_FUNCTION(FakeClose),
    GUEST_FUNCTION(FakeGetSize), GUEST_FUNCTION(FakeRead),    GUEST_FUNCTION(FakeWrite),
    GUEST_FUNCTION(FakeIsDone), GUEST_FUNCTION(FakeGetCount), GUEST_FUNCTION(FakeFlush),
    GUEST_FUNCTION(RecordRequestEvent),
};

class FileRequestTest : public FileLayerTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kFakeTableFunctions); }
  void SetUp() override {
    FileLayerTest::SetUp();
    gFake = FakeFileSystem{};
    gSeenEvents.clear();
  }
  uint32_t FakeTable() {
    // The arena hands out zeroed bytes, so a slot not filled below stays 0.
    const uint32_t table = arena_.Take(4 * kFileFunctionSlots);
    be_u32* slots = GuestRecord<be_u32>(table);
    slots[kFileExistsSlot] = GuestAddressOf<&FakeExists>();
    slots[kFileOpenSlot] = GuestAddressOf<&FakeOpen>();
    slots[kFileCloseSlot] = GuestAddressOf<&FakeClose>();
    slots[kFileGetSizeSlot] = GuestAddressOf<&FakeGetSize>();
    slots[kFileReadSlot] = GuestAddressOf<&FakeRead>();
    slots[kFileIsReadDoneSlot] = GuestAddressOf<&FakeIsDone>();
    slots[kFileGetReadCountSlot] = GuestAddressOf<&FakeGetCount>();
    slots[kFileWriteSlot] = GuestAddressOf<&FakeWrite>();
    slots[kFileIsWriteDoneSlot] = GuestAddressOf<&FakeIsDone>();
    slots[kFileGetWriteCountSlot] = GuestAddressOf<&FakeGetCount>();
    slots[kFileFlushSlot] = GuestAddressOf<&FakeFlush>();
    return table;
  }
};

}  // namespace korvend::soundengine::test
