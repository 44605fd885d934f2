#pragma once
// Archives "FArc" (entries stored plain) and "FArC" (entries stored plain or as
// one gzip member): the header block's directory parsed into a growable array
// of 144-byte entries, lookup by name ignoring case, and each entry's bytes.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

constexpr uint32_t kArchiveMagicPlain = 0x46417263;       // "FArc"
constexpr uint32_t kArchiveMagicCompressed = 0x46417243;  // "FArC"
constexpr uint32_t kArchiveNameSize = 128;                // names of at most 127 characters

struct ArchiveEntry {
  char name[kArchiveNameSize];
  be_u32 data_offset;    // from the file; 0 for pooled entries
  be_u32 stored_size;
  be_u32 unpacked_size;  // 0: stored plain
  be_u32 data;           // 0: the bytes lie at base + data offset
};
KORVEND_RECORD_SIZE(ArchiveEntry, 144);
KORVEND_FIELD_AT(ArchiveEntry, name, 0);
KORVEND_FIELD_AT(ArchiveEntry, data_offset, 128);
KORVEND_FIELD_AT(ArchiveEntry, stored_size, 132);
KORVEND_FIELD_AT(ArchiveEntry, unpacked_size, 136);
KORVEND_FIELD_AT(ArchiveEntry, data, 140);

// +16..+39 is a growable array (game/data/growable_array.h) of ArchiveEntry;
// the directory keeps the parsed block's size in the array's first spare word.
struct ArchiveDirectory {
  be_u32 base;            // the header block last parsed; 0 after a clear
  be_u32 magic;
  be_u32 directory_size;  // D: the header block is D + 8 bytes
  be_u32 header_word;     // the file's word at offset 8, unused
  be_u32 entries_owner;
  be_u32 block_size;      // bytes of the block at base that entries may lie in
  uint8_t pad_18[4];
  be_u32 entries_begin;
  be_u32 entries_end;
  be_u32 entries_capacity;
};
KORVEND_RECORD_SIZE(ArchiveDirectory, 40);
KORVEND_FIELD_AT(ArchiveDirectory, base, 0);
KORVEND_FIELD_AT(ArchiveDirectory, magic, 4);
KORVEND_FIELD_AT(ArchiveDirectory, directory_size, 8);
KORVEND_FIELD_AT(ArchiveDirectory, header_word, 12);
KORVEND_FIELD_AT(ArchiveDirectory, entries_owner, 16);
KORVEND_FIELD_AT(ArchiveDirectory, block_size, 20);
KORVEND_FIELD_AT(ArchiveDirectory, entries_begin, 28);
KORVEND_FIELD_AT(ArchiveDirectory, entries_end, 32);
KORVEND_FIELD_AT(ArchiveDirectory, entries_capacity, 36);

// Where the entry array's header lies in the directory.
constexpr uint32_t kArchiveEntriesAt = 16;

// All take the directory's guest address.
void ConstructArchiveDirectory(uint32_t directory);
void DestroyArchiveDirectory(uint32_t directory);
// Base, D, the header word and the entries go; the magic and the storage stay.
void ClearArchiveDirectory(uint32_t directory);

// Parses the header block of `block_size` bytes at `block`, which must outlive
// every read through the directory. 1 when parsed; 0 with no entries (and a
// logged reason) for a bad magic, a block too short for its header or its
// directory, a name without a terminator in 128 bytes, or an entry that passes
// the block. A null block returns 0 and changes nothing.
int32_t ParseArchiveHeader(uint32_t directory, uint32_t block, uint32_t block_size);

// The first entry whose whole name equals `name` ignoring case, else -1.
int32_t FindArchiveEntry(uint32_t directory, uint32_t name);
uint32_t GetArchiveEntryCount(uint32_t directory);

// Each yields 0 for an index outside the directory.
uint32_t GetArchiveEntryOffset(uint32_t directory, int32_t index);
uint32_t GetArchiveEntryStoredSize(uint32_t directory, int32_t index);
uint32_t GetArchiveEntryLength(uint32_t directory, int32_t index);  // 0 for a plain entry
// The entry's bytes: its data pointer, else base + offset when the data lies
// inside the parsed block.
uint32_t GetArchiveEntryData(uint32_t directory, int32_t index);

// Copies a plain entry or inflates a compressed one into `destination`, which
// holds the unpacked size (the stored size for a plain entry). 1 when the
// bytes were produced and, for a gzip member, its trailer matched them.
int32_t ReadArchiveEntry(uint32_t directory, uint32_t destination, int32_t index);

}  // namespace korvend::data
