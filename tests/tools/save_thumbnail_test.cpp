/*
 * Encodes the demo's save picture as a PNG and takes the file apart again without the encoder's
 * help: the chunks are split and their CRCs checked, then the pixel data is inflated with zlib and
 * compared row by row with the picture. A second test covers pictures the encoder must refuse.
 */
#include "platform/xam/content_package.h"
#include "tools/demo_save_thumbnail.h"
#include "tools/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::tools {
namespace {

// PNG stores its numbers big-endian. The caller makes sure that four bytes are left at the offset.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

// The file's chunks, each checked against its CRC.
std::vector<Chunk> ReadChunks(const std::vector<uint8_t>& png) {
  std::vector<Chunk> chunks;
  // The chunks follow the 8-byte signature. Each has 12 bytes besides its data: length, type and
  // CRC, four bytes apiece.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = ReadU32(png, at);
    EXPECT_LE(at + 12 + length, png.size()) << "chunk at " << at;
    // A failed EXPECT does not stop the function, so this break keeps the reads below inside the
    // file.
    if (at + 12 + length > png.size()) break;
    // The CRC covers the type and the data but not the length field, hence length + 4 bytes from
    // the type on.
    const uLong crc = crc32(0, &png[at + 4], length + 4);
    EXPECT_EQ(ReadU32(png, at + 8 + length), crc) << "chunk at " << at;
    chunks.push_back({std::string(reinterpret_cast<const char*>(&png[at + 4]), 4),
                      std::vector<uint8_t>(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                           png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))});
    at += 12 + length;
  }
  return chunks;
}

// The demo's thumbnail reads back as a 64 x 64 RGBA PNG within the
// platform's thumbnail limit, its rows the picture's texels.
TEST(SaveThumbnailTest, TheThumbnailIsASixtyFourSquarePngOfItsPicture) {
  std::string error;
  const PackImage picture = DemoSaveThumbnail(&error);
  ASSERT_EQ(error, "");
  const std::vector<uint8_t> png = EncodePng(picture);
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1A\n", 8), 0);
  EXPECT_LE(png.size(), xam::kMaxThumbnailBytes);
  const std::vector<Chunk> chunks = ReadChunks(png);
  // Exactly three chunks means that all pixel data sits in one IDAT, so it can be inflated below
  // without joining pieces.
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  ASSERT_EQ(chunks[0].data.size(), 13u);
  EXPECT_EQ(ReadU32(chunks[0].data, 0), kSaveThumbnailSize);
  EXPECT_EQ(ReadU32(chunks[0].data, 4), kSaveThumbnailSize);
  EXPECT_EQ(chunks[0].data[8], 8) << "bits per channel";
  EXPECT_EQ(chunks[0].data[9], 6) << "RGBA";
  const size_t row_bytes = kSaveThumbnailSize * 4;
  // Each row is preceded by one filter byte: 64 rows of 1 + 256 bytes make 16448.
  std::vector<uint8_t> rows(kSaveThumbnailSize * (row_bytes + 1));
  // Goes in as the buffer's capacity and comes back as the inflated length, so the check after the
  // call catches a short image.
  uLongf size = static_cast<uLongf>(rows.size());
  ASSERT_EQ(uncompress(rows.data(), &size, chunks[1].data.data(), static_cast<uLong>(chunks[1].data.size())), Z_OK);
  ASSERT_EQ(size, rows.size());
  for (uint32_t y = 0; y < kSaveThumbnailSize; ++y) {
    // Filter 0 leaves a row's bytes unchanged, which is what allows the direct comparison with the
    // picture.
    ASSERT_EQ(rows[y * (row_bytes + 1)], 0) << "row " << y << "'s filter";
    ASSERT_EQ(std::memcmp(&rows[y * (row_bytes + 1) + 1], &picture.data[y * row_bytes], row_bytes), 0) << "row " << y;
  }
  std::vector<uint8_t> corner(picture.data.begin(), picture.data.begin() + 4);
  EXPECT_NE(std::memcmp(&picture.data[(32 * kSaveThumbnailSize + 32) * 4], corner.data(), 4), 0)
      << "the initial stands out in the middle";
}

TEST(SaveThumbnailTest, APictureWhoseTexelsDoNotMatchItsSizeIsRefused) {
  // A 2 x 2 picture needs 16 bytes of RGBA and gets 12.
  EXPECT_THROW(EncodePng(PackImage{2, 2, std::vector<uint8_t>(12)}), std::invalid_argument);
  // Here the data does match the size, so it is the empty picture itself that is refused.
  EXPECT_THROW(EncodePng(PackImage{0, 0, {}}), std::invalid_argument);
}

}  // namespace
}  // namespace korvend::tools
