#pragma once
// Sound file sources: the engine's handle on one sound file being read. A
// source binds a file reference to the location of its data, holds a file
// read request for it and runs that request as a work item on the engine
// worker its path selects. Sources live in two block pools laid into the
// engine's work buffer. Every changing operation takes the record's
// operation lock (a caller that finds it held gets -4 at once); the state
// word changes only by atomic exchange.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/engine_worker.h"
#include "soundengine/files/file_read_request.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

enum SourceState : uint32_t {
  kSourceIdle = 0,
  kSourceReading = 1,  // the work item is queued or running
  kSourceDone = 2,
  kSourceFailed = 3,
};

struct SourcePoolParams {
  int32_t first_count;
  int32_t second_count;
  int32_t name_length;
};

struct SourcePoolState {
  be_u32 initialised;
  be_u32 first_pool;
  be_u32 second_pool;
  be_i32 name_length;
};
KORVEND_RECORD_SIZE(SourcePoolState, 16);

// Called as hook(context, priority, event, entry number, path copy, length,
// offset, record) for each read start (2 with a length, else 3 closing and
// 1 not) and each request event (4..9); the record holds the rest. Nothing
// sets it yet.
struct SourceHook {
  be_u32 hook;
  be_u32 context;
};
KORVEND_RECORD_SIZE(SourceHook, 8);

// Switches that retry a failed open (0) or read (1); nothing sets them yet.
struct SourceRetrySwitches {
  be_u32 open_failure;
  be_u32 read_failure;
};
KORVEND_RECORD_SIZE(SourceRetrySwitches, 8);

inline constexpr uint32_t kSourceRecordHeader = 264;

struct SourceRecord {
  be_u32 pool;
  be_u32 name_storage;  // record + 264
  be_i32 name_capacity;
  EngineWorkItem work_item;
  FileReadRequest read_request;
  be_u32 request;  // &read_request once initialised
  be_u32 worker;
  be_u32 decompression_worker;
  be_u32 state;
  be_i32 worker_index;
  be_u32 file_functions;
  be_i32 priority;
  be_u32 operation_lock;
  be_u32 step_lock;
  uint8_t file_given;
  uint8_t no_clamp;
  uint8_t check_existence;
  uint8_t close_when_done;
  uint8_t cancelled;
  uint8_t padding_a[3];
  be_u32 callback;  // (context, record) when a read ends without being queued
  be_u32 callback_context;
  be_u32 registry_node;
  be_u32 holder_id;
  be_u32 path_copy;
  be_i32 entry_number;  // -1: by name
  be_i64 stored_size;   // -1 unknown; unlike data_size for compressed data
  be_u32 file_path;
  be_u32 padding_b;
  be_i64 start_offset;
  be_i64 data_size;
  be_u32 base_file;
  be_u32 owner_word;
  be_u32 cleared[2];
  uint8_t padding_c[8];
};
KORVEND_RECORD_SIZE(SourceRecord, kSourceRecordHeader);
KORVEND_FIELD_AT(SourceRecord, work_item, 12);
KORVEND_FIELD_AT(SourceRecord, read_request, 36);
KORVEND_FIELD_AT(SourceRecord, state, 152);
KORVEND_FIELD_AT(SourceRecord, stored_size, 208);

extern GuestGlobal<SourcePoolState> gSourcePools;
extern GuestGlobal<SourceHook> gSourceHook;
extern GuestGlobal<SourceRetrySwitches> gSourceRetrySwitches;

// 264 + round8(name length).
int32_t SourceRecordSize(int32_t name_length);
int32_t CalcSourcePoolsSize(SourcePoolParams params, uint32_t size_out);
int32_t InitSourcePools(SourcePoolParams params, uint32_t buffer, int32_t size);
int32_t ShutdownSourcePools();

int32_t CreateSourceRecord(uint32_t record_out, int32_t pool_selector);
int32_t DestroySourceRecord(uint32_t record);
// Binds the record to a path (registry node 0) or to what the name or entry
// number resolves to under the registry node; refused while reading.
int32_t OpenSourceRecord(uint32_t record, uint32_t registry_node, uint32_t path, int32_t entry_number,
                         uint32_t base_file);
int32_t ReadSourceRecord(uint32_t record, int64_t offset, int64_t length, uint32_t buffer, int64_t capacity);
int32_t ReadSourceRecordChecked(uint32_t record, int64_t offset, int64_t length, uint32_t buffer, int64_t capacity);
int32_t StartSourceRead(uint32_t record, int64_t offset, int64_t length, uint32_t buffer, int64_t capacity);
int32_t OpenAndReadSourceRecord(uint32_t record, uint32_t registry_node, uint32_t path, int64_t offset, int64_t length,
                                uint32_t buffer, int64_t capacity);
uint32_t StepSourceRecord(uint32_t record);
// 1 when the failed read was restarted.
uint32_t RetrySourceRead(uint32_t record);
int32_t CancelSourceRecord(uint32_t record);
int32_t GetSourceState(uint32_t record, uint32_t state_out);
int32_t GetSourceLength(uint32_t record, uint32_t length_out);
int32_t GetSourceLength64(uint32_t record, uint32_t length_out);
int32_t GetSourceFile(uint32_t record, uint32_t file_out);
int32_t GetSourceFileSize(uint32_t record, uint32_t size_out);
int32_t SetSourceCloseFlag(uint32_t record, uint32_t flag);
// The read request's event callback, handed on to the source hook.
uint32_t ForwardSourceEvent(uint32_t record, uint32_t request, uint32_t event, uint32_t path, int64_t position,
                            int32_t count);

std::span<const GuestFunctionDef> SourceRecordGuestFunctions();
std::span<GuestGlobalBase* const> SourceRecordGuestGlobals();

}  // namespace korvend::soundengine
