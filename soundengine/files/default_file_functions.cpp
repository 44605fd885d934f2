/*
 * Carries out the engine's file operations with the platform's Win32-style calls and keeps each
 * open file in a pooled record. Opening takes a record, opens the handle and stores the size;
 * reads, writes and resizes then work from that stored size, and closing returns the record to the
 * pool. Each transfer seeks and then moves data on the one handle, so its position is shared by
 * all users of that record. Transfers leave their outcome in the record, where the count functions
 * pick it up. Functions answer 0 or an error state, and most failures are also reported.
 */
#include "soundengine/files/default_file_functions.h"

#include "generated/default/guest_thread.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_cache.h"
#include "platform/xapi/last_error.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/record_pools.h"
#include "soundengine/files/file_texts.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kShareReadWrite = 3;
constexpr uint32_t kSequentialWriteThrough = 0x08000000u | 0x80000000u;
constexpr uint8_t kBackslash = '\\';
constexpr uint8_t kColon = ':';

EngineFile& File(uint32_t file) { return *GuestRecord<EngineFile>(file); }

// The report carries the argument error code, but the caller gets the general error state, so
// callers can't tell a missing argument from another failure by the result.
int32_t MissingArgument(const GuestGlobalBase& text) {
  ReportEngineErrorByCode(kReportError, text.address(), kEngineErrorArgument);
  return kEngineErrorState;
}

// Modes 0 and 4 both open or create, and modes 3 and 10 both need an existing file.
uint32_t Disposition(int32_t creation_mode) {
  switch (creation_mode) {
    case kCreateOpenAlways:
    case kCreateOpenAlwaysToo: return xapi::kOpenAlways;
    case kCreateAlwaysMode: return xapi::kCreateAlways;
    case kCreateNewMode: return xapi::kCreateNew;
    case kCreateOpenExisting:
    case kCreateOpenExistingToo: return xapi::kOpenExisting;
    case kCreateTruncateExisting: return xapi::kTruncateExisting;
    default: return 0;  // refused by the system
  }
}

uint32_t Access(int32_t access_mode) {
  switch (access_mode) {
    case kAccessRead: return xapi::kGenericRead;
    case kAccessWrite: return xapi::kGenericWrite;
    case kAccessReadWrite: return xapi::kGenericRead | xapi::kGenericWrite;
    default: return 0;
  }
}

uint32_t CreateWithRetry(uint32_t path, uint32_t access, uint32_t disposition) {
  auto create = [&] {
    return xapi::CreateFileA(path, access, kShareReadWrite, 0, disposition, kSequentialWriteThrough, 0);
  };
  uint32_t handle = create();
  // A failed open that asks for more than reading may be due to a missing directory, so the
  // directories are made and the open is tried once more. A plain read gets one attempt and
  // creates nothing.
  if (handle == xapi::kInvalidHandleValue && access != xapi::kGenericRead) {
    CreateDirectoriesForPath(path);
    handle = create();
  }
  return handle;
}

// A seek that fails does not fail the transfer: its error is dropped.
void SeekFromStart(uint32_t handle, int64_t offset) {
  // The call takes the offset in two halves, with the upper one passed through memory: 0x180000000
  // becomes high 1 and low 0x80000000. Without the high half, positions past 4 GB could not be
  // reached.
  GuestStackScratch high(sizeof(be_i32));
  *high.as<be_i32>() = static_cast<int32_t>(offset >> 32);
  if (xapi::SetFilePointer(handle, static_cast<int32_t>(offset), GuestPtr<be_i32>(high.address()),
                           xapi::kFileBegin) == xapi::kInvalidFileSize) {
    xapi::GetLastError();
  }
}

int32_t ReportKindOne(const GuestGlobalBase& text) {
  ReportEngineErrorWithValue(kReportWarning, text.address(), xapi::GetLastError());
  return kEngineErrorState;
}

int32_t ReportKindZero(const GuestGlobalBase& text) {
  ReportEngineErrorWithValue(kReportError, text.address(), xapi::GetLastError());
  return kEngineErrorState;
}

void StoreWord(uint32_t out, uint32_t value) { *GuestRecord<be_u32>(out) = value; }
void StoreWide(uint32_t out, int64_t value) { *GuestRecord<be_i64>(out) = value; }

}  // namespace

