/*
 * Gathers files that arrive in pieces into one buffer and lists each finished one in the pool's
 * archive directory. BeginPooledFile reserves the next stretch of the buffer, AppendPooledData
 * copies pieces into it, and the piece that completes the expected size turns the pending file
 * into a directory entry. Only one file is pending at a time. The directory can also hold entries
 * read from an archive, which are told apart by their null data pointer.
 */
#include "game/data/file_pool.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/memory/xmem_alloc.h"
#include "game/data/path_file_name.h"
#include "game/data/string_object.h"
#include "game/data/string_utilities.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace korvend::data {

GuestGlobal<FilePool> gFilePool{"FilePool", PinnedAt{0x825B2008}};

namespace {

constexpr uint32_t kEntrySize = sizeof(ArchiveEntry);
constexpr uint32_t kNameSize = sizeof(ArchiveEntry::name);
constexpr uint32_t kStringSize = sizeof(StringObject);

FilePool& Pool(uint32_t pool) { return *GuestRecord<FilePool>(pool); }
uint32_t EntriesOf(uint32_t pool) { return pool + offsetof(FilePool, directory) + kArchiveEntriesAt; }
uint32_t NamesOf(uint32_t pool) { return pool + offsetof(FilePool, names); }

// The view points into guest memory and lasts only as long as the text there. A text with no
// terminator within `limit` yields exactly `limit` characters, which is how ReservePoolEntry spots
// a name that is too long.
std::string_view GuestText(uint32_t address, size_t limit) {
  const char* text = reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address));
  return {text, strnlen(text, limit)};
}

std::string_view StringObjectView(uint32_t object) {
  return {reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(StringObjectText(object))),
          GuestRecord<StringObject>(object)->size};
}

// A pending data pointer of 0 means that no file is pending, and CopyIntoPoolEntry then refuses
// every piece.
void ClearPending(FilePool& pool) {
  pool.pending = ArchiveEntry{};
  pool.expected_size = 0;
  pool.write_offset = 0;
  pool.collected = 0;
}

void ClearNames(uint32_t pool) {
  uint32_t names = NamesOf(pool);
  // The array stores the string objects themselves and ClearGrowableArray is not told their size,
  // so each string is destroyed here before the array is emptied.
  uint32_t count = GrowableArrayCount(names, kStringSize);
  for (uint32_t i = 0; i < count; ++i) {
    DestroyStringObject(GrowableArrayAt(names, kStringSize, static_cast<int32_t>(i)));
  }
  ClearGrowableArray(names);
}

bool IsListedName(uint32_t pool, std::string_view name) {
  uint32_t names = NamesOf(pool);
  uint32_t count = GrowableArrayCount(names, kStringSize);
  for (uint32_t i = 0; i < count; ++i) {
    if (StringObjectView(GrowableArrayAt(names, kStringSize, static_cast<int32_t>(i))) == name) return true;
  }
  return false;
}

// Keeps the entries read from an archive (no data pointer), in their order.
void DropPooledEntries(uint32_t pool) {
  GrowableArray& entries = *GuestRecord<GrowableArray>(EntriesOf(pool));
  // Compacts in place: of entries A, P, B, where P has a data pointer, A stays, P is passed over,
  // B moves into the second slot and the end drops by one entry.
  uint32_t kept = entries.begin;
  for (uint32_t entry = entries.begin; entry < entries.end; entry += kEntrySize) {
    if (GuestRecord<ArchiveEntry>(entry)->data != 0u) continue;
    if (kept != entry)
      std::memmove(vela::GuestMemory::HostAddress(kept), vela::GuestMemory::HostAddress(entry), kEntrySize);
    kept += kEntrySize;
  }
  entries.end = kept;
}

void CompletePending(uint32_t pool) {
  FilePool& record = Pool(pool);
  // The buffer space is claimed only now, so a file that was given up midway leaves its stretch to
  // the next reservation.
  record.bytes_in_use = record.bytes_in_use + record.expected_size;
  uint32_t entry = AppendGrowableArray(EntriesOf(pool), kEntrySize);
  std::memcpy(vela::GuestMemory::HostAddress(entry), &record.pending, kEntrySize);
  ClearPending(record);
}

// Runs `step` with the file-name part of the guest path as a guest string.
template <typename Step>
int32_t WithPathFileName(uint32_t path, Step step) {
  if (path == 0) return 0;
  // Room for two string objects side by side: the whole path, then its file name.
  GuestStackScratch strings(2 * kStringSize);
  uint32_t whole = strings.address();
  uint32_t file_name = whole + kStringSize;
  ConstructStringObject(whole);
  ConstructStringObject(file_name);
  AssignStringObject(whole, path, static_cast<uint32_t>(GuestText(path, UINT32_MAX).size()));
  GetPathFileName(file_name, whole);
  // The text belongs to `file_name`, which is destroyed right after, so `step` must not keep the
  // address.
  int32_t result = step(StringObjectText(file_name));
  DestroyStringObject(file_name);
  DestroyStringObject(whole);
  return result;
}

}  // namespace

