#pragma once
// The resource loader: one global record holding the queue of started load
// requests (load_request.h). Each pass tidies and sorts the queue, then steps
// the first request that still works until it holds the loader, so files are
// read one at a time with a single overlapped read while the frame goes on.
// A file that cannot be found at submission, or the third read error of one
// request, halts the loader for good.
// Archive entries (states 7..15) are served through the loader's own archive
// request (loader_archive.h).

#include "game/data/archive_directory.h"
#include "game/data/growable_array.h"
#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvend::data {

// One of the two 1 MiB buffers that archive entries are read through.
struct StagingBuffer {
  be_u32 buffer;
  be_u32 read_size;
  be_u32 data_start;
  be_u32 data_length;
  uint8_t consumed;
  uint8_t pad_11[3];
};
KORVEND_RECORD_SIZE(StagingBuffer, 20);
KORVEND_FIELD_AT(StagingBuffer, read_size, 4);
KORVEND_FIELD_AT(StagingBuffer, data_start, 8);
KORVEND_FIELD_AT(StagingBuffer, data_length, 12);
KORVEND_FIELD_AT(StagingBuffer, consumed, 16);

struct ResourceLoader {
  GrowableArray queue;  // LoadRequest addresses in service order
  uint8_t pad_18[12];
  uint8_t closed;
  uint8_t pad_25[3];
  LoadRequest archive_request;
  ArchiveDirectory directory;
  uint8_t whole_archive_mode;
  uint8_t pad_a9;
  uint8_t append_archive_request;
  uint8_t drop_archive;
  be_u32 inflate_output;
  be_u32 stream_destination;
  be_u32 stream_position;
  be_u32 stream_remaining;
  be_u32 stream_delivered;
  be_u32 staging_index;
  StagingBuffer staging[2];
  uint8_t halted;
  uint8_t pad_ed[7];
};
KORVEND_RECORD_SIZE(ResourceLoader, 244);
KORVEND_FIELD_AT(ResourceLoader, queue, 0);
KORVEND_FIELD_AT(ResourceLoader, closed, 36);
KORVEND_FIELD_AT(ResourceLoader, archive_request, 40);
KORVEND_FIELD_AT(ResourceLoader, directory, 128);
KORVEND_FIELD_AT(ResourceLoader, whole_archive_mode, 168);
KORVEND_FIELD_AT(ResourceLoader, append_archive_request, 170);
KORVEND_FIELD_AT(ResourceLoader, drop_archive, 171);
KORVEND_FIELD_AT(ResourceLoader, inflate_output, 172);
KORVEND_FIELD_AT(ResourceLoader, stream_destination, 176);
KORVEND_FIELD_AT(ResourceLoader, stream_position, 180);
KORVEND_FIELD_AT(ResourceLoader, stream_remaining, 184);
KORVEND_FIELD_AT(ResourceLoader, stream_delivered, 188);
KORVEND_FIELD_AT(ResourceLoader, staging_index, 192);
KORVEND_FIELD_AT(ResourceLoader, staging, 196);
KORVEND_FIELD_AT(ResourceLoader, staging[1], 216);
KORVEND_FIELD_AT(ResourceLoader, halted, 236);

extern GuestGlobal<ResourceLoader> gResourceLoaderStorage;  // 0x825B4DD0
extern GuestGlobal<be_u32> gLoaderActivity;                 // 0x825B4EC4
extern GuestGlobal<be_u32> gLoaderAddress;                  // 0x825B4EC8
extern GuestGlobal<be_u32> gLoaderAcquisitions;             // 0x825B4ECC

// ---- loader-wide ----

// Constructs the loader on first use (the handle carries no data) and
// returns the handle.
uint32_t CreateLoader(uint32_t handle);
void AcquireLoader();
void ResetLoaderActivity();
// One service pass; once per frame, after the frame's task passes.
void PumpLoader();
void ServiceLoader();
// Channels that held the loader in the last pass (0 or 1).
uint32_t GetLoaderActivity();
bool IsLoaderHalted();
// Why the loader halted, naming the file; empty while it runs.
std::string LoaderHaltReason();
// Halts the loader for good (once) and starts the disc-error thread.
void HaltLoader(const std::string& reason);
// Closes the published loader and unpublishes it with its acquisitions, so
// that the next CreateLoader builds a new one.
void ShutdownLoader();
// Cancels every request, serves the queue until it is empty and returns the
// three buffers. A second call does nothing.
void CloseLoader(uint32_t loader);
void CancelAllLoadRequests();
// Drops idle requests from the queue and sorts it; nothing without a loader.
void PruneLoadQueue();
bool CompareLoadRequests(uint32_t a, uint32_t b);
// Appends a started request to the end of the queue.
void QueueLoadRequest(uint32_t request);
uint32_t GetSearchRootForward(uint32_t index);

// ---- per request (each takes the LoadRequest's guest address) ----

// 1 when the request holds the loader after the step.
uint32_t StepLoadRequest(uint32_t request);
// Resolves `path` under the search roots into the StringObject at `name`;
// 0 (and the loader halts) when no root holds the file.
uint32_t OpenRequestFile(uint32_t name, uint32_t path);
// Empty when a search root holds `path`, else why its load would halt the
// loader (the loader is left running): for a file the game can do without.
std::string FindRequestFile(uint32_t path);
uint32_t OpenResolvedFile(uint32_t request);
uint32_t AllocateLoadBuffer(uint32_t request);
// Only allocates the data buffer for the request's size; 1 on success.
uint32_t AllocateLoadData(uint32_t request);
// Why the request's data buffer can never be allocated (larger than its heap
// or than 32 bits); empty when it may be once memory is freed, and the
// request waits for it.
std::string LoadDataOutgrowsHeap(uint32_t request);
uint32_t PollLoadRead(uint32_t request);
// Runs the abort callback, closes the file, frees data and names: state 6.
void AbortLoadRequest(uint32_t request);
void CloseLoadRequestFile(uint32_t request);
// Frees data and names: state 6.
void ResetLoadRequest(uint32_t request);
// Copies the non-null names into heap 5; 0 (with none kept) when one fails.
uint32_t StoreLoadRequestNames(uint32_t request, uint32_t archive_name, uint32_t path, uint32_t resolved_name);
void FreeLoadRequestNames(uint32_t request);
// Counts a read error of the request; returns the halted byte. `why` names
// an error that is no failed read (an archive header refused), for the halt.
uint32_t HandleLoadIoError(uint32_t request, std::string_view why = {});

// The data buffer's size: `size` (1 when 0) rounded up to 2,048 bytes; 0
// when that does not fit 32 bits.
uint32_t LoadBufferSize(uint32_t size);

}  // namespace korvend::data
