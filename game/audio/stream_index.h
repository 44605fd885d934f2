#pragma once
// The stream index: stream numbers to their records of the title image,
// sorted by number, with a cache of the last 24 successful lookups in front
// of the binary search. The sound slots build it at set-up and look streams
// up through it when one starts; the sound player asks it for lengths.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::audio {

struct StreamRecord;

struct StreamIndexEntry {
  be_i32 key;
  be_u32 record;  // guest address of the entry's StreamRecord
};
KORVEND_RECORD_SIZE(StreamIndexEntry, 8);
KORVEND_FIELD_AT(StreamIndexEntry, key, 0);
KORVEND_FIELD_AT(StreamIndexEntry, record, 4);

// An iterator whose entry is the index's last pointer is the end iterator.
struct StreamIndexIterator {
  be_u32 proxy;
  be_u32 entry;
};
KORVEND_RECORD_SIZE(StreamIndexIterator, 8);

struct StreamIndexCacheEntry {
  be_i32 key;
  StreamIndexIterator found;
};
KORVEND_RECORD_SIZE(StreamIndexCacheEntry, 12);

constexpr uint32_t kStreamIndexCacheEntries = 24;

struct StreamIndex {
  be_u32 proxy;  // a 4-byte heap object holding the index's address, or 0
  uint8_t pad_04[8];
  be_u32 first;
  be_u32 last;
  be_u32 storage_end;
  uint8_t pad_18[4];
  StreamIndexCacheEntry cache[kStreamIndexCacheEntries];
  be_u32 cache_count;
  be_u32 cache_next;
};
KORVEND_RECORD_SIZE(StreamIndex, 324);
KORVEND_FIELD_AT(StreamIndex, proxy, 0);
KORVEND_FIELD_AT(StreamIndex, first, 12);
KORVEND_FIELD_AT(StreamIndex, last, 16);
KORVEND_FIELD_AT(StreamIndex, storage_end, 20);
KORVEND_FIELD_AT(StreamIndex, cache, 28);
KORVEND_FIELD_AT(StreamIndex, cache_count, 316);
KORVEND_FIELD_AT(StreamIndex, cache_next, 320);

// The slot system's index (sound_slots.h holds it).
constexpr uint32_t kStreamIndexAddress = 0x83C509F0;
StreamIndex& TheStreamIndex();

void ConstructStreamIndex(uint32_t index);
// The start-up row: constructs gStreamIndex and registers its exit stub,
// DestroyStreamIndexRow, which frees the storage and the proxy.
void ConstructStreamIndexRow();
void DestroyStreamIndexRow();
// Lists the categories whose file name ends in the suffix and every stream
// of the image, sorted by number; empties the cache.
void BuildStreamIndex();
// Fills `iterator` with the entry of the number at `key`, or the end iterator.
void FindStreamIndexEntry(uint32_t iterator, uint32_t index, uint32_t key);
// 1 when the number is listed: the record is copied to `record` and the
// bank entry number (-1 for numbers up to 22) to `entry`, where not 0.
uint32_t LookupStreamRecord(uint32_t record, int32_t number, uint32_t entry);
// The stream's length in frames, 0 for a number that is not listed.
int32_t GetStreamLengthFrames(int32_t number);
// Erases every entry and empties the cache; the storage stays.
void ClearStreamIndex(uint32_t index);

}  // namespace korvend::audio
