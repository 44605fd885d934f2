#pragma once
// Image constants of the engine's file layer: its report texts, the two
// device prefixes, the default file-function table and the default read
// chunk size (image_constants_files.cpp).

#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "soundengine/engine_texts.h"
#include "soundengine/files/engine_file.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The console's two device names: "d:\\" and "game:\\".
inline constexpr uint32_t kDiscDevicePrefixLength = 3;
inline constexpr uint32_t kGameDevicePrefixLength = 6;
extern ImageConstant<EngineText> kTextDiscDevicePrefix;
extern ImageConstant<EngineText> kTextGameDevicePrefix;
extern GuestClassTable<kFileFunctionSlots> kDefaultFileFunctionTable;
// The largest single read of a file read request.
extern ImageConstant<be_i32> kDefaultReadChunkSize;
// The pause before a source retries a failed open or read, in milliseconds.
extern ImageConstant<be_u32> kSourceRetryDelay;

// Path texts and the default file functions.
extern ImageConstant<EngineText> kTextRelativePathArgument;
extern ImageConstant<EngineText> kTextFileExistsArgument;
extern ImageConstant<EngineText> kTextDeleteFileArgument;
extern ImageConstant<EngineText> kTextDeleteFileFailed;
extern ImageConstant<EngineText> kTextRenameFileArgument;
extern ImageConstant<EngineText> kTextRenameFileFailed;
extern ImageConstant<EngineText> kTextOpenFileArgument;
extern ImageConstant<EngineText> kTextNoFileRecord;
extern ImageConstant<EngineText> kTextOpenFileFailed;
extern ImageConstant<EngineText> kTextFileSizeFailed;
extern ImageConstant<EngineText> kTextReadFileFailed;
extern ImageConstant<EngineText> kTextWriteFileFailed;
extern ImageConstant<EngineText> kTextFlushFileFailed;
extern ImageConstant<EngineText> kTextSetFileSizeFailed;
extern ImageConstant<EngineText> kTextNoDeviceForPath;
extern ImageConstant<EngineText> kTextNoFileTablePointer;
// File read requests.
extern ImageConstant<EngineText> kTextReadRequestBusy;
extern ImageConstant<EngineText> kTextReadRequestCapacity;
extern ImageConstant<EngineText> kTextReadRequestRejected;
extern ImageConstant<EngineText> kTextDecompressedSizeNotPositive;
extern ImageConstant<EngineText> kTextDecompressedSizeTooLarge;
extern ImageConstant<EngineText> kTextDecompressedLengthDiffers;
extern ImageConstant<EngineText> kTextReadRequestDestroyBusy;
// File write requests and write transfers.
extern ImageConstant<EngineText> kTextWriteRequestBusy;
extern ImageConstant<EngineText> kTextWriteRequestCapacity;
extern ImageConstant<EngineText> kTextWriteTransferArgument;
extern ImageConstant<EngineText> kTextWriteTransferBusy;
extern ImageConstant<EngineText> kTextWriteTransferLocked;
extern ImageConstant<EngineText> kTextWriteTransferDevice;
extern ImageConstant<EngineText> kTextWriteTransferBadState;
// Sound file sources.
extern ImageConstant<EngineText> kTextSourcePoolsArgument;
extern ImageConstant<EngineText> kTextSourcePoolsInitialised;
extern ImageConstant<EngineText> kTextSourcePoolsTooSmall;
extern ImageConstant<EngineText> kTextSourcePoolsNotInitialised;
extern ImageConstant<EngineText> kTextSourceArgument;
extern ImageConstant<EngineText> kTextSourcePoolEmpty;
extern ImageConstant<EngineText> kTextSourceNoMemory;
extern ImageConstant<EngineText> kTextSourceBusy;
extern ImageConstant<EngineText> kTextSourceReading;
extern ImageConstant<EngineText> kTextSourceNoPath;
extern ImageConstant<EngineText> kTextSourceNotResolved;
extern ImageConstant<EngineText> kTextSourceEntryNotFound;
extern ImageConstant<EngineText> kTextSourceReadRange;
extern ImageConstant<EngineText> kTextSourceNegativeRead;
extern ImageConstant<EngineText> kTextSourceCompressedOffset;
extern ImageConstant<EngineText> kTextSourceCompressedLength;
extern ImageConstant<EngineText> kTextSourceCompressedCapacity;
extern ImageConstant<EngineText> kTextSourceNoWorker;
extern ImageConstant<EngineText> kTextSourceBadRequestState;
// The transfer service.
extern ImageConstant<EngineText> kTextTransferServiceArgument;
extern ImageConstant<EngineText> kTextTransferServiceInitialised;
extern ImageConstant<EngineText> kTextTransferServiceNotInitialised;
// Package lookups: the reports of a directory row read and the names of the
// directory, name-index and group columns.
extern ImageConstant<EngineText> kTextPackageNoDirectory;
extern ImageConstant<EngineText> kTextPackageRowRange;
extern ImageConstant<EngineText> kTextPackageIndexCameRound;
using ColumnNameText = ImageText<16>;
extern ImageConstant<ColumnNameText> kColumnNameDir;
extern ImageConstant<ColumnNameText> kColumnNameFile;
extern ImageConstant<ColumnNameText> kColumnNameSize;
extern ImageConstant<ColumnNameText> kColumnNameExtractedSize;
extern ImageConstant<ColumnNameText> kColumnNameOffset;
extern ImageConstant<ColumnNameText> kColumnNameId;
extern ImageConstant<ColumnNameText> kColumnNameUserText;
extern ImageConstant<ColumnNameText> kColumnNameUserValue;
extern ImageConstant<ColumnNameText> kColumnNameName;
extern ImageConstant<ColumnNameText> kColumnNameGroup;
extern ImageConstant<ColumnNameText> kColumnNameAlign;

std::span<GuestGlobalBase* const> FileConstantGuestGlobals();

}  // namespace korvend::soundengine
