#pragma once
// Name directories ("DHBD" files): names mapped to 32-bit values, bucketed by
// the name's first byte or hashed with open addressing. Files are written
// little-endian with offsets from the file's start; once loaded they are
// converted in place, exactly once, into big-endian words and guest
// addresses, and every lookup reads the converted block.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <string>

namespace korvend::data {

// The first word once converted: the bytes D, H, B, D (the file holds D, B, H, D).
constexpr uint32_t kDirectoryMagic = 0x44484244;

enum DirectoryOrganisation : uint32_t {
  kDirectoryBucketed = 0,
  kDirectoryByteSumHash = 1,
  kDirectoryTimes31Hash = 2,
  // Any other value finds nothing; a refused block becomes this, with no slots.
  kDirectoryEmpty = 3,
};

struct DirectoryHeader {
  be_u32 magic;
  be_u32 organisation;
  be_u32 unused;
  be_u32 table;       // bucket table (bucketed) or slot table (hashed)
  be_i32 slot_count;  // m of a hashed directory
  be_u32 reserved[3];
};
KORVEND_RECORD_SIZE(DirectoryHeader, 32);
KORVEND_FIELD_AT(DirectoryHeader, magic, 0);
KORVEND_FIELD_AT(DirectoryHeader, organisation, 4);
KORVEND_FIELD_AT(DirectoryHeader, table, 12);
KORVEND_FIELD_AT(DirectoryHeader, slot_count, 16);

// Bucket b < 79 holds the names starting with byte 0x30 + b, as a run inside
// the all-entries array that bucket 79 holds. An empty bucket is {0, 0}.
struct DirectoryBucket {
  be_i32 count;
  be_u32 entries;
};
KORVEND_RECORD_SIZE(DirectoryBucket, 8);

constexpr uint32_t kDirectoryBucketCount = 80;
constexpr uint32_t kDirectoryAllEntriesBucket = 79;
constexpr uint32_t kDirectoryFirstBucketByte = 0x30;
constexpr uint32_t kDirectoryBucketTableSize = kDirectoryBucketCount * sizeof(DirectoryBucket);

// An entry of the all-entries array or a slot of a hashed table; a slot with
// name 0 is empty.
struct DirectoryEntry {
  be_u32 name;
  be_i32 value;
};
KORVEND_RECORD_SIZE(DirectoryEntry, 8);

// The loaded block's value for `name`, or notFound: also for a null block or
// name, an empty name, a first byte without a bucket (below 0x30 or from 0x80)
// and an organisation other than 0, 1 and 2.
int32_t LookupNameDirectory(uint32_t block, uint32_t name, int32_t notFound);

// The hashed form's lookup; notFound also for a block without the magic, a
// bucketed one, or a slot count of 0 or less.
int32_t FindNameInHashedDirectory(uint32_t block, uint32_t name, int32_t notFound);

// The first stored name whose value equals `value`, or 0.
uint32_t FindDirectoryNameByValue(uint32_t block, int32_t value);

// Byte-reverses each of the eight words at `header` in place.
void SwapDirectoryHeader(uint32_t header);

// Converts a loaded little-endian block in place. It trusts every offset and
// count, so a block from outside goes through CheckDirectoryBlock first.
void FixupDirectoryBlock(uint32_t block);

// Empty when the unconverted block of `size` bytes is safe to convert and
// read: header, tables, bucket runs and names (terminated) lie inside it, and
// no name overlaps the words the conversion rewrites. Otherwise what failed,
// with its value.
std::string CheckDirectoryBlock(uint32_t block, uint32_t size);

// Completion callback of a directory's load request (the context): checks
// the block against the request's size, then converts it. A refused block is
// logged and becomes an empty directory (organisation 3, no slots); the
// loader's buffers hold at least 2,048 bytes, so its 32-byte header fits.
// Returns 0, which lets the loader finish the request.
uint32_t OnDirectoryLoaded(uint32_t data, uint32_t context);

}  // namespace korvend::data
