#pragma once
// The record algorithms of a name-keyed table (the ScenePartTable header)
// over any record whose first word is the guest address of its name. Names
// order byte by byte as unsigned, the terminator included; a record without
// a name (0) is less than nothing and nothing is less than it, so the sort
// puts such records last and a lookup never matches one.

#include "game/memory/memory_api.h"
#include "game/scene/image_constants_scene_parts.h"
#include "game/scene/scene_part_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/crt/runtime_error.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace korvend::scene::keyed {

// The largest record count whose storage size fits 32 bits.
template <typename Record>
inline constexpr uint32_t kMaxRecords = 0xFFFFFFFFu / sizeof(Record);

inline constexpr uint32_t kCachedNameLimit = sizeof(ScenePartCacheEntry::name);

template <typename Record>
Record* At(uint32_t address) {
  return GuestRecord<Record>(address);
}

template <typename Record>
uint32_t Count(const ScenePartTable& table) {
  return (table.records.end - table.records.begin) / sizeof(Record);
}

template <typename Record>
uint32_t Capacity(const ScenePartTable& table) {
  return (table.records.capacity - table.records.begin) / sizeof(Record);
}

inline void EmptyCache(ScenePartTable& table) {
  table.cache_count = 0;
  table.cache_next = 0;
}

[[noreturn]] inline void ThrowLengthError() { crt::ThrowRuntimeError(kPartTableLengthErrorText.address()); }

// Destroying a record clears its name word.
template <typename Record>
void DestroyRecords(ScenePartTable& table) {
  Record* first = At<Record>(table.records.begin);
  for (uint32_t i = 0, count = Count<Record>(table); i < count; ++i) first[i].name = 0;
}

// Moves the records to new storage of `capacity` records with `record` placed
// at `index`, or no record placed when `place` is false.
template <typename Record>
void Reallocate(ScenePartTable& table, uint32_t capacity, uint32_t index, const Record* place) {
  const uint32_t count = Count<Record>(table);
  const uint32_t storage = core::OperatorNew(capacity * static_cast<uint32_t>(sizeof(Record)));
  Record* to = At<Record>(storage);
  if (count != 0) {
    const Record* from = At<Record>(table.records.begin);
    std::memcpy(static_cast<void*>(to), from, index * sizeof(Record));
    const uint32_t gap = place ? 1 : 0;
    std::memcpy(static_cast<void*>(to + index + gap), from + index, (count - index) * sizeof(Record));
  }
  if (place) to[index] = *place;
  if (table.records.begin != 0u) {
    DestroyRecords<Record>(table);
    core::OperatorDelete(table.records.begin);
  }
  const uint32_t size = static_cast<uint32_t>(sizeof(Record));
  table.records.begin = storage;
  table.records.end = storage + (count + (place ? 1 : 0)) * size;
  table.records.capacity = storage + capacity * size;
}

template <typename Record>
void Reserve(ScenePartTable& table, uint32_t count) {
  if (count > kMaxRecords<Record>) ThrowLengthError();
  if (count <= Capacity<Record>(table)) return;
  Reallocate<Record>(table, count, Count<Record>(table), nullptr);
}

// A position is a record of the table or its end. The library's checks only
// reported a stray one and went on to use it; here it is refused.
template <typename Record>
bool IsPosition(const ScenePartTable& table, uint32_t position) {
  const uint32_t begin = table.records.begin;
  return position >= begin && position <= table.records.end && (position - begin) % sizeof(Record) == 0;
}

