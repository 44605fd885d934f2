// Lookups read the converted block: big-endian words and guest addresses.

#include "game/data/name_directory.h"

#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::data {
namespace {

const char* HostText(uint32_t address) { return GuestRecord<const char>(address); }

bool HasMagic(uint32_t block) { return GuestRecord<DirectoryHeader>(block)->magic == kDirectoryMagic; }

// Bytes are taken as unsigned, so those from 0x80 up add positive values. For "AB" the byte sum is
// 65 + 66 = 131 and the other form gives 65 * 31 + 66 = 2081, kept to 24 bits at each step.
uint32_t HashName(uint32_t organisation, const char* name) {
  uint32_t hash = 0;
  for (const auto* c = reinterpret_cast<const uint8_t*>(name); *c != 0; ++c) {
    hash = organisation == kDirectoryByteSumHash ? hash + *c : (hash * 31 + *c) & 0xFFFFFF;
  }
  return hash;
}

// The slot ends the search when it is empty or holds the name.
bool EndsSearch(const DirectoryEntry& slot, const char* name) {
  return slot.name == 0 || std::strcmp(HostText(slot.name), name) == 0;
}

}  // namespace

int32_t FindNameInHashedDirectory(uint32_t block, uint32_t name, int32_t notFound) {
  if (block == 0 || name == 0 || !HasMagic(block)) return notFound;
  const DirectoryHeader& header = *GuestRecord<DirectoryHeader>(block);
  uint32_t organisation = header.organisation;
  if (organisation != kDirectoryByteSumHash && organisation != kDirectoryTimes31Hash) return notFound;
  // A slot count of 0 would divide by zero below.
  if (header.slot_count <= 0) return notFound;
  // With 64 bits the probe sums cannot wrap: a slot count below 2^31 keeps j below 2^30 and j * j
  // below 2^60.
  const uint64_t slots = static_cast<uint32_t>(static_cast<int32_t>(header.slot_count));
  const DirectoryEntry* table = GuestRecord<DirectoryEntry>(header.table);
  const char* text = HostText(name);
  const uint64_t home = HashName(organisation, text) % slots;

  // An empty slot means the name is absent, which holds only if the table was filled in this same
  // probe order.
  auto result = [&](const DirectoryEntry& slot) { return slot.name == 0 ? notFound : int32_t{slot.value}; };

  // Quadratic steps first, then a linear sweep on from the last quadratic one.
  uint64_t step = 0;
  // The j == 0 case probes the home slot even when there is a single slot and slots / 2 is 0. With
  // 11 slots, j runs from 0 to 4 and probes home + 0, 1, 4, 9 and 16, the last wrapping to 5.
  for (uint64_t j = 0; j == 0 || j < slots / 2; ++j) {
    step = j * j;
    const DirectoryEntry& slot = table[(home + step) % slots];
    if (EndsSearch(slot, text)) return result(slot);
  }
  // Covers each slot once, so a name the quadratic steps missed is still found and a full table
  // without it ends the search. In the 11-slot case it starts at home + 17, which wraps to 6.
  for (uint64_t k = 1; k <= slots; ++k) {
    const DirectoryEntry& slot = table[(home + step + k) % slots];
    if (EndsSearch(slot, text)) return result(slot);
  }
  return notFound;
}

int32_t LookupNameDirectory(uint32_t block, uint32_t name, int32_t notFound) {
  if (block == 0 || name == 0) return notFound;
  // A block without the magic is itself the bucket table.
  uint32_t table = block;
  if (HasMagic(block)) {
    const DirectoryHeader& header = *GuestRecord<DirectoryHeader>(block);
    if (header.organisation != kDirectoryBucketed) return FindNameInHashedDirectory(block, name, notFound);
    table = header.table;
  }
  const char* text = HostText(name);
  auto first = static_cast<uint8_t>(text[0]);
  // Only 0x30..0x7F have a bucket (0x7F: the all-entries one).
  if (first < kDirectoryFirstBucketByte || first > 0x7F || table == 0) return notFound;
  // A name starting with 'A' (0x41) uses bucket 0x41 - 0x30 = 17.
  const DirectoryBucket& bucket = GuestRecord<DirectoryBucket>(table)[first - kDirectoryFirstBucketByte];
  const DirectoryEntry* entries = GuestRecord<DirectoryEntry>(bucket.entries);
  for (int32_t index = 0; index < bucket.count; ++index) {
    // Entries are compared in stored order, so the first of two equal names wins.
    if (std::strcmp(HostText(entries[index].name), text) == 0) return entries[index].value;
  }
  return notFound;
}

uint32_t FindDirectoryNameByValue(uint32_t block, int32_t value) {
  if (block == 0) return 0;
  const DirectoryEntry* entries = nullptr;
  int32_t count = 0;
  const DirectoryHeader& header = *GuestRecord<DirectoryHeader>(block);
  // A refused block, organisation 3, also comes this way, and its slot count of 0 ends the loop at
  // once.
  if (HasMagic(block) && header.organisation != kDirectoryBucketed) {
    entries = GuestRecord<DirectoryEntry>(header.table);
    count = header.slot_count;
  } else {
    uint32_t table = HasMagic(block) ? static_cast<uint32_t>(header.table) : block;
    const DirectoryBucket& all = GuestRecord<DirectoryBucket>(table)[kDirectoryAllEntriesBucket];
    entries = GuestRecord<DirectoryEntry>(all.entries);
    count = all.count;
  }
  for (int32_t index = 0; index < count; ++index) {
    // Empty slots carry a value word too, so the name is tested first. The result is a guest
    // address inside the block, not a copy.
    if (entries[index].name != 0 && entries[index].value == value) return entries[index].name;
  }
  return 0;
}

}  // namespace korvend::data
