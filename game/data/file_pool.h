#pragma once
// The preload pool: copies of selected files, kept in one buffer and indexed
// by an archive directory whose entries point into that buffer. The loader
// asks it before each file (BeginPooledFile) and offers every piece of the
// file's stored bytes (AppendPooledData). Files are selected by bare file
// name from the pool's name list. With no buffer attached (as the game ships)
// every request is refused.

#include "game/data/archive_directory.h"
#include "game/data/growable_array.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

// The most the pool's buffer may hold.
constexpr uint32_t kFilePoolLimit = 0x1800000;

struct FilePool {
  ArchiveDirectory directory;
  ArchiveEntry pending;  // data pointer 0: nothing pending
  be_u32 expected_size;
  be_u32 write_offset;
  be_u32 collected;
  be_u32 buffer_base;  // 0: disabled
  be_u32 bytes_in_use;
  be_i32 unused_marker;   // -1 after construction and reset; nothing reads it
  GrowableArray names;    // string objects
};
KORVEND_RECORD_SIZE(FilePool, 232);
KORVEND_FIELD_AT(FilePool, directory, 0);
KORVEND_FIELD_AT(FilePool, pending, 40);
KORVEND_FIELD_AT(FilePool, expected_size, 184);
KORVEND_FIELD_AT(FilePool, write_offset, 188);
KORVEND_FIELD_AT(FilePool, collected, 192);
KORVEND_FIELD_AT(FilePool, buffer_base, 196);
KORVEND_FIELD_AT(FilePool, bytes_in_use, 200);
KORVEND_FIELD_AT(FilePool, unused_marker, 204);
KORVEND_FIELD_AT(FilePool, names, 208);

extern GuestGlobal<FilePool> gFilePool;

void ConstructFilePool(uint32_t pool);
// Also frees the buffer to the game heap.
void DestroyFilePool(uint32_t pool);
// Drops every pooled file, the pending one and the name list; the buffer stays.
void ResetFilePool(uint32_t pool);

// Both work on gFilePool with the file-name part of `path`.
// 1 when a pending entry was opened for the file.
int32_t BeginPooledFile(uint32_t path, uint32_t stored_size, uint32_t unpacked_size);
// 1 when the piece was taken. An offset of -1 continues where the last piece ended.
int32_t AppendPooledData(uint32_t path, uint32_t data, uint32_t size, int32_t offset);

int32_t ReservePoolEntry(uint32_t pool, uint32_t name, uint32_t stored_size, uint32_t unpacked_size);
int32_t CopyIntoPoolEntry(uint32_t pool, uint32_t name, uint32_t data, uint32_t size, int32_t offset);

}  // namespace korvend::data
