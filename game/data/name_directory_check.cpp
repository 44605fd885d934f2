// The conversion and the lookups trust every offset and count of a directory
// file; this is where a loaded block earns that trust. Everything is read
// little-endian, as the file holds it, and no sum may wrap.

#include "game/data/name_directory.h"

#include "platform/runtime/guest_memory.h"

#include <fmt/format.h>

#include <cstring>
#include <optional>
#include <vector>

namespace korvend::data {
namespace {

constexpr uint32_t kHeaderSize = sizeof(DirectoryHeader);
constexpr uint32_t kEntrySize = sizeof(DirectoryEntry);

// A byte range [begin, end) of the block that the conversion rewrites.
struct Region {
  const char* what;
  uint64_t begin;
  uint64_t end;
};

// Run picks the layout, and each check returns the first failure or nullopt. The order within a
// check matters: a table is registered with AddRegion, which proves it lies inside the block,
// before Word reads from it, and the regions are complete before CheckName compares names with
// them.
class BlockCheck {
 public:
  BlockCheck(uint32_t block, uint32_t size) : bytes_(vela::GuestMemory::HostAddress(block)), size_(size) {}

  std::string Run();

 private:
  // Does no bounds check of its own, so callers must have shown that all four bytes lie inside the
  // block. The highest byte is taken first: 20 02 00 00 in the file gives 0x220, or 544, whatever
  // the host's byte order.
  uint32_t Word(uint64_t at) const {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | bytes_[at + static_cast<uint32_t>(i)];
    return value;
  }
  int32_t SignedWord(uint64_t at) const { return static_cast<int32_t>(Word(at)); }

  std::optional<std::string> AddRegion(const char* what, uint64_t begin, uint64_t length);
  std::optional<std::string> CheckName(const char* owner, uint32_t index, uint32_t offset) const;
  std::optional<std::string> CheckHeaded();
  std::optional<std::string> CheckHashed();
  std::optional<std::string> CheckBucketed(uint32_t table);
  std::optional<std::string> CheckBuckets(uint32_t table, uint64_t all_begin, uint64_t all_end) const;

