/*
 * Moves every read request in use forward by one pass, from opening its file through reading
 * sectors to closing it. Each request owns the file job slot of the same index; a step queues a
 * job there only when the slot is free, and a take function later copies the outcome into the
 * request. Flags on the request (pending, stop, abort, close) ask for work, and the step that
 * carries it out clears them. The whole pass runs under the library lock.
 */
#include "streamplayer/stream_server_pass.h"

#include "generated/default/guest_class.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_texts.h"
#include "streamplayer/sector_readers.h"
#include "streamplayer/stream_file_service.h"
#include "streamplayer/stream_library_core.h"

#include <algorithm>

namespace korvend::streamplayer {
namespace {

// Multiplied in 64 bits so that the product cannot wrap.
constexpr uint64_t kOpenEndedBytes = uint64_t{0x7FFFFFFF} * kSectorBytes;

template <typename Step>
void ForEachRequest(Step step) {
  auto& pool = *gReadRequests;
  for (uint32_t i = 0; i < kReadRequestCount; ++i) {
    if (pool[i].in_use != 0u) step(pool[i], i);
  }
}

// The finished job of `op` for request `index`, taken off the service.
FileJob* TakeDoneJob(uint32_t index, uint32_t op) {
  // A finished job of another kind stays in the slot for its own step. Callers read the job's
  // fields after ClearFileJob, so that call has to leave them in place.
  if (FileJobState(index) != kFileJobDone || FileJobAt(index).op != op) return nullptr;
  ClearFileJob(index);
  return &FileJobAt(index);
}

// Clearing pending keeps the open step from trying again. An open file stays open until close is
// set.
void Fail(StreamReadRequest& r, const GuestGlobalBase& text) {
  r.state = kRequestFailed;
  r.result = kRequestFailed;
  r.pending = 0;
  r.transfer_counts = 0;
  SetStreamErrorTextFormatted(text.address(), r.file_name);
}

// The file's size replaces an open-ended size; a region reaching past the
// file's end is clipped to it.
void ApplyFileSize(StreamReadRequest& r, uint64_t size) {
  const int32_t file_sectors = SectorCountOf(size);
  if (uint64_t{r.byte_size} == kOpenEndedBytes) {
    r.byte_size = size;
    r.sector_count = file_sectors;
  }
  // The start is clamped first so that the upper bound for the count cannot be negative. With a
  // file of 10 sectors, a region of 5 from sector 8 becomes 2 sectors, and one from sector 12
  // becomes start 10, count 0.
  r.first_sector = std::clamp<int32_t>(r.first_sector, 0, file_sectors);
  r.sector_count = std::clamp<int32_t>(r.sector_count, 0, file_sectors - r.first_sector);
  const uint64_t start = uint64_t(uint32_t(r.first_sector)) * kSectorBytes;
  // The comparison keeps the unsigned subtraction from wrapping when the region starts at or past
  // the last byte.
  r.byte_size = std::min<uint64_t>(r.byte_size, size > start ? size - start : 0u);
}

// Takes a finished open back: the file, its device and its size, or the
// failure.
void TakeOpenedFile(StreamReadRequest& r, uint32_t index) {
  const FileJob* job = TakeDoneJob(index, kFileOpOpen);
  if (job == nullptr) return;
  if (job->ok == 0u) {
    Fail(r, kTextOpenFailed);
    return;
  }
  r.file = job->file;
  r.device = job->device;
  r.device_context = job->context;
  ApplyFileSize(r, job->size);
  r.pending = 0;
  r.result = 1;
}

void OpenPendingFile(StreamReadRequest& r, uint32_t index) {
  TakeOpenedFile(r, index);
  if (r.pending == 0u || FileJobState(index) != kFileJobFree) return;
  if (r.file != 0u) {  // a file programmed anew: the old one closes first
    // Pending stays set, so once the close step has zeroed the file, a later pass opens the new
    // one.
    r.close = 1;
    return;
  }
  uint32_t handler = 0;
  uint32_t context = 0;
  if (r.file_name == 0u || !FindFileDevice(r.file_name, &handler, &context)) {
    Fail(r, kTextNoFileService);
    return;
  }
  FileJob& job = PrepareFileJob(index, kFileOpOpen);
  job.device = handler;
  job.context = context;
  job.name = r.file_name;
  job.open_param = r.open_param;
  QueueFileJob(index);
  TakeOpenedFile(r, index);  // carried out at once without a file thread
}

// Finishing a transfer is not finishing the region: done is set only when the last sector of the
// region has been read.
void FinishTransfer(StreamReadRequest& r) {
  r.state = kRequestFinished;
  r.transfer_counts = 0;
  if (r.current_sector >= r.sector_count) r.done = 1;
}

void StartTransferUpToLimit(StreamReadRequest& r, uint32_t index) {
  if (r.state != kRequestTransferring || r.file == 0u || r.pending != 0u || r.stop != 0u || r.abort != 0u ||
      r.close != 0u || FileJobState(index) != kFileJobFree) {
    return;
  }
  const int32_t limit = std::min<int32_t>(r.end_sector, r.sector_count);
  const int32_t remaining = r.to_transfer - r.transferred_sectors;
  // Only whole sectors count as room, so a tail of the buffer smaller than a sector stays
  // unfilled.
  const uint32_t room = r.fill_size > r.transferred_bytes ? (r.fill_size - r.transferred_bytes) / kSectorBytes : 0u;
  // With 12 sectors remaining, 10 up to the limit and room for 8, the chunk is 8. Zero or less
  // means that the transfer is complete, the limit is reached or the buffer is full, and all three
  // finish it.
  const int32_t chunk = std::min({remaining, limit - int32_t{r.current_sector}, static_cast<int32_t>(room)});
  if (chunk <= 0) {
    FinishTransfer(r);
    return;
  }
  FileJob& job = PrepareFileJob(index, kFileOpRead);
  job.device = r.device;
  job.context = r.device_context;
  job.file = r.file;
  job.sector = static_cast<uint32_t>(r.first_sector + r.current_sector);
  job.sectors = static_cast<uint32_t>(chunk);
  job.buffer = r.fill_base + r.transferred_bytes;
  r.issued_sectors = chunk;
  // Marks the read as belonging to the current transfer; a finished read found with this at 0 is
  // dropped uncounted.
  r.transfer_counts = 1;
  QueueFileJob(index);
}

void TakeFinishedSectors(StreamReadRequest& r, uint32_t index) {
  const FileJob* job = TakeDoneJob(index, kFileOpRead);
  if (job == nullptr || r.transfer_counts == 0u) return;  // none, or its transfer was begun anew
  r.transfer_counts = 0;
  if (job->ok == 0u) {
    Fail(r, kTextReadFailed);
    return;
  }
  const int32_t got = std::min<int32_t>(static_cast<int32_t>(uint32_t{job->done_sectors}), r.issued_sectors);
  r.current_sector = r.current_sector + got;
  r.transferred_sectors = r.transferred_sectors + got;
  r.transferred_bytes = r.transferred_bytes + static_cast<uint32_t>(got) * kSectorBytes;
  if (r.target != 0u) CallVirtual<uint32_t>(uint32_t{r.target}, kTargetWrite, static_cast<uint32_t>(got) * kSectorBytes);
  // If 8 sectors were issued at sector 10 and 5 arrived, the region now ends at 15. The limit
  // below then equals the current sector, so the transfer finishes and sets done.
  if (got < r.issued_sectors) r.sector_count = r.current_sector;  // the file ended early
  const int32_t limit = std::min<int32_t>(r.end_sector, r.sector_count);
  // A request with stop set is left to ApplyHalt, which makes it idle instead of finished.
  if (r.state == kRequestTransferring && r.stop == 0u &&
      (r.transferred_sectors >= r.to_transfer || r.current_sector >= limit)) {
    FinishTransfer(r);
  }
}

// Waits for a running read, which still writes into the request's buffer. The transfer's sector
// counts are kept, whereas an abort also zeroes to_transfer.
void ApplyHalt(StreamReadRequest& r, uint32_t index) {
  if (r.stop == 0u || FileJobBusy(index)) return;
  r.stop = 0;
  r.transfer_counts = 0;
  r.state = kRequestIdle;
}

void ApplyAbort(StreamReadRequest& r, uint32_t index) {
  if (r.abort == 0u || FileJobState(index) != kFileJobFree) return;
  r.abort = 0;
  r.stop = 0;
  r.transfer_counts = 0;
  r.to_transfer = 0;
  r.state = kRequestIdle;
}

void TakeClosedFile(StreamReadRequest& r, uint32_t index) {
  if (TakeDoneJob(index, kFileOpClose) == nullptr) return;
  r.file = 0;
  r.device = 0;
  r.close = 0;
  // With a new open pending, done and result are left alone.
  if (r.pending == 0u) r.done = r.result = 0;
}

void CloseFinishedFile(StreamReadRequest& r, uint32_t index) {
  TakeClosedFile(r, index);
  // A read still in the slot has to be taken before its file can be closed.
  if (r.close == 0u || FileJobState(index) != kFileJobFree) return;
  if (r.file == 0u) {
    r.close = 0;
    if (r.pending == 0u) r.done = r.result = 0;
    return;
  }
  FileJob& job = PrepareFileJob(index, kFileOpClose);
  job.device = r.device;
  job.context = r.device_context;
  job.file = r.file;
  QueueFileJob(index);
  TakeClosedFile(r, index);
}

void SetProgress(int32_t step) { *gServerPassProgress = step; }

}  // namespace

void RunStreamServerPass() {
  LockStreamLibrary();
  // A nonzero word means a pass is under way, so a nested call does nothing. The word must return
  // to 0 at the end, or no later pass would run.
  if (*gServerPassProgress != 0) {
    UnlockStreamLibrary();
    return;
  }
  // Without file threads the queued jobs are run here, ahead of the steps that collect their
  // results.
  if (StreamFileThreadsAlive() == 0u) RunQueuedFileJobs();
  SetProgress(1);
  // Opening comes first so that a file opened in this pass can start reading in it. Finished
  // sectors are counted before halts and aborts reset the request, and closing comes last.
  ForEachRequest(OpenPendingFile);
  SetProgress(3);
  ForEachRequest(StartTransferUpToLimit);
  SetProgress(4);
  ForEachRequest(TakeFinishedSectors);
  SetProgress(5);
  UpdateSectorReaders();
  SetProgress(6);
  ForEachRequest(ApplyHalt);
  SetProgress(7);
  ForEachRequest(ApplyAbort);
  SetProgress(9);
  ForEachRequest(CloseFinishedFile);
  SetProgress(0);
  UnlockStreamLibrary();
}

// Reads the word without the lock; 0 means that no pass is in its steps.
int32_t StreamServerPassProgress() { return *gServerPassProgress; }

}  // namespace korvend::streamplayer
