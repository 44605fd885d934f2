#include "platform/kernel/object_table.h"

#include <mutex>
#include <unordered_map>

namespace korvend::kernel {
namespace {

// Handles look like the console's: small multiples of 4 above a fixed base.
constexpr uint32_t kFirstHandle = 0xF8000004;

struct ObjectTable {
  std::mutex lock;
  std::unordered_map<uint32_t, std::shared_ptr<KernelObject>> objects;
  uint32_t next = kFirstHandle;
};

ObjectTable& Table() {
  static ObjectTable* table = new ObjectTable();  // outlives threads that close handles at exit
  return *table;
}

}  // namespace

uint32_t CreateHandle(std::shared_ptr<KernelObject> object) {
  ObjectTable& table = Table();
  std::lock_guard guard(table.lock);
  uint32_t handle = table.next;
  table.next += 4;
  table.objects.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<KernelObject> LookupHandle(uint32_t handle) {
  ObjectTable& table = Table();
  std::lock_guard guard(table.lock);
  auto it = table.objects.find(handle);
  return it == table.objects.end() ? nullptr : it->second;
}

bool CloseKernelHandle(uint32_t handle) {
  std::shared_ptr<KernelObject> closing;  // destroyed outside the lock
  ObjectTable& table = Table();
  std::lock_guard guard(table.lock);
  auto it = table.objects.find(handle);
  if (it == table.objects.end()) return false;
  closing = std::move(it->second);
  table.objects.erase(it);
  return true;
}

}  // namespace korvend::kernel