int32_t CreateDirectoriesForPath(uint32_t path) {
  if (path == 0u) return kEngineErrorState;
  const uint8_t* text = GuestRecord<uint8_t>(path);
  // The bounded length stops after 260 bytes even when no terminator is found. A length of at most
  // 259 leaves room for the terminator in the copy.
  const uint32_t length = static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(text), kDirectoryCopySize));
  if (length >= kDirectoryCopySize) return kEngineErrorState;
  GuestStackScratch copy(kDirectoryCopySize);
  uint8_t* partial = copy.as<uint8_t>();
  // Zero filling keeps the growing copy terminated at each step, so it can be passed to the system
  // as a path at any point of the loop.
  std::memset(partial, 0, kDirectoryCopySize);
  if (length == 0) return 0;
  partial[0] = text[0];
  for (uint32_t i = 1; i < length; ++i) {
    // At a backslash the copy holds the path up to, but not including, that character. For
    // game:\a\b\c.bin the first backslash follows a colon and is skipped, then game:\a and
    // game:\a\b are tested and made when missing; c.bin has no backslash after it, so it is never
    // created as a directory.
    if (text[i] == kBackslash && text[i - 1] != kColon &&
        xapi::GetFileAttributesA(copy.address()) == xapi::kInvalidFileAttributes &&
        xapi::CreateDirectoryA(copy.address(), 0) == 0) {
      return kEngineErrorState;
    }
    partial[i] = text[i];
  }
  return 0;
}

int32_t FileExists(uint32_t path, uint32_t flag) {
  if (path == 0u || flag == 0u) return MissingArgument(kTextFileExistsArgument);
  const uint32_t attributes = xapi::GetFileAttributesA(path);
  // A directory counts as not existing, so the flag is 1 just for something that can be opened as
  // a file.
  const bool file = attributes != xapi::kInvalidFileAttributes && (attributes & xapi::kFileAttributeDirectory) == 0;
  StoreWord(flag, file ? 1u : 0u);
  return 0;
}

int32_t DeleteEngineFile(uint32_t path) {
  if (path == 0u) return MissingArgument(kTextDeleteFileArgument);
  if (xapi::DeleteFileA(path) != 0) return 0;
  ReportEngineErrorWithTwoValues(kReportWarning, kTextDeleteFileFailed.address(), xapi::GetLastError(), path);
  return kEngineErrorState;
}

int32_t RenameEngineFile(uint32_t old_path, uint32_t new_path) {
  if (old_path == 0u || new_path == 0u) return MissingArgument(kTextRenameFileArgument);
  if (xapi::MoveFileA(old_path, new_path) != 0) return 0;
  DispatchEngineReport(kReportWarning, kTextRenameFileFailed.address(), xapi::GetLastError(), old_path, new_path);
  return kEngineErrorState;
}

int32_t OpenEngineFile(uint32_t path, int32_t creation_mode, int32_t access_mode, uint32_t file_out) {
  if (path == 0u || file_out == 0u) return MissingArgument(kTextOpenFileArgument);
  const uint32_t file = AllocFileHandleRecord();
  if (file == 0u) {
    ReportEngineError(kReportError, kTextNoFileRecord.address());
    return kEngineErrorState;
  }
  // Pool records are cleared before use, so the counts start at 0 and a handle of 0 means there is
  // nothing to close.
  File(file) = EngineFile{};
  const uint32_t access = Access(access_mode);
  if (access_mode != kAccessRead) CreateDirectoriesForPath(path);
  File(file).handle = CreateWithRetry(path, access, Disposition(creation_mode));
  if (File(file).handle == xapi::kInvalidHandleValue) {
    // The last error is read for the report before the record is closed, since the close makes
    // another system call that may replace it.
    ReportEngineErrorWithTwoValues(kReportWarning, kTextOpenFileFailed.address(), xapi::GetLastError(), path);
    CloseEngineFile(file);
    return kEngineErrorState;
  }
  GuestStackScratch high(sizeof(be_u32));
  const uint32_t low = xapi::GetFileSize(File(file).handle, GuestPtr<be_u32>(high.address()));
  // All ones is also a valid low half, for example for a size of 0x1FFFFFFFF, so the last error
  // decides: 0 means that the size is real.
  if (low == xapi::kInvalidFileSize) {
    const uint32_t error = xapi::GetLastError();
    if (error != 0u) {
      ReportEngineErrorWithValue(kReportError, kTextFileSizeFailed.address(), error);
      CloseEngineFile(file);
      return kEngineErrorState;
    }
  }
  File(file).size = static_cast<int64_t>((uint64_t{*high.as<be_u32>()} << 32) | low);
  // The caller's word is written only after everything has succeeded; on the failure paths it
  // keeps its old value.
  StoreWord(file_out, file);
  return 0;
}

int32_t CloseEngineFile(uint32_t file) {
  EngineFile& record = File(file);
  if (record.handle != 0u) {
    xapi::CloseHandle(record.handle);
    record.handle = 0u;
  }
  FreeFileHandleRecord(file);
  return 0;
}

int32_t GetEngineFileSize(uint32_t file, uint32_t size_out) {
  StoreWide(size_out, File(file).size);
  return 0;
}

