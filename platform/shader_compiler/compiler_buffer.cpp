/*
 * Makes, reads and frees blocks of guest memory that hold compiler output behind a 16-byte record.
 * A block's guest address is its handle, and a mutex-guarded set for the whole process holds the
 * live ones. Creation adds the handle, the getters look it up before touching the record, and
 * release takes it out before freeing the block.
 */
#include "platform/shader_compiler/compiler_buffer.h"

#include "platform/kernel/physical_memory.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace korvend::shader_compiler {
namespace {

// Buffers handed out and not yet released, so that a stray or repeated
// release cannot free someone else's memory.
struct LiveBuffers {
  std::mutex lock;
  std::unordered_set<uint32_t> addresses;
};

LiveBuffers& Live() {
  static LiveBuffers live;
  return live;
}

bool IsLive(uint32_t buffer) {
  LiveBuffers& live = Live();
  std::lock_guard guard(live.lock);
  return live.addresses.contains(buffer);
}

// Tests and removes under one lock, so of two threads releasing the same buffer just one gets true
// and goes on to free it.
bool Forget(uint32_t buffer) {
  LiveBuffers& live = Live();
  std::lock_guard guard(live.lock);
  return live.addresses.erase(buffer) != 0;
}

const CompilerBuffer* LiveRecord(uint32_t buffer, const char* operation) {
  if (IsLive(buffer)) return GuestRecord<CompilerBuffer>(buffer);
  VELA_LOG("shader", spdlog::level::warn, "{} of compiler buffer 0x{:08X} ignored: no such buffer", operation, buffer);
  return nullptr;
}

}  // namespace

uint32_t CreateCompilerBuffer(std::span<const uint8_t> bytes) {
  // Record and bytes share one block: 100 bytes need 116, and data points 16 past the start.
  uint32_t total = static_cast<uint32_t>(sizeof(CompilerBuffer) + bytes.size());
  uint32_t block = kernel::MmAllocatePhysicalMemoryEx(0, total, kernel::kProtectReadWriteLargePages, 0, 0, 0);
  if (block == 0) {
    VELA_LOG("shader", spdlog::level::warn, "no guest memory for a compiler buffer of {} bytes", bytes.size());
    return 0;
  }
  auto* record = GuestRecord<CompilerBuffer>(block);
  record->size = static_cast<uint32_t>(bytes.size());
  record->data = GuestPtr<uint8_t>(block + sizeof(CompilerBuffer));
  if (!bytes.empty()) std::memcpy(record->data.get(), bytes.data(), bytes.size());
  LiveBuffers& live = Live();
  std::lock_guard guard(live.lock);
  live.addresses.insert(block);
  return block;
}

uint32_t D3DXGetBufferPointer(uint32_t buffer) {
  const CompilerBuffer* record = LiveRecord(buffer, "data read");
  return record ? record->data.address() : 0;
}

uint32_t D3DXGetBufferSize(uint32_t buffer) {
  const CompilerBuffer* record = LiveRecord(buffer, "size read");
  return record ? uint32_t{record->size} : 0;
}

uint32_t D3DXReleaseBuffer(uint32_t buffer) {
  if (!Forget(buffer)) {
    VELA_LOG("shader", spdlog::level::warn, "release of compiler buffer 0x{:08X} ignored: no such buffer", buffer);
    return 0;
  }
  // Comes after Forget: the other way round, the freed address could be handed out for a new
  // buffer whose entry Forget would then erase.
  kernel::MmFreePhysicalMemory(0, buffer);
  return 0;
}

}  // namespace korvend::shader_compiler
