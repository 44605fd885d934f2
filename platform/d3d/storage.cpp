/*
 * Keeps the process-wide allocator pair and forwards the runtime's memory requests to it, next to
 * a countdown of creations that are to fail. The pair must be installed before the first
 * allocation: until then allocations return 0 and frees do nothing.
 */
#include "platform/d3d/storage.h"

#include "platform/runtime/logging.h"

#include <atomic>

namespace korvend::d3d {
namespace {

std::atomic<uint32_t (*)(uint32_t, uint32_t)> gAlloc{nullptr};
std::atomic<void (*)(uint32_t, uint32_t)> gFree{nullptr};
std::atomic<uint32_t> gFailuresPending{0};

}  // namespace

void SetD3DAllocator(D3DAllocator allocator) {
  gAlloc.store(allocator.alloc);
  gFree.store(allocator.free);
}

D3DAllocator GetD3DAllocator() { return {gAlloc.load(), gFree.load()}; }

void FailNextD3DCreations(uint32_t count) { gFailuresPending.store(count); }

bool TakeInjectedCreationFailure() {
  uint32_t pending = gFailuresPending.load();
  while (pending != 0) {
    // A failed exchange reloads pending, so the loop retries with the current count and stops at 0
    // instead of wrapping. After a count of 2, two calls return true and the third false.
    if (gFailuresPending.compare_exchange_weak(pending, pending - 1)) return true;
  }
  return false;
}

uint32_t AllocateD3DMemory(uint32_t size, uint32_t attributes, const char* call) {
  auto alloc = gAlloc.load();
  if (alloc == nullptr) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: no allocator installed for 0x{:X} bytes", call, size);
    return 0;
  }
  uint32_t block = alloc(size, attributes);
  if (block == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: allocation of 0x{:X} bytes (attributes 0x{:08X}) refused", call, size,
             attributes);
  }
  return block;
}

void FreeD3DMemory(uint32_t block, uint32_t attributes) {
  auto free = gFree.load();
  if (block != 0 && free != nullptr) free(block, attributes);
}

}  // namespace korvend::d3d
