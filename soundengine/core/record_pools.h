#pragma once
// The four record pools the engine set-up lays into its work buffer, each a
// block pool with an engine-wide initialised flag: the paired pools (696-
// and 16-byte records), the file-handle pool (32-byte `EngineFile`
// records, allocated and freed by the default file functions), the plain
// pool (568-byte records) and the named pool (records of a data length plus
// 192 bytes). A second initialisation is refused; a shutdown of a pool never
// initialised is reported.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr int32_t kPairedRecordSize = 696;
inline constexpr int32_t kSmallRecordSize = 16;
inline constexpr int32_t kSmallRecordCount = 8;
inline constexpr int32_t kFileHandleRecordSize = 32;
inline constexpr int32_t kPlainRecordSize = 568;
inline constexpr int32_t kNamedRecordOverhead = 192;

struct PairedRecordPools {
  be_i32 first_count;
  be_i32 second_count;
  be_u32 first_pool;   // 696-byte blocks
  be_u32 second_pool;  // 16-byte blocks
};
KORVEND_RECORD_SIZE(PairedRecordPools, 16);

struct RecordPoolState {
  be_u32 paired_flag;
  be_u32 paired;  // &paired_pools once both pools exist
  PairedRecordPools paired_pools;
  be_u32 file_handle_flag;
  be_u32 file_handle_pool;
  be_u32 plain_flag;
  be_u32 plain_pool;
  be_u32 named_flag;
  be_u32 named_pool;
  be_i32 named_data_length;
};
KORVEND_RECORD_SIZE(RecordPoolState, 52);

extern GuestGlobal<RecordPoolState> gRecordPools;

// 8 for a count above 0, else 0.
int32_t GetSmallRecordCount(int32_t first_count);
int32_t CalcPairedRecordPoolsSize(int32_t first_count, int32_t second_count);
int32_t InitPairedRecordPools(int32_t first_count, int32_t second_count, uint32_t buffer, int32_t size);
int32_t ShutdownPairedRecordPools();

int32_t CalcFileHandlePoolSize(int32_t count);
void InitFileHandlePool(int32_t count, uint32_t buffer, int32_t size);
void ShutdownFileHandlePool();
// A zeroed block, or 0 with no pool or no free block.
uint32_t AllocFileHandleRecord();
void FreeFileHandleRecord(uint32_t block);
int32_t GetFileHandleRecordSize();

// The size goes to *size_out when the pointer is set.
int32_t CalcPlainRecordPoolSize(int32_t count, uint32_t size_out);
int32_t InitPlainRecordPool(int32_t count, uint32_t buffer, int32_t size);
int32_t ShutdownPlainRecordPool();

int32_t CalcNamedRecordPoolSize(int32_t count, int32_t data_length, uint32_t size_out);
int32_t InitNamedRecordPool(int32_t count, int32_t data_length, uint32_t buffer, int32_t size);
int32_t ShutdownNamedRecordPool();

std::span<const GuestFunctionDef> RecordPoolGuestFunctions();
std::span<GuestGlobalBase* const> RecordPoolGuestGlobals();

}  // namespace korvend::soundengine
