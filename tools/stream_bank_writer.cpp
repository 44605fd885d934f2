/*
 * Lays out stream banks in memory. One helper writes the header and index from a list of sizes;
 * the well-formed builder appends the entries' bytes after it, while most damage variants return
 * an index with no entry data behind it. The offset function repeats the builder's rounding
 * without building anything, so the two must change together.
 */
#include "tools/stream_bank_writer.h"

namespace korvend::tools {
namespace {

constexpr uint32_t kHeaderBytes = 12;
constexpr uint32_t kEntryBytes = 8;

uint32_t RoundUp(uint32_t bytes) { return (bytes + kStreamBankSector - 1) / kStreamBankSector * kStreamBankSector; }

void PutWord(std::vector<uint8_t>& out, uint32_t at, uint32_t value) {
  for (uint32_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Header and index of `sizes`, the data offset after them.
std::vector<uint8_t> Index(uint32_t count, const std::vector<uint32_t>& sizes) {
  // The index holds as many entries as `sizes`, whatever `count` says, so a header can declare
  // 65,537 entries over an index of three.
  const auto entries = static_cast<uint32_t>(sizes.size());
  // Three entries take 12 + 8 * 3 = 36 bytes, which puts the data offset at 2,048.
  const uint32_t data_offset = RoundUp(kHeaderBytes + kEntryBytes * entries);
  std::vector<uint8_t> out(data_offset, 0);
  out[0] = 'S';
  out[1] = 'B';
  out[2] = 'K';
  PutWord(out, 4, count);
  PutWord(out, 8, data_offset);
  for (uint32_t k = 0; k < entries; ++k) {
    PutWord(out, kHeaderBytes + kEntryBytes * k, sizes[k]);
    PutWord(out, kHeaderBytes + kEntryBytes * k + 4, k);
  }
  return out;
}

}  // namespace

std::vector<uint8_t> BuildStreamBank(const StreamBankSpec& spec) {
  std::vector<uint32_t> sizes;
  for (const auto& entry : spec.entries) sizes.push_back(static_cast<uint32_t>(entry.size()));
  std::vector<uint8_t> out = Index(static_cast<uint32_t>(sizes.size()), sizes);
  for (const auto& entry : spec.entries) {
    out.insert(out.end(), entry.begin(), entry.end());
    // Rounding the whole file's size pads just this entry, because the file ended on a sector
    // boundary before it; an empty entry adds nothing and shares its offset with the next.
    out.resize(RoundUp(static_cast<uint32_t>(out.size())), 0);
  }
  return out;
}

// `k` may equal the entry count, which gives the file's size: entries of 100 and 2,049 bytes give
// 2,048, 4,096 and 8,192.
uint32_t StreamBankEntryOffset(const StreamBankSpec& spec, uint32_t k) {
  uint32_t offset = RoundUp(kHeaderBytes + kEntryBytes * static_cast<uint32_t>(spec.entries.size()));
  for (uint32_t i = 0; i < k; ++i) offset += RoundUp(static_cast<uint32_t>(spec.entries[i].size()));
  return offset;
}

StreamBankSpec PatternStreamBank(uint32_t count, uint32_t seed) {
  StreamBankSpec spec;
  for (uint32_t k = 0; k < count; ++k) {
    // Sizes run from 1 to 6,144 bytes, so no entry is empty; seed 1 starts with 98, 831 and 1,564.
    const uint32_t size = 1 + (k * 733 + seed * 97) % (3 * kStreamBankSector);
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(k * 31 + i * 7 + seed);
    spec.entries.push_back(std::move(bytes));
  }
  return spec;
}

std::vector<uint8_t> BuildDamagedStreamBank(StreamBankDamage damage) {
  const std::vector<uint32_t> three = {100, 2049, 4096};
  switch (damage) {
    case StreamBankDamage::kBadSignature: {
      std::vector<uint8_t> out = BuildStreamBank(PatternStreamBank(3, 1));
      out[2] = 'X';
      return out;
    }
    case StreamBankDamage::kCountAboveLimit:
      return Index(65537, three);
    case StreamBankDamage::kCount65536:
      return Index(65536, three);
    case StreamBankDamage::kCountTopBit:
      // Without its top bit this count is 3, which matches the index.
      return Index(0x80000003u, three);
    case StreamBankDamage::kEndsBeforeEntries: {
      // 300 entries need 2,412 bytes, so the header still gives a data offset of 4,096 while the
      // cut at 2,048 falls inside entry 254.
      std::vector<uint8_t> out = Index(300, std::vector<uint32_t>(300, 100));
      out.resize(kStreamBankSector);
      return out;
    }
    case StreamBankDamage::kEntryTooLarge:
      return Index(3, {100, 65536 * kStreamBankSector, 100});
  }
  return {};
}

const char* StreamBankDamageName(StreamBankDamage damage) {
  switch (damage) {
    case StreamBankDamage::kBadSignature:
      return "bad_signature";
    case StreamBankDamage::kCountAboveLimit:
      return "count_above_limit";
    case StreamBankDamage::kCount65536:
      return "count_65536";
    case StreamBankDamage::kCountTopBit:
      return "count_top_bit";
    case StreamBankDamage::kEndsBeforeEntries:
      return "ends_before_entries";
    case StreamBankDamage::kEntryTooLarge:
      return "entry_too_large";
  }
  return "unknown";
}

}  // namespace korvend::tools