void ConstructFilePool(uint32_t pool) {
  ConstructArchiveDirectory(pool + offsetof(FilePool, directory));
  // The names array has to exist before ClearNames below can count it.
  ConstructGrowableArray(NamesOf(pool));
  FilePool& record = Pool(pool);
  ClearPending(record);
  // No buffer is allocated here, and while the base is 0 both reserving and copying fail.
  record.buffer_base = 0;
  record.bytes_in_use = 0;
  record.unused_marker = -1;
  ClearNames(pool);
}

// Empties the pool for reuse but keeps the buffer and the archive's own entries. Pooled entries
// must go together with the byte count, because new files are then written from the start of the
// buffer over the data they point to.
void ResetFilePool(uint32_t pool) {
  DropPooledEntries(pool);
  FilePool& record = Pool(pool);
  ClearPending(record);
  record.bytes_in_use = 0;
  record.unused_marker = -1;
  ClearNames(pool);
}

void DestroyFilePool(uint32_t pool) {
  // Drops the entries that point into the buffer before the buffer itself is freed.
  ResetFilePool(pool);
  FilePool& record = Pool(pool);
  if (record.buffer_base != 0u) {
    core::FreeToHeap(core::kGameHeapSlot, record.buffer_base);
    record.buffer_base = 0;
  }
  uint32_t directory = pool + offsetof(FilePool, directory);
  ClearArchiveDirectory(directory);
  // Reset destroyed the names' strings; the list's storage and owner go here.
  DestroyGrowableArray(NamesOf(pool));
  DestroyArchiveDirectory(directory);
}

int32_t ReservePoolEntry(uint32_t pool, uint32_t name, uint32_t stored_size, uint32_t unpacked_size) {
  FilePool& record = Pool(pool);
  if (record.buffer_base == 0u || name == 0) return 0;
  std::string_view text = GuestText(name, kNameSize);
  // An entry name holds at most 127 characters and its terminator.
  if (text.size() >= kNameSize) return 0;
  if (!IsListedName(pool, text)) return 0;
  // Refuses a name the directory already holds, whether it came from an archive or from the pool.
  if (FindArchiveEntry(pool + offsetof(FilePool, directory), name) >= 0) return 0;
  // From here on an earlier pending file is given up, even if the new one turns out not to fit;
  // the refusals above leave it untouched.
  record.pending.data = 0;
  // Added in 64 bits, since a 32-bit sum could wrap and pass: 0x1000 + 0xFFFFF800 would become
  // 0x800.
  if (uint64_t{record.bytes_in_use} + stored_size > kFilePoolLimit) return 0;
  record.expected_size = stored_size;
  // Files lie back to back, each starting where the completed ones end.
  record.pending.data = record.buffer_base + record.bytes_in_use;
  CopyStringLimited(pool + offsetof(FilePool, pending) + offsetof(ArchiveEntry, name), name, kNameSize);
  record.pending.stored_size = stored_size;
  record.pending.data_offset = 0;
  record.pending.unpacked_size = unpacked_size;
  record.write_offset = 0;
  record.collected = 0;
  return 1;
}

int32_t CopyIntoPoolEntry(uint32_t pool, uint32_t name, uint32_t data, uint32_t size, int32_t offset) {
  FilePool& record = Pool(pool);
  if (record.buffer_base == 0u || record.pending.data == 0u || name == 0) return 0;
  std::string_view pending_name(record.pending.name, strnlen(record.pending.name, kNameSize));
  // A piece for another file is refused without disturbing the pending one.
  if (GuestText(name, kNameSize) != pending_name) return 0;
  // A negative offset continues after the last piece. With 100 bytes expected, 60 at offset 0 and
  // then 40 at offset -1 start at 0 and 60 and complete the file.
  uint32_t start = offset >= 0 ? static_cast<uint32_t>(offset) : static_cast<uint32_t>(record.write_offset);
  // A piece may neither bring more bytes than expected nor land past the
  // entry's end; either way the pending file cannot be trusted any more.
  if (uint64_t{record.collected} + size > record.expected_size ||
      uint64_t{start} + size > record.expected_size) {
    ClearPending(record);
    return 0;
  }
  core::CopyMemoryAuto(record.pending.data + start, data, size);
  record.write_offset = start + size;
  record.collected = record.collected + size;
  // Tested only after a copy, so a file of stored size 0 still needs one append of size 0 to be
  // listed.
  if (record.collected == record.expected_size) CompletePending(pool);
  return 1;
}

// The name is cut from the path in the same way here and in AppendPooledData, so both calls agree
// on the pending file when given the same path.
int32_t BeginPooledFile(uint32_t path, uint32_t stored_size, uint32_t unpacked_size) {
  return WithPathFileName(path, [&](uint32_t name) {
    return ReservePoolEntry(gFilePool.address(), name, stored_size, unpacked_size);
  });
}

int32_t AppendPooledData(uint32_t path, uint32_t data, uint32_t size, int32_t offset) {
  return WithPathFileName(path, [&](uint32_t name) {
    return CopyIntoPoolEntry(gFilePool.address(), name, data, size, offset);
  });
}

}  // namespace korvend::data
