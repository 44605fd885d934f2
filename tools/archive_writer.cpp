/*
 * Builds game archives in memory and writes byte buffers to disk. BuildArchive first checks every
 * entry and adds up the directory's size, because the directory stores absolute data offsets and
 * comes before the data; a second pass then fills directory and data side by side. Entries to be
 * compressed go through BuildGzipMember, which wraps a raw deflate stream in a gzip header and
 * trailer. Refused entries are reported in the result's error text, while bad gzip options throw.
 */
#include "tools/archive_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace korvend::tools {
namespace {

constexpr uint32_t kArchiveHeaderSize = 12;
// A fixed value for the header's system byte, so it does not depend on the machine that writes the
// file.
constexpr uint8_t kGzipOsUnknown = 255;

void AppendU32Be(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(static_cast<uint8_t>(value >> 24));
  bytes.push_back(static_cast<uint8_t>(value >> 16));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
  bytes.push_back(static_cast<uint8_t>(value));
}

// Gzip's own fields are little-endian, unlike the archive's big-endian words around them.
void AppendLe(std::vector<uint8_t>& bytes, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Overwrites in place, so the four bytes must already exist.
void PutU32Be(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  bytes[offset] = static_cast<uint8_t>(value >> 24);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 16);
  bytes[offset + 2] = static_cast<uint8_t>(value >> 8);
  bytes[offset + 3] = static_cast<uint8_t>(value);
}

void AppendString(std::vector<uint8_t>& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
}

// Raw deflate (no zlib or gzip wrapper), as the gzip member carries it.
std::vector<uint8_t> DeflateRaw(std::span<const uint8_t> data, int level) {
  // The negative window size is zlib's way of asking for a stream without a wrapper.
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::invalid_argument("deflate level " + std::to_string(level) + " is not accepted by zlib");
  // deflateBound gives the worst-case size, so the single Z_FINISH call below has room to complete
  // the stream.
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // Runs before the result is tested, so zlib's state is released on the failing path too.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate failed with zlib result " + std::to_string(result));
  return out;
}

std::string CheckName(const std::string& name) {
  if (name.empty()) return "an entry name is empty";
  if (name.size() > kArchiveNameLimit)
    return "entry name '" + name + "' has " + std::to_string(name.size()) + " characters, more than " +
           std::to_string(kArchiveNameLimit);
  if (name.find('\0') != std::string::npos) return "entry name '" + name + "' holds a zero byte";
  return {};
}

}  // namespace

// The optional fields have to follow in the order extra, name, comment, header CRC, since a reader
// finds each one only by walking past those before it.
std::vector<uint8_t> BuildGzipMember(std::span<const uint8_t> data, const GzipOptions& options) {
  // The four zero bytes are the modification time; zero means none is given and keeps the output
  // independent of the clock.
  std::vector<uint8_t> member = {0x1F, 0x8B, 8, options.flags, 0, 0, 0, 0};
  member.push_back(options.level >= 9 ? 2 : options.level == 1 ? 4 : 0);  // XFL
  member.push_back(kGzipOsUnknown);
  if (options.flags & kGzipExtra) {
    if (options.extra.size() > 0xFFFF) throw std::invalid_argument("gzip extra field longer than 65535 bytes");
    AppendLe(member, static_cast<uint32_t>(options.extra.size()), 2);
    member.insert(member.end(), options.extra.begin(), options.extra.end());
  }
  if (options.flags & kGzipName) AppendString(member, options.name);
  if (options.flags & kGzipComment) AppendString(member, options.comment);
  if (options.flags & kGzipHeaderCrc) {
    // Covers every header byte written so far, so no field may be added after it; only the low 16
    // bits are stored.
    uint32_t header_crc = crc32(0, member.data(), static_cast<uInt>(member.size()));
    AppendLe(member, header_crc & 0xFFFF, 2);
  }
  std::vector<uint8_t> deflated = DeflateRaw(data, options.level);
  member.insert(member.end(), deflated.begin(), deflated.end());
  // The trailer describes the uncompressed data: its CRC-32, then its length.
  AppendLe(member, crc32(0, data.data(), static_cast<uInt>(data.size())), 4);
  AppendLe(member, static_cast<uint32_t>(data.size()), 4);
  return member;
}

BuiltArchive BuildArchive(ArchiveKind kind, std::span<const ArchiveFile> files) {
  BuiltArchive archive;
  bool compressed = kind == ArchiveKind::kCompressed;
  // Bytes per directory entry after the name: offset and stored size, plus the unpacked size in a
  // compressed archive.
  uint32_t fixed_size = compressed ? 12 : 8;
  uint64_t directory_end = kArchiveHeaderSize;
  for (const ArchiveFile& file : files) {
    archive.error = CheckName(file.name);
    if (!archive.error.empty()) return archive;
    if (file.compress && !compressed) {
      archive.error = "entry '" + file.name + "' asks for gzip in a \"FArc\" archive, which stores plain only";
      return archive;
    }
    // For a single compressed entry named "ab" this adds 2 + 1 + 12 = 15 to the 12 header bytes,
    // so its data starts at offset 27.
    directory_end += file.name.size() + 1 + fixed_size;
  }

  std::vector<uint8_t> directory;
  std::vector<uint8_t> data;
  for (const ArchiveFile& file : files) {
    bool gzip = file.compress && !file.data.empty();
    std::vector<uint8_t> stored = gzip ? BuildGzipMember(file.data, file.gzip) : file.data;
    uint64_t offset = directory_end + data.size();
    // Offsets and sizes are 32-bit fields. On this refusal bytes stays empty, though data_offsets
    // already holds the entries before this one.
    if (offset + stored.size() > UINT32_MAX) {
      archive.error = "entry '" + file.name + "' would end past 4 GiB at offset " + std::to_string(offset);
      return archive;
    }
    archive.data_offsets.push_back(static_cast<uint32_t>(offset));
    AppendString(directory, file.name);
    AppendU32Be(directory, static_cast<uint32_t>(offset));
    AppendU32Be(directory, static_cast<uint32_t>(stored.size()));
    // Zero marks an entry stored plain; an empty file takes that path even when compression was
    // asked for.
    if (compressed) AppendU32Be(directory, gzip ? static_cast<uint32_t>(file.data.size()) : 0);
    data.insert(data.end(), stored.begin(), stored.end());
  }

  archive.bytes.resize(kArchiveHeaderSize);
  PutU32Be(archive.bytes, 0, compressed ? kArchiveMagicCompressed : kArchiveMagicPlain);
  // The directory size counts from offset 8, so it includes the unused word there.
  PutU32Be(archive.bytes, 4, static_cast<uint32_t>(directory_end - 8));
  PutU32Be(archive.bytes, 8, 0);
  archive.bytes.insert(archive.bytes.end(), directory.begin(), directory.end());
  archive.bytes.insert(archive.bytes.end(), data.begin(), data.end());
  return archive;
}

std::string WriteBinaryFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still reaches the check below.
  if (file) file.close();
  if (!file) return "cannot write '" + path.string() + "': " + std::strerror(errno);
  return {};
}

}  // namespace korvend::tools
