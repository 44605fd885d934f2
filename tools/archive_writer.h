#pragma once
// Writes game archives: "FArc" (every entry stored plain) and "FArC" (each
// entry stored plain or as one gzip member). Everything is big-endian and
// unaligned: the directory follows the 12-byte header and the entries' data
// follows the directory back to back, in the order given.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace korvend::tools {

// Gzip header flag bits (the FLG byte).
constexpr uint8_t kGzipText = 0x01;
constexpr uint8_t kGzipHeaderCrc = 0x02;
constexpr uint8_t kGzipExtra = 0x04;
constexpr uint8_t kGzipName = 0x08;
constexpr uint8_t kGzipComment = 0x10;
constexpr uint8_t kGzipAllFlags = kGzipText | kGzipHeaderCrc | kGzipExtra | kGzipName | kGzipComment;

// The fields are written only when their flag is set.
struct GzipOptions {
  uint8_t flags = 0;
  int level = 6;  // zlib level 0..9
  std::vector<uint8_t> extra = {'K', 'V', 2, 0, 0x12, 0x34};
  std::string name = "entry";
  std::string comment = "made by make_archive";
};

// One gzip member: header, raw deflate stream, CRC-32 and length trailer.
// Flags outside kGzipAllFlags are written as given, so refusals can be built.
std::vector<uint8_t> BuildGzipMember(std::span<const uint8_t> data, const GzipOptions& options = {});

enum class ArchiveKind { kPlain, kCompressed };  // "FArc", "FArC"

constexpr uint32_t kArchiveMagicPlain = 0x46417263;       // "FArc"
constexpr uint32_t kArchiveMagicCompressed = 0x46417243;  // "FArC"
constexpr size_t kArchiveNameLimit = 127;

struct ArchiveFile {
  std::string name;  // 1..127 characters, no zero byte
  std::vector<uint8_t> data;
  bool compress = false;  // "FArC" only; an empty file is always stored plain
  GzipOptions gzip = {};
};

struct BuiltArchive {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> data_offsets;  // per file, absolute offset of its data
  std::string error;                   // empty on success, else what was refused
};

BuiltArchive BuildArchive(ArchiveKind kind, std::span<const ArchiveFile> files);

// Empty on success, else why the file could not be written.
std::string WriteBinaryFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace korvend::tools
