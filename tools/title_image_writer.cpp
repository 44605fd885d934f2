/*
 * Builds a title image in memory and writes images to disk. The offsets are worked out first, from
 * which optional fields are present; the zero-filled buffer is then allocated at its final size
 * and filled in place, big-endian. Bytes that no field covers, such as the security info, stay
 * zero.
 */
#include "tools/title_image_writer.h"

#include "platform/runtime/system/xex_format.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

namespace korvend::tools {
namespace {

namespace xex = vela::xex;

constexpr uint32_t kSecurityInfoSize = 16;
constexpr uint32_t kPayloadSize = 16;

void PutU32(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value) {
  bytes[offset] = static_cast<uint8_t>(value >> 24);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 16);
  bytes[offset + 2] = static_cast<uint8_t>(value >> 8);
  bytes[offset + 3] = static_cast<uint8_t>(value);
}

}  // namespace

std::vector<uint8_t> BuildTitleImage(const TitleImageFields& fields) {
  // Layout: header, optional-header table, execution info, security info, payload.
  uint32_t count = (fields.entry_point ? 1 : 0) + (fields.title_id ? 1 : 0) + (fields.default_stack_size ? 1 : 0);
  // Presence decides, not the value: a field holding 0 still gets a header. `count` must match the
  // pairs pushed below, since it sizes the table that the later offsets build on.
  uint32_t execution_info = xex::kOptionalHeaderTableOffset + count * xex::kOptionalHeaderSize;
  // With no title id the execution info takes no space, and the security info follows the table
  // directly.
  uint32_t security_info = execution_info + (fields.title_id ? xex::kExecutionInfoSize : 0);
  uint32_t pe_data = security_info + kSecurityInfoSize;

  std::vector<std::pair<uint32_t, uint32_t>> optional_headers;
  if (fields.entry_point) optional_headers.emplace_back(xex::kKeyEntryPoint, *fields.entry_point);
  // This header holds the file offset of the execution info, where the title id itself is written;
  // the other two carry their value directly.
  if (fields.title_id) optional_headers.emplace_back(xex::kKeyExecutionInfo, execution_info);
  if (fields.default_stack_size) optional_headers.emplace_back(xex::kKeyDefaultStackSize, *fields.default_stack_size);

  std::vector<uint8_t> bytes(pe_data + kPayloadSize, 0);
  std::copy(xex::kMagic.begin(), xex::kMagic.end(), bytes.begin() + xex::kMagicOffset);
  PutU32(bytes, xex::kModuleFlagsOffset, 0);
  PutU32(bytes, xex::kPeDataOffsetOffset, pe_data);
  PutU32(bytes, xex::kSecurityInfoOffsetOffset, security_info);
  PutU32(bytes, xex::kOptionalHeaderCountOffset, count);
  uint32_t entry = xex::kOptionalHeaderTableOffset;
  for (const auto& [key, value] : optional_headers) {
    PutU32(bytes, entry, key);
    PutU32(bytes, entry + 4, value);
    entry += xex::kOptionalHeaderSize;
  }
  if (fields.title_id) PutU32(bytes, execution_info + xex::kExecutionInfoTitleIdOffset, *fields.title_id);
  // Filler that nothing reads, so the PE data offset points at real bytes.
  for (uint32_t i = 0; i < kPayloadSize; ++i) bytes[pe_data + i] = static_cast<uint8_t>(i);
  return bytes;
}

std::string WriteTitleImage(const std::filesystem::path& path, const std::vector<uint8_t>& image) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  // Closing flushes the buffered bytes, so a write that fails only then, as on a full disk, still
  // sets the stream's state for the check below; the destructor would drop the error.
  if (file) file.close();
  if (!file) return "cannot write " + path.string() + ": " + std::strerror(errno);
  return {};
}

}  // namespace korvend::tools
