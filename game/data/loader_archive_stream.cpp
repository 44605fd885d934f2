// An archive entry read out of the open archive file: pieces of at most
// 1 MiB, from sector-aligned positions, into the two staging buffers by
// turns. A stored entry is copied piece by piece; a compressed one is
// inflated into the loader's output buffer while the next piece is read and
// delivered into the request's buffer, whole or in chunks of its requested
// length through the buffer-full callback.

#include "game/data/loader_archive_stream.h"

#include "game/memory/xmem_alloc.h"
#include "game/data/archive_directory.h"
#include "game/data/file_layer.h"
#include "game/data/file_pool.h"
#include "game/data/loader_archive.h"
#include "game/data/stream_inflate.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvend::data {
namespace {

ResourceLoader& Loader() { return *GuestRecord<ResourceLoader>(*gLoaderAddress); }

uint32_t DirectoryAddress() { return GuestPtrTo(&Loader().directory).address(); }

int32_t ArchiveFile() { return static_cast<int32_t>(uint32_t{Loader().archive_request.file}); }

uint32_t RoundToSector(uint32_t bytes) {
  return (bytes + kArchiveSectorSize - 1) / kArchiveSectorSize * kArchiveSectorSize;
}

uint32_t StartPieceRead(const StagingBuffer& piece) {
  return StartFileRead(ArchiveFile(), Loader().stream_position, piece.read_size, piece.buffer);
}

// Buffer k = the staging index holds the piece just read: the cursor passes
// it and the next read goes to the other buffer.
StagingBuffer& TakeCompletedPiece() {
  ResourceLoader& loader = Loader();
  uint32_t k = loader.staging_index;
  StagingBuffer& piece = loader.staging[k];
  loader.stream_position = loader.stream_position + piece.read_size;
  loader.stream_remaining = loader.stream_remaining - piece.data_length;
  loader.staging_index = k ^ 1u;
  return piece;
}

// The next piece of the entry into `piece`, from its buffer's start.
void PrepareNextPiece(StagingBuffer& piece) {
  piece.data_start = piece.buffer;
  piece.data_length = std::min<uint32_t>(Loader().stream_remaining, kArchivePieceSize);
  piece.read_size = RoundToSector(piece.data_length);
  piece.consumed = 0;
}

// Polls the piece in flight; once complete, starts the next one into the
// other buffer and copies this one into the request's buffer. The poll's
// result, or -1 when the next read cannot start.
int32_t StepStoredEntryRead(LoadRequest& record) {
  int32_t result = GetFileIoResult(ArchiveFile());
  if (result != kFileReadDone) return result;
  ResourceLoader& loader = Loader();
  StagingBuffer& piece = TakeCompletedPiece();
  if (loader.stream_remaining != 0u) {
    StagingBuffer& next = loader.staging[uint32_t{loader.staging_index}];
    PrepareNextPiece(next);
    if (StartPieceRead(next) != 1) return kFileReadFailed;
  }
  core::CopyMemoryAuto(loader.stream_destination, piece.data_start, piece.data_length);
  loader.stream_destination = loader.stream_destination + piece.data_length;
  AppendPooledData(record.path, piece.data_start, piece.data_length, -1);
  return result;
}

// Delivers `out` inflated bytes from the output buffer: whenever the
// request's buffer fills, the buffer-full callback runs and the buffer is
// filled again from its start. False when the callback gave the request up.
bool DeliverInflated(uint32_t request, uint32_t out) {
  LoadRequest& record = LoadRequestAt(request);
  ResourceLoader& loader = Loader();
  uint32_t source = loader.inflate_output;
  while (loader.stream_destination != 0u && loader.stream_delivered + out >= record.size) {
    uint32_t fill = record.size - loader.stream_delivered;
    core::CopyMemoryAuto(loader.stream_destination, source, fill);
    uint32_t callback = record.callbacks[kLoadCallbackBufferFull];
    if (!record.cancel && callback != 0) {
      CallGuest<void>(callback, uint32_t{record.data}, uint32_t{record.contexts[kLoadCallbackBufferFull]});
      if (record.state != kLoadInflating) return false;
    }
    // A chunk never grows past the buffer it was allocated for.
    if (record.requested_length != 0u) record.size = std::min<uint32_t>(record.requested_length, record.size);
    out -= fill;
    source += fill;
    loader.stream_delivered = 0;
    loader.stream_destination = record.data;
  }
  if (loader.stream_destination != 0u && out != 0) {
    core::CopyMemoryAuto(loader.stream_destination, source, out);
    loader.stream_delivered = loader.stream_delivered + out;
    loader.stream_destination = loader.stream_destination + out;
  }
  return true;
}

enum class Inflated { kPiece, kGivenUp, kPastEntry };

// Inflates staging buffer j in output steps of 1 MiB. Stops as soon as the
// output passes the entry's size, or when the request was given up from
// inside its buffer-full callback.
Inflated InflatePiece(uint32_t request, StagingBuffer& piece) {
  GuestStackScratch produced(sizeof(be_u32));
  ResourceLoader& loader = Loader();
  int32_t more = 0;
  do {
    *produced.as<be_u32>() = 0u;
    more = ContinueStreamInflate(produced.address(), loader.inflate_output, kArchivePieceSize, piece.data_start,
                                 piece.data_length);
    if (gStreamInflateState->total_out > LoadRequestAt(request).full_size) return Inflated::kPastEntry;
    if (!DeliverInflated(request, *produced.as<be_u32>())) return Inflated::kGivenUp;
  } while (more == 1);
  return Inflated::kPiece;
}

// The stream has ended or failed: the entry is complete once the read still
// in flight (the member ended before the entry's last stored byte) has
// completed, and only when the member was sound and as long as its entry says.
uint32_t FinishInflate(uint32_t request) {
  if (IsArchiveReadInFlight()) return 1;
  LoadRequest& record = LoadRequestAt(request);
  if (HasStreamInflateFailed()) return EndArchiveEntry(request, "its gzip member is corrupt or fails its trailer check");
  uint32_t total = gStreamInflateState->total_out;
  if (total != record.full_size) {
    return EndArchiveEntry(request,
                           fmt::format("it inflates to {} bytes, not the {} its entry gives", total, uint32_t{record.full_size}));
  }
  record.state = kLoadDataReady;
  return 1;
}

bool StreamOver() { return IsStreamInflateActive() == 0 || HasStreamInflateFailed() != 0; }

}  // namespace

