/*
 * Looks up entries of a parsed directory and produces their bytes. The getters and
 * ReadArchiveEntry go through EntryAt, which turns a bad index into null, and the data readers go
 * on through EntrySource, which decides where the bytes lie. FindArchiveEntry supplies the index
 * the others take, and its -1 for a missing name simply yields 0 from them.
 */
#include "game/data/archive_directory.h"

#include "game/memory/xmem_alloc.h"
#include "game/data/gzip_member.h"
#include "game/data/growable_array.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/string_functions.h"

#include <cstddef>

namespace korvend::data {
namespace {

const ArchiveEntry* EntryAt(uint32_t directory, int32_t index) {
  // The sign is tested before the cast; an empty directory has a count of 0 and refuses every
  // index.
  if (index < 0 || static_cast<uint32_t>(index) >= GetArchiveEntryCount(directory)) return nullptr;
  return GuestRecord<ArchiveEntry>(GrowableArrayAt(directory + kArchiveEntriesAt, sizeof(ArchiveEntry), index));
}

// The entry's bytes when they lie where the entry says: its data pointer, or
// base + offset with the whole stored size inside the parsed block; else 0.
uint32_t EntrySource(uint32_t directory, const ArchiveEntry& entry) {
  // An entry with its own pointer need not lie in the parsed block, so the block's bound applies
  // only to offsets.
  if (entry.data != 0u) return entry.data;
  const ArchiveDirectory& record = *GuestRecord<ArchiveDirectory>(directory);
  // The 64-bit sum keeps offset 0xFFFFFFF0 with size 0x20 from wrapping to 0x10 and passing. An
  // entry that ends exactly at the block's end is accepted.
  if (uint64_t{entry.data_offset} + entry.stored_size > record.block_size) return 0;
  return record.base + entry.data_offset;
}

}  // namespace

uint32_t GetArchiveEntryCount(uint32_t directory) {
  return GrowableArrayCount(directory + kArchiveEntriesAt, sizeof(ArchiveEntry));
}

int32_t FindArchiveEntry(uint32_t directory, uint32_t name) {
  uint32_t count = GetArchiveEntryCount(directory);
  // Steps through the array by entry size instead of indexing it; with no entries the address is
  // never read.
  uint32_t entry_name = GuestRecord<ArchiveDirectory>(directory)->entries_begin + offsetof(ArchiveEntry, name);
  for (uint32_t index = 0; index < count; ++index, entry_name += sizeof(ArchiveEntry)) {
    if (crt::_stricmp(entry_name, name) == 0) return static_cast<int32_t>(index);
  }
  return -1;
}

uint32_t GetArchiveEntryOffset(uint32_t directory, int32_t index) {
  const ArchiveEntry* entry = EntryAt(directory, index);
  return entry != nullptr ? static_cast<uint32_t>(entry->data_offset) : 0;
}

uint32_t GetArchiveEntryStoredSize(uint32_t directory, int32_t index) {
  const ArchiveEntry* entry = EntryAt(directory, index);
  return entry != nullptr ? static_cast<uint32_t>(entry->stored_size) : 0;
}

uint32_t GetArchiveEntryLength(uint32_t directory, int32_t index) {
  const ArchiveEntry* entry = EntryAt(directory, index);
  return entry != nullptr ? static_cast<uint32_t>(entry->unpacked_size) : 0;
}

uint32_t GetArchiveEntryData(uint32_t directory, int32_t index) {
  const ArchiveEntry* entry = EntryAt(directory, index);
  return entry != nullptr ? EntrySource(directory, *entry) : 0;
}

int32_t ReadArchiveEntry(uint32_t directory, uint32_t destination, int32_t index) {
  const ArchiveEntry* entry = EntryAt(directory, index);
  if (destination == 0 || entry == nullptr) return 0;
  uint32_t source = EntrySource(directory, *entry);
  // An entry with no stored bytes counts as not read, so 0 does not always mean damaged data.
  if (source == 0 || entry->stored_size == 0u) return 0;
  // A nonzero unpacked size is what marks an entry as compressed. Entries of an "FArc" archive are
  // parsed with 0 here and so are copied.
  if (entry->unpacked_size != 0u) {
    return InflateGzipMember(destination, entry->unpacked_size, source, entry->stored_size) >= 0 ? 1 : 0;
  }
  core::CopyMemoryAuto(destination, source, entry->stored_size);
  return 1;
}

}  // namespace korvend::data
