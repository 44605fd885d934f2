#pragma once
// The console's file records and codes as the title lays them out in guest
// memory: OVERLAPPED, BY_HANDLE_FILE_INFORMATION and WIN32_FIND_DATA, with
// the access, disposition and flag words of CreateFileA.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::xapi {

constexpr uint32_t kInvalidHandleValue = 0xFFFFFFFF;

constexpr uint32_t kGenericRead = 0x80000000;
constexpr uint32_t kGenericWrite = 0x40000000;
constexpr uint32_t kGenericAll = 0x10000000;
constexpr uint32_t kFileShareRead = 0x1;
constexpr uint32_t kCreateNew = 1;
constexpr uint32_t kCreateAlways = 2;
constexpr uint32_t kOpenExisting = 3;
constexpr uint32_t kOpenAlways = 4;
constexpr uint32_t kTruncateExisting = 5;
constexpr uint32_t kFileAttributeReadonly = 0x1;
constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeNormal = 0x80;
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFF;
constexpr uint32_t kInvalidFileSize = 0xFFFFFFFF;
constexpr uint32_t kFileFlagOverlapped = 0x40000000;
constexpr uint32_t kFileFlagNoBuffering = 0x20000000;

constexpr uint32_t kFileBegin = 0;
constexpr uint32_t kFileCurrent = 1;
constexpr uint32_t kFileEnd = 2;

// Positions and lengths of reads on a no-buffering handle are whole sectors.
constexpr uint32_t kFileSectorSize = 2048;

constexpr uint32_t kErrorFileNotFound = 2;
constexpr uint32_t kErrorPathNotFound = 3;
constexpr uint32_t kErrorAccessDenied = 5;
constexpr uint32_t kErrorFileExists = 80;
constexpr uint32_t kErrorDiskFull = 112;
constexpr uint32_t kErrorAlreadyExists = 183;
constexpr uint32_t kErrorHandleEof = 38;
constexpr uint32_t kErrorNegativeSeek = 131;
constexpr uint32_t kErrorFilenameExcedRange = 206;
constexpr uint32_t kErrorIoIncomplete = 996;
constexpr uint32_t kErrorNoAccess = 998;

// The status word of an OVERLAPPED record: pending, success, end of file, or
// any other reason as the status form of its error code.
constexpr uint32_t kStatusSuccess = 0;
constexpr uint32_t kStatusPending = 0x103;
constexpr uint32_t kStatusEndOfFile = 0xC0000011;
constexpr uint32_t kStatusFromErrorBase = 0xC0070000;

struct Overlapped {
  be_u32 internal;       // status; written last when a read completes
  be_u32 internal_high;  // bytes transferred
  be_u32 offset;
  be_u32 offset_high;
  be_u32 event;  // signalled when the read completes; may be 0
};
KORVEND_RECORD_SIZE(Overlapped, 20);
KORVEND_FIELD_AT(Overlapped, internal_high, 4);
KORVEND_FIELD_AT(Overlapped, offset, 8);
KORVEND_FIELD_AT(Overlapped, offset_high, 12);
KORVEND_FIELD_AT(Overlapped, event, 16);

// 100-nanosecond intervals since 1601, low word first.
struct FileTime {
  be_u32 low;
  be_u32 high;
};
KORVEND_RECORD_SIZE(FileTime, 8);

struct ByHandleFileInformation {
  be_u32 attributes;
  FileTime creation_time;
  FileTime last_access_time;
  FileTime last_write_time;
  be_u32 volume_serial_number;
  be_u32 size_high;
  be_u32 size_low;
  be_u32 number_of_links;
  be_u32 index_high;
  be_u32 index_low;
};
KORVEND_RECORD_SIZE(ByHandleFileInformation, 52);
KORVEND_FIELD_AT(ByHandleFileInformation, creation_time, 4);
KORVEND_FIELD_AT(ByHandleFileInformation, last_access_time, 12);
KORVEND_FIELD_AT(ByHandleFileInformation, last_write_time, 20);
KORVEND_FIELD_AT(ByHandleFileInformation, size_high, 32);
KORVEND_FIELD_AT(ByHandleFileInformation, size_low, 36);
KORVEND_FIELD_AT(ByHandleFileInformation, index_low, 48);

constexpr uint32_t kMaxPath = 260;

struct Win32FindData {
  be_u32 attributes;
  FileTime creation_time;
  FileTime last_access_time;
  FileTime last_write_time;
  be_u32 size_high;
  be_u32 size_low;
  be_u32 reserved0;
  be_u32 reserved1;
  char file_name[kMaxPath];
  char alternate_file_name[14];
  uint8_t pad_13e[2];
};
KORVEND_RECORD_SIZE(Win32FindData, 320);
KORVEND_FIELD_AT(Win32FindData, size_high, 28);
KORVEND_FIELD_AT(Win32FindData, size_low, 32);
KORVEND_FIELD_AT(Win32FindData, file_name, 44);

}  // namespace korvend::xapi
