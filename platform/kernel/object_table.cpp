#include "platform/kernel/object_table.h"

#include "platform/runtime/fatal.h"

#include <array>
#include <atomic>
#include <mutex>
#include <type_traits>

namespace korvend::kernel {
namespace {

// Handles look like the console's: small multiples of 4 above a fixed base.
constexpr uint32_t kFirstHandle = 0xF8000004;
constexpr uint32_t kHandleCount = (0xFFFFFFFCu - kFirstHandle) / 4 + 1;
constexpr uint32_t kSlotsPerChunk = 4096;
constexpr uint32_t kChunkCount = (kHandleCount + kSlotsPerChunk - 1) / kSlotsPerChunk;
constexpr uint32_t kCacheEntries = 64;

// `object` names the live object for lock-free readers; `owner` holds the
// handle's reference. Made once, cleared once: a handle is never reused, so a
// slot that still names an object still has its handle open.
struct Slot {
  std::atomic<KernelObject*> object{nullptr};
  std::atomic<std::shared_ptr<KernelObject>> owner;
};

struct Chunk {
  std::array<Slot, kSlotsPerChunk> slots;
};

// Constant-initialised and never destroyed (nothing in it needs a
// destructor), so threads that close handles at exit still find it.
struct ObjectTable {
  std::atomic<uint32_t> next_index{0};
  std::array<std::atomic<Chunk*>, kChunkCount> chunks{};  // chunks are never freed
  std::mutex grow_lock;                                   // only for making a chunk
};
static_assert(std::is_trivially_destructible_v<ObjectTable>);

constinit ObjectTable g_table;

ObjectTable& Table() { return g_table; }

Slot* SlotOf(uint32_t handle) {
  if (handle < kFirstHandle || (handle - kFirstHandle) % 4 != 0) return nullptr;
  uint32_t index = (handle - kFirstHandle) / 4;
  Chunk* chunk = Table().chunks[index / kSlotsPerChunk].load(std::memory_order_acquire);
  return chunk ? &chunk->slots[index % kSlotsPerChunk] : nullptr;
}

Chunk& ChunkFor(uint32_t index) {
  ObjectTable& table = Table();
  std::atomic<Chunk*>& entry = table.chunks[index / kSlotsPerChunk];
  if (Chunk* chunk = entry.load(std::memory_order_acquire)) return *chunk;
  std::lock_guard guard(table.grow_lock);
  Chunk* chunk = entry.load(std::memory_order_relaxed);
  if (!chunk) {
    chunk = new Chunk();
    entry.store(chunk, std::memory_order_release);
  }
  return *chunk;
}

// The borrowed objects of this thread: the plain pointers are what a look-up
// compares (no destructor, so no guarded thread-local access on the way); the
// references beside them keep those objects alive.
struct BorrowedEntry {
  uint32_t handle = 0;
  KernelObject* object = nullptr;
};

thread_local std::array<BorrowedEntry, kCacheEntries> t_borrowed;
thread_local std::array<std::shared_ptr<KernelObject>, kCacheEntries> t_borrowed_owners;

}  // namespace

uint32_t CreateHandle(std::shared_ptr<KernelObject> object) {
  uint32_t index = Table().next_index.fetch_add(1, std::memory_order_relaxed);
  if (index >= kHandleCount) vela::FatalError("kernel object table: all {} handles have been used", kHandleCount);
  Slot& slot = ChunkFor(index).slots[index % kSlotsPerChunk];
  KernelObject* raw = object.get();
  slot.owner.store(std::move(object));
  slot.object.store(raw, std::memory_order_release);
  return kFirstHandle + index * 4;
}

std::shared_ptr<KernelObject> LookupHandle(uint32_t handle) {
  Slot* slot = SlotOf(handle);
  if (!slot || !slot->object.load(std::memory_order_acquire)) return nullptr;
  return slot->owner.load();
}

KernelObject* BorrowHandle(uint32_t handle) {
  Slot* slot = SlotOf(handle);
  if (!slot) return nullptr;
  KernelObject* live = slot->object.load(std::memory_order_acquire);
  if (!live) return nullptr;
  uint32_t index = (handle / 4) % kCacheEntries;
  BorrowedEntry& entry = t_borrowed[index];
  if (entry.handle == handle && entry.object == live) return live;
  std::shared_ptr<KernelObject> object = slot->owner.load();
  if (!object) return nullptr;  // closed since the first look
  entry = {handle, object.get()};
  t_borrowed_owners[index] = std::move(object);
  return entry.object;
}

bool CloseKernelHandle(uint32_t handle) {
  Slot* slot = SlotOf(handle);
  if (!slot || !slot->object.exchange(nullptr, std::memory_order_acq_rel)) return false;
  slot->owner.store(nullptr);  // the object goes once its last user lets go
  return true;
}

}  // namespace korvend::kernel
