#pragma once
// The default file functions: the table the engine uses when the game
// supplies none, over the console's Win32-style file calls. Transfers finish
// within Read and Write; the done and count entries only report them.

#include "generated/default/guest_call.h"
#include "soundengine/files/engine_file.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kDirectoryCopySize = 260;

uint32_t GetDefaultFileFunctionTable();
// Creates each missing directory the path's leading components name (never
// the last component, never a device root after a colon); -1 when one
// cannot be made, or for a path of 260 characters or more.
int32_t CreateDirectoriesForPath(uint32_t path);

int32_t FileExists(uint32_t path, uint32_t flag);
int32_t DeleteEngineFile(uint32_t path);
int32_t RenameEngineFile(uint32_t old_path, uint32_t new_path);
int32_t OpenEngineFile(uint32_t path, int32_t creation_mode, int32_t access_mode, uint32_t file_out);
int32_t CloseEngineFile(uint32_t file);
int32_t GetEngineFileSize(uint32_t file, uint32_t size_out);
// Reads min(requested, capacity, size - offset) bytes (signed); below 1,
// or from a negative offset, reads nothing and answers 0.
int32_t ReadEngineFileAt(uint32_t file, int64_t offset, int32_t requested, uint32_t buffer, int32_t capacity);
int32_t IsEngineTransferDone(uint32_t file, uint32_t flag);
int32_t GetLastReadCount(uint32_t file, uint32_t count_out);
// Writes min(requested, capacity) bytes; the size grows to offset +
// written. A negative offset fails (-1, last write count -1).
int32_t WriteEngineFileAt(uint32_t file, int64_t offset, int32_t requested, uint32_t buffer, int32_t capacity);
int32_t GetLastWriteCount(uint32_t file, uint32_t count_out);
int32_t FlushEngineFile(uint32_t file);
int32_t SetEngineFileSize(uint32_t file, int64_t size);
int32_t GetEngineFileHandle(uint32_t file, uint32_t handle_out);

std::span<const GuestFunctionDef> DefaultFileFunctionGuestFunctions();

}  // namespace korvend::soundengine
