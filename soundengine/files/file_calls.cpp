/*
 * Routes file operations through a table of guest function addresses, so the code above it doesn't
 * depend on which file functions are in use. SelectFileFunctions supplies the table, and the Call
 * functions look up an entry and run it with the caller's arguments. A missing entry becomes an
 * error result instead of a call to address 0. QueryFileSizeByPath shows the full order: select,
 * check existence, open, query, close.
 */
#include "soundengine/files/file_calls.h"

#include "generated/default/be.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/files/default_file_functions.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/path_text.h"

namespace korvend::soundengine {
namespace {

// Entries are 32-bit words, so the read entry, slot 6, lies at byte 24 of the table.
uint32_t Entry(uint32_t table, FileFunctionSlot slot) { return *GuestRecord<be_u32>(table + 4 * slot); }

// The entry's result, or -1 after `fail` puts the out-argument in its
// failure state.
template <typename Fail, typename... Args>
int32_t Forward(uint32_t table, FileFunctionSlot slot, Fail fail, Args... args) {
  const uint32_t entry = Entry(table, slot);
  if (entry == 0u) {
    // Runs only for a missing entry. When the entry exists, the out-argument is left entirely to
    // it, even if it fails.
    fail();
    return kEngineErrorState;
  }
  return CallGuest<int32_t>(entry, args...);
}

void Nothing() {}
// Returns the store as a closure instead of doing it, so Forward can decide whether it happens.
// The address and value are captured by copy, since the closure outlives this call.
auto StoreWord(uint32_t out, uint32_t value) {
  return [=] { *GuestRecord<be_u32>(out) = value; };
}
auto StoreWide(uint32_t out, int64_t value) {
  return [=] { *GuestRecord<be_i64>(out) = value; };
}

}  // namespace

int32_t CallExists(uint32_t table, uint32_t path, uint32_t flag) {
  return Forward(table, kFileExistsSlot, StoreWord(flag, 0u), path, flag);
}

int32_t CallOpen(uint32_t table, uint32_t path, int32_t creation_mode, int32_t access_mode, uint32_t file_out) {
  return Forward(table, kFileOpenSlot, StoreWord(file_out, 0u), path, creation_mode, access_mode, file_out);
}

int32_t CallClose(uint32_t table, uint32_t file) {
  const uint32_t entry = Entry(table, kFileCloseSlot);
  if (entry == 0u) return kEngineErrorState;
  // The entry's own result is dropped: callers learn whether a close entry was there, not whether
  // the close succeeded.
  CallGuest<int32_t>(entry, file);
  return 0;
}

int32_t CallGetSize(uint32_t table, uint32_t file, uint32_t size_out) {
  return Forward(table, kFileGetSizeSlot, StoreWide(size_out, -1), file, size_out);
}

int32_t CallRead(uint32_t table, uint32_t file, int64_t offset, int32_t count, uint32_t buffer, int32_t capacity) {
  return Forward(table, kFileReadSlot, Nothing, file, offset, count, buffer, capacity);
}

int32_t CallIsReadDone(uint32_t table, uint32_t file, uint32_t flag) {
  return Forward(table, kFileIsReadDoneSlot, StoreWord(flag, 0u), file, flag);
}

int32_t CallGetReadCount(uint32_t table, uint32_t file, uint32_t count_out) {
  return Forward(table, kFileGetReadCountSlot, StoreWide(count_out, -1), file, count_out);
}

int32_t CallWrite(uint32_t table, uint32_t file, int64_t offset, int32_t count, uint32_t buffer, int32_t capacity) {
  return Forward(table, kFileWriteSlot, Nothing, file, offset, count, buffer, capacity);
}

int32_t CallIsWriteDone(uint32_t table, uint32_t file, uint32_t flag) {
  return Forward(table, kFileIsWriteDoneSlot, StoreWord(flag, 0u), file, flag);
}

int32_t CallGetWriteCount(uint32_t table, uint32_t file, uint32_t count_out) {
  return Forward(table, kFileGetWriteCountSlot, StoreWide(count_out, -1), file, count_out);
}

int32_t CallFlush(uint32_t table, uint32_t file) { return Forward(table, kFileFlushSlot, Nothing, file); }

int32_t SelectFileFunctions(uint32_t path, uint32_t device_index, uint32_t table_out) {
  // The answer is taken from the device index word, which is tested below; the return value is not
  // used.
  if (device_index != 0u) IsRelativeEnginePath(path, device_index);
  // Stored before the device check, so a caller that passes a table pointer gets the table even
  // when the path is refused.
  if (table_out != 0u) *GuestRecord<be_u32>(table_out) = GetDefaultFileFunctionTable();
  if (device_index != 0u && *GuestRecord<be_i32>(device_index) == -1) {
    ReportEngineErrorWithValue(kReportError, kTextNoDeviceForPath.address(), path);
    return kEngineErrorState;
  }
  if (table_out == 0u) {
    ReportEngineError(kReportError, kTextNoFileTablePointer.address());
    return kEngineErrorState;
  }
  return 0;
}

int64_t QueryFileSizeByPath(uint32_t path) {
  // Holds four values: the device index at 0, the table at 4, a shared word at 8 and the 64-bit
  // size at 16, which keeps the size on an 8-byte boundary.
  GuestStackScratch scratch(24);
  const uint32_t device_index = scratch.address();
  const uint32_t table_word = scratch.address() + 4;
  const uint32_t word = scratch.address() + 8;  // the flag, then the file
  const uint32_t size = scratch.address() + 16;
  if (SelectFileFunctions(path, device_index, table_word) != 0) return -1;
  const uint32_t table = *GuestRecord<be_u32>(table_word);
  // The call must succeed and the flag must be exactly 1. From here on the same word receives the
  // opened file, so the flag is lost.
  if (CallExists(table, path, word) != 0 || *GuestRecord<be_u32>(word) != 1u) return -1;
  // Mode 3 opens an existing file and access 0 is read only, so the query never creates or changes
  // a file.
  if (CallOpen(table, path, 3, 0, word) != 0) return -1;
  const uint32_t file = *GuestRecord<be_u32>(word);
  *GuestRecord<be_i64>(size) = -1;
  // The result isn't checked because the size word already holds -1: an entry that fails without
  // writing leaves that as the answer, and the file is still closed.
  CallGetSize(table, file, size);
  CallClose(table, file);
  return *GuestRecord<be_i64>(size);
}

std::span<const GuestFunctionDef> FileCallGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CallExists),       GUEST_FUNCTION(CallOpen),         GUEST_FUNCTION(CallClose),
      GUEST_FUNCTION(CallGetSize),      GUEST_FUNCTION(CallRead),         GUEST_FUNCTION(CallIsReadDone),
      GUEST_FUNCTION(CallGetReadCount), GUEST_FUNCTION(CallWrite),        GUEST_FUNCTION(CallIsWriteDone),
      GUEST_FUNCTION(CallGetWriteCount), GUEST_FUNCTION(CallFlush),       GUEST_FUNCTION(SelectFileFunctions),
      GUEST_FUNCTION(QueryFileSizeByPath),
  };
  return functions;
}

}  // namespace korvend::soundengine
