#pragma once
// A write transfer runs one file write request to its end on an engine
// worker and tells its owner when it is over. Two try-locks guard it: one
// for start and cancel (a caller that finds it taken gets -4 at once), one
// for the worker's step (a second step at the same time tries again later).

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/engine_worker.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

enum TransferState : uint32_t {
  kTransferIdle = 0,
  kTransferActive = 1,
  kTransferDone = 2,
  kTransferFailed = 3,
};

// The fields marked "owner" are set by whoever owns the transfer.
struct FileWriteTransfer {
  EngineWorkItem work_item;
  be_u32 write_request;  // owner: a FileWriteRequest
  be_u32 worker;
  be_u32 state;
  be_i32 device_index;  // 0..4 pick a shared worker
  be_u32 file_functions;
  be_i32 priority;  // owner
  be_u32 operation_lock;
  be_u32 step_lock;
  uint8_t must_exist;  // owner
  uint8_t flush_when_done;
  uint8_t close_when_done;
  uint8_t cancelled;
  be_u32 callback;  // owner: (context, transfer), or 0
  be_u32 callback_context;
  be_u32 path;  // owner
  be_u32 file;  // the file to write to (0: open by path); the request's file once over
};
KORVEND_RECORD_SIZE(FileWriteTransfer, 76);
KORVEND_FIELD_AT(FileWriteTransfer, write_request, 24);
KORVEND_FIELD_AT(FileWriteTransfer, must_exist, 56);
KORVEND_FIELD_AT(FileWriteTransfer, file, 72);

// 0; -1 for a refused set-up; -2 without a transfer; -4 while another start
// or cancel holds it.
int32_t StartFileWriteTransfer(uint32_t transfer, int64_t start_offset, int64_t total, uint32_t buffer,
                               int64_t capacity);
int32_t CancelFileWriteTransfer(uint32_t transfer);
int32_t GetTransferState(uint32_t transfer, uint32_t state_out);
int32_t GetTransferWritten(uint32_t transfer, uint32_t written_out);
int32_t GetTransferFile(uint32_t transfer, uint32_t file_out);
int32_t SetTransferFlushFlag(uint32_t transfer, uint32_t flag);
int32_t SetTransferCloseFlag(uint32_t transfer, uint32_t flag);
// The work item's function: 0 again, 1 again soon, 2 finished.
uint32_t RunTransferStep(uint32_t transfer);

std::span<const GuestFunctionDef> WriteTransferGuestFunctions();

}  // namespace korvend::soundengine
