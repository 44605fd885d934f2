#pragma once
// A table of host-side indexes, one per heap object, found by the object's
// guest address. Heaps used on different threads find their indexes without
// a common lock: a lookup reads the table with acquire loads; only making and
// dropping an index take the table's lock. A dropped entry leaves a
// tombstone so that the probe sequences of the entries behind it stay whole.

#include "platform/runtime/logging.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace korvend::core {

// How many heaps of one class may have an index at once.
constexpr uint32_t kHeapIndexCapacity = 128;

template <typename Index>
class HeapIndexTable {
 public:
  explicit HeapIndexTable(std::string_view heap_class) : heap_class_(heap_class) {}

  // The heap's index, made afresh (a heap constructed again at the same
  // address starts over); nullptr, with an error in the log, when all
  // entries are taken.
  Index* Reset(uint32_t heap) {
    std::lock_guard lock(writer_);
    uint32_t at = Find(heap);
    if (at == kHeapIndexCapacity) at = FindFree(heap);
    if (at == kHeapIndexCapacity) {
      VELA_LOG("core", spdlog::level::err, "{} at 0x{:08X}: all {} heap indexes are taken", heap_class_, heap,
               kHeapIndexCapacity);
      return nullptr;
    }
    Slot& slot = slots_[at];
    if (slot.heap.load(std::memory_order_relaxed) == heap) {
      *slot.index = Index{};
      return slot.index.get();
    }
    slot.index = std::make_unique<Index>();
    slot.heap.store(heap, std::memory_order_release);
    return slot.index.get();
  }

  // nullptr for a heap that was never constructed or was destroyed.
  Index* Of(uint32_t heap) const {
    uint32_t at = Find(heap);
    return at == kHeapIndexCapacity ? nullptr : slots_[at].index.get();
  }

  void Drop(uint32_t heap) {
    std::lock_guard lock(writer_);
    uint32_t at = Find(heap);
    if (at == kHeapIndexCapacity) return;
    slots_[at].heap.store(kDroppedSlot, std::memory_order_release);
    slots_[at].index.reset();
  }

 private:
  static constexpr uint32_t kEmptySlot = 0;
  static constexpr uint32_t kDroppedSlot = 1;  // heap objects are word-aligned, never 1

  struct Slot {
    std::atomic<uint32_t> heap{kEmptySlot};
    std::unique_ptr<Index> index;
  };

  static uint32_t Home(uint32_t heap) { return (heap * 0x9E3779B1u) % kHeapIndexCapacity; }

  // The slot holding `heap`, or kHeapIndexCapacity when none does.
  uint32_t Find(uint32_t heap) const {
    for (uint32_t probe = 0, at = Home(heap); probe < kHeapIndexCapacity;
         ++probe, at = (at + 1) % kHeapIndexCapacity) {
      uint32_t held = slots_[at].heap.load(std::memory_order_acquire);
      if (held == heap) return at;
      if (held == kEmptySlot) break;
    }
    return kHeapIndexCapacity;
  }

  uint32_t FindFree(uint32_t heap) const {
    for (uint32_t probe = 0, at = Home(heap); probe < kHeapIndexCapacity;
         ++probe, at = (at + 1) % kHeapIndexCapacity) {
      uint32_t held = slots_[at].heap.load(std::memory_order_relaxed);
      if (held == kEmptySlot || held == kDroppedSlot) return at;
    }
    return kHeapIndexCapacity;
  }

  std::string_view heap_class_;
  std::array<Slot, kHeapIndexCapacity> slots_{};
  std::mutex writer_;
};

}  // namespace korvend::core
