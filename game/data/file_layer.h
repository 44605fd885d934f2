#pragma once
// The file layer: eight file records in guest memory, each with its own
// completion event and overlapped block, over the console's file calls.
// Callers hold an id 1..8, never a record; a read is started and then polled
// once per frame. Everything runs on the game's main thread.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/xapi/file_records.h"

#include <cstdint>
#include <string>

namespace korvend::data {

constexpr uint32_t kFileLayerRecords = 8;
constexpr uint32_t kFileLayerPathSize = 256;
constexpr uint32_t kFileCacheBytes = 65536;

enum FileLayerState : int32_t {
  kFileReadFailed = -1,
  kFileClosed = 0,
  kFileOpen = 1,
  kFileReading = 2,
  kFileReadDone = 4,
};

struct FileLayerRecord {
  uint8_t in_use;
  uint8_t pad_1[3];
  be_u32 id;      // index + 1, set at start-up, never changed
  be_u32 handle;  // 0 when closed
  uint8_t pad_c[4];
  be_u64 position;  // of the next blocking read
  be_u32 event;     // auto-reset; completion event of every read of the record
  xapi::Overlapped overlapped;
  be_i32 state;  // FileLayerState
  char path[kFileLayerPathSize];
  uint8_t pad_134[4];
};
KORVEND_RECORD_SIZE(FileLayerRecord, 312);
KORVEND_FIELD_AT(FileLayerRecord, id, 4);
KORVEND_FIELD_AT(FileLayerRecord, handle, 8);
KORVEND_FIELD_AT(FileLayerRecord, position, 16);
KORVEND_FIELD_AT(FileLayerRecord, event, 24);
KORVEND_FIELD_AT(FileLayerRecord, overlapped, 28);
KORVEND_FIELD_AT(FileLayerRecord, state, 48);
KORVEND_FIELD_AT(FileLayerRecord, path, 52);

struct FileLayerTable {
  FileLayerRecord records[kFileLayerRecords];
};
KORVEND_RECORD_SIZE(FileLayerTable, 2496);

struct FileLayerErrorWords {
  be_u32 last_error;  // the platform's error of the last failed call; nothing reads it
  be_u32 reserved[2];
};
KORVEND_RECORD_SIZE(FileLayerErrorWords, 12);

struct FileInfo {
  be_u32 attributes;
  uint8_t pad_4[4];
  be_u64 size;
  xapi::FileTime creation_time;
  xapi::FileTime last_access_time;
  xapi::FileTime last_write_time;
};
KORVEND_RECORD_SIZE(FileInfo, 40);
KORVEND_FIELD_AT(FileInfo, size, 8);
KORVEND_FIELD_AT(FileInfo, creation_time, 16);
KORVEND_FIELD_AT(FileInfo, last_access_time, 24);
KORVEND_FIELD_AT(FileInfo, last_write_time, 32);

extern GuestGlobal<FileLayerTable> gFileLayerTable;
extern GuestGlobal<FileLayerErrorWords> gFileLayerLastError;

// Clears the table, creates the eight events, sizes and starts the platform's
// file cache; returns the cache start's HRESULT. Called once by the
// framework's start-up.
uint32_t InitFileLayer();
// Stops the file cache and closes the eight events; open files stay open.
void ShutdownFileLayer();

// Paths: guest addresses of texts, relative to the game data folder; every
// kAltPathSeparator becomes a backslash. An id names no record when it is not
// 1..8: every operation then fails, except GetFileIoResult (4) and
// CloseLayerFile (nothing).

// The id of the first free record with the file open in it, or 0 when none
// is free or the platform refuses the file.
int32_t OpenLayerFile(uint32_t path, uint8_t read_mode, uint8_t unbuffered);
void CloseLayerFile(int32_t id);
// 1 when the platform moved the record's position; method 0 start, 1 current,
// 2 end; any other method fails at once.
uint32_t SeekLayerFile(int32_t id, int64_t distance, uint32_t method);

// Starts an overlapped read of `count` bytes at `position` into guest address
// `buffer`: 1 when it is in flight or done, 0 when it could not start.
uint32_t StartFileRead(int32_t id, uint64_t position, uint32_t count, uint32_t buffer);
// The record's state after polling its read: 4 done (end of file counts), 2
// in flight, -1 failed (polled again next time); 1 or 0 without a read.
int32_t GetFileIoResult(int32_t id);
// Reads `count` bytes at the record's position and waits for them: 1 when
// they came (or the end of the file did), 0 when the read failed.
uint32_t ReadLayerFileSync(int32_t id, uint32_t count, uint32_t buffer);

// 1 with `info` (when not null) filled; 0 on failure.
uint32_t GetLayerFileInfo(int32_t id, GuestPtr<FileInfo> info);
// 1 with the size; 0 with size 0 on failure or for a file of 4 GiB or more,
// whose size a 32-bit word cannot hold.
uint32_t GetLayerFileSize(int32_t id, GuestPtr<be_u32> size);
// As the two above, for a path, without a file record.
uint32_t GetFileInfoByPath(uint32_t path, GuestPtr<FileInfo> info);
uint32_t GetFileSizeByPath(uint32_t path, GuestPtr<be_u32> size);
// 1 when the path held by the string object at `path` names a file.
uint32_t FileExists(uint32_t path);
// Why no file can be had at the path when something other than its absence
// is the cause (a directory or FIFO in its place, a link out of the game data
// folder); empty when nothing lies there or the file is found.
std::string GameFileFault(uint32_t path);

}  // namespace korvend::data
