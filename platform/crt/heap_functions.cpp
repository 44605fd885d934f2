/*
 * Serves each guest allocation straight from VirtualAlloc and records its address in a locked set.
 * free releases only addresses found in that set, so a second free of a block is logged instead of
 * reaching VirtualFree.
 */
#include "platform/crt/heap_functions.h"

#include "platform/runtime/logging.h"
#include "platform/xapi/virtual_memory.h"

#include <mutex>
#include <unordered_set>

namespace korvend::crt {
namespace {

constexpr uint32_t kMemReserve = 0x2000;
constexpr uint32_t kMemCommit = 0x1000;
constexpr uint32_t kMemRelease = 0x8000;
constexpr uint32_t kPageReadWrite = 4;

// Blocks handed out and not yet freed; any thread may call malloc and free.
struct LiveBlocks {
  std::mutex lock;
  std::unordered_set<uint32_t> blocks;
};

LiveBlocks& Live() {
  static LiveBlocks live;
  return live;
}

}  // namespace

uint32_t malloc(uint32_t size) {
  // Size 0 asks for one byte, so that it too yields an address of its own.
  uint32_t block = xapi::VirtualAlloc(0, size == 0 ? 1 : size, kMemReserve | kMemCommit, kPageReadWrite);
  if (block == 0) return 0;
  LiveBlocks& live = Live();
  std::lock_guard guard(live.lock);
  live.blocks.insert(block);
  return block;
}

void free(uint32_t block) {
  if (block == 0) return;
  {
    // The entry goes before the memory does: once released, the address may be handed to another
    // thread's malloc, whose new entry must not be erased.
    LiveBlocks& live = Live();
    std::lock_guard guard(live.lock);
    if (live.blocks.erase(block) == 0) {
      VELA_LOG("crt", spdlog::level::err, "free of {:#010x}, which malloc did not hand out: ignored", block);
      return;
    }
  }
  xapi::VirtualFree(block, 0, kMemRelease);
}

}  // namespace korvend::crt
