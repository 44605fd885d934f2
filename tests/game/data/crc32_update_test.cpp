// The folded CRC-32 against zlib's at lengths around the fold sizes (16 and
// 64 bytes), at every misalignment of a 16-byte load, and continuing a CRC.

#include "game/data/crc32_update.h"
#include "archive_test_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace korvend::data {
namespace {

TEST(Crc32UpdateTest, MatchesZlibAtEveryFoldBoundaryAndAlignment) {
  const std::vector<uint8_t> bytes = NoisyBytes(70000, 12);
  for (size_t size : {0u, 1u, 15u, 16u, 17u, 63u, 64u, 65u, 79u, 80u, 127u, 128u, 129u, 1000u, 65536u + 15u}) {
    for (size_t offset = 0; offset < 16; ++offset) {
      for (uint32_t start : {0u, 0xCBF43926u}) {
        SCOPED_TRACE(testing::Message() << "size " << size << ", offset " << offset << ", start " << start);
        EXPECT_EQ(UpdateCrc32(start, bytes.data() + offset, size),
                  static_cast<uint32_t>(crc32_z(start, bytes.data() + offset, size)));
      }
    }
  }
}

}  // namespace
}  // namespace korvend::data
