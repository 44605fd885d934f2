/*
 * Reads the title id, entry point and stack size from a title image's header. ReadImageHeader
 * first has CheckFixedHeader validate the fixed part and the extent of the table, then passes each
 * table entry to ApplyOptionalHeader. Errors travel as text, empty meaning success, while failed
 * reads are remembered in the shared WordReader and reported at the end.
 */
#include "platform/runtime/system/xex_header.h"

#include "platform/runtime/system/xex_format.h"

#include <fmt/format.h>

#include <array>

namespace vela::xex {
namespace {

// Reads big-endian words at file offsets the caller has bounds-checked.
class WordReader {
 public:
  explicit WordReader(std::istream& file) : file_(file) {}

  // Puts the bytes together by hand, so the host's byte order does not matter: 00 01 01 00 gives
  // 0x00010100, the entry-point key.
  uint32_t At(uint64_t offset) {
    uint8_t bytes[4] = {};
    file_.seekg(static_cast<std::streamoff>(offset));
    file_.read(reinterpret_cast<char*>(bytes), sizeof(bytes));
    // Keeps the offset of the first failure only. The stream stays failed, so later calls return
    // 0, and a result counts only if failed_at() is empty in the end.
    if (!file_) failed_at_ = failed_at_.value_or(offset);
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
  }

  std::optional<uint64_t> failed_at() const { return failed_at_; }

 private:
  std::istream& file_;
  std::optional<uint64_t> failed_at_;
};

std::string CheckFixedHeader(WordReader& words, std::istream& file, uint64_t file_size) {
  if (file_size < kHeaderSize) {
    return fmt::format("the file is {} bytes, shorter than the {}-byte header", file_size, kHeaderSize);
  }
  std::array<uint8_t, 4> magic{};
  file.seekg(kMagicOffset);
  file.read(reinterpret_cast<char*>(magic.data()), magic.size());
  if (!file) return "the header cannot be read";
  if (magic != kMagic) {
    return fmt::format("magic {:02X} {:02X} {:02X} {:02X} is not XEX2", magic[0], magic[1], magic[2], magic[3]);
  }
  uint32_t pe_data = words.At(kPeDataOffsetOffset);
  if (pe_data >= file_size) {
    return fmt::format("PE data offset 0x{:X} lies past the end of the {}-byte file", pe_data, file_size);
  }
  uint32_t security = words.At(kSecurityInfoOffsetOffset);
  if (security >= file_size) {
    return fmt::format("security info offset 0x{:X} lies past the end of the {}-byte file", security, file_size);
  }
  uint32_t count = words.At(kOptionalHeaderCountOffset);
  // Computed in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32 bits and pass the
  // check. Three entries end at 24 + 24 = 48.
  uint64_t table_end = kOptionalHeaderTableOffset + uint64_t{count} * kOptionalHeaderSize;
  if (table_end > file_size) {
    return fmt::format("optional-header table of {} entries ends at 0x{:X}, past the end of the {}-byte file", count,
                       table_end, file_size);
  }
  return {};
}

std::string ApplyOptionalHeader(WordReader& words, uint32_t key, uint32_t value, uint64_t file_size,
                                ImageHeader& header) {
  switch (key) {
    case kKeyEntryPoint:
      header.entry_point = value;
      return {};
    case kKeyDefaultStackSize:
      header.default_stack_size = value;
      return {};
    case kKeyExecutionInfo:
      // Widened before adding, so an offset near the 32-bit limit cannot wrap. A block at 0x100
      // has to fit up to 0x118, and its title id is read at 0x10C.
      if (uint64_t{value} + kExecutionInfoSize > file_size) {
        return fmt::format("execution info at 0x{:X} ({} bytes) runs past the end of the {}-byte file", value,
                           kExecutionInfoSize, file_size);
      }
      header.title_id = words.At(uint64_t{value} + kExecutionInfoTitleIdOffset);
      return {};
    // Unknown keys are skipped, not refused. A missing entry point is no error here either;
    // LoadXexImage rejects it.
    default:
      return {};
  }
}

}  // namespace

ImageHeaderResult ReadImageHeader(std::istream& file, uint64_t file_size) {
  ImageHeaderResult result;
  WordReader words(file);
  result.error = CheckFixedHeader(words, file, file_size);
  if (!result.error.empty()) return result;

  uint32_t count = words.At(kOptionalHeaderCountOffset);
  for (uint32_t i = 0; i < count && result.error.empty(); ++i) {
    uint64_t entry = kOptionalHeaderTableOffset + uint64_t{i} * kOptionalHeaderSize;
    // C++ leaves the order of the two reads open, which does no harm because each one seeks first.
    // Entry 2 has its key at 40 and its value at 44.
    result.error = ApplyOptionalHeader(words, words.At(entry), words.At(entry + 4), file_size, result.header);
  }
  if (result.error.empty() && words.failed_at()) {
    result.error = fmt::format("reading the file failed at offset 0x{:X}", *words.failed_at());
  }
  return result;
}

}  // namespace vela::xex
