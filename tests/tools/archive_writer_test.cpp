/*
 * Builds archives and gzip members in memory with the writer and checks the resulting bytes, with
 * no disk access. Big-endian fields are read back at offsets worked out by hand from the name
 * lengths, and packed data goes through zlib, so the writer is judged by an independent decoder.
 * The last test covers the inputs the writer must turn down.
 */
#include "tools/archive_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace korvend::tools {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Reads four bytes, most significant first: 00 00 00 2F gives 47. There is no bounds check, so the
// caller keeps offset + 3 inside the vector.
uint32_t U32Be(const std::vector<uint8_t>& bytes, size_t offset) {
  return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 | uint32_t{bytes[offset + 2]} << 8 |
         bytes[offset + 3];
}

// zlib's own gzip decoder checks the header CRC, the data CRC and the length.
std::vector<uint8_t> GunzipWithZlib(const std::vector<uint8_t>& member, int* result) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip wrapper and reject a bare zlib stream.
  inflateInit2(&stream, 16 + MAX_WBITS);
  // Z_FINISH inflates in a single call, so the whole output must fit in these 64 KiB; longer test
  // data needs a larger buffer.
  std::vector<uint8_t> out(1 << 16);
  stream.next_in = const_cast<Bytef*>(member.data());
  stream.avail_in = static_cast<uInt>(member.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  *result = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  if (stream.avail_in != 0) *result = Z_DATA_ERROR;  // bytes left after the trailer
  inflateEnd(&stream);
  return out;
}

TEST(ArchiveWriterTest, EveryFlagCombinationMakesAMemberZlibAccepts) {
  std::vector<uint8_t> data = Bytes(std::string(3000, 'a') + "text that repeats, text that repeats");
  for (uint8_t flags = 0; flags <= kGzipAllFlags; ++flags) {
    GzipOptions options;
    options.flags = flags;
    std::vector<uint8_t> member = BuildGzipMember(data, options);
    // Byte 3 of a gzip header is its flag byte.
    EXPECT_EQ(member[3], flags);
    int result = 0;
    EXPECT_EQ(GunzipWithZlib(member, &result), data) << "flags " << int{flags};
    EXPECT_EQ(result, Z_STREAM_END) << "flags " << int{flags};
  }
}

TEST(ArchiveWriterTest, PlainArchiveLaysEntriesBackToBackUnaligned) {
  std::vector<ArchiveFile> files = {{"a.bin", Bytes("xyz")}, {"Folder\\b.txt", Bytes("hello")}};
  BuiltArchive archive = BuildArchive(ArchiveKind::kPlain, files);
  ASSERT_EQ(archive.error, "");
  const std::vector<uint8_t>& bytes = archive.bytes;
  EXPECT_EQ(U32Be(bytes, 0), kArchiveMagicPlain);
  // A 12-byte header, then per entry the name, its terminating zero, and a 4-byte offset and size:
  // 12 + 14 + 21 = 47. The field at byte 4 leaves out the first 8 bytes, giving 39.
  uint32_t directory_end = 12 + (5 + 9) + (12 + 9);
  EXPECT_EQ(U32Be(bytes, 4), directory_end - 8);
  // The second entry starts name length + 9 bytes after the first.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[12 + 14])), "Folder\\b.txt");
  EXPECT_EQ(U32Be(bytes, 12 + 6), directory_end);
  EXPECT_EQ(U32Be(bytes, 12 + 10), 3u);
  EXPECT_EQ(archive.data_offsets, (std::vector<uint32_t>{directory_end, directory_end + 3}));
  EXPECT_EQ(U32Be(bytes, 26 + 13), directory_end + 3);
  EXPECT_EQ(std::string(bytes.begin() + directory_end, bytes.end()), "xyzhello");
}

TEST(ArchiveWriterTest, CompressedArchiveMixesPlainAndGzipEntries) {
  std::vector<uint8_t> text = Bytes(std::string(500, 'q'));
  std::vector<ArchiveFile> files = {{"plain", Bytes("raw")}, {"packed", text, true}, {"empty", {}, true}};
  BuiltArchive archive = BuildArchive(ArchiveKind::kCompressed, files);
  ASSERT_EQ(archive.error, "");
  const std::vector<uint8_t>& bytes = archive.bytes;
  EXPECT_EQ(U32Be(bytes, 0), kArchiveMagicCompressed);
  // Entries here carry a third word, the unpacked size, so "plain" takes 6 + 12 bytes and "packed"
  // starts at 30.
  size_t packed = 12 + 6 + 12;
  EXPECT_EQ(U32Be(bytes, 12 + 6 + 8), 0u);                  // plain: unpacked size 0
  EXPECT_EQ(U32Be(bytes, packed + 7 + 8), text.size());     // gzip: unpacked size
  EXPECT_EQ(U32Be(bytes, packed + 19 + 6 + 8), 0u);         // an empty file stays plain
  uint32_t offset = U32Be(bytes, packed + 7);
  uint32_t stored = U32Be(bytes, packed + 7 + 4);
  EXPECT_EQ(offset, archive.data_offsets[1]);
  int result = 0;
  // The slice is exactly the stored size; one byte too many would turn the result into
  // Z_DATA_ERROR.
  EXPECT_EQ(GunzipWithZlib({bytes.begin() + offset, bytes.begin() + offset + stored}, &result), text);
  EXPECT_EQ(result, Z_STREAM_END);
}

TEST(ArchiveWriterTest, RefusesWhatTheFormatCannotHold) {
  struct Case {
    ArchiveKind kind;
    ArchiveFile file;
    std::string error_part;
  };
  std::vector<Case> cases = {
      {ArchiveKind::kPlain, {std::string(128, 'n'), {}}, "128 characters"},
      {ArchiveKind::kPlain, {"", {}}, "empty"},
      {ArchiveKind::kPlain, {std::string("a\0b", 3), {}}, "zero byte"},
      {ArchiveKind::kPlain, {"packed", {1}, true}, "\"FArc\""},
  };
  for (const Case& c : cases) {
    BuiltArchive archive = BuildArchive(c.kind, std::vector<ArchiveFile>{c.file});
    EXPECT_NE(archive.error.find(c.error_part), std::string::npos) << archive.error;
    EXPECT_TRUE(archive.bytes.empty());
  }
  // 127 characters is the longest name accepted, one below the refused case above.
  EXPECT_EQ(BuildArchive(ArchiveKind::kPlain, std::vector<ArchiveFile>{{std::string(127, 'n'), {}}}).error, "");
}

}  // namespace
}  // namespace korvend::tools
