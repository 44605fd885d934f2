#pragma once
// The open-file record of the default file functions and the table of file
// functions every engine file access goes through. A table entry of 0 is a
// missing operation (the calls of file_calls.h answer -1 for it).

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::soundengine {

// One 32-byte block of the file-handle pool.
struct EngineFile {
  be_u32 handle;  // 0 none; all ones after a failed open
  be_u32 unused;
  be_i64 size;
  be_i64 last_read_count;   // -1 after a failed read
  be_i64 last_write_count;  // -1 after a failed write
};
KORVEND_RECORD_SIZE(EngineFile, 32);
KORVEND_FIELD_AT(EngineFile, size, 8);
KORVEND_FIELD_AT(EngineFile, last_write_count, 24);

// Word indices of the table's entries.
enum FileFunctionSlot : uint32_t {
  kFileExistsSlot = 0,      // (path, flag out)
  kFileDeleteSlot = 1,      // (path)
  kFileRenameSlot = 2,      // (old path, new path)
  kFileOpenSlot = 3,        // (path, creation mode, access mode, file out)
  kFileCloseSlot = 4,       // (file)
  kFileGetSizeSlot = 5,     // (file, s64 out)
  kFileReadSlot = 6,        // (file, s64 offset, count, buffer, capacity)
  kFileIsReadDoneSlot = 7,  // (file, flag out)
  kFileSetSizeSlot = 8,     // (file, s64 size)
  kFileGetReadCountSlot = 9,
  kFileWriteSlot = 10,
  kFileIsWriteDoneSlot = 11,
  kFileGetHandleSlot = 12,  // (file, handle out)
  kFileGetWriteCountSlot = 13,
  kFileFlushSlot = 14,  // (file)
  kFileFunctionSlots = 15,
};

// Creation modes of Open.
inline constexpr int32_t kCreateOpenAlways = 0;
inline constexpr int32_t kCreateAlwaysMode = 1;
inline constexpr int32_t kCreateNewMode = 2;
inline constexpr int32_t kCreateOpenExisting = 3;
inline constexpr int32_t kCreateOpenAlwaysToo = 4;
inline constexpr int32_t kCreateTruncateExisting = 5;
inline constexpr int32_t kCreateOpenExistingToo = 10;
// Access modes of Open.
inline constexpr int32_t kAccessRead = 0;
inline constexpr int32_t kAccessWrite = 1;
inline constexpr int32_t kAccessReadWrite = 2;

}  // namespace korvend::soundengine
