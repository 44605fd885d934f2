#include "platform/xapi/critical_section.h"

#include "platform/xapi/thread_object.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace korvend::xapi {
namespace {

struct HostLock {
  std::mutex lock;
  std::condition_variable released;
  uint32_t owner = 0;  // guarded by `lock`, as is the guest record
  uint32_t recursion = 0;
};

struct SideTable {
  std::mutex lock;
  std::unordered_map<uint32_t, std::unique_ptr<HostLock>> locks;  // never shrinks: lookups hand out references
};

SideTable& Table() {
  static SideTable* table = new SideTable();  // outlives threads that end at exit
  return *table;
}

HostLock& LockOf(GuestPtr<CriticalSection> section) {
  SideTable& table = Table();
  std::lock_guard guard(table.lock);
  std::unique_ptr<HostLock>& entry = table.locks[section.address()];
  if (!entry) entry = std::make_unique<HostLock>();
  return *entry;
}

void ShowState(CriticalSection& record, const HostLock& host) {
  record.lock_count = static_cast<int32_t>(host.recursion) - 1;
  record.recursion_count = static_cast<int32_t>(host.recursion);
  record.owning_thread = host.owner;
}

// With host.lock held.
bool TryTake(HostLock& host, CriticalSection& record, uint32_t thread_id) {
  if (host.owner != 0 && host.owner != thread_id) return false;
  host.owner = thread_id;
  ++host.recursion;
  ShowState(record, host);
  return true;
}

}  // namespace

void RtlInitializeCriticalSection(GuestPtr<CriticalSection> section) {
  if (!section) return;
  HostLock& host = LockOf(section);
  std::lock_guard guard(host.lock);
  host.owner = 0;
  host.recursion = 0;
  std::memset(section->reserved, 0, sizeof(section->reserved));
  ShowState(*section, host);
}

void RtlEnterCriticalSection(GuestPtr<CriticalSection> section) {
  if (!section) return;
  uint32_t thread_id = CurrentThread().id();
  HostLock& host = LockOf(section);
  std::unique_lock guard(host.lock);
  host.released.wait(guard, [&] { return TryTake(host, *section, thread_id); });
}

uint32_t RtlTryEnterCriticalSection(GuestPtr<CriticalSection> section) {
  if (!section) return 0;
  uint32_t thread_id = CurrentThread().id();
  HostLock& host = LockOf(section);
  std::lock_guard guard(host.lock);
  return TryTake(host, *section, thread_id) ? 1 : 0;
}

void RtlLeaveCriticalSection(GuestPtr<CriticalSection> section) {
  if (!section) return;
  uint32_t thread_id = CurrentThread().id();
  HostLock& host = LockOf(section);
  {
    std::lock_guard guard(host.lock);
    if (host.owner != thread_id) return;
    if (--host.recursion == 0) host.owner = 0;
    ShowState(*section, host);
    if (host.owner != 0) return;
  }
  host.released.notify_one();
}

}  // namespace korvend::xapi
