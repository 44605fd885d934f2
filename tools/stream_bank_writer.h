#pragma once
// Writes stream bank files as the stream library loads them: every field
// little-endian; "SBK" and a byte, the entry count, the data offset (where
// the entries' data begin, a whole number of sectors past the index), then
// per entry its byte size and a word that is not read; each entry's data
// starts on a 2,048-byte sector boundary. Damage variants each break one
// rule the loader checks.

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kStreamBankSector = 2048;

struct StreamBankSpec {
  std::vector<std::vector<uint8_t>> entries;
};

std::vector<uint8_t> BuildStreamBank(const StreamBankSpec& spec);
// The byte offset of entry `k`'s data in BuildStreamBank's file.
uint32_t StreamBankEntryOffset(const StreamBankSpec& spec, uint32_t k);
// A spec of `count` entries whose sizes vary (some ending mid-sector).
StreamBankSpec PatternStreamBank(uint32_t count, uint32_t seed);

enum class StreamBankDamage {
  kBadSignature,      // "SBX"
  kCountAboveLimit,   // 65,537 entries declared
  kCount65536,        // 65,536 entries declared
  kCountTopBit,       // the count's top bit set
  kEndsBeforeEntries, // 300 entries declared, the file cut inside its index
  kEntryTooLarge,     // an entry of 65,536 sectors or more
};
inline constexpr StreamBankDamage kAllStreamBankDamages[] = {
    StreamBankDamage::kBadSignature, StreamBankDamage::kCountAboveLimit, StreamBankDamage::kCount65536,
    StreamBankDamage::kCountTopBit,  StreamBankDamage::kEndsBeforeEntries, StreamBankDamage::kEntryTooLarge};

std::vector<uint8_t> BuildDamagedStreamBank(StreamBankDamage damage);
const char* StreamBankDamageName(StreamBankDamage damage);

}  // namespace korvend::tools
