#pragma once
// Files of the game data folder, read-only like the console's disc: opened by
// guest path (see platform/kernel/game_path.h), read with overlapped reads
// that complete on an I/O thread, positioned, described and searched for by
// exact name. Handles are closed with CloseHandle. BOOL results with the
// reason in GetLastError, as every console call.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/file_records.h"

#include <cstdint>

namespace korvend::xapi {

// A handle, or kInvalidHandleValue with kErrorAccessDenied for any write
// access or a disposition other than kOpenExisting, kErrorFileNotFound for a
// missing or refused path, kErrorInvalidParameter for a null path,
// kErrorFilenameExcedRange for one of kMaxPath characters or more. Only
// kFileFlagOverlapped and kFileFlagNoBuffering of `flags` change anything.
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

// A search handle for the one file that `path` names exactly (ignoring case;
// no wildcards), with its description in `data`; kInvalidHandleValue with
// kErrorFileNotFound when there is none.
uint32_t FindFirstFileA(uint32_t path, GuestPtr<Win32FindData> data);

}  // namespace korvend::xapi