template <typename Record>
uint32_t Insert(ScenePartTable& table, uint32_t position, const Record& record) {
  if (!IsPosition<Record>(table, position)) {
    VELA_LOG("cpu", spdlog::level::warn,
             "tw/td trap hit (type 22): part table 0x{:08X}: position 0x{:08X} is not one of its records "
             "0x{:08X}..0x{:08X}; insert refused",
             GuestPtrTo(&table).address(), position, uint32_t{table.records.begin}, uint32_t{table.records.end});
    return 0;
  }
  const Record copy = record;  // `record` may lie in the storage that moves
  const uint32_t size = static_cast<uint32_t>(sizeof(Record));
  const uint32_t index = (position - table.records.begin) / size;
  const uint32_t count = Count<Record>(table);
  const uint32_t capacity = Capacity<Record>(table);
  if (count == capacity) {
    if (count >= kMaxRecords<Record>) ThrowLengthError();
    uint32_t grown = capacity > kMaxRecords<Record> - capacity / 2 ? 0 : capacity + capacity / 2;
    if (grown < count + 1) grown = count + 1;
    Reallocate<Record>(table, grown, index, &copy);
  } else {
    Record* first = At<Record>(table.records.begin);
    std::memmove(static_cast<void*>(first + index + 1), first + index, (count - index) * sizeof(Record));
    first[index] = copy;
    table.records.end = table.records.end + size;
  }
  return table.records.begin + index * size;
}

template <typename Record>
void Append(ScenePartTable& table, const Record& record) {
  if (table.records.end < table.records.capacity) {
    *At<Record>(table.records.end) = record;
    table.records.end = table.records.end + static_cast<uint32_t>(sizeof(Record));
    return;
  }
  Insert<Record>(table, table.records.end, record);
}

template <typename Record>
void Clear(ScenePartTable& table) {
  DestroyRecords<Record>(table);
  table.records.end = uint32_t{table.records.begin};
  EmptyCache(table);
}

template <typename Record>
void Sort(ScenePartTable& table) {
  Record* first = At<Record>(table.records.begin);
  Record* last = first + Count<Record>(table);
  std::sort(first, last, [](const Record& a, const Record& b) {
    if (a.name == 0u) return false;
    return b.name == 0u || ReadGuestString(a.name) < ReadGuestString(b.name);
  });
  EmptyCache(table);
}

template <typename Record>
void Release(ScenePartTable& table) {
  if (table.records.begin != 0u) {
    DestroyRecords<Record>(table);
    core::OperatorDelete(table.records.begin);
  }
  table.records.begin = 0;
  table.records.end = 0;
  table.records.capacity = 0;
}

inline uint32_t FindCached(const ScenePartTable& table, std::string_view name) {
  if (name.size() >= kCachedNameLimit) return 0;
  const uint32_t count = std::min<uint32_t>(table.cache_count, kScenePartCacheSize);
  for (uint32_t k = 0; k < count; ++k) {
    const ScenePartCacheEntry& entry = table.cache[k];
    // The terminator's place tells most names apart before any comparison.
    if (entry.name[name.size()] == '\0' && std::memcmp(entry.name, name.data(), name.size()) == 0) {
      return entry.record;
    }
  }
  return 0;
}

inline void CacheName(ScenePartTable& table, std::string_view name, uint32_t record) {
  const uint32_t k = table.cache_next % kScenePartCacheSize;
  ScenePartCacheEntry& entry = table.cache[k];
  std::memcpy(entry.name, name.data(), name.size());
  entry.name[name.size()] = '\0';
  entry.array = uint32_t{table.records.owner};
  entry.record = record;
  if (table.cache_count < kScenePartCacheSize) table.cache_count = table.cache_count + 1;
  table.cache_next = (k + 1) % kScenePartCacheSize;
}

// The record named `name`, or the end position: the cache first, then a
// binary search over the sorted records.
template <typename Record>
uint32_t Lookup(ScenePartTable& table, std::string_view name) {
  if (uint32_t cached = FindCached(table, name)) return cached;
  Record* first = At<Record>(table.records.begin);
  Record* last = first + Count<Record>(table);
  Record* found = std::partition_point(
      first, last, [name](const Record& r) { return r.name != 0u && ReadGuestString(r.name) < name; });
  if (found == last || found->name == 0u || ReadGuestString(found->name) != name) return table.records.end;
  const uint32_t record = table.records.begin + static_cast<uint32_t>((found - first) * sizeof(Record));
  if (name.size() < kCachedNameLimit) CacheName(table, name, record);
  return record;
}

}  // namespace korvend::scene::keyed
