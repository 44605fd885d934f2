#pragma once
// Archive entries through the resource loader. One archive is loaded at a
// time by the loader's own archive request: in directory mode it reads only
// the header block and keeps the archive file open, and each entry is then
// streamed from the file in pieces of at most 1 MiB through the two staging
// buffers (stored entries copied, compressed ones inflated while the next
// piece is read); in whole-archive mode the whole file is read and entries are
// produced from memory. Never are two reads of the archive file in flight.
// An entry that cannot be loaded ends like an abort, with its error logged.

#include "game/data/resource_loader.h"

#include <cstdint>
#include <string>

namespace korvend::data {

// Pieces are read in whole multiples of this, from positions aligned to it.
constexpr uint32_t kArchiveSectorSize = 2048;
// The most one piece of an entry, and one inflate step, holds.
constexpr uint32_t kArchivePieceSize = 0x100000;
// The archive request's header block lives in this heap.
constexpr uint32_t kArchiveHeap = 5;

// The loader's own archive request, or 0 before the loader exists.
uint32_t ArchiveRequestAddress();
// True for the archive request while it loads in directory mode: its header
// is checked at open and its file stays open after the read.
bool IsArchiveDirectoryRequest(uint32_t request);

// The directory-mode open of the archive request (its file is open): checks
// the magic, sets the size to the header block's and the full size to the
// file's, and seeks back to the start. Why the archive is refused (logged),
// or empty when it is not.
std::string ReadArchiveHeaderSize(uint32_t request);

// True while a read of the archive request's file has not completed.
bool IsArchiveReadInFlight();

// Steps an archive-entry request in states 7..15; 1 while it holds the loader.
uint32_t StepArchiveEntry(uint32_t request);

}  // namespace korvend::data
