#pragma once
// The calls through a file-function table: each forwards its arguments to
// its entry and answers the entry's result; a missing entry answers -1 with
// its out-argument in the failure state (no file, flag 0, size or count -1).
// CallClose answers 0 once the entry ran.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

int32_t CallExists(uint32_t table, uint32_t path, uint32_t flag);
int32_t CallOpen(uint32_t table, uint32_t path, int32_t creation_mode, int32_t access_mode, uint32_t file_out);
int32_t CallClose(uint32_t table, uint32_t file);
int32_t CallGetSize(uint32_t table, uint32_t file, uint32_t size_out);
int32_t CallRead(uint32_t table, uint32_t file, int64_t offset, int32_t count, uint32_t buffer, int32_t capacity);
int32_t CallIsReadDone(uint32_t table, uint32_t file, uint32_t flag);
int32_t CallGetReadCount(uint32_t table, uint32_t file, uint32_t count_out);
int32_t CallWrite(uint32_t table, uint32_t file, int64_t offset, int32_t count, uint32_t buffer, int32_t capacity);
int32_t CallIsWriteDone(uint32_t table, uint32_t file, uint32_t flag);
int32_t CallGetWriteCount(uint32_t table, uint32_t file, uint32_t count_out);
int32_t CallFlush(uint32_t table, uint32_t file);

// The device index (1 for a path without a device prefix, else 0) and the
// default table; -1 after a report without a table pointer.
int32_t SelectFileFunctions(uint32_t path, uint32_t device_index, uint32_t table_out);
// The whole file's size, or -1 (missing, a directory, or not opened).
int64_t QueryFileSizeByPath(uint32_t path);

std::span<const GuestFunctionDef> FileCallGuestFunctions();

}  // namespace korvend::soundengine
