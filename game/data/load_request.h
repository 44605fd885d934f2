#pragma once
// Load requests: an owner embeds (or news) a request, submits it with the
// path of a data file and the heap that is to hold the data, and polls it
// (or waits on it) until the resource loader has read the file. The loader
// (resource_loader.h) steps the request from one service pass to the next;
// the owner's completion callback runs inside a pass.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <string_view>

namespace korvend::data {

enum LoadRequestState : uint32_t {
  kLoadUnset = 0,      // zero-filled, never started
  kLoadOpen = 1,       // started; the file is to be opened
  kLoadStartRead = 2,  // file open; buffer to be allocated, read to be started
  kLoadReading = 3,    // whole-file read in progress
  kLoadDataReady = 4,  // data complete; the completion callback runs
  kLoadComplete = 5,   // finished
  kLoadIdle = 6,       // initialised, released or cancelled; holds no data
  kLoadAwaitArchive = 7,    // archive entry: waits for its archive to be loaded
  kLoadParseDirectory = 8,  // the loaded archive's directory to be parsed
  kLoadLocateEntry = 9,     // entry to be found and its buffer allocated
  kLoadStartEntry = 10,     // first piece to be read
  kLoadStreamStored = 11,   // stored entry copied piece by piece
  kLoadStartInflate = 12,   // first piece of a compressed entry awaited
  kLoadInflating = 13,      // pieces inflated while the next one is read
  kLoadAwaitChunk = 14,     // the next piece's read awaited
  kLoadEntryMissing = 15,   // no such entry, or it cannot be loaded: ends as aborted at its next step
};

// Operation word (+0).
constexpr uint32_t kLoadOperationNone = 0;
constexpr uint32_t kLoadOperationRead = 1;

// Queue class word (+4): the loader serves smaller classes first; 0 sorts last.
constexpr uint32_t kLoadClassArchive = 1;      // the loader's own archive request
constexpr uint32_t kLoadClassEntryStepped = 2;  // archive entry stepped once
constexpr uint32_t kLoadClassOrdinary = 3;
constexpr uint32_t kLoadClassHeld = 4;  // never stepped
constexpr uint32_t kLoadClassFinished = 5;

// Callback slots: (data, context) guest functions run from a service pass.
constexpr uint32_t kLoadCallbackCompletion = 0;  // byte result: non-zero runs it again next pass
constexpr uint32_t kLoadCallbackAbort = 1;
constexpr uint32_t kLoadCallbackBufferFull = 2;
constexpr uint32_t kLoadCallbackCount = 3;

// Heaps: 0..5 are the game heaps; the name copies live in 5; 6 is the C run
// time's malloc/free.
constexpr uint32_t kLoadNameHeap = 5;
constexpr uint32_t kLoadCrtHeap = 6;
constexpr uint32_t kLoadDefaultHeap = 4;

// Data buffers are whole multiples of this, as the unbuffered reads need.
constexpr uint32_t kLoadBufferGranule = 2048;

struct LoadRequest {
  be_u32 operation;    // kLoadOperation*
  be_u32 queue_class;  // kLoadClass*
  be_u32 state;        // LoadRequestState
  be_u32 archive_name;   // heap-5 copy, or 0
  be_u32 path;           // heap-5 copy; also the data block's owner tag
  be_u32 resolved_name;  // heap-5 copy of the file found under the search root, or 0
  be_u32 heap;           // heap of the data buffer, 0..6
  be_u32 callbacks[kLoadCallbackCount];
  be_u32 contexts[kLoadCallbackCount];
  be_u32 reserved;
  be_u32 file;  // file layer id 1..8, or 0
  be_u32 size;  // bytes read
  be_u32 data;  // the data buffer, or 0
  be_u32 requested_length;  // when non-zero, bytes to read instead of the whole file
  be_u32 full_size;         // the file's size when it was opened
  uint8_t whole_archive;
  uint8_t pad_4d[3];
  be_u32 error_count;
  uint8_t cancel;  // the loader aborts the request at its next step
  uint8_t pad_55[3];
};
KORVEND_RECORD_SIZE(LoadRequest, 88);
KORVEND_FIELD_AT(LoadRequest, operation, 0);
KORVEND_FIELD_AT(LoadRequest, queue_class, 4);
KORVEND_FIELD_AT(LoadRequest, state, 8);
KORVEND_FIELD_AT(LoadRequest, archive_name, 12);
KORVEND_FIELD_AT(LoadRequest, path, 16);
KORVEND_FIELD_AT(LoadRequest, resolved_name, 20);
KORVEND_FIELD_AT(LoadRequest, heap, 24);
KORVEND_FIELD_AT(LoadRequest, callbacks, 28);
KORVEND_FIELD_AT(LoadRequest, contexts, 40);
KORVEND_FIELD_AT(LoadRequest, reserved, 52);
KORVEND_FIELD_AT(LoadRequest, file, 56);
KORVEND_FIELD_AT(LoadRequest, size, 60);
KORVEND_FIELD_AT(LoadRequest, data, 64);
KORVEND_FIELD_AT(LoadRequest, requested_length, 68);
KORVEND_FIELD_AT(LoadRequest, full_size, 72);
KORVEND_FIELD_AT(LoadRequest, whole_archive, 76);
KORVEND_FIELD_AT(LoadRequest, error_count, 80);
KORVEND_FIELD_AT(LoadRequest, cancel, 84);

// The record at a guest address.
LoadRequest& LoadRequestAt(uint32_t request);

// Operation read and state 1..3 or 7..15: the loader still works on it.
bool IsLoadRequestInFlight(const LoadRequest& request);

// Prepares a record once, from its owner's constructor: idle, heap 4, no
// names, callbacks or data. Contexts, full size, whole-archive flag and error
// count are left as they are.
void InitLoadRequest(uint32_t request);

// StartLoadRequest(request, 0, path, heap, 0).
bool SubmitLoadRequest(uint32_t request, uint32_t path, uint32_t heap);

// Starts a load of `path` (or of entry `path` of archive `archive_name`,
// whose archive is resolved once the loader loads it; `whole_archive` then
// reads the whole archive into memory) into a buffer of `heap`; nothing is
// read before the next service pass. False for a null path, a busy request, a
// halted loader, a plain file that is not found (which halts the loader) or no
// room for the name copies. A finished request is released first. Clears the
// callbacks and the requested length: set them after a successful start.
bool StartLoadRequest(uint32_t request, uint32_t archive_name, uint32_t path, uint32_t heap,
                      uint32_t whole_archive);

// Stores `function` and `context` in callback slot `slot` (0..2).
void SetLoadRequestCallback(uint32_t request, uint32_t slot, uint32_t function, uint32_t context);

// True whenever the loader is halted; otherwise false only in states 0, 5, 6.
bool IsLoadRequestBusy(uint32_t request);

// The data buffer and its byte size in states 4 and 5, else 0.
uint32_t GetLoadRequestData(uint32_t request);
uint32_t GetLoadRequestSize(uint32_t request);
// True when every one of the `size` bytes at `block` is zero (and there is at
// least one): a loaded file that was blanked or never written, which a format
// may read as empty.
bool IsBlankBlock(uint32_t block, uint32_t size);
// True, with a warning in `category` naming the request's file, when the
// data it holds is all zero bytes: a file blanked on its way that its check
// cannot tell from an empty one. `holds` says what the game then lacks.
bool WarnIfBlankLoad(uint32_t request, const char* category, std::string_view what, std::string_view holds);

// Runs service passes until the request is no longer busy; throws
// LoaderFailure when the loader is halted after a pass.
void WaitLoadRequest(uint32_t request);

// In flight: only marks it, and the loader aborts it at its next step.
// Otherwise closes its file, frees data and names and leaves it idle; a
// non-zero `prune` also drops idle requests from the loader's queue now.
void CancelLoadRequest(uint32_t request, uint32_t prune);

// Aborts a request in flight at once (its abort callback runs now), then
// frees everything it holds, leaves it idle and prunes the queue.
void ReleaseLoadRequest(uint32_t request);

// Releases a request made with OperatorNew and deletes it; 0 is ignored.
void DestroyLoadRequest(uint32_t request);

// Moves `size` bytes of the data into a new block of game heap `heap`. False,
// with the old data and the request unchanged, when the block cannot be had.
bool MoveLoadRequestData(uint32_t request, uint32_t size, uint32_t heap);

// Second entry points of IsLoadRequestBusy and GetLoadRequestData.
bool LoadRequestStatusForward(uint32_t request);
uint32_t LoadRequestDataForward(uint32_t request);

}  // namespace korvend::data
