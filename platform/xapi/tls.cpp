#include "platform/xapi/tls.h"

#include "platform/xapi/call_failure.h"

#include <array>
#include <atomic>
#include <mutex>

namespace korvend::xapi {
namespace {

// Each index has a generation that every alloc and free advances; it is odd
// while the index is allocated. A thread's value counts only when it was
// stored under the current generation, so freeing an index forgets the values
// of every thread without visiting them.
struct TlsIndexes {
  std::mutex lock;  // serialises alloc and free
  std::array<std::atomic<uint32_t>, kTlsSlotCount> generation{};
};

TlsIndexes& Indexes() {
  static TlsIndexes* indexes = new TlsIndexes();  // outlives threads that end at exit
  return *indexes;
}

struct StoredValue {
  uint32_t generation = 0;
  uint32_t value = 0;
};

thread_local std::array<StoredValue, kTlsSlotCount> t_values;

bool IsAllocated(uint32_t generation) { return (generation & 1) != 0; }

// The index's current generation, or 0 when the index is not allocated.
uint32_t LiveGeneration(uint32_t index) {
  if (index >= kTlsSlotCount) return 0;
  uint32_t generation = Indexes().generation[index].load(std::memory_order_acquire);
  return IsAllocated(generation) ? generation : 0;
}

}  // namespace

uint32_t TlsAlloc() {
  TlsIndexes& indexes = Indexes();
  std::lock_guard guard(indexes.lock);
  for (uint32_t index = 0; index < kTlsSlotCount; ++index) {
    std::atomic<uint32_t>& generation = indexes.generation[index];
    if (!IsAllocated(generation.load())) {
      generation.fetch_add(1, std::memory_order_release);
      return index;
    }
  }
  return FailWith(kErrorNoMoreItems, kTlsOutOfIndexes);
}

uint32_t TlsFree(uint32_t index) {
  TlsIndexes& indexes = Indexes();
  std::lock_guard guard(indexes.lock);
  if (LiveGeneration(index) == 0) return FailWith(kErrorInvalidParameter);
  indexes.generation[index].fetch_add(1, std::memory_order_release);
  return 1;
}

uint32_t TlsGetValue(uint32_t index) {
  uint32_t generation = LiveGeneration(index);
  if (generation == 0) return FailWith(kErrorInvalidParameter);
  SetLastError(kErrorSuccess);
  const StoredValue& stored = t_values[index];
  return stored.generation == generation ? stored.value : 0;
}

uint32_t TlsSetValue(uint32_t index, uint32_t value) {
  uint32_t generation = LiveGeneration(index);
  if (generation == 0) return FailWith(kErrorInvalidParameter);
  t_values[index] = {generation, value};
  return 1;
}

}  // namespace korvend::xapi
