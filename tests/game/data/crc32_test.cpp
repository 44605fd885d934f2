/*
 * Checks the CRC-32 of guest memory against fixed values, along with the two lookup tables behind
 * it. The fixture zeroes both tables and the ready flag before each test, so the first checksum in
 * a test has to build them. Put copies input into one committed guest page, because Crc32 takes a
 * guest address and a length.
 */
#include "game/data/crc32.h"

#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace korvend::data {
namespace {

constexpr uint32_t kData = 0x40550000;

class Crc32Test : public testing::Test {
 protected:
  void SetUp() override {
    LoadTitleImage();
    vela::GuestMemory::Commit(kData, 0x1000, "crc test data");
    // As the image starts out: nothing built.
    *gCrc16Table = CrcTable{};
    *gCrc32Table = CrcTable{};
    *gCrcTablesReady = 0;
  }
  void TearDown() override { vela::GuestMemory::Decommit(kData, 0x1000); }

  // Writes no terminator and leaves the rest of the page as it was, so the length given to Crc32
  // decides where the data ends.
  static uint32_t Put(std::string_view bytes) {
    std::memcpy(vela::GuestMemory::HostAddress(kData), bytes.data(), bytes.size());
    return kData;
  }
};

TEST_F(Crc32Test, ChecksumHasNoFinalComplement) {
  struct Case {
    const char* what;
    std::string bytes;
    int32_t length;
    uint32_t crc;
  };
  using namespace std::string_literals;
  // The values are the usual CRC-32 with its final inversion left out: "123456789" gives
  // 0xCBF43926 by the standard and its complement 0x340BC6D9 here. The bytes from 0x80 up would
  // expose a table index made from a sign-extended char.
  const Case cases[] = {
      {"empty", "", 0, 0xFFFFFFFF},
      {"negative length", "abc", -1, 0xFFFFFFFF},
      {"most negative length", "abc", INT32_MIN, 0xFFFFFFFF},
      {"abc", "abc", 3, 0xCADBBE3D},
      {"check string", "123456789", 9, 0x340BC6D9},
      {"length shorter than the bytes", "abcdef", 1, 0x174841BC},
      {"byte 0x80", "\x80", 1, 0xC0459352},
      {"bytes from 0x80", "\x80\xFF\xFE\x81", 4, 0x9DFADDB0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Crc32(Put(c.bytes), c.length), c.crc);
  }
}

TEST_F(Crc32Test, FirstCallBuildsTheTablesThatInitRebuildsAlike) {
  // Even a call that reads nothing builds them.
  EXPECT_EQ(Crc32(kData, 0), 0xFFFFFFFFu);
  EXPECT_EQ(*gCrcTablesReady, 1u);
  const CrcTable& crc16 = *gCrc16Table;
  const CrcTable& crc32 = *gCrc32Table;
  EXPECT_EQ(crc16[0], 0u);
  EXPECT_EQ(crc16[1], 0x1021u);
  EXPECT_EQ(crc16[255], 0x1EF0u);
  EXPECT_EQ(crc32[0], 0u);
  EXPECT_EQ(crc32[1], 0x77073096u);
  // Index 128 has just its top bit set, which is shifted out in the last of eight steps, so this
  // entry is the reflected polynomial itself.
  EXPECT_EQ(crc32[128], 0xEDB88320u);
  EXPECT_EQ(crc32[255], 0x2D02EF8Du);
  // Guest data: big-endian at the table's own address.
  const uint8_t entry1[] = {0x77, 0x07, 0x30, 0x96};
  EXPECT_EQ(std::memcmp(vela::GuestMemory::HostAddress(0x84AE10B0 + 4), entry1, 4), 0);
  uint32_t before = Crc32(Put("123456789"), 9);

  // Copies, because crc16 and crc32 refer to the guest tables that InitCrcTables writes again.
  const CrcTable built16 = crc16;
  const CrcTable built32 = crc32;
  InitCrcTables();
  EXPECT_EQ(std::memcmp(&built16, &crc16, sizeof(CrcTable)), 0);
  EXPECT_EQ(std::memcmp(&built32, &crc32, sizeof(CrcTable)), 0);
  EXPECT_EQ(*gCrcTablesReady, 1u);
  EXPECT_EQ(Crc32(kData, 9), before);
}

TEST_F(Crc32Test, FirstCallsFromSeveralThreadsAgree) {
  uint32_t data = Put("123456789");
  std::vector<uint32_t> results(4);
  std::vector<std::thread> threads;
  // The tables are still unbuilt here, so several threads may find the ready flag at zero
  // together.
  for (uint32_t& result : results) threads.emplace_back([&result, data] { result = Crc32(data, 9); });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(results, std::vector<uint32_t>(4, 0x340BC6D9u));
  EXPECT_EQ((*gCrc32Table)[255], 0x2D02EF8Du);
}

}  // namespace
}  // namespace korvend::data
