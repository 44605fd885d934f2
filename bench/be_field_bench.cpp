// A read-modify-write of a big-endian record field against the same update of
// a native field, both in committed guest memory.

#include "generated/default/be.h"
#include "platform/runtime/guest_memory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <new>

namespace korvend {
namespace {

struct BeRecord {
  be<uint32_t> id;
  be<uint32_t> count;
  be<uint32_t> flags;
};

struct NativeRecord {
  uint32_t id;
  uint32_t count;
  uint32_t flags;
};

constexpr uint32_t kRecordPages = 0x40000000;
constexpr uint32_t kPageSize = 0x1000;
constexpr size_t kRecordCount = 256;
static_assert(kRecordCount * sizeof(NativeRecord) <= kPageSize);

// A page of its own for each benchmark, so that none sees another's stores.
uint8_t* RecordPage(uint32_t index) {
  static const bool committed = [] {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kRecordPages, 4 * kPageSize, "bench records");
    return true;
  }();
  (void)committed;
  return vela::GuestMemory::HostAddress(kRecordPages + index * kPageSize);
}

// One field updated over and over: ClobberMemory keeps it in memory, so every
// iteration is a load, add and store that depends on the one before.
void BM_BigEndianFieldIncrement(benchmark::State& bench) {
  auto* record = new (RecordPage(0)) BeRecord{};
  for (auto _ : bench) {
    record->count += 1;
    benchmark::ClobberMemory();
  }
  if (record->count != static_cast<uint32_t>(bench.iterations())) bench.SkipWithError("lost increments");
}
BENCHMARK(BM_BigEndianFieldIncrement);

void BM_NativeFieldIncrement(benchmark::State& bench) {
  auto* record = new (RecordPage(1)) NativeRecord{};
  for (auto _ : bench) {
    record->count += 1;
    benchmark::ClobberMemory();
  }
  if (record->count != static_cast<uint32_t>(bench.iterations())) bench.SkipWithError("lost increments");
}
BENCHMARK(BM_NativeFieldIncrement);

// The same field in each of many records: the updates are independent, so this
// measures throughput rather than the latency of one chain.
template <typename Record>
void FieldIncrementAcrossRecords(benchmark::State& bench, uint32_t page) {
  auto* records = new (RecordPage(page)) Record[kRecordCount]{};
  for (auto _ : bench) {
    for (size_t i = 0; i < kRecordCount; ++i) {
      records[i].count += 1;
      benchmark::ClobberMemory();
    }
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(kRecordCount));
  if (records[kRecordCount - 1].count != static_cast<uint32_t>(bench.iterations())) {
    bench.SkipWithError("lost increments");
  }
}

void BM_BigEndianFieldIncrementAcrossRecords(benchmark::State& bench) {
  FieldIncrementAcrossRecords<BeRecord>(bench, 2);
}
BENCHMARK(BM_BigEndianFieldIncrementAcrossRecords);

void BM_NativeFieldIncrementAcrossRecords(benchmark::State& bench) {
  FieldIncrementAcrossRecords<NativeRecord>(bench, 3);
}
BENCHMARK(BM_NativeFieldIncrementAcrossRecords);

}  // namespace
}  // namespace korvend