int32_t ReadEngineFileAt(uint32_t file, int64_t offset, int32_t requested, uint32_t buffer, int32_t capacity) {
  EngineFile& record = File(file);
  // Cleared first, so that a read that returns early shows a count of 0 rather than that of the
  // read before it.
  record.last_read_count = 0;
  // The smallest of the three limits wins. With a size of 100 and an offset of 90, a request for
  // 64 bytes into a capacity of 32 reads 10; at offset 120 the difference is -20 and nothing is
  // read.
  const int64_t count = std::min({int64_t{requested}, int64_t{capacity}, record.size - offset});
  // A position before the start would fail its seek and read from wherever
  // the file pointer was: it reads nothing.
  if (count < 1 || offset < 0) return 0;
  SeekFromStart(record.handle, offset);
  GuestStackScratch moved(sizeof(be_u32));
  if (xapi::ReadFile(record.handle, buffer, static_cast<uint32_t>(count), GuestPtr<be_u32>(moved.address()), {}) ==
      0) {
    record.last_read_count = -1;
    return ReportKindOne(kTextReadFileFailed);
  }
  record.last_read_count = int64_t{*moved.as<be_u32>()};
  return 0;
}

int32_t IsEngineTransferDone(uint32_t /*file*/, uint32_t flag) {
  StoreWord(flag, 1u);
  return 0;
}

int32_t GetLastReadCount(uint32_t file, uint32_t count_out) {
  StoreWide(count_out, File(file).last_read_count);
  return 0;
}

int32_t WriteEngineFileAt(uint32_t file, int64_t offset, int32_t requested, uint32_t buffer, int32_t capacity) {
  EngineFile& record = File(file);
  record.last_write_count = 0;
  // Unlike a read, a write isn't limited by the file's size, because it may extend the file.
  const int32_t count = std::min(requested, capacity);
  if (count < 1) return 0;
  // A position before the start would fail its seek and write wherever the
  // file pointer was: a failed write.
  if (offset < 0) {
    record.last_write_count = -1;
    ReportEngineErrorWithValue(kReportWarning, kTextWriteFileFailed.address(), xapi::kErrorNegativeSeek);
    return kEngineErrorState;
  }
  SeekFromStart(record.handle, offset);
  GuestStackScratch moved(sizeof(be_u32));
  if (xapi::WriteFile(record.handle, buffer, static_cast<uint32_t>(count), GuestPtr<be_u32>(moved.address()), {}) ==
      0) {
    record.last_write_count = -1;
    return ReportKindOne(kTextWriteFileFailed);
  }
  const int64_t written = int64_t{*moved.as<be_u32>()};
  record.last_write_count = written;
  // Only a write that reaches the stored end moves it. With a size of 100, 20 bytes at offset 90
  // make it 110, while 5 bytes there end at 95 and leave it at 100.
  if (offset + written >= record.size) record.size = offset + written;
  return 0;
}

int32_t GetLastWriteCount(uint32_t file, uint32_t count_out) {
  StoreWide(count_out, File(file).last_write_count);
  return 0;
}

int32_t FlushEngineFile(uint32_t file) {
  if (xapi::FlushFileBuffers(File(file).handle) == 0) return ReportKindZero(kTextFlushFileFailed);
  // Reached only once the file's own buffers have been flushed; the cache device is flushed
  // second.
  xapi::FlushCacheDevice();
  return 0;
}

int32_t SetEngineFileSize(uint32_t file, int64_t size) {
  EngineFile& record = File(file);
  // The system sets the end of the file at the current position, so the position has to be moved
  // to the wanted size first.
  SeekFromStart(record.handle, size);
  if (xapi::SetEndOfFile(record.handle) == 0) return ReportKindZero(kTextSetFileSizeFailed);
  // The stored size must follow the real one, since later reads are limited by it.
  record.size = size;
  xapi::FlushCacheDevice();
  return 0;
}

int32_t GetEngineFileHandle(uint32_t file, uint32_t handle_out) {
  // A zero output address is accepted here and the call still succeeds.
  if (handle_out != 0u) StoreWord(handle_out, File(file).handle);
  return 0;
}

uint32_t GetDefaultFileFunctionTable() { return kDefaultFileFunctionTable.address(); }

std::span<const GuestFunctionDef> DefaultFileFunctionGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GetDefaultFileFunctionTable),
      GUEST_FUNCTION(CreateDirectoriesForPath),
      GUEST_FUNCTION(FileExists),
      GUEST_FUNCTION(DeleteEngineFile),
      GUEST_FUNCTION(RenameEngineFile),
      GUEST_FUNCTION(OpenEngineFile),
      GUEST_FUNCTION(CloseEngineFile),
      GUEST_FUNCTION(GetEngineFileSize),
      GUEST_FUNCTION(ReadEngineFileAt),
      GUEST_FUNCTION(IsEngineTransferDone),
      GUEST_FUNCTION(GetLastReadCount),
      GUEST_FUNCTION(WriteEngineFileAt),
      GUEST_FUNCTION(GetLastWriteCount),
      GUEST_FUNCTION(FlushEngineFile),
      GUEST_FUNCTION(SetEngineFileSize),
      GUEST_FUNCTION(GetEngineFileHandle),
  };
  return functions;
}

}  // namespace korvend::soundengine
