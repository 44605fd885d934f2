/*
 * Turns names and values into a directory file, either sorted into buckets by first byte or placed
 * in hash slots. BuildNameDirectory refuses unusable names first, then hands over to BuildBucketed
 * or BuildHashed. Both size their fixed tables up front and append each name at the end while
 * filling its 8-byte entry of name offset and value, so the tables never move. Only the hashed
 * form can still report an error after the name check.
 */
#include "tools/name_directory_writer.h"

#include <algorithm>
#include <optional>

namespace korvend::tools {
namespace {

constexpr uint32_t kMagicInFile = 0x44484244;  // the bytes D, B, H, D
constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kBucketCount = 80;
constexpr uint32_t kAllEntriesBucket = 79;
constexpr uint32_t kFirstBucketByte = 0x30;
constexpr uint32_t kEntrySize = 8;

using Bytes = std::vector<uint8_t>;

void PutWord(Bytes& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Leaves the word at 8 and those from 20 on untouched; both callers pass a zero-filled buffer.
void PutHeader(Bytes& bytes, uint32_t organisation, uint32_t slot_count) {
  PutWord(bytes, 0, kMagicInFile);
  PutWord(bytes, 4, organisation);
  PutWord(bytes, 12, kHeaderSize);
  PutWord(bytes, 16, slot_count);
}

// Appends the name with its terminator; its offset.
uint32_t AppendName(Bytes& bytes, const std::string& name) {
  auto at = static_cast<uint32_t>(bytes.size());
  bytes.insert(bytes.end(), name.begin(), name.end());
  bytes.push_back(0);
  return at;
}

Bytes BuildBucketed(std::span<const DirectoryName> names, bool headed) {
  std::vector<DirectoryName> sorted(names.begin(), names.end());
  // Unsigned comparison puts bytes from 0x80 last whatever the sign of char, and stability keeps
  // the given order within a bucket. Reading name[0] relies on empty names having been refused.
  std::stable_sort(sorted.begin(), sorted.end(), [](const DirectoryName& a, const DirectoryName& b) {
    return static_cast<uint8_t>(a.name[0]) < static_cast<uint8_t>(b.name[0]);
  });
  uint32_t table = headed ? kHeaderSize : 0;
  uint32_t entries = table + kBucketCount * kEntrySize;
  Bytes bytes(entries + sorted.size() * kEntrySize, 0);
  if (headed) PutHeader(bytes, 0, 0);
  std::vector<uint32_t> counts(kAllEntriesBucket, 0);
  for (size_t i = 0; i < sorted.size(); ++i) {
    uint32_t at = entries + static_cast<uint32_t>(i) * kEntrySize;
    PutWord(bytes, at, AppendName(bytes, sorted[i].name));
    PutWord(bytes, at + 4, static_cast<uint32_t>(sorted[i].value));
    uint32_t first = static_cast<uint8_t>(sorted[i].name[0]);
    // Buckets 0 to 78 cover 0x30 to 0x7E. "Alpha" starts with 0x41 and goes to bucket 17, whose
    // record is at 32 + 17 * 8 = 168 in the headed form.
    if (first < kFirstBucketByte || first >= kFirstBucketByte + kAllEntriesBucket) continue;
    uint32_t bucket = first - kFirstBucketByte;
    // Sorting has made the bucket's entries contiguous, so the offset of the first and a count
    // describe them all.
    if (counts[bucket]++ == 0) PutWord(bytes, table + bucket * kEntrySize + 4, at);
    PutWord(bytes, table + bucket * kEntrySize, counts[bucket]);
  }
  if (!sorted.empty()) {
    PutWord(bytes, table + kAllEntriesBucket * kEntrySize, static_cast<uint32_t>(sorted.size()));
    PutWord(bytes, table + kAllEntriesBucket * kEntrySize + 4, entries);
  }
  return bytes;
}

// The first free slot of the name's probe sequence over m slots: home,
// quadratic steps while j < m/2, then m linear steps on from the last one.
std::optional<uint64_t> FirstFreeSlot(uint64_t home, const std::vector<bool>& taken) {
  uint64_t slots = taken.size();
  if (!taken[home]) return home;
  uint64_t step = 0;
  for (uint64_t j = 1; j < slots / 2; ++j) {
    step = j * j;
    if (!taken[(home + step) % slots]) return (home + step) % slots;
  }
  // Makes a full turn, so the search gives up only when every slot is taken. With 8 slots and home
  // 0 the quadratic part tries 1, 4 and 1, and this loop starts at 10 % 8 = 2.
  for (uint64_t k = 1; k <= slots; ++k) {
    if (!taken[(home + step + k) % slots]) return (home + step + k) % slots;
  }
  return std::nullopt;
}

std::optional<Bytes> BuildHashed(std::span<const DirectoryName> names, const DirectoryOptions& options,
                                 std::string& error) {
  uint32_t slots = options.slot_count;
  Bytes bytes(kHeaderSize + uint64_t{slots} * kEntrySize, 0);
  PutHeader(bytes, static_cast<uint32_t>(options.hash), slots);
  std::vector<bool> taken(slots, false);
  for (const DirectoryName& name : names) {
    std::optional<uint64_t> free;
    // Guards the modulo against zero slots: any name then fails below, while an empty list gives a
    // bare header.
    if (slots != 0) free = FirstFreeSlot(DirectoryNameHash(options.hash, name.name) % slots, taken);
    if (!free) {
      error = "no free slot for \"" + name.name + "\" among " + std::to_string(slots) + " slots";
      return std::nullopt;
    }
    // Names are not compared, so a duplicate takes a slot of its own.
    taken[*free] = true;
    uint32_t at = kHeaderSize + static_cast<uint32_t>(*free) * kEntrySize;
    PutWord(bytes, at, AppendName(bytes, name.name));
    PutWord(bytes, at + 4, static_cast<uint32_t>(name.value));
  }
  return bytes;
}

}  // namespace

uint32_t DirectoryNameHash(DirectoryHash hash, const std::string& name) {
  uint32_t h = 0;
  for (char c : name) {
    auto byte = static_cast<uint8_t>(c);
    // For "AB" the byte sum is 131 and the other hash is 65 * 31 + 66 = 2081, kept to 24 bits.
    h = hash == DirectoryHash::kByteSum ? h + byte : (h * 31 + byte) & 0xFFFFFF;
  }
  return h;
}

BuiltDirectory BuildNameDirectory(std::span<const DirectoryName> names, const DirectoryOptions& options) {
  for (const DirectoryName& name : names) {
    if (name.name.empty() || name.name.find('\0') != std::string::npos) {
      return {{}, "name \"" + name.name + "\" is empty or holds a zero byte"};
    }
  }
  if (options.form != DirectoryForm::kHashed) {
    return {BuildBucketed(names, options.form == DirectoryForm::kHeaded), {}};
  }
  BuiltDirectory built;
  // On failure bytes stays empty and BuildHashed has filled in the error.
  if (std::optional<Bytes> bytes = BuildHashed(names, options, built.error)) built.bytes = std::move(*bytes);
  return built;
}

}  // namespace korvend::tools
