/*
 * Fills and compares guest bytes, words the reports of damage, and keeps the checked ranges and
 * the queue of freed blocks. The searches return the guest address of the first wrong byte, which
 * ReportBrokenGuard takes, rounds down to its word and prints before ending the process. Changes
 * to the range table are serialised by a mutex, while lookups read its atomics alone. Quarantine
 * has no lock of its own, so its callers must serialise their use of it.
 */
#include "game/memory/heap_guard.h"

#include "game/memory/game_heap_base.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/guest_memory_fill.h"

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace korvend::core {
namespace {

// From this size on a fill maps copy-on-write pages, as a fresh heap does.
constexpr uint32_t kPagedFillFrom = 0x10000;
constexpr uint32_t kOwnerTextLimit = 48;

uint32_t FirstBadWord(uint32_t bad_byte) { return bad_byte & ~3u; }

// Heaps are checked while they exist; lookups come from every thread and
// take no lock.
struct CheckedRange {
  // A size of 0 marks the entry as free, whatever base still holds.
  std::atomic<uint32_t> base{0};
  std::atomic<uint32_t> size{0};
};
constexpr uint32_t kCheckedRangeCount = 16;
std::array<CheckedRange, kCheckedRangeCount> gCheckedRanges;
std::mutex gCheckedRangeWriter;

}  // namespace

void FillGuestBytes(uint32_t address, uint32_t size, uint8_t value) {
  if (size >= kPagedFillFrom) {
    vela::FillCommittedGuestMemory(address, size, value);
  } else if (size != 0) {
    crt::memset(address, value, size);
  }
}

uint32_t FirstByteNotFilled(uint32_t address, uint32_t size, uint8_t value) {
  const uint8_t* bytes = GuestRecord<uint8_t>(address);
  uint32_t at = 0;
  // The multiplication repeats the byte eight times: 0xDD becomes 0xDDDDDDDDDDDDDDDD. All bytes
  // being equal, the host's byte order does not matter.
  uint64_t word = 0x0101010101010101ull * value;
  for (; at + 8 <= size; at += 8) {
    uint64_t read;
    std::memcpy(&read, bytes + at, 8);
    if (read != word) break;
  }
  // Starts at the word that differed, to find the exact byte in it, or at the last bytes too few
  // for a whole word.
  for (; at < size; ++at) {
    if (bytes[at] != value) return address + at;
  }
  return 0;
}

uint32_t FirstByteDiffering(uint32_t address, const uint8_t* expected, uint32_t size) {
  const uint8_t* bytes = GuestRecord<uint8_t>(address);
  for (uint32_t at = 0; at < size; ++at) {
    if (bytes[at] != expected[at]) return address + at;
  }
  return 0;
}

std::string DescribeOwnerTag(uint32_t owner_tag) {
  if (owner_tag == 0) return "none recorded";
  std::string text;
  // Each byte is checked for committed memory before it is read, so a stray tag cannot fault
  // inside a report. Text needs its terminator within the limit: 47 characters are shown, while 48
  // end the loop and leave only the address.
  for (uint32_t at = owner_tag; text.size() < kOwnerTextLimit && vela::GuestMemory::IsCommitted(at, 1); ++at) {
    char c = static_cast<char>(*GuestRecord<uint8_t>(at));
    if (c == '\0') return fmt::format("\"{}\" (0x{:08X})", text, owner_tag);
    if (c < 0x20 || c > 0x7E) break;
    text.push_back(c);
  }
  return fmt::format("0x{:08X}", owner_tag);
}

std::string NameCheckedHeap(uint32_t heap, uint32_t name, std::string_view heap_class) {
  for (uint32_t slot = 0; slot < kHeapSlotCount; slot += 2) {
    if ((*gHeapSlots)[slot] == heap) {
      return fmt::format("{} (slot {}, {} 0x{:08X})", HeapNameText(name), slot, heap_class, heap);
    }
  }
  return fmt::format("{} ({} 0x{:08X})", HeapNameText(name), heap_class, heap);
}

void ReportBrokenGuard(std::string_view heap, const GuardedBlock& block, std::string_view damage, uint32_t bad_byte) {
  uint32_t word = FirstBadWord(bad_byte);
  vela::FatalError("guest heap check: {}: block 0x{:08X} ({} bytes, owner {}): {} broken, first bad word at 0x{:08X} "
                   "= 0x{:08X}",
                   heap, block.address, block.size, DescribeOwnerTag(block.owner_tag), damage, word,
                   uint32_t{*GuestRecord<be_u32>(word)});
}

void ReportDoubleFree(std::string_view heap, const GuardedBlock& block) {
  vela::FatalError("guest heap check: {}: block 0x{:08X} ({} bytes, owner {}) freed twice: it is in the quarantine",
                   heap, block.address, block.size, DescribeOwnerTag(block.owner_tag));
}

void AddCheckedHeapMemory(uint32_t base, uint32_t size) {
  std::lock_guard lock(gCheckedRangeWriter);
  for (CheckedRange& range : gCheckedRanges) {
    if (range.size.load(std::memory_order_relaxed) != 0) continue;
    // The base goes in before the release store of the size, so a lookup that acquires the new
    // size also sees its base.
    range.base.store(base, std::memory_order_relaxed);
    range.size.store(size, std::memory_order_release);
    return;
  }
  vela::FatalError("guest heap check: all {} checked heap ranges are taken (heap at 0x{:08X})", kCheckedRangeCount,
                   base);
}

void RemoveCheckedHeapMemory(uint32_t base) {
  std::lock_guard lock(gCheckedRangeWriter);
  for (CheckedRange& range : gCheckedRanges) {
    if (range.size.load(std::memory_order_relaxed) != 0 && range.base.load(std::memory_order_relaxed) == base) {
      range.size.store(0, std::memory_order_release);
    }
  }
}

bool IsCheckedHeapMemory(uint32_t address) {
  for (const CheckedRange& range : gCheckedRanges) {
    uint32_t size = range.size.load(std::memory_order_acquire);
    // The unsigned subtraction tests both ends at once. For base 0x1000 and size 0x100, 0x10FF
    // gives 0xFF and is inside, 0x1100 gives 0x100 and is not, and 0xFFF wraps to 0xFFFFFFFF and
    // is not.
    if (size != 0 && address - range.base.load(std::memory_order_relaxed) < size) return true;
  }
  return false;
}

void Quarantine::Push(uint32_t key, uint32_t bytes) {
  blocks_.push_back({key, bytes});
  bytes_ += bytes;
}

uint32_t Quarantine::PopOverflow() {
  // A lone block may exceed the byte bound and stays until another joins it. With a bound of 100
  // bytes, pushing 80 and then 50 makes 130, so the 80 leaves. One call removes one block at most,
  // so a large push can take several calls to get back within bounds.
  bool over = blocks_.size() > max_blocks_ || (blocks_.size() > 1 && bytes_ > max_bytes_);
  return over ? PopOldest() : 0;
}

uint32_t Quarantine::PopOldest() {
  if (blocks_.empty()) return 0;
  Entry oldest = blocks_.front();
  blocks_.pop_front();
  bytes_ -= oldest.bytes;
  return oldest.key;
}

}  // namespace korvend::core
