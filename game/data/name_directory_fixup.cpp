/*
 * Turns a loaded directory from file form into the form the lookups read: words become big-endian
 * and offsets become guest addresses. OnDirectoryLoaded drives it, checking the block first and
 * then either converting it or overwriting its header with an empty directory. Conversion runs
 * from the outside in, since the header gives the table and the table gives the entries.
 */
#include "game/data/name_directory.h"

#include "game/data/load_request.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

namespace korvend::data {
namespace {

// The word as the file wrote it (little-endian).
uint32_t FileWord(const be_u32& word) { return ByteSwap(static_cast<uint32_t>(word)); }

void SwapWord(be_u32& word) { word = FileWord(word); }
void SwapWord(be_i32& word) { word = static_cast<int32_t>(ByteSwap(static_cast<uint32_t>(word))); }

void FixupSlots(uint32_t block, const DirectoryHeader& header) {
  DirectoryEntry* slots = GuestRecord<DirectoryEntry>(header.table);
  for (int32_t slot = 0; slot < header.slot_count; ++slot) {
    SwapWord(slots[slot].name);
    // Tested after the swap and before the block address is added, so an empty slot keeps name 0
    // and still ends a search.
    if (slots[slot].name != 0) slots[slot].name = block + slots[slot].name;
    SwapWord(slots[slot].value);
  }
}

void FixupBuckets(uint32_t block, uint32_t table) {
  DirectoryBucket* buckets = GuestRecord<DirectoryBucket>(table);
  for (uint32_t bucket = 0; bucket < kDirectoryBucketCount; ++bucket) {
    // Zero reads the same in both byte orders, so this test works on the unconverted word.
    if (buckets[bucket].entries == 0) continue;
    SwapWord(buckets[bucket].count);
    buckets[bucket].entries = block + FileWord(buckets[bucket].entries);
  }
  // The other buckets' runs lie inside this array, so walking it alone converts each entry exactly
  // once.
  const DirectoryBucket& all = buckets[kDirectoryAllEntriesBucket];
  DirectoryEntry* entries = GuestRecord<DirectoryEntry>(all.entries);
  for (int32_t index = 0; index < all.count; ++index) {
    entries[index].name = block + FileWord(entries[index].name);
    SwapWord(entries[index].value);
  }
}

// Written in converted form already, so it must not go through FixupDirectoryBlock.
void MakeEmptyDirectory(uint32_t block) {
  DirectoryHeader empty{};
  empty.magic = kDirectoryMagic;
  empty.organisation = kDirectoryEmpty;
  *GuestRecord<DirectoryHeader>(block) = empty;
}

}  // namespace

void SwapDirectoryHeader(uint32_t header) {
  be_u32* words = GuestRecord<be_u32>(header);
  for (uint32_t i = 0; i < sizeof(DirectoryHeader) / 4; ++i) SwapWord(words[i]);
}

void FixupDirectoryBlock(uint32_t block) {
  if (block == 0) return;
  DirectoryHeader& header = *GuestRecord<DirectoryHeader>(block);
  // A second conversion would fail this test, because the magic is already swapped, and would
  // treat the header as a bucket table.
  if (FileWord(header.magic) != kDirectoryMagic) {
    FixupBuckets(block, block);
    return;
  }
  SwapDirectoryHeader(block);
  header.table = block + header.table;
  if (header.organisation != kDirectoryBucketed) {
    FixupSlots(block, header);
    return;
  }
  FixupBuckets(block, header.table);
}

uint32_t OnDirectoryLoaded(uint32_t data, uint32_t context) {
  if (data == 0) return 0;
  // Preset so that a missing context ends in the refusal below.
  std::string error = "no load request to give the block's size";
  std::string_view path = "?";
  if (context != 0) {
    const LoadRequest& request = *GuestRecord<LoadRequest>(context);
    if (request.path != 0) path = ReadGuestString(request.path);
    error = CheckDirectoryBlock(data, request.size);
  }
  if (error.empty()) {
    // Zeros of at least 640 bytes pass the check as a headerless table of empty buckets, hence the
    // separate warning.
    if (IsBlankBlock(data, GuestRecord<LoadRequest>(context)->size)) {
      VELA_LOG("data", spdlog::level::warn, "name directory \"{}\" is all zero bytes; it finds nothing", path);
    }
    FixupDirectoryBlock(data);
    return 0;
  }
  VELA_LOG("data", spdlog::level::err, "name directory \"{}\" at 0x{:08X} refused: {}; it finds nothing", path, data,
           error);
  MakeEmptyDirectory(data);
  return 0;
}

}  // namespace korvend::data
