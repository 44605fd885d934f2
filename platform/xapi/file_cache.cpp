/*
 * Records the cache size, parameter block and running flag the title asked for in one
 * mutex-guarded state, which GetFileCacheState reports back.
 */
#include "platform/xapi/file_cache.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <mutex>

namespace korvend::xapi {
namespace {

constexpr uint32_t kEInvalidArg = 0x80070057;

struct FileCache {
  std::mutex lock;
  FileCacheState state;
};

FileCache& Cache() {
  static FileCache cache;
  return cache;
}

}  // namespace

uint32_t XSetFileCacheSize(uint32_t bytes) {
  FileCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  cache.state.size = bytes;
  return 1;
}

uint32_t XFileCacheInit(uint32_t parameters) {
  // The whole record must be committed before the copy below reads it through its host address; a
  // refused call leaves the earlier state untouched.
  if (parameters == 0 || !vela::GuestMemory::IsCommitted(parameters, kFileCacheParamsSize)) {
    VELA_LOG("io", spdlog::level::warn, "XFileCacheInit: no parameter record at 0x{:08X}", parameters);
    return kEInvalidArg;
  }
  FileCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  std::memcpy(cache.state.parameters.data(), vela::GuestMemory::HostAddress(parameters), kFileCacheParamsSize);
  cache.state.running = true;
  return 0;
}

// Clears only the running flag; the size and parameters stay readable.
void XFileCacheShutdown() {
  FileCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  cache.state.running = false;
}

uint32_t FlushCacheDevice() { return 1; }

// Returns a copy made under the lock, so callers never see a half-written parameter block.
FileCacheState GetFileCacheState() {
  FileCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  return cache.state;
}

}  // namespace korvend::xapi
