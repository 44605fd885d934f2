/*
 * Sets up and shuts down four engine-wide pools inside buffers the caller supplies, with their
 * state in gRecordPools. A Calc function gives the bytes needed, and the matching Init checks its
 * buffer against the same arithmetic, raises the pool's flag and stores the pool's address.
 * Shutdown destroys the pool and lowers the flag, after which Init is accepted again. A raised
 * flag does not prove that a pool exists, because an Init for no records can succeed without
 * making one.
 */
#include "soundengine/core/record_pools.h"

#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/setup/block_pool.h"

#include <cstring>

namespace korvend::soundengine {

GuestGlobal<RecordPoolState> gRecordPools{"gRecordPools"};

namespace {

RecordPoolState& Pools() { return *gRecordPools; }

// A count of 0 or below needs no bytes, so CalcBlockPoolSize is asked only about positive counts.
int32_t PoolSizeOrZero(int32_t block_size, int32_t count) {
  return count > 0 ? static_cast<int32_t>(CalcBlockPoolSize(block_size, count)) : 0;
}

// Rounds the data length up to a multiple of 8 before adding the overhead: 10 becomes 16, giving
// 208 bytes, while 16 stays 16 and also gives 208.
int32_t NamedRecordSize(int32_t data_length) { return ((data_length + 7) & ~7) + kNamedRecordOverhead; }

void ZeroBuffer(uint32_t buffer, int32_t size) { std::memset(GuestRecord<uint8_t>(buffer), 0, size); }

// Takes the state word by reference and clears it, so a second call on the same word does nothing
// and no stale pool address remains.
void DestroyPoolWord(be_u32& pool) {
  if (pool != 0u) DestroyBlockPool(pool);
  pool = 0u;
}

// Writes the size when the out-word is given.
int32_t StoreSize(uint32_t size_out, int32_t size) {
  if (size_out != 0u) *GuestRecord<be_i32>(size_out) = size;
  // The constant 0 is the success result, so the Calc functions can return this call directly.
  return 0;
}

// Expects InitNamedRecordPool to have checked the arguments and raised the flag. It cleans up
// nothing itself: a nonzero result makes that caller run the shutdown.
int32_t InitNamedPoolInner(int32_t count, int32_t data_length, uint32_t buffer, int32_t size) {
  if (size < PoolSizeOrZero(NamedRecordSize(data_length), count)) {
    ReportEngineErrorByCode(kReportError, kTextNamedPoolTooSmall.address(), kEngineErrorMemory);
    return kEngineErrorState;
  }
  // With a count of 0 the needed size is 0, so an empty buffer passes the check above and counts
  // as success with no pool made.
  if (size == 0) return 0;
  ZeroBuffer(buffer, size);
  Pools().named_pool = InitBlockPool(NamedRecordSize(data_length), count, buffer, size);
  if (Pools().named_pool == 0u) return kEngineErrorState;
  // Stored only once the pool exists, so a failed set-up never records a data length.
  Pools().named_data_length = data_length;
  return 0;
}

}  // namespace

int32_t GetSmallRecordCount(int32_t first_count) { return first_count > 0 ? kSmallRecordCount : 0; }

// Adds the same two sizes that InitPairedRecordPools lays end to end, so a buffer of this size
// passes its size check.
int32_t CalcPairedRecordPoolsSize(int32_t first_count, int32_t second_count) {
  return PoolSizeOrZero(kPairedRecordSize, first_count) + PoolSizeOrZero(kSmallRecordSize, second_count);
}

int32_t InitPairedRecordPools(int32_t first_count, int32_t second_count, uint32_t buffer, int32_t size) {
  RecordPoolState& pools = Pools();
  if (pools.paired_flag != 0u) return ReportStateError(kTextPairedPoolsInitialised);
  // Later returns, failures included, leave this flag raised, so ShutdownPairedRecordPools has to
  // run before another attempt.
  pools.paired_flag = 1u;
  // No first records means no pools at all: second_count is not looked at, and the call succeeds
  // with paired still 0.
  if (first_count == 0) return 0;
  if (pools.paired != 0u) return ReportStateError(kTextPairedPoolsPresent);
  if (first_count < 0 || second_count <= 0) return ReportStateError(kTextPairedPoolsBadCounts);
  const int32_t first_size = PoolSizeOrZero(kPairedRecordSize, first_count);
  const int32_t second_size = PoolSizeOrZero(kSmallRecordSize, second_count);
  if (size < first_size + second_size) return ReportStateError(kTextPairedPoolsTooSmall);
  PairedRecordPools& record = pools.paired_pools;
  record.first_pool = InitBlockPool(kPairedRecordSize, first_count, buffer, first_size);
  record.first_count = first_count;
  // The second pool begins straight after the first one's first_size bytes, so both share the one
  // buffer without overlapping.
  record.second_pool = InitBlockPool(kSmallRecordSize, second_count, buffer + first_size, second_size);
  record.second_count = second_count;
  if (record.first_pool != 0u && record.second_pool != 0u) {
    // Holds the guest address of the paired_pools member inside the global. It is set only when
    // both pools exist, and ShutdownPairedRecordPools relies on it to decide whether there is
    // anything to destroy.
    pools.paired = gRecordPools.address() + offsetof(RecordPoolState, paired_pools);
    return 0;
  }
  // One of the two may have been made. It has to be undone here, because paired is still 0 and a
  // later shutdown would skip both pools.
  DestroyPoolWord(record.first_pool);
  DestroyPoolWord(record.second_pool);
  record.first_count = 0;
  record.second_count = 0;
  return kEngineErrorState;
}

int32_t ShutdownPairedRecordPools() {
  RecordPoolState& pools = Pools();
  if (pools.paired_flag == 0u) return ReportStateError(kTextPairedPoolsNotInitialised);
  // paired is 0 after an Init with no first records or a failed one; then only the flag needs
  // lowering.
  if (pools.paired != 0u) {
    DestroyPoolWord(pools.paired_pools.second_pool);
    pools.paired_pools.second_count = 0;
    DestroyPoolWord(pools.paired_pools.first_pool);
    pools.paired_pools.first_count = 0;
    pools.paired = 0u;
  }
  pools.paired_flag = 0u;
  return 0;
}

int32_t CalcFileHandlePoolSize(int32_t count) { return PoolSizeOrZero(kFileHandleRecordSize, count); }

// Returns nothing, so failure shows only in the reports and in AllocFileHandleRecord answering 0.
void InitFileHandlePool(int32_t count, uint32_t buffer, int32_t size) {
  RecordPoolState& pools = Pools();
  if (pools.file_handle_flag != 0u) {
    ReportStateError(kTextFileHandlePoolInitialised);
    return;
  }
  // Raised before the size check because the failure path calls ShutdownFileHandlePool, which
  // reports an error when the flag is down.
  pools.file_handle_flag = 1u;
  if (size < CalcFileHandlePoolSize(count)) {
    ReportEngineErrorByCode(kReportError, kTextFileHandlePoolTooSmall.address(), kEngineErrorMemory);
    ShutdownFileHandlePool();
    return;
  }
  // Without a buffer or any bytes the flag stays raised with no pool. Allocation then answers 0,
  // freeing does nothing, and a shutdown is still accepted.
  if (buffer == 0u || size <= 0) return;
  ZeroBuffer(buffer, size);
  pools.file_handle_pool = InitBlockPool(kFileHandleRecordSize, count, buffer, size);
}

void ShutdownFileHandlePool() {
  RecordPoolState& pools = Pools();
  if (pools.file_handle_flag == 0u) {
    ReportStateError(kTextFileHandlePoolNotInitialised);
    return;
  }
  DestroyPoolWord(pools.file_handle_pool);
  pools.file_handle_flag = 0u;
}

uint32_t AllocFileHandleRecord() {
  const uint32_t pool = Pools().file_handle_pool;
  return pool != 0u ? AllocPoolBlock(pool) : 0u;
}

void FreeFileHandleRecord(uint32_t block) {
  const uint32_t pool = Pools().file_handle_pool;
  if (pool != 0u) FreePoolBlock(pool, block);
}

int32_t GetFileHandleRecordSize() { return kFileHandleRecordSize; }

int32_t CalcPlainRecordPoolSize(int32_t count, uint32_t size_out) {
  // A negative count returns before StoreSize, so *size_out keeps its old value.
  if (count < 0) return ReportErrorCode(kTextPlainPoolBadArgument, kEngineErrorArgument);
  return StoreSize(size_out, PoolSizeOrZero(kPlainRecordSize, count));
}

int32_t InitPlainRecordPool(int32_t count, uint32_t buffer, int32_t size) {
  RecordPoolState& pools = Pools();
  // Arguments are checked before the flag is touched, so a bad call leaves the pool's state as it
  // was.
  if (count < 0 || buffer == 0u) return ReportErrorCode(kTextPlainPoolBadArgument, kEngineErrorArgument);
  if (pools.plain_flag != 0u) return ReportStateError(kTextPlainPoolInitialised);
  pools.plain_flag = 1u;
  if (size < PoolSizeOrZero(kPlainRecordSize, count)) {
    ReportEngineErrorByCode(kReportError, kTextPlainPoolTooSmall.address(), kEngineErrorMemory);
    // Lowers the flag again, so a caller may retry with a larger buffer without calling the
    // shutdown itself.
    ShutdownPlainRecordPool();
    return kEngineErrorState;
  }
  if (size == 0) return 0;
  // Zeroing comes before InitBlockPool so that it cannot wipe anything the pool writes into its
  // buffer.
  ZeroBuffer(buffer, size);
  pools.plain_pool = InitBlockPool(kPlainRecordSize, count, buffer, size);
  if (pools.plain_pool != 0u) return 0;
  ShutdownPlainRecordPool();
  return kEngineErrorState;
}

int32_t ShutdownPlainRecordPool() {
  RecordPoolState& pools = Pools();
  if (pools.plain_flag == 0u) return ReportStateError(kTextPlainPoolNotInitialised);
  DestroyPoolWord(pools.plain_pool);
  pools.plain_flag = 0u;
  return 0;
}

int32_t CalcNamedRecordPoolSize(int32_t count, int32_t data_length, uint32_t size_out) {
  if (count < 0 || data_length < 0) return ReportErrorCode(kTextNamedPoolBadArgument, kEngineErrorArgument);
  return StoreSize(size_out, PoolSizeOrZero(NamedRecordSize(data_length), count));
}

int32_t InitNamedRecordPool(int32_t count, int32_t data_length, uint32_t buffer, int32_t size) {
  RecordPoolState& pools = Pools();
  if (count < 0 || data_length < 0 || buffer == 0u)
    return ReportErrorCode(kTextNamedPoolBadArgument, kEngineErrorArgument);
  if (pools.named_flag != 0u) return ReportStateError(kTextNamedPoolInitialised);
  // Has to be raised before the inner set-up, since the shutdown on failure refuses to run while
  // the flag is down.
  pools.named_flag = 1u;
  const int32_t result = InitNamedPoolInner(count, data_length, buffer, size);
  if (result != 0) ShutdownNamedRecordPool();
  return result;
}

int32_t ShutdownNamedRecordPool() {
  RecordPoolState& pools = Pools();
  if (pools.named_flag == 0u) return ReportStateError(kTextNamedPoolNotInitialised);
  pools.named_data_length = 0;
  DestroyPoolWord(pools.named_pool);
  pools.named_flag = 0u;
  return 0;
}

std::span<const GuestFunctionDef> RecordPoolGuestFunctions() {
  // Static because the returned span only points at the array, which must outlive this call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GetSmallRecordCount),     GUEST_FUNCTION(CalcPairedRecordPoolsSize),
      GUEST_FUNCTION(InitPairedRecordPools),   GUEST_FUNCTION(ShutdownPairedRecordPools),
      GUEST_FUNCTION(CalcFileHandlePoolSize),  GUEST_FUNCTION(InitFileHandlePool),
      GUEST_FUNCTION(ShutdownFileHandlePool),  GUEST_FUNCTION(AllocFileHandleRecord),
      GUEST_FUNCTION(FreeFileHandleRecord),    GUEST_FUNCTION(GetFileHandleRecordSize),
      GUEST_FUNCTION(CalcPlainRecordPoolSize), GUEST_FUNCTION(InitPlainRecordPool),
      GUEST_FUNCTION(ShutdownPlainRecordPool), GUEST_FUNCTION(CalcNamedRecordPoolSize),
      GUEST_FUNCTION(InitNamedRecordPool),     GUEST_FUNCTION(ShutdownNamedRecordPool),
  };
  return functions;
}

std::span<GuestGlobalBase* const> RecordPoolGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gRecordPools};
  return globals;
}

}  // namespace korvend::soundengine
