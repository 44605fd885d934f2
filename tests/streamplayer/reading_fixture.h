#pragma once
// A started stream library with its reading layer, and guest memory for the
// tests' memory files, names, buffers and bank records. The file service's
// threads are stand-ins that never run unless a test asks for real ones, so
// the server passes carry the file jobs out themselves.

#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_layer.h"
#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_file_service.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_server_pass.h"
#include "tests/streamplayer/fake_stream_threads.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvend::streamplayer::test {

inline constexpr uint32_t kTestRegion = 0x6D000000;
inline constexpr uint32_t kTestRegionSize = 0x01000000;
inline constexpr uint32_t kPairs = kTestRegion;              // memory-file pairs, 16 bytes apart
inline constexpr uint32_t kNames = kTestRegion + 0x1000;     // names, 256 bytes apart
inline constexpr uint32_t kFileData = kTestRegion + 0x10000;  // memory files' bytes, 1 MiB apart
inline constexpr uint32_t kBuffers = kTestRegion + 0x800000;  // read buffers
inline constexpr uint32_t kRecords = kTestRegion + 0xC00000;  // bank records

class ReadingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    korvend::test::LoadTitleWith({});
    if (!vela::GuestMemory::IsCommitted(kTestRegion, kTestRegionSize)) {
      vela::GuestMemory::Commit(kTestRegion, kTestRegionSize, "reading tests");
    }
  }
  void SetUp() override {
    if (!RealThreads()) fake_.emplace();
    InitStreamLibrary(0);
    StartReadRequestPool();
    StartBufferTargetPool();
    StartReadingLayer();
    ClearStreamErrorText();
    SetStreamErrorText(0);
  }
  void TearDown() override {
    StopReadingLayer();
    EXPECT_EQ(ReadRequestsInUse(), 0u) << "a reader left its request behind";
    EXPECT_EQ(BufferTargetsInUse(), 0u) << "a read left its buffer target behind";
    StopBufferTargetPool();
    StopReadRequestPool();
    ShutdownStreamLibrary();
    fake_.reset();
  }
  virtual bool RealThreads() const { return false; }

  // A memory file of `bytes` in file slot `n`: the "MEM" open parameter.
  static uint32_t MemoryFileOf(uint32_t n, std::span<const uint8_t> bytes) {
    const uint32_t data = kFileData + n * 0x100000;
    if (!bytes.empty()) std::memcpy(GuestRecord<uint8_t>(data), bytes.data(), bytes.size());
    const uint32_t pair = kPairs + 16 * n;
    *GuestRecord<MemoryFile>(pair) = MemoryFile{be_u32{data}, be_u32{static_cast<uint32_t>(bytes.size())}};
    return pair;
  }
  // A guest text in name slot `n`.
  static uint32_t Name(uint32_t n, const std::string& text) {
    const uint32_t at = kNames + 256 * n;
    std::memcpy(GuestRecord<char>(at), text.c_str(), text.size() + 1);
    return at;
  }
  static std::vector<uint8_t> Pattern(uint32_t bytes, uint32_t seed) {
    std::vector<uint8_t> out(bytes);
    for (uint32_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>(i * 13 + seed + (i >> 11));
    return out;
  }
  static std::vector<uint8_t> GuestBytes(uint32_t address, uint32_t bytes) {
    const uint8_t* at = GuestRecord<uint8_t>(address);
    return std::vector<uint8_t>(at, at + bytes);
  }

  GuestThreadContext thread_;
  std::optional<FakeThreadScope> fake_;
};

}  // namespace korvend::streamplayer::test
