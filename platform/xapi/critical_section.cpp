#include "platform/xapi/critical_section.h"

#include "platform/xapi/futex.h"
#include "platform/xapi/thread_object.h"

#include <array>
#include <atomic>
#include <cstring>

namespace korvend::xapi {
namespace {

// A free section is taken with one compare-and-swap of the owner word; only a
// thread that finds it held sleeps on that word, and a leave wakes one
// sleeper only when there is one.
struct HostLock {
  std::atomic<uint32_t> owner{0};
  std::atomic<uint32_t> recursion{0};  // written by the owner (and by a re-initialisation)
  std::atomic<uint32_t> sleepers{0};
};

// The side table, keyed by the record's guest address: a page table of 4 KiB
// regions, so a look-up is two loads and no lock. Entries are made on first
// use and never freed, so a look-up can hand out a reference.
constexpr uint32_t kRegionBits = 12;
constexpr uint32_t kLocksPerRegion = (1u << kRegionBits) / 4;  // records are at least 4 bytes apart

struct Region {
  std::array<std::atomic<HostLock*>, kLocksPerRegion> locks{};
};

std::array<std::atomic<Region*>, (1u << (32 - kRegionBits))> g_regions{};

// Makes the entry unless another thread got there first.
template <typename T>
T& GetOrMake(std::atomic<T*>& entry) {
  T* present = entry.load(std::memory_order_acquire);
  if (present) return *present;
  T* made = new T();
  if (entry.compare_exchange_strong(present, made, std::memory_order_acq_rel, std::memory_order_acquire)) {
    return *made;
  }
  delete made;
  return *present;
}

HostLock& LockOf(GuestPtr<CriticalSection> section) {
  uint32_t address = section.address();
  Region& region = GetOrMake(g_regions[address >> kRegionBits]);
  return GetOrMake(region.locks[(address & ((1u << kRegionBits) - 1)) / 4]);
}

void ShowState(CriticalSection& record, uint32_t owner, uint32_t recursion) {
  record.lock_count = static_cast<int32_t>(recursion) - 1;
  record.recursion_count = static_cast<int32_t>(recursion);
  record.owning_thread = owner;
}

// True when the calling thread now owns the section.
bool TryTake(HostLock& host, CriticalSection& record, uint32_t thread_id) {
  uint32_t owner = host.owner.load(std::memory_order_relaxed);
  if (owner != thread_id) {
    owner = 0;
    if (!host.owner.compare_exchange_strong(owner, thread_id, std::memory_order_acquire)) return false;
  }
  uint32_t recursion = host.recursion.load(std::memory_order_relaxed) + 1;
  host.recursion.store(recursion, std::memory_order_relaxed);
  ShowState(record, thread_id, recursion);
  return true;
}

void TakeBlocking(HostLock& host, CriticalSection& record, uint32_t thread_id) {
  host.sleepers.fetch_add(1, std::memory_order_seq_cst);
  for (;;) {
    uint32_t owner = 0;
    if (host.owner.compare_exchange_strong(owner, thread_id, std::memory_order_seq_cst)) break;
    SleepWhileEqual(host.owner, owner, std::nullopt);
  }
  host.sleepers.fetch_sub(1, std::memory_order_relaxed);
  host.recursion.store(1, std::memory_order_relaxed);
  ShowState(record, thread_id, 1);
}

}  // namespace

void RtlInitializeCriticalSection(GuestPtr<CriticalSection> section) {
  if (!section) return;
  HostLock& host = LockOf(section);
  host.recursion.store(0, std::memory_order_relaxed);
  host.owner.store(0, std::memory_order_seq_cst);
  std::memset(section->reserved, 0, sizeof(section->reserved));
  ShowState(*section, 0, 0);
  if (host.sleepers.load(std::memory_order_seq_cst) != 0) WakeAll(host.owner);
}

void RtlEnterCriticalSection(GuestPtr<CriticalSection> section) {
  if (!section) return;
  uint32_t thread_id = CurrentThread().id();
  HostLock& host = LockOf(section);
  if (!TryTake(host, *section, thread_id)) TakeBlocking(host, *section, thread_id);
}

uint32_t RtlTryEnterCriticalSection(GuestPtr<CriticalSection> section) {
  if (!section) return 0;
  uint32_t thread_id = CurrentThread().id();
  return TryTake(LockOf(section), *section, thread_id) ? 1 : 0;
}

void RtlLeaveCriticalSection(GuestPtr<CriticalSection> section) {
  if (!section) return;
  uint32_t thread_id = CurrentThread().id();
  HostLock& host = LockOf(section);
  if (host.owner.load(std::memory_order_relaxed) != thread_id) return;
  uint32_t recursion = host.recursion.load(std::memory_order_relaxed) - 1;
  host.recursion.store(recursion, std::memory_order_relaxed);
  ShowState(*section, recursion ? thread_id : 0, recursion);
  if (recursion != 0) return;
  // Freeing the word and then counting sleepers, against a sleeper counting
  // itself and then looking at the word: one of the two sees the other.
  host.owner.store(0, std::memory_order_seq_cst);
  if (host.sleepers.load(std::memory_order_seq_cst) != 0) WakeOne(host.owner);
}

}  // namespace korvend::xapi
