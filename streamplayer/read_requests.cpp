/*
 * Fills in and tears down the pool records that describe sector reads; the reading itself happens
 * in the server and player passes. A request is created, given its region, then started, and each
 * step only writes record fields that the passes pick up later. The region has to be set before a
 * start, because the start looks at its sector count. Abort, finish and destroy run the passes
 * themselves and return once the record shows the outcome. Operations call one another with the
 * library lock held, so its owner must be able to take it again.
 */
#include "streamplayer/read_requests.h"

#include "generated/default/guest_class.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/stream_file_service.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_server_pass.h"

#include <algorithm>
#include <cstring>

namespace korvend::streamplayer {
namespace {

// Leaves current_sector alone, so the next transfer goes on from the sector already reached.
// ReadOn sets transferred_bytes after its start because this zeroes it.
void ClearTransfer(StreamReadRequest& r) {
  r.transferred_bytes = 0;
  r.transferred_sectors = 0;
  r.issued_sectors = 0;
  r.transfer_word = 0;
}

void StartTransfer(StreamReadRequest& r, int32_t sectors) {
  ClearTransfer(r);
  r.transfer_counts = 0;
  r.to_transfer = sectors;
  // An empty region finishes at once, as there is no sector for a pass to read; 4096 bytes give 2
  // sectors and a transferring state.
  r.state = r.sector_count == 0 ? kRequestFinished : kRequestTransferring;
}

// Runs server and player passes until `finished` holds.
template <typename Finished>
void DrivePassesUntil(Finished finished) {
  // The condition is tested before the first pass, so a request that is already settled costs no
  // pass. There is no time limit.
  while (!finished()) {
    RunStreamServerPass();
    RunPlayerServicePass();
  }
}

}  // namespace

// A request handle is its record's guest address, so it must lie in the pool: 208 bytes past the
// start gives 208 / 104 = 2.
uint32_t ReadRequestIndex(uint32_t request) { return (request - gReadRequests.address()) / sizeof(StreamReadRequest); }

void StartReadRequestPool() {
  be_u32& uses = *gReadRequestPoolUses;
  const uint32_t before = uses;
  uses = before + 1;
  // Only the first user clears the pool; a later start must not wipe requests already in use.
  if (before == 0u) gReadRequests->fill(StreamReadRequest{});
}

void StopReadRequestPool() {
  be_u32& uses = *gReadRequestPoolUses;
  if (uses == 0u) return;
  uses = uses - 1;
  if (uses == 0u) gReadRequests->fill(StreamReadRequest{});
}

uint32_t CreateReadRequest(uint32_t target, uint32_t word) {
  LibraryLock lock;
  for (StreamReadRequest& r : *gReadRequests) {
    if (r.in_use != 0u) continue;
    const uint32_t request = vela::GuestMemory::GuestAddress(&r);
    // File jobs are kept by pool index, so a free record whose old job still runs is passed over.
    if (FileJobBusy(ReadRequestIndex(request))) continue;
    r = StreamReadRequest{};
    ClearFileJob(ReadRequestIndex(request));
    r.in_use = 1;
    r.state = kRequestIdle;
    r.create_word = word;
    if (target != 0u) SetReadRequestTarget(request, target);
    return request;
  }
  return 0;
}

void SetSectorReadRequest(uint32_t request, uint32_t file_name, uint32_t open_param, int32_t first_sector,
                          uint64_t byte_size) {
  LibraryLock lock;
  StreamReadRequest& r = RequestAt(request);
  r.first_sector = first_sector;
  r.byte_size = byte_size;
  r.file_name = file_name;
  r.open_param = open_param;
  // Rounds up, so 5000 bytes take 3 sectors and the last one is partly filled.
  r.sector_count = SectorCountOf(byte_size);
  r.done = 0;
  r.result = 0;
  r.pending = 1;
}

void BeginReadRequest(uint32_t request) {
  LibraryLock lock;
  StreamReadRequest& r = RequestAt(request);
  StartTransfer(r, kOpenEndedSectors);
  r.active = 1;
}

// Unlike BeginReadRequest, takes a sector budget and leaves `active` as it was.
uint32_t StartReadRequest(uint32_t request, int32_t sectors) {
  LibraryLock lock;
  StartTransfer(RequestAt(request), sectors);
  return 1;
}

int32_t ClampReadRequestChunk(uint32_t request, int32_t sector) {
  LibraryLock lock;
  StreamReadRequest& r = RequestAt(request);
  // Bounds only the upper end: sector 12 of a 10-sector region becomes 10, the position just past
  // the last sector.
  r.current_sector = std::min<int32_t>(sector, r.sector_count);
  return r.current_sector;
}

void SetReadRequestLimit(uint32_t request, int32_t end) {
  LibraryLock lock;
  StreamReadRequest& r = RequestAt(request);
  // A negative end is resolved now, not at read time, so the region must already be set: -1 on 10
  // sectors stores 10.
  r.end_sector = end < 0 ? int32_t{r.sector_count} : end;
}

uint32_t SetReadRequestNotify(uint32_t request, uint32_t first, uint32_t second) {
  LibraryLock lock;
  RequestAt(request).notify_a = first;
  RequestAt(request).notify_b = second;
  return 1;
}

uint32_t SetReadRequestParam(uint32_t request, uint32_t word) {
  LibraryLock lock;
  RequestAt(request).param = word;
  return 1;
}

void SetReadRequestFlag(uint32_t request, uint32_t flag) {
  LibraryLock lock;
  RequestAt(request).flag = static_cast<uint8_t>(flag);
}

void SetReadRequestTarget(uint32_t request, uint32_t target) {
  LibraryLock lock;
  StreamReadRequest& r = RequestAt(request);
  r.target = target;
  // The target's memory and size are copied here, so attach the target again if either changes.
  r.fill_base = target != 0u ? CallVirtual<uint32_t>(target, kTargetFillWord, 0u) : 0u;
  r.fill_size = target != 0u ? CallVirtual<uint32_t>(target, kTargetFillWord, 1u) : 0u;
}

uint32_t GetReadRequestState(uint32_t request) {
  LibraryLock lock;
  const StreamReadRequest& r = RequestAt(request);
  // `done` wins over a pending open; otherwise a pending request reports 0 and an opened or failed
  // one its result.
  if (r.done != 0u) return 1;
  return r.pending == 0u ? r.result : 0u;
}

int32_t GetReadRequestPosition(uint32_t request) {
  LibraryLock lock;
  const StreamReadRequest& r = RequestAt(request);
  return r.file != 0u ? int32_t{r.current_sector} : 0;
}

int32_t GetReadRequestSectorCount(uint32_t request) {
  LibraryLock lock;
  return RequestAt(request).sector_count;
}

int32_t GetStreamObjectState(uint32_t request) {
  LibraryLock lock;
  return RequestAt(request).state;
}

uint32_t IsReadRequestBusy(uint32_t request) {
  LibraryLock lock;
  const StreamReadRequest& r = RequestAt(request);
  return r.pending != 0u || r.result != 0u ? 1u : 0u;
}

void HaltReadRequest(uint32_t request) {
  LibraryLock lock;
  StreamReadRequest& r = RequestAt(request);
  // A read in flight cannot be taken back, so only `stop` is set and the state stays transferring;
  // callers needing idle must wait, as AbortReadRequest does.
  if (r.state == kRequestTransferring && r.transfer_counts == 1u) {
    r.stop = 1;
    if (r.active == 1u) r.active = 0;
    return;
  }
  r.state = kRequestIdle;
}

void AbortReadRequest(uint32_t request) {
  LibraryLock lock;
  HaltReadRequest(request);
  RequestAt(request).abort = 1;
  const uint32_t index = ReadRequestIndex(request);
  DrivePassesUntil([&] {
    const StreamReadRequest& r = RequestAt(request);
    // Waiting for the file job as well means no read is still running for this index on return.
    return r.state == kRequestIdle && r.abort == 0u && FileJobState(index) == kFileJobFree;
  });
}

void CancelStreamReadRequest(uint32_t request) {
  LibraryLock lock;
  HaltReadRequest(request);
  StreamReadRequest& r = RequestAt(request);
  // Returns without waiting and leaves an open file open; a ready request reads as done, a failed
  // one keeps its result.
  if (r.result == 1u) r.done = 1;
  r.pending = 0;
}

void FinishReadRequest(uint32_t request) {
  LibraryLock lock;
  AbortReadRequest(request);
  StreamReadRequest& r = RequestAt(request);
  r.pending = 0;
  // An open file is closed by a later pass, which the loop below waits for; with no file the
  // fields are cleared here and the loop ends at once.
  if (r.file != 0u) r.close = 1;
  else r.done = r.result = 0;
  DrivePassesUntil([&] { return RequestAt(request).done == 0u && RequestAt(request).result == 0u; });
}

void ResetStreamReadRequest(uint32_t request, uint32_t /*first*/, uint32_t /*second*/) {
  LibraryLock lock;
  StreamReadRequest& r = RequestAt(request);
  ClearTransfer(r);
  r.current_sector = 0;
  r.to_transfer = 0;
  r.done = 0;
}

void DestroyStreamHandleRecord(uint32_t request) {
  if (request == 0u) return;
  LibraryLock lock;
  AbortReadRequest(request);
  FinishReadRequest(request);
  StreamReadRequest& r = RequestAt(request);
  r.in_use = 0;
  // Wiped only after the finish, since the record holds the file value needed for closing.
  r = StreamReadRequest{};
}

uint32_t ReadRequestsInUse() {
  return static_cast<uint32_t>(std::count_if(gReadRequests->begin(), gReadRequests->end(),
                                             [](const StreamReadRequest& r) { return r.in_use != 0u; }));
}

}  // namespace korvend::streamplayer
