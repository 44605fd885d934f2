#pragma once
// Files of the game data folder, read-only like the console's disc: opened by
// guest path (see platform/kernel/game_path.h), read with overlapped reads
// that complete on an I/O thread, positioned, described and searched for by
// exact name. Writing is confined to the one writable device "cache:" (see
// platform/kernel/cache_device.h): files there are created, written,
// truncated and flushed, directories made, files deleted and renamed; a
// write anywhere else is refused with kErrorAccessDenied. Handles are closed
// with CloseHandle. BOOL results with the reason in GetLastError, as every
// console call.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/file_records.h"

#include <cstdint>

namespace korvend::xapi {

// A handle, or kInvalidHandleValue with kErrorAccessDenied for any write
// access or a disposition other than kOpenExisting outside "cache:",
// kErrorFileNotFound for a missing or refused path, kErrorInvalidParameter
// for a null path, kErrorFilenameExcedRange for one of kMaxPath characters or
// more. On "cache:" dispositions 1-5 (kCreateNew .. kTruncateExisting) and
// any access are taken; kErrorFileExists for kCreateNew on an existing file,
// kErrorPathNotFound for a missing directory, kErrorInvalidParameter for
// another disposition. Only kFileFlagOverlapped and kFileFlagNoBuffering of
// `flags` change anything.
uint32_t CreateFileA(uint32_t path, uint32_t access, uint32_t share_mode, uint32_t security, uint32_t disposition,
                     uint32_t flags, uint32_t template_file);

// Reads `count` bytes to guest address `buffer`. On an overlapped handle the
// read starts at the record's Offset/OffsetHigh and completes on the I/O
// thread: FALSE with kErrorIoPending while it runs, FALSE with
// kErrorHandleEof (and the record completed) when it starts at or past the end
// of the file; otherwise the read is done at once at the file pointer (or the
// record's offset), TRUE. A read that runs past the end moves the bytes up to
// it. Refused before any byte moves: kErrorInvalidHandle for a handle that is
// not a file, kErrorInvalidParameter for a missing record on an overlapped
// handle or a position or length that is not a multiple of kFileSectorSize on
// a no-buffering handle, kErrorNoAccess for a buffer not wholly in committed
// guest memory.
uint32_t ReadFile(uint32_t handle, uint32_t buffer, uint32_t count, GuestPtr<be_u32> bytes_read,
                  GuestPtr<Overlapped> overlapped);

// The outcome of the read of `overlapped`: TRUE with the bytes transferred;
// FALSE with kErrorIoIncomplete while it runs (with `wait`, waits for it
// instead), with kErrorHandleEof for a read at or past the end, or with the
// read's own error.
uint32_t GetOverlappedResult(uint32_t handle, GuestPtr<Overlapped> overlapped, GuestPtr<be_u32> transferred,
                             uint32_t wait);

// Moves the file pointer by `distance` from kFileBegin, kFileCurrent or
// kFileEnd and stores the new position (when `new_position` is not null).
// kErrorInvalidParameter for another method, kErrorNegativeSeek for a position
// before the start.
uint32_t SetFilePointerLarge(uint32_t handle, int64_t distance, GuestPtr<be_u64> new_position, uint32_t method);

uint32_t GetFileInformationByHandle(uint32_t handle, GuestPtr<ByHandleFileInformation> information);

// The 32-bit forms: the size's low word (the high word to `size_high` when
// given), kInvalidFileSize with the last error on failure (a size whose low
// word is all ones answers it with the last error 0); SetFilePointer moves by
// `distance` (with `distance_high`, when given, as the high word in and the
// new position's high word out) and answers the new low word, or
// kInvalidFileSize with kErrorNegativeSeek / kErrorInvalidParameter.
uint32_t GetFileSize(uint32_t handle, GuestPtr<be_u32> size_high);
uint32_t SetFilePointer(uint32_t handle, int32_t distance, GuestPtr<be_i32> distance_high, uint32_t method);

// The attributes of a game data file (read-only) or directory, or of an
// entry of "cache:"; kInvalidFileAttributes with kErrorFileNotFound when
// nothing (or a refused path) lies there.
uint32_t GetFileAttributesA(uint32_t path);

// Writes `count` bytes from guest address `buffer` at the file pointer (or
// at the record's Offset/OffsetHigh, completing the record at once) and
// moves the pointer behind them. kErrorAccessDenied on a handle without
// write access, kErrorNoAccess for a buffer not wholly in committed guest
// memory, kErrorDiskFull when the host takes fewer bytes. A handle opened
// with kFileFlagOverlapped queues the write on the I/O thread and answers 0
// with kErrorIoPending; the record completes once the bytes are flushed
// (kErrorDiskFull in its status when fewer went out), and the buffer must
// stay until then.
uint32_t WriteFile(uint32_t handle, uint32_t buffer, uint32_t count, GuestPtr<be_u32> bytes_written,
                   GuestPtr<Overlapped> overlapped);
// Cuts or extends the file to the file pointer.
uint32_t SetEndOfFile(uint32_t handle);
// Writes the file's data through to the host's storage.
uint32_t FlushFileBuffers(uint32_t handle);

// On "cache:" only (else kErrorAccessDenied): a directory whose parent
// exists (kErrorAlreadyExists when the name is taken, kErrorPathNotFound
// without a parent); the removal of a file (not a directory); the renaming of
// a file or directory to a free name on the same device.
uint32_t CreateDirectoryA(uint32_t path, uint32_t security);
uint32_t DeleteFileA(uint32_t path);
uint32_t MoveFileA(uint32_t existing_path, uint32_t new_path);

// A search handle for the one file that `path` names exactly (ignoring case;
// no wildcards), with its description in `data`; kInvalidHandleValue with
// kErrorFileNotFound when there is none.
uint32_t FindFirstFileA(uint32_t path, GuestPtr<Win32FindData> data);

}  // namespace korvend::xapi
