#pragma once
// Archive entries through a fresh resource loader: archives written by the
// archive writer into the test's game data folder, entry requests submitted
// with recording callbacks, and pumping that waits for the archive file's
// read instead of sleeping (or, while reads are held, lets them complete one
// at a time).

#include "game/data/file_layer.h"
#include "game/data/loader_archive.h"
#include "load_request_fixture.h"
#include "platform/xam/dirty_disc.h"
#include "platform/xapi/file_io_thread.h"
#include "tests/support/log_recorder.h"
#include "tools/archive_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>
#include <string>
#include <vector>

namespace korvend::data::testing_support {

constexpr uint32_t kRequestC = kRegion + 0x200;
constexpr uint32_t kArchiveNameText = kRegion + 0x2000;
constexpr uint32_t kEntryNameText = kRegion + 0x2400;
constexpr uint32_t kMiB = 0x100000;

// Every chunk the buffer-full callback saw, in order.
inline std::vector<std::vector<uint8_t>> gDeliveredChunks;

inline void RecordBufferFull(uint32_t data, uint32_t request) {
  gCallbackCalls.push_back(Observe(kLoadCallbackBufferFull, data, request));
  const uint8_t* bytes = vela::GuestMemory::HostAddress(data);
  gDeliveredChunks.emplace_back(bytes, bytes + LoadRequestAt(request).size);
}

inline const GuestFunctionDef kArchiveTestFunctions[] = {GUEST_FUNCTION(RecordCompletion),
                                                         GUEST_FUNCTION(RecordAbort), GUEST_FUNCTION(RecordBufferFull)};

// The big-endian word at `at`.
inline void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Where the entry named `name` keeps its data offset in the directory.
inline size_t EntryWordsAt(const std::vector<uint8_t>& archive, const std::string& name) {
  const std::string key = name + '\0';
  auto at = std::search(archive.begin() + 12, archive.end(), key.begin(), key.end());
  EXPECT_NE(at, archive.end()) << name;
  return static_cast<size_t>(at - archive.begin()) + key.size();
}

// Whether some logged line holds `text`.
inline bool Logged(const test::LogRecorder& log, std::string_view text) {
  for (const test::LogLine& line : log.Lines()) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// The disc-error screen of a halt comes from a thread of its own; the title
// must still be kept alive when it shows.
inline void WaitForDiscErrorScreen(uint32_t count) {
  for (int i = 0; i < 2'000 && xam::DirtyDiscScreensShown() < count; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(xam::DirtyDiscScreensShown(), count);
}

class LoaderArchiveTest : public LoadRequestTest {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(kArchiveTestFunctions);
    InstallGuestFunctionTable(table);
    vela::GuestMemory::Commit(kRegion, kRegionSize, "loader archive test");
  }

  void SetUp() override {
    LoadRequestTest::SetUp();
    std::memset(vela::GuestMemory::HostAddress(kRequestC), 0, sizeof(LoadRequest));
    InitLoadRequest(kRequestC);
    gDeliveredChunks.clear();
    xam::KeepTitleAfterDirtyDisc(true);
  }
  void TearDown() override {
    xapi::FailNextFileRead(0);
    xam::KeepTitleAfterDirtyDisc(false);
  }

  std::vector<uint8_t> WriteArchive(const std::string& relative_path, tools::ArchiveKind kind,
                                    const std::vector<tools::ArchiveFile>& files) const {
    tools::BuiltArchive built = tools::BuildArchive(kind, files);
    EXPECT_EQ(built.error, "");
    folder_.Write(relative_path, built.bytes);
    return built.bytes;
  }

  // Starts entry `entry` of `archive` with completion, abort and buffer-full
  // callbacks that record (context: the request).
  static bool Submit(uint32_t request, const std::string& archive, const std::string& entry, uint32_t heap,
                     uint32_t whole_archive = 0) {
    bool started = StartLoadRequest(request, Path(kArchiveNameText, archive), Path(kEntryNameText, entry), heap,
                                    whole_archive);
    SetLoadRequestCallback(request, kLoadCallbackCompletion, GuestAddressOf<&RecordCompletion>(), request);
    SetLoadRequestCallback(request, kLoadCallbackAbort, GuestAddressOf<&RecordAbort>(), request);
    SetLoadRequestCallback(request, kLoadCallbackBufferFull, GuestAddressOf<&RecordBufferFull>(), request);
    return started;
  }

  static LoadRequest& Archive() { return LoadRequestAt(ArchiveRequestAddress()); }

  // Waits until the archive file's read (if any) has completed.
  static void WaitArchiveRead() {
    uint32_t file = Archive().file;
    if (file != 0) xapi::WaitForFileRead(gFileLayerTable->records[file - 1].overlapped);
  }

  // Runs passes until `done` holds, at most `cap`; waits for the archive's
  // reads between passes unless they are held.
  bool PumpUntil(const std::function<bool()>& done, int cap = 500) {
    for (int i = 0; i < cap && !done(); ++i) {
      PumpLoader();
      if (!held_) WaitArchiveRead();
    }
    return done();
  }

  bool PumpUntilIdle(uint32_t request) {
    return PumpUntil([request] { return !IsLoadRequestBusy(request); });
  }

  void HoldReads() {
    held_ = true;
    xapi::HoldFileReads(true);
  }
  // Lets the held read of the archive complete, then holds again.
  void CompleteHeldRead() {
    xapi::HoldFileReads(false);
    WaitArchiveRead();
    xapi::HoldFileReads(true);
  }
  void ReleaseReads() {
    held_ = false;
    xapi::HoldFileReads(false);
  }

  static std::vector<std::pair<uint64_t, uint32_t>> Pending() {
    std::vector<std::pair<uint64_t, uint32_t>> reads;
    for (const xapi::PendingFileRead& read : xapi::PendingFileReads()) reads.emplace_back(read.offset, read.count);
    return reads;
  }

  static uint32_t CallsOf(uint32_t slot) {
    uint32_t calls = 0;
    for (const CallbackCall& call : gCallbackCalls) calls += call.slot == slot ? 1 : 0;
    return calls;
  }

  bool held_ = false;
};

}  // namespace korvend::data::testing_support
