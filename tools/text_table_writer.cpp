/*
 * Fills the offset table while appending the texts behind it; ids without a text share one zero
 * byte right after the table, and ids in `texts` at or above `count` are ignored.
 */
#include "tools/text_table_writer.h"

namespace korvend::tools {
namespace {

void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(word >> (24 - 8 * i));
}

}  // namespace

std::vector<uint8_t> BuildTextTable(uint32_t count, const std::map<uint32_t, std::string>& texts) {
  // For two messages the closing zero word is at 8 and the shared empty text at 12.
  const uint32_t empty = (count + 1) * 4;
  std::vector<uint8_t> bytes(empty + 1, 0);
  for (uint32_t id = 0; id < count; ++id) {
    const auto found = texts.find(id);
    if (found == texts.end()) {
      PutWord(bytes, id * 4, empty);
      continue;
    }
    PutWord(bytes, id * 4, static_cast<uint32_t>(bytes.size()));
    bytes.insert(bytes.end(), found->second.begin(), found->second.end());
    bytes.push_back(0);
  }
  return bytes;
}

}  // namespace korvend::tools
