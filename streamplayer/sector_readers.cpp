/*
 * Moves file sectors into guest buffers through a fixed table of readers, each owning one read
 * request and, during a read, one buffer target. AllocSectorReader takes a table entry, and its
 * caller then fills in the region and sets up the request. StartReaderRead wraps the buffer in a
 * target and IssueReaderRead hands it to the request. UpdateSectorReader later copies the
 * request's progress back, advances the position and releases the target. CloseSectorReader waits,
 * destroys the request and resets the entry.
 */
#include "streamplayer/sector_readers.h"

#include "generated/default/guest_class.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_texts.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_server_pass.h"

#include <algorithm>

namespace korvend::streamplayer {
namespace {

// Fills the trace words of events that have no value to record there.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kReaderRequestParam = 512;
constexpr uint32_t kReaderRequestWord = 256;

// Records the text and passes the result through, so a refusal is a single return;
// AllocSectorReader uses it with 0 to return a null address.
int32_t Fail(const GuestGlobalBase& text, int32_t result) {
  SetStreamErrorText(text.address());
  return result;
}

uint32_t AddressOf(const SectorReader& reader) { return vela::GuestMemory::GuestAddress(&reader); }

// A failed read has nothing in flight, so waiting for it would never end.
// The failure shows in the reader, in the request's state, or (once a stop
// has set that state idle again) in the failed answer the request keeps.
bool HasReaderFailed(uint32_t address) {
  const SectorReader& reader = ReaderAt(address);
  return reader.state == kReaderFailed || GetStreamObjectState(reader.request) == kRequestFailed ||
         GetReadRequestState(reader.request) == static_cast<uint32_t>(kRequestFailed);
}

}  // namespace

// Phase 0 advances the kind's counter and phase 1 reuses it, so the begin and end of an operation
// share a sequence number. A call that returns early leaves a begin without an end.
void TraceReaderEvent(uint32_t kind, uint32_t phase, uint32_t first, uint32_t second, uint32_t third) {
  ReadingLayerState& layer = *gReadingLayer;
  // Brings any stored index into 0 to 15, negative ones included: 16 gives 0, and -1 gives (-1 +
  // 16) % 16 = 15.
  const int32_t slot = ((layer.ring_index % 16) + 16) % 16;
  auto& counter = layer.trace_counters[kind % 16];
  if (phase == 0u) counter = static_cast<uint16_t>(counter + 1);
  ReaderTraceEvent& event = layer.ring[static_cast<uint32_t>(slot)];
  event.kind = static_cast<uint8_t>(kind);
  event.phase = static_cast<uint8_t>(phase);
  event.sequence = counter;
  event.first = first;
  event.second = second;
  event.third = third;
  layer.ring_index = slot + 1;
}

// Only finds an entry and does not reserve it; it stays free until AllocSectorReader sets in_use.
uint32_t FindFreeSectorReader() {
  for (SectorReader& reader : *gSectorReaders) {
    if (reader.in_use == 0u) return AddressOf(reader);
  }
  return 0;
}

// Leaves base_sector, position, total_sectors and open_param alone; the caller must set them
// before the first read.
uint32_t AllocSectorReader() {
  const uint32_t address = FindFreeSectorReader();
  if (address == 0u) return static_cast<uint32_t>(Fail(kTextNoFreeReader, 0));
  SectorReader& reader = ReaderAt(address);
  reader.request = CreateReadRequest(0, kReaderRequestWord);
  // in_use is not set yet, so this failure leaves the entry free for the next call.
  if (reader.request == 0u) return static_cast<uint32_t>(Fail(kTextReaderNoRequest, 0));
  reader.absolute_sector = 0;
  reader.state = kReaderIdle;
  reader.read_count = 0;
  reader.done_count = 0;
  reader.request_param = kReaderRequestParam;
  reader.reserved_2 = 0;
  reader.target = 0;
  reader.reserved_3 = 0;
  reader.in_use = 1;
  return address;
}

// Returns the number of sectors issued, which may be fewer than asked, or 0 when a read is already
// running or the region has ended.
int32_t StartReaderRead(uint32_t address, int32_t sectors, uint32_t buffer) {
  TraceReaderEvent(kTraceStartRead, 0, address, static_cast<uint32_t>(sectors), buffer);
  if (address == 0u) return Fail(kTextStartNullReader, -3);
  if (sectors < 0) return Fail(kTextStartNegativeCount, -3);
  // The limit is exclusive: 0xFFFFF sectors is the largest count accepted.
  if (sectors >= kReaderMaxSectors) return Fail(kTextStartTooManySectors, -3);
  if (buffer == 0u) return Fail(kTextStartNullBuffer, -3);
  SectorReader& reader = ReaderAt(address);
  // The running read goes on into its own buffer; the one passed here is not used.
  if (reader.state == kReaderReading) return 0;
  const uint32_t busy = IsReadRequestBusy(reader.request);
  const uint32_t ready = GetReadRequestState(reader.request);
  // A request that is neither busy nor in a nonzero state has nothing to read from, so the reader
  // fails.
  if (busy == 0u && ready == 0u) {
    reader.state = kReaderFailed;
    return -1;
  }
  if (reader.target != 0u) return Fail(kTextStartInProgress, -1);
  const uint32_t bytes = static_cast<uint32_t>(sectors) << kSectorShift;
  const uint32_t target = CreateBufferTarget(buffer, bytes, 0);
  if (target == 0u) return -2;
  reader.buffer = buffer;
  reader.buffer_bytes = bytes;
  reader.target = target;
  const int32_t result = IssueReaderRead(address, sectors, target);
  // With nothing issued, no later update would finish the read and release the target, so it is
  // released here.
  if (result <= 0) ReleaseReaderTarget(address);
  reader.reserved_2 = 0;
  TraceReaderEvent(kTraceStartRead, 1, address, static_cast<uint32_t>(sectors), buffer);
  return result;
}

int32_t IssueReaderRead(uint32_t address, int32_t sectors, uint32_t target) {
  SectorReader& reader = ReaderAt(address);
  const uint32_t request = reader.request;
  // The request is reused for each read, so whatever it still holds is aborted before it gets a
  // new target.
  if (GetStreamObjectState(request) != kRequestIdle) AbortReadRequest(request);
  reader.absolute_sector = reader.base_sector + reader.position;
  // Cuts the read at the region's end: with 100 sectors in total and position 96, asking for 8
  // issues 4.
  const int32_t count = std::min<int32_t>(sectors, reader.total_sectors - reader.position);
  reader.read_count = count;
  reader.done_count = 0;
  int32_t result = 0;
  if (count == 0) {
    reader.state = kReaderFinished;
  } else {
    SetReadRequestLimit(request, -1);
    SetReadRequestTarget(request, target);
    SetReadRequestParam(request, reader.request_param);
    reader.reserved_3 = 0;
    // Set before the server pass below, because UpdateSectorReader follows only readers in this
    // state.
    reader.state = kReaderReading;
    SetReadRequestFlag(request, 0);
    ClampReadRequestChunk(request, reader.position);
    StartReadRequest(request, count);
    result = count;
  }
  // The pass may already complete the read, so the reader can be finished on return while the
  // result still gives the count issued.
  RunStreamServerPass();
  return result;
}

// Returns the position, which a stopped read does not advance; done_count tells how far that read
// got. A failed reader also returns to idle this way.
int32_t StopReaderRead(uint32_t address) {
  TraceReaderEvent(kTraceStopRead, 0, address, kNone, kNone);
  if (address == 0u) return Fail(kTextStopNullReader, -3);
  SectorReader& reader = ReaderAt(address);
  if (reader.state == kReaderIdle) return reader.position;
  // A finished read has already given up its target, so there is nothing to abort and only the
  // state changes.
  if (reader.state == kReaderFinished) {
    reader.state = kReaderIdle;
    return reader.position;
  }
  if (reader.request == 0u) return Fail(kTextStopNoRequest, -1);
  AbortReadRequest(reader.request);
  reader.done_count = GetReadRequestPosition(reader.request) - reader.position;
  ReleaseReaderTarget(address);
  reader.state = kReaderIdle;
  TraceReaderEvent(kTraceStopRead, 1, address, kNone, kNone);
  return reader.position;
}

void ReleaseReaderTarget(uint32_t address) {
  SectorReader& reader = ReaderAt(address);
  const uint32_t target = reader.target;
  if (target == 0u) return;
  // Cleared before the call, so a second release, even one made from within it, finds 0 and does
  // nothing.
  reader.target = 0;
  CallVirtual(target, kTargetRelease);
}

void UpdateSectorReader(uint32_t address) {
  SectorReader& reader = ReaderAt(address);
  const uint32_t request = reader.request;
  // Checked before the reader's own state, so a failed request also marks an idle reader as
  // failed.
  if (GetStreamObjectState(request) == kRequestFailed) {
    ReleaseReaderTarget(address);
    reader.state = kReaderFailed;
    return;
  }
  if (reader.state != kReaderReading) return;
  // An open-ended region gives IssueReaderRead no end to cut at. Once the request knows its sector
  // count, a read starting at or past it finishes here without moving the position.
  if (reader.total_sectors == kOpenEndedSectors && GetReadRequestState(request) != 0u &&
      reader.absolute_sector >= GetReadRequestSectorCount(request)) {
    reader.state = kReaderFinished;
    ReleaseReaderTarget(address);
    return;
  }
  // The request's state is stored unchanged as the reader's, so the two sets of state numbers must
  // agree.
  reader.state = static_cast<int8_t>(GetStreamObjectState(request));
  const int32_t p = GetReadRequestPosition(request);
  // Measured from the old position, so it must come before the position moves: from position 8
  // with the request at 24, done_count is 16 and the position then becomes 24.
  reader.done_count = p - reader.position;
  if (reader.state == kReaderFinished) {
    reader.position = p;
    ReleaseReaderTarget(address);
  }
}

void UpdateSectorReaders() {
  LockStreamLibrary();
  for (SectorReader& reader : *gSectorReaders) {
    if (reader.in_use == 1u) UpdateSectorReader(AddressOf(reader));
  }
  UnlockStreamLibrary();
}

// Blocks without a time limit; only the request's state or a failure ends the loop.
void WaitReaderIdle(uint32_t address) {
  if (address == 0u) {
    SetStreamErrorText(kTextNullReader.address());
    return;
  }
  const uint32_t request = ReaderAt(address).request;
  while (GetReadRequestState(request) != 1u && IsReadRequestBusy(request) != 0u) {
    if (HasReaderFailed(address)) {
      VELA_LOG("audio", spdlog::level::warn, "stream reader 0x{:08X}: the read of {} failed, so its wait ends",
               address, StreamTextAt(RequestAt(request).file_name));
      return;
    }
    RunStreamServerPass();
    RunPlayerServicePass();
  }
}


uint32_t GetReaderRequestState(uint32_t address) {
  // StepStreamBankLoad gets here while PollStreamBankLoad already holds the lock, so the lock has
  // to nest.
  LockStreamLibrary();
  uint32_t state = 0;
  if (address == 0u) {
    SetStreamErrorText(kTextNullReader.address());
  } else {
    state = GetReadRequestState(ReaderAt(address).request);
  }
  UnlockStreamLibrary();
  return state;
}

void CloseSectorReader(uint32_t address) {
  TraceReaderEvent(kTraceClose, 0, address, kNone, kNone);
  if (address == 0u) return;
  SectorReader& reader = ReaderAt(address);
  // Waiting comes before stopping, so closing a reader in mid-read normally lets that read end
  // first. A caller that does not want this stops the reader beforehand, as CancelStreamBankLoad
  // does.
  WaitReaderIdle(address);
  if (reader.state == kReaderReading) StopReaderRead(address);
  const uint32_t request = reader.request;
  if (request != 0u) {
    // The entry lets go of the request before it is destroyed, so UpdateSectorReaders no longer
    // follows a dead handle.
    reader.in_use = 0;
    reader.request = 0;
    FinishReadRequest(request);
    DestroyStreamHandleRecord(request);
  }
  // A wait ended by a failure can leave the target attached, so it is released before the reset
  // would lose its address.
  ReleaseReaderTarget(address);
  reader = SectorReader{};
  TraceReaderEvent(kTraceClose, 1, address, kNone, kNone);
}

void CloseAllSectorReaders() {
  LockStreamLibrary();
  for (SectorReader& reader : *gSectorReaders) {
    if (reader.in_use == 1u) CloseSectorReader(AddressOf(reader));
  }
  UnlockStreamLibrary();
}

}  // namespace korvend::streamplayer
