#pragma once
// The file layer's tests: a game data folder and a cache device folder of
// the test's own, the file-handle pool set up, and a guest arena for path
// texts, buffers and out-words.

#include "generated/default/be.h"
#include "platform/kernel/virtual_memory.h"
#include "platform/xapi/virtual_memory.h"
#include "soundengine/core/record_pools.h"
#include "soundengine/setup/block_pool.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/support/cache_device_folder.h"
#include "tests/support/game_data_folder.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::soundengine::test {

// Guest memory handed out front to back and given back as a whole.
class GuestArena {
 public:
  explicit GuestArena(uint32_t size)
      : base_(xapi::VirtualAlloc(0, size, kernel::kMemReserve | kernel::kMemCommit, kernel::kPageReadWrite)),
        size_(size) {}
  ~GuestArena() { xapi::VirtualFree(base_, 0, kernel::kMemRelease); }
  GuestArena(const GuestArena&) = delete;
  GuestArena& operator=(const GuestArena&) = delete;

  // Zeroed bytes at an 8-byte boundary.
  uint32_t Take(uint32_t bytes) {
    const uint32_t address = base_ + next_;
    next_ = (next_ + bytes + 7u) & ~7u;
    EXPECT_LE(next_, size_) << "the test arena is too small";
    std::memset(GuestRecord<uint8_t>(address), 0, bytes);
    return address;
  }
  uint32_t Text(std::string_view text) {
    const uint32_t address = Take(static_cast<uint32_t>(text.size()) + 1u);
    std::memcpy(GuestRecord<char>(address), text.data(), text.size());
    return address;
  }
  uint32_t Bytes(const std::vector<uint8_t>& bytes) {
    const uint32_t address = Take(static_cast<uint32_t>(bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(address), bytes.data(), bytes.size());
    return address;
  }

 private:
  uint32_t base_;
  uint32_t size_;
  uint32_t next_ = 0;
};

inline std::vector<uint8_t> CountingBytes(size_t count, uint32_t seed = 0) {
  std::vector<uint8_t> bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + seed + i / 251) & 0xFF);
  return bytes;
}

inline std::vector<uint8_t> GuestBytes(uint32_t address, size_t count) {
  const uint8_t* host = GuestRecord<uint8_t>(address);
  return {host, host + count};
}

class FileLayerTest : public EngineTest {
 protected:
  static constexpr int32_t kFileRecords = 8;

  void SetUp() override {
    EngineTest::SetUp();
    *gRecordPools = RecordPoolState{};
    const int32_t size = CalcFileHandlePoolSize(kFileRecords);
    InitFileHandlePool(kFileRecords, arena_.Take(static_cast<uint32_t>(size) + 8u), size);
  }
  void TearDown() override { ShutdownFileHandlePool(); }

  uint32_t Word() { return arena_.Take(8); }
  static uint32_t ReadWord(uint32_t address) { return *GuestRecord<be_u32>(address); }
  static int64_t ReadWide(uint32_t address) { return *GuestRecord<be_i64>(address); }
  // Blocks of the file-handle pool in use: a record never given back shows.
  static int32_t OpenRecords() { return GuestRecord<BlockPool>(gRecordPools->file_handle_pool)->used_count; }

  korvend::test::GameDataFolder game_;
  korvend::test::CacheDeviceFolder cache_;
  GuestArena arena_{4u << 20};
};

}  // namespace korvend::soundengine::test