  const uint8_t* bytes_;
  uint64_t size_;
  std::vector<Region> regions_;
};

std::optional<std::string> BlockCheck::AddRegion(const char* what, uint64_t begin, uint64_t length) {
  // The offset has 32 bits and the longest table is under 2^34 bytes, so the 64-bit sum cannot
  // wrap.
  uint64_t end = begin + length;
  if (end > size_) {
    return fmt::format("the {} at offset {} ({} bytes) passes the block's end", what, begin, length);
  }
  for (const Region& region : regions_) {
    // Half-open ranges may touch: a table at 32 right after the header [0, 32) passes, while one
    // at 28 is refused. An overlap would have the same words converted twice.
    if (begin < region.end && region.begin < end) {
      return fmt::format("the {} at offset {} overlaps the {} at offset {}", what, begin, region.what, region.begin);
    }
  }
  regions_.push_back({what, begin, end});
  return std::nullopt;
}

std::optional<std::string> BlockCheck::CheckName(const char* owner, uint32_t index, uint32_t offset) const {
  // Must come before the memchr, whose length size_ - offset would otherwise wrap.
  if (offset >= size_) return fmt::format("{} {}: name offset {} lies outside the block", owner, index, offset);
  const void* terminator = std::memchr(bytes_ + offset, 0, size_ - offset);
  if (terminator == nullptr) return fmt::format("{} {}: the name at offset {} has no terminator", owner, index, offset);
  // One past the terminator, so the terminating zero must also stay clear of the rewritten words.
  // Names are compared with regions only, so two entries may share one name's bytes.
  uint64_t end = static_cast<uint64_t>(static_cast<const uint8_t*>(terminator) - bytes_) + 1;
  for (const Region& region : regions_) {
    if (offset < region.end && region.begin < end) {
      return fmt::format("{} {}: the name at offset {} overlaps the {}", owner, index, offset, region.what);
    }
  }
  return std::nullopt;
}

std::optional<std::string> BlockCheck::CheckHashed() {
  int32_t slots = SignedWord(16);
  if (slots <= 0) return fmt::format("slot count {} of a hashed directory", slots);
  uint32_t table = Word(12);
  if (auto error = AddRegion("slot table", table, uint64_t{kEntrySize} * static_cast<uint32_t>(slots))) return error;
  for (uint32_t slot = 0; slot < static_cast<uint32_t>(slots); ++slot) {
    uint32_t name = Word(uint64_t{table} + slot * uint64_t{kEntrySize});
    // Zero marks an empty slot and is not an offset; the conversion leaves it at zero too.
    if (name == 0) continue;
    if (auto error = CheckName("slot", slot, name)) return error;
  }
  return std::nullopt;
}

// Every non-empty bucket's run must be whole entries of the all-entries
// array; an unconverted bucket must read as empty.
std::optional<std::string> BlockCheck::CheckBuckets(uint32_t table, uint64_t all_begin, uint64_t all_end) const {
  for (uint32_t bucket = 0; bucket < kDirectoryAllEntriesBucket; ++bucket) {
    uint64_t at = uint64_t{table} + bucket * uint64_t{sizeof(DirectoryBucket)};
    int32_t count = SignedWord(at);
    uint32_t entries = Word(at + 4);
    if (entries == 0) {
      // The conversion skips a bucket whose entries word is 0 and leaves its count unswapped, so
      // only a count of 0 still reads correctly afterwards.
      if (count != 0) return fmt::format("bucket {} holds {} entries at offset 0", bucket, count);
      continue;
    }
    // A count of 0 or less makes the lookup's loop run no times, so the offset is never followed.
    if (count <= 0) continue;
    uint64_t end = entries + uint64_t{kEntrySize} * static_cast<uint32_t>(count);
    // Entries are converted through the all-entries array alone, so a run outside it would stay
    // little-endian. With 10 entries at 672 the array ends at 752: a run of 3 at 688 passes, but
    // one at 692 starts inside an entry.
    if (entries < all_begin || end > all_end || (entries - all_begin) % kEntrySize != 0) {
      return fmt::format("bucket {}: {} entries at offset {} are not a run of the all-entries array", bucket, count,
                         entries);
    }
  }
  return std::nullopt;
}

std::optional<std::string> BlockCheck::CheckBucketed(uint32_t table) {
  if (auto error = AddRegion("bucket table", table, kDirectoryBucketTableSize)) return error;
  // Bucket 79 lies 632 bytes into the 640-byte table.
  uint64_t all = uint64_t{table} + kDirectoryAllEntriesBucket * uint64_t{sizeof(DirectoryBucket)};
  int32_t count = SignedWord(all);
  uint32_t entries = Word(all + 4);
  uint32_t total = count > 0 ? static_cast<uint32_t>(count) : 0;
  if (entries == 0 && count != 0) return fmt::format("the all-entries bucket holds {} entries at offset 0", count);
  if (entries != 0) {
    if (auto error = AddRegion("entry array", entries, uint64_t{kEntrySize} * total)) return error;
  }
  // With no all-entries array the range is empty, and any bucket that claims entries is refused.
  if (auto error = CheckBuckets(table, entries, entries + uint64_t{kEntrySize} * total)) return error;
  for (uint32_t index = 0; index < total; ++index) {
    if (auto error = CheckName("entry", index, Word(entries + uint64_t{kEntrySize} * index))) return error;
  }
  return std::nullopt;
}

std::optional<std::string> BlockCheck::CheckHeaded() {
  if (size_ < kHeaderSize) return fmt::format("{} bytes are too short for the {}-byte header", size_, kHeaderSize);
  if (auto error = AddRegion("header", 0, kHeaderSize)) return error;
  // Each organisation other than 0 is checked as hashed, matching the branch FixupDirectoryBlock
  // takes.
  return Word(4) == kDirectoryBucketed ? CheckBucketed(Word(12)) : CheckHashed();
}

std::string BlockCheck::Run() {
  if (size_ < 4) return fmt::format("{} bytes hold no directory", size_);
  // Without the magic the block has no header and the bucket table starts at offset 0.
  std::optional<std::string> error = Word(0) == kDirectoryMagic ? CheckHeaded() : CheckBucketed(0);
  return error.value_or(std::string());
}

}  // namespace

std::string CheckDirectoryBlock(uint32_t block, uint32_t size) {
  if (block == 0) return "no block";
  return BlockCheck(block, size).Run();
}

}  // namespace korvend::data
