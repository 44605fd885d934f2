/*
 * Keeps a sorted array of stream numbers and record addresses in guest memory and answers lookups
 * from it. BuildStreamIndex appends the entries and sorts them; FindStreamIndexEntry then tries
 * the cache before a binary search, and the record and length queries go through it. Iterators and
 * cached results hold entry addresses, so they stay valid only while the storage and its order do
 * not change, which is why building and clearing both empty the cache. Construction comes first,
 * then a build, then lookups.
 */
#include "game/audio/stream_index.h"

#include "game/audio/image_constants_streams.h"
#include "game/memory/memory_api.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace korvend::audio {

StreamIndex& TheStreamIndex() { return *GuestRecord<StreamIndex>(kStreamIndexAddress); }

namespace {

constexpr uint32_t kIndexedEntries = kStreamCategoryCount + kStreamRecordCount;
constexpr uint32_t kEntryBytes = sizeof(StreamIndexEntry);

StreamIndex& IndexAt(uint32_t index) { return *GuestRecord<StreamIndex>(index); }
StreamIndexEntry& EntryAt(uint32_t entry) { return *GuestRecord<StreamIndexEntry>(entry); }

uint32_t EntryCount(const StreamIndex& index) { return (uint32_t{index.last} - uint32_t{index.first}) / kEntryBytes; }

// Moves the entries into storage for at least `capacity` entries.
void ReserveEntries(StreamIndex& index, uint32_t capacity) {
  // Without storage, first and storage_end are both 0, so the held capacity comes out as 0 and the
  // first allocation takes the same path as a later growth.
  const uint32_t held = (uint32_t{index.storage_end} - uint32_t{index.first}) / kEntryBytes;
  if (held >= capacity) return;
  // The count must be taken before first and last are rewritten, and the copy made before the old
  // block is freed.
  const uint32_t count = EntryCount(index);
  const uint32_t storage = core::OperatorNew(capacity * kEntryBytes);
  if (count != 0) std::memcpy(GuestRecord<uint8_t>(storage), GuestRecord<uint8_t>(index.first), count * kEntryBytes);
  if (index.first != 0u) core::OperatorDelete(index.first);
  index.first = storage;
  index.last = storage + count * kEntryBytes;
  index.storage_end = storage + capacity * kEntryBytes;
}

void AppendEntry(StreamIndex& index, int32_t key, uint32_t record) {
  // A full index and one without storage look alike here, as last equals storage_end in both.
  // Doubling a count of 0 would give no room, hence the lower bound of kIndexedEntries.
  if (index.last == index.storage_end) ReserveEntries(index, std::max(2 * EntryCount(index), kIndexedEntries));
  EntryAt(index.last) = {be_i32{key}, be_u32{record}};
  index.last = uint32_t{index.last} + kEntryBytes;
}

bool EndsWithSuffix(std::string_view name, std::string_view suffix) {
  // Compares the last four characters, or the whole name when it is shorter; case matters.
  const std::string_view tail = name.size() < 4 ? name : name.substr(name.size() - 4);
  return tail == suffix;
}

std::string_view GuestText(uint32_t address) { return GuestRecord<const char>(address); }

void SortEntries(StreamIndex& index) {
  std::vector<StreamIndexEntry> entries(GuestRecord<StreamIndexEntry>(index.first),
                                        GuestRecord<StreamIndexEntry>(index.first) + EntryCount(index));
  // The stable sort keeps entries with equal numbers in the order they were appended, so a
  // category stays ahead of a stream with the same number and is the one LowerBound finds.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const StreamIndexEntry& a, const StreamIndexEntry& b) { return int32_t{a.key} < int32_t{b.key}; });
  std::copy(entries.begin(), entries.end(), GuestRecord<StreamIndexEntry>(index.first));
}

// The first entry whose key is not less than `key`.
uint32_t LowerBound(const StreamIndex& index, int32_t key) {
  uint32_t low = 0;
  uint32_t count = EntryCount(index);
  // The answer stays within low to low + count. For keys 2, 5, 5, 9 and a wanted 5, count goes 4,
  // 2, 1 with low at 0, then the 2 moves low to 1: the first 5. When every key is smaller, the
  // result equals index.last.
  while (count > 0) {
    const uint32_t half = count / 2;
    if (int32_t{EntryAt(index.first + (low + half) * kEntryBytes).key} < key) {
      low += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return index.first + low * kEntryBytes;
}

// Works as a ring: after slot 23 the next is slot 0, the oldest, while cache_count stays at 24. It
// is reached only after a cache miss, so a number does not take two slots.
void CacheEntry(StreamIndex& index, int32_t key, const StreamIndexIterator& found) {
  const uint32_t next = index.cache_next;
  index.cache[next] = {be_i32{key}, found};
  index.cache_count = std::min(uint32_t{index.cache_count} + 1, kStreamIndexCacheEntries);
  index.cache_next = next + 1 == kStreamIndexCacheEntries ? 0 : next + 1;
}

}  // namespace

void ConstructStreamIndex(uint32_t index) {
  StreamIndex& table = IndexAt(index);
  const uint32_t proxy = core::OperatorNewOrZero(4);
  if (proxy != 0) *GuestRecord<be_u32>(proxy) = index;
  table.proxy = proxy;
  table.first = 0;
  table.last = 0;
  table.storage_end = 0;
  // The cache counters are not set here. BuildStreamIndex and ClearStreamIndex zero them, so one
  // of the two has to run before the first lookup.
  for (StreamIndexCacheEntry& cached : table.cache) cached.found = {be_u32{0}, be_u32{0}};
}

void ConstructStreamIndexRow() {
  ConstructStreamIndex(kStreamIndexAddress);
  crt::atexit(GuestAddressOf<&DestroyStreamIndexRow>());
}

void DestroyStreamIndexRow() {
  StreamIndex& index = TheStreamIndex();
  if (index.first != 0u) core::OperatorDelete(index.first);
  index.first = 0;
  index.last = 0;
  index.storage_end = 0;
  core::OperatorDelete(index.proxy);
}

void BuildStreamIndex() {
  StreamIndex& index = TheStreamIndex();
  // Reserving for the largest possible list keeps the appends from moving the storage when the
  // index starts empty. Entries already listed are kept, so a rebuild needs ClearStreamIndex
  // first.
  ReserveEntries(index, kIndexedEntries);
  const std::string_view suffix = GuestText(kStreamNameSuffix.address());
  for (uint32_t j = 0; j < kStreamCategoryCount; ++j) {
    const uint32_t name = (*kStreamCategoryNames)[j];
    // The key is the category's position j, so a skipped category leaves a gap and does not shift
    // the numbers after it.
    if (EndsWithSuffix(GuestText(name), suffix)) {
      AppendEntry(index, static_cast<int32_t>(j), kStreamCategoryRecords.address() + j * sizeof(StreamRecord));
    }
  }
  for (uint32_t k = 0; k < kStreamRecordCount; ++k) {
    AppendEntry(index, (*kStreamNumbers)[k], kStreamRecords.address() + k * sizeof(StreamRecord));
  }
  SortEntries(index);
  index.cache_count = 0;
  index.cache_next = 0;
}

void FindStreamIndexEntry(uint32_t iterator, uint32_t index, uint32_t key) {
  StreamIndex& table = IndexAt(index);
  StreamIndexIterator& result = *GuestRecord<StreamIndexIterator>(iterator);
  const int32_t wanted = *GuestRecord<be_i32>(key);
  for (uint32_t i = 0; i < table.cache_count; ++i) {
    if (int32_t{table.cache[i].key} == wanted) {
      result = table.cache[i].found;
      return;
    }
  }
  const uint32_t entry = LowerBound(table, wanted);
  // The end test must come first: last points past the final entry, which must not be read.
  const bool found = entry != table.last && int32_t{EntryAt(entry).key} == wanted;
  result = {table.proxy, found ? be_u32{entry} : table.last};
  // Misses are not cached, so an unlisted number runs the binary search each time.
  if (found) CacheEntry(table, wanted, result);
}

uint32_t LookupStreamRecord(uint32_t record, int32_t number, uint32_t entry) {
  GuestStackScratch scratch(sizeof(StreamIndexIterator) + 4);
  const uint32_t key = scratch.address() + sizeof(StreamIndexIterator);
  *GuestRecord<be_i32>(key) = number;
  FindStreamIndexEntry(scratch.address(), kStreamIndexAddress, key);
  const uint32_t found = scratch.as<StreamIndexIterator>()->entry;
  // An unlisted number returns before either output is written.
  if (found == TheStreamIndex().last) return 0;
  const uint32_t stream = EntryAt(found).record;
  if (record != 0) *GuestRecord<StreamRecord>(record) = *GuestRecord<StreamRecord>(stream);
  // The number alone decides between -1 and a position. The position is the byte distance from the
  // first stream record divided by the record size, so 3 x sizeof(StreamRecord) gives 3.
  if (entry != 0) {
    *GuestRecord<be_i32>(entry) = number > kLastCategoryNumber
                                      ? static_cast<int32_t>((stream - kStreamRecords.address()) / sizeof(StreamRecord))
                                      : -1;
  }
  return 1;
}

int32_t GetStreamLengthFrames(int32_t number) {
  GuestStackScratch scratch(sizeof(StreamRecord));
  if (LookupStreamRecord(scratch.address(), number, 0) == 0) return 0;
  return tasks::ScaleByFrameFactorToInt(scratch.as<StreamRecord>()->length);
}

void ClearStreamIndex(uint32_t index) {
  StreamIndex& table = IndexAt(index);
  table.last = table.first;
  table.cache_count = 0;
  table.cache_next = 0;
}

}  // namespace korvend::audio
