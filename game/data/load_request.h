#pragma once
// Load requests: an owner hands a request the path of a data file and the
// game heap that is to hold it, then polls the request until its data is
// there.
//
// Built only as far as the application core and the pad records need: a
// submitted file is read whole at once, so a request goes straight from idle
// to complete; the loader pump only delivers the data callbacks. There is no
// loader queue, no archives and no halted loader yet.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

enum LoadRequestState : uint32_t {
  kLoadUnset = 0,
  kLoadOpen = 1,
  kLoadStartRead = 2,
  kLoadReading = 3,
  kLoadDataReady = 4,
  kLoadComplete = 5,
  kLoadIdle = 6,
  kLoadEntryMissing = 15,
};

constexpr uint32_t kLoadOperationRead = 1;
constexpr uint32_t kLoadClassFinished = 5;
// Data buffers are whole multiples of this, as the unbuffered reads need.
constexpr uint32_t kLoadBufferGranule = 2048;

struct LoadRequest {
  be_u32 operation;    // 0 after init, kLoadOperationRead once started
  be_u32 queue_class;  // the loader's queue order
  be_u32 state;        // LoadRequestState
  be_u32 archive_name;
  be_u32 path;  // heap-5 copy of the submitted path; also the data block's owner tag
  be_u32 resolved_name;
  be_u32 heap;  // game heap slot of the data buffer
  be_u32 callbacks[3];
  be_u32 contexts[3];
  be_u32 reserved;
  be_u32 file;
  be_u32 size;  // bytes of the file
  be_u32 data;  // the data buffer, or 0
  be_u32 requested_length;
  be_u32 full_size;
  uint8_t whole_archive;
  uint8_t pad_4d[3];
  be_u32 error_count;
  uint8_t cancel;
  uint8_t pad_55[3];
};
KORVEND_RECORD_SIZE(LoadRequest, 88);
KORVEND_FIELD_AT(LoadRequest, state, 8);
KORVEND_FIELD_AT(LoadRequest, path, 16);
KORVEND_FIELD_AT(LoadRequest, heap, 24);
KORVEND_FIELD_AT(LoadRequest, callbacks, 28);
KORVEND_FIELD_AT(LoadRequest, contexts, 40);
KORVEND_FIELD_AT(LoadRequest, file, 56);
KORVEND_FIELD_AT(LoadRequest, size, 60);
KORVEND_FIELD_AT(LoadRequest, data, 64);
KORVEND_FIELD_AT(LoadRequest, full_size, 72);
KORVEND_FIELD_AT(LoadRequest, whole_archive, 76);
KORVEND_FIELD_AT(LoadRequest, error_count, 80);
KORVEND_FIELD_AT(LoadRequest, cancel, 84);

// Reads the file at `path` (a guest string under the game data folder) into a
// buffer of game heap `heap` (0..5) and completes the request. False, with the
// request unchanged and the reason logged, for a null request or path, a busy
// request, a heap outside 0..5, a file that cannot be read, or no memory. A
// finished request is cancelled before it is submitted again, or its buffer is
// lost.
bool SubmitLoadRequest(uint32_t request, uint32_t path, uint32_t heap);

// False when the request is idle, complete or never started.
bool IsLoadRequestBusy(uint32_t request);

// The data buffer and its byte size while the request holds data, else 0.
uint32_t GetLoadRequestData(uint32_t request);
uint32_t GetLoadRequestSize(uint32_t request);

// Stores callback n (0..2): a guest routine taking (data address, context).
// Once the request holds its data, the next PumpLoader calls callback 0 and
// then, when the request still holds the data, callback 1; each runs once
// per submission. This loader never calls callback 2. A null request or an n
// outside 0..2 is logged and ignored.
void SetLoadRequestCallback(uint32_t request, uint32_t n, uint32_t function, uint32_t context);

// The loader pump, once per frame on the game's main thread.
void PumpLoader();

// A request in flight is only marked for cancelling. Any other one gives back
// its data buffer and path copy and becomes idle. There is no queue to prune.
void CancelLoadRequest(uint32_t request, uint32_t prune);

}  // namespace korvend::data