uint32_t StepStartEntry(uint32_t request) {
  // A read of an entry given up mid-way still lands in a staging buffer.
  if (IsArchiveReadInFlight()) return 1;
  LoadRequest& record = LoadRequestAt(request);
  ResourceLoader& loader = Loader();
  if (loader.staging[0].buffer == 0u || loader.staging[1].buffer == 0u || loader.inflate_output == 0u) {
    return MarkEntryMissing(request, "the loader has no staging or inflate buffers");
  }
  if (loader.archive_request.state != kLoadComplete || ArchiveFile() == 0) {
    return MarkEntryMissing(request, "the archive is no longer open");
  }
  uint32_t directory = DirectoryAddress();
  int32_t index = FindArchiveEntry(directory, record.path);
  uint32_t stored = GetArchiveEntryStoredSize(directory, index);
  uint32_t unpacked = GetArchiveEntryLength(directory, index);
  uint32_t offset = GetArchiveEntryOffset(directory, index);
  uint32_t skip = offset % kArchiveSectorSize;
  loader.stream_remaining = stored;
  loader.stream_destination = record.data;
  loader.stream_delivered = 0;
  loader.staging_index = 0;
  loader.stream_position = offset - skip;

  StagingBuffer& first = loader.staging[0];
  auto n = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{stored} + skip, kArchivePieceSize));
  first.read_size = RoundToSector(n);
  first.data_start = first.buffer + skip;
  first.data_length = n - skip;
  first.consumed = 0;
  if (StartPieceRead(first) != 1) {
    HandleLoadIoError(request);
    return 1;
  }
  record.state = unpacked != 0 ? kLoadStartInflate : kLoadStreamStored;
  BeginPooledFile(record.path, stored, unpacked);
  return 1;
}

uint32_t StepStreamStored(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  int32_t result = StepStoredEntryRead(record);
  if (result == kFileReading) return 1;
  if (result == kFileReadDone) {
    if (Loader().stream_remaining == 0u) record.state = kLoadDataReady;
    return 1;
  }
  // The staging buffers hold no earlier piece any more: the entry is read
  // again from its first piece.
  HandleLoadIoError(request);
  record.state = kLoadStartEntry;
  return 1;
}

uint32_t StepStartInflate(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  int32_t result = GetFileIoResult(ArchiveFile());
  if (result == kFileReading) return 1;
  if (result != kFileReadDone) {
    HandleLoadIoError(request);
    record.state = kLoadStartEntry;
    return 1;
  }
  ResourceLoader& loader = Loader();
  StagingBuffer& piece = TakeCompletedPiece();
  // A header that does not fit the first piece would leave an earlier
  // stream's state to be continued.
  if (BeginStreamInflate(loader.inflate_output, kArchivePieceSize, piece.data_start, piece.data_length) != 0) {
    return EndArchiveEntry(request, "its gzip header cannot be read from its first piece");
  }
  record.state = kLoadInflating;
  return StepInflating(request);
}

uint32_t StepInflating(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  ResourceLoader& loader = Loader();
  if (StreamOver()) return FinishInflate(request);
  bool reading = false;
  if (loader.stream_remaining != 0u) {
    StagingBuffer& next = loader.staging[uint32_t{loader.staging_index}];
    PrepareNextPiece(next);
    if (StartPieceRead(next) != 1) {
      HandleLoadIoError(request);
      return 1;
    }
    reading = true;
  }
  StagingBuffer& piece = loader.staging[uint32_t{loader.staging_index} ^ 1u];
  if (!piece.consumed) {
    Inflated inflated = InflatePiece(request, piece);
    if (inflated == Inflated::kGivenUp) return 1;
    if (inflated == Inflated::kPastEntry) {
      // Ended once the read still in flight has landed (state 15).
      return MarkEntryMissing(
          request, fmt::format("its gzip member inflates past the {} bytes its entry gives", uint32_t{record.full_size}));
    }
    piece.consumed = 1;
    AppendPooledData(record.path, piece.data_start, piece.data_length, -1);
  }
  if (reading) return StepAwaitChunk(request);
  if (!StreamOver()) return EndArchiveEntry(request, "its gzip member does not end within its stored bytes");
  return FinishInflate(request);
}

uint32_t StepAwaitChunk(uint32_t request) {
  LoadRequest& record = LoadRequestAt(request);
  int32_t result = GetFileIoResult(ArchiveFile());
  if (result == kFileReading) {
    record.state = kLoadAwaitChunk;
    return 1;
  }
  if (result == kFileReadDone) {
    TakeCompletedPiece();
  } else {
    // The piece is started again by the next step; its buffer index stays.
    HandleLoadIoError(request);
  }
  record.state = kLoadInflating;
  return 1;
}

}  // namespace korvend::data
