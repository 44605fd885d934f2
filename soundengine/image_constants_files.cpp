/*
 * Defines the fixed data of the engine's file layer: path prefixes, messages, package column
 * names, the default file function table and two numeric settings. The messages follow the layers
 * of a transfer, from single file operations through read and write requests and write transfers
 * to sources and the transfer service. The function table connects the default file operations to
 * numbered slots. The last function lists all of these globals, whatever their type, through
 * pointers to their common base.
 */
#include "soundengine/files/default_file_functions.h"
#include "soundengine/files/file_texts.h"

namespace korvend::soundengine {

// Fits every text here into the same 80-size form. The longest, kTextPackageIndexCameRound, has 68
// characters; count the characters before making a message longer.
#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

// The doubled backslash is one character in the string, so this prefix is 3 characters long and
// the next one 6. Replacing the first with the second makes a path 3 characters longer, which
// matters for a buffer of fixed size.
ENGINE_TEXT(kTextDiscDevicePrefix, "d:\\");
ENGINE_TEXT(kTextGameDevicePrefix, "game:\\");
ENGINE_TEXT(kTextRelativePathArgument, "Engine path: no path or no flag");
ENGINE_TEXT(kTextFileExistsArgument, "Engine file exists: no path or no flag");
ENGINE_TEXT(kTextDeleteFileArgument, "Engine file delete: no path");
ENGINE_TEXT(kTextDeleteFileFailed, "Engine file delete failed (error, path)");
ENGINE_TEXT(kTextRenameFileArgument, "Engine file rename: no old or no new path");
// Unlike the delete message, this one names two paths after the error, old before new.
ENGINE_TEXT(kTextRenameFileFailed, "Engine file rename failed (error, old path, new path)");
ENGINE_TEXT(kTextOpenFileArgument, "Engine file open: no path or no file pointer");
ENGINE_TEXT(kTextNoFileRecord, "Engine file open: no free file record");
ENGINE_TEXT(kTextOpenFileFailed, "Engine file open failed (error, path)");
ENGINE_TEXT(kTextFileSizeFailed, "Engine file open: the size query failed (error)");
ENGINE_TEXT(kTextReadFileFailed, "Engine file read failed (error)");
ENGINE_TEXT(kTextWriteFileFailed, "Engine file write failed (error)");
ENGINE_TEXT(kTextFlushFileFailed, "Engine file flush failed (error)");
ENGINE_TEXT(kTextSetFileSizeFailed, "Engine file size change failed (error)");
ENGINE_TEXT(kTextNoDeviceForPath, "Engine files: no device for the path");
ENGINE_TEXT(kTextNoFileTablePointer, "Engine files: no pointer for the file functions");
ENGINE_TEXT(kTextReadRequestBusy, "File read request: started while busy");
ENGINE_TEXT(kTextReadRequestCapacity, "File read request: the buffer is smaller than the request");
ENGINE_TEXT(kTextReadRequestRejected, "File read request: rejected");
// This text and the next two separate three faults of decompressed data. With a buffer of 4096, a
// size of 0 is the first, a size of 5000 the second, and a size of 4000 that yields 3990 bytes the
// third.
ENGINE_TEXT(kTextDecompressedSizeNotPositive, "File read request: no decompressed size");
ENGINE_TEXT(kTextDecompressedSizeTooLarge, "File read request: the decompressed size exceeds the buffer");
ENGINE_TEXT(kTextDecompressedLengthDiffers, "File read request: the decompressed length differs from its size");
ENGINE_TEXT(kTextReadRequestDestroyBusy, "File read request: destroyed while busy");
ENGINE_TEXT(kTextWriteRequestBusy, "File write request: started while busy");
ENGINE_TEXT(kTextWriteRequestCapacity, "File write request: the buffer is smaller than the total");
ENGINE_TEXT(kTextWriteTransferArgument, "File write transfer: no transfer, or a negative size");
// Active and locked are separate conditions: this text is for a transfer that is already running,
// the next for one held by another operation.
ENGINE_TEXT(kTextWriteTransferBusy, "File write transfer: already active");
ENGINE_TEXT(kTextWriteTransferLocked, "File write transfer: in use by another operation");
ENGINE_TEXT(kTextWriteTransferDevice, "File write transfer: no worker for the path's device");
ENGINE_TEXT(kTextWriteTransferBadState, "File write transfer: the write request is in an unknown state");
// The pool messages describe a life cycle: bad arguments, a second initialisation, a buffer too
// small for the counts, and use before initialisation.
ENGINE_TEXT(kTextSourcePoolsArgument, "Source pools: a negative count or no size pointer");
ENGINE_TEXT(kTextSourcePoolsInitialised, "Source pools: already initialised");
ENGINE_TEXT(kTextSourcePoolsTooSmall, "Source pools: the buffer is too small");
ENGINE_TEXT(kTextSourcePoolsNotInitialised, "Source pools: not initialised");
ENGINE_TEXT(kTextSourceArgument, "Source: no record");
ENGINE_TEXT(kTextSourcePoolEmpty, "Source: no free record");
ENGINE_TEXT(kTextSourceNoMemory, "Source: no read request");
ENGINE_TEXT(kTextSourceBusy, "Source: in use by another operation");
ENGINE_TEXT(kTextSourceReading, "Source: still reading");
ENGINE_TEXT(kTextSourceNoPath, "Source: no file path");
// A source can be looked up by path or by entry number; this text is for the path, the next one
// for the number.
ENGINE_TEXT(kTextSourceNotResolved, "Source: the name was not found in the registry (path)");
ENGINE_TEXT(kTextSourceEntryNotFound, "Source: no registry entry of that number (entry number)");
ENGINE_TEXT(kTextSourceReadRange, "Source read: the length or the capacity is too large");
ENGINE_TEXT(kTextSourceNegativeRead, "Source read: a negative offset, length or capacity");
// Together with the next two texts this states the rule for compressed sources: start at offset 0,
// read the whole data, and have a buffer that holds all of it. A partial read is for uncompressed
// data.
ENGINE_TEXT(kTextSourceCompressedOffset, "Source read: compressed data is read from offset 0 only");
ENGINE_TEXT(kTextSourceCompressedLength, "Source read: compressed data is read whole");
ENGINE_TEXT(kTextSourceCompressedCapacity, "Source read: the buffer cannot hold the compressed data");
ENGINE_TEXT(kTextSourceNoWorker, "Source read: no worker for the file");
ENGINE_TEXT(kTextSourceBadRequestState, "Source: the read request is in an unknown state");
ENGINE_TEXT(kTextTransferServiceArgument, "Transfer service: a negative count or an unknown mode");
ENGINE_TEXT(kTextTransferServiceInitialised, "Transfer service: already initialised");
ENGINE_TEXT(kTextTransferServiceNotInitialised, "Transfer service: not initialised");
ENGINE_TEXT(kTextPackageNoDirectory, "Package entry: the package has no directory table");
ENGINE_TEXT(kTextPackageRowRange, "Package entry: no directory row of that number (row)");
// For a walk along the name index that returns to a place it has already been. Such a loop would
// never reach an end, so it is reported as damage.
ENGINE_TEXT(kTextPackageIndexCameRound, "Package name index: a walk came round, damaged (index, rows claimed)");

#undef ENGINE_TEXT

// Column names use their own type and a size of 16, so they cannot share the text macro above. The
// longest name here, "uvalue", has 6 characters.
#define COLUMN_NAME(name, text) ImageConstant<ColumnNameText> name{#name, MakeImageText<16>(text)}

COLUMN_NAME(kColumnNameDir, "dir");
COLUMN_NAME(kColumnNameFile, "file");
COLUMN_NAME(kColumnNameSize, "size");
// The string is the column's name, not the identifier: this column is "xsize", and the user
// columns below are "utext" and "uvalue". Changing a string changes which column it matches.
COLUMN_NAME(kColumnNameExtractedSize, "xsize");
COLUMN_NAME(kColumnNameOffset, "offset");
COLUMN_NAME(kColumnNameId, "id");
COLUMN_NAME(kColumnNameUserText, "utext");
COLUMN_NAME(kColumnNameUserValue, "uvalue");
COLUMN_NAME(kColumnNameName, "name");
COLUMN_NAME(kColumnNameGroup, "group");
COLUMN_NAME(kColumnNameAlign, "align");

#undef COLUMN_NAME

// Slots are found by position, counted from 0, so entries must not be moved or dropped.
// IsEngineTransferDone fills two of them on purpose: slot 7 follows the read in slot 6, and slot
// 11 follows the write in slot 10. Removing the second as a duplicate would shift the handle,
// write count and flush functions down by one.
GuestClassTable<kFileFunctionSlots> kDefaultFileFunctionTable{
    "kDefaultFileFunctionTable",
    {GuestSlot<&FileExists>(), GuestSlot<&DeleteEngineFile>(), GuestSlot<&RenameEngineFile>(),
     GuestSlot<&OpenEngineFile>(), GuestSlot<&CloseEngineFile>(), GuestSlot<&GetEngineFileSize>(),
     GuestSlot<&ReadEngineFileAt>(), GuestSlot<&IsEngineTransferDone>(), GuestSlot<&SetEngineFileSize>(),
     GuestSlot<&GetLastReadCount>(), GuestSlot<&WriteEngineFileAt>(), GuestSlot<&IsEngineTransferDone>(),
     GuestSlot<&GetEngineFileHandle>(), GuestSlot<&GetLastWriteCount>(), GuestSlot<&FlushEngineFile>()}};

// 64 KiB. Cut at this size, 150,000 bytes make three pieces: 65,536, 65,536 and 18,928. The value
// does not fit in 16 bits.
ImageConstant<be_i32> kDefaultReadChunkSize{"kDefaultReadChunkSize", be_i32{65536}};
ImageConstant<be_u32> kSourceRetryDelay{"kSourceRetryDelay", be_u32{100u}};

// Texts, column names, the function table and the numbers differ in type but share
// GuestGlobalBase, which lets one span cover them. Leaving a constant out of the list still
// compiles; it is then simply absent from what the caller walks.
std::span<GuestGlobalBase* const> FileConstantGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextDiscDevicePrefix,
      &kTextGameDevicePrefix,
      &kTextRelativePathArgument,
      &kTextFileExistsArgument,
      &kTextDeleteFileArgument,
      &kTextDeleteFileFailed,
      &kTextRenameFileArgument,
      &kTextRenameFileFailed,
      &kTextOpenFileArgument,
      &kTextNoFileRecord,
      &kTextOpenFileFailed,
      &kTextFileSizeFailed,
      &kTextReadFileFailed,
      &kTextWriteFileFailed,
      &kTextFlushFileFailed,
      &kTextSetFileSizeFailed,
      &kTextNoDeviceForPath,
      &kTextNoFileTablePointer,
      &kTextReadRequestBusy,
      &kTextReadRequestCapacity,
      &kTextReadRequestRejected,
      &kTextDecompressedSizeNotPositive,
      &kTextDecompressedSizeTooLarge,
      &kTextDecompressedLengthDiffers,
      &kTextReadRequestDestroyBusy,
      &kTextWriteRequestBusy,
      &kTextWriteRequestCapacity,
      &kTextWriteTransferArgument,
      &kTextWriteTransferBusy,
      &kTextWriteTransferLocked,
      &kTextWriteTransferDevice,
      &kTextWriteTransferBadState,
      &kTextSourcePoolsArgument,
      &kTextSourcePoolsInitialised,
      &kTextSourcePoolsTooSmall,
      &kTextSourcePoolsNotInitialised,
      &kTextSourceArgument,
      &kTextSourcePoolEmpty,
      &kTextSourceNoMemory,
      &kTextSourceBusy,
      &kTextSourceReading,
      &kTextSourceNoPath,
      &kTextSourceNotResolved,
      &kTextSourceEntryNotFound,
      &kTextSourceReadRange,
      &kTextSourceNegativeRead,
      &kTextSourceCompressedOffset,
      &kTextSourceCompressedLength,
      &kTextSourceCompressedCapacity,
      &kTextSourceNoWorker,
      &kTextSourceBadRequestState,
      &kTextTransferServiceArgument,
      &kTextTransferServiceInitialised,
      &kTextTransferServiceNotInitialised,
      &kTextPackageNoDirectory,
      &kTextPackageRowRange,          &kTextPackageIndexCameRound,
      &kColumnNameDir,
      &kColumnNameFile,
      &kColumnNameSize,
      &kColumnNameExtractedSize,
      &kColumnNameOffset,
      &kColumnNameId,
      &kColumnNameUserText,
      &kColumnNameUserValue,
      &kColumnNameName,
      &kColumnNameGroup,
      &kColumnNameAlign,
      &kDefaultFileFunctionTable,
      &kDefaultReadChunkSize,
      &kSourceRetryDelay,
  };
  return globals;
}

}  // namespace korvend::soundengine
