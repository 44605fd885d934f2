#pragma once
// The guest-heap check (built with KORVEND_GUEST_HEAP_CHECK): what every
// checked heap and pool shares. Guest memory is one mapped block, so the
// host's sanitizers cannot see a write past a guest block or into a freed
// one; the check puts known bytes around the caller's bytes (guards), fills
// a freed block with another (poison) and keeps it out of reuse for a while
// (the quarantine). A byte that no longer reads what the check wrote ends
// the process with a message naming the heap, the block, its owner and the
// first bad word: the aligned four bytes that hold the first bad byte.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace korvend::core {

constexpr uint8_t kGuardFill = 0xFD;   // guard bytes around the caller's bytes
constexpr uint8_t kCallerFill = 0xCD;  // the caller's bytes of a new block
constexpr uint8_t kPoisonFill = 0xDD;  // every byte of a block in the quarantine
// The room a heap that can grow its blocks adds behind the caller's bytes.
constexpr uint32_t kTailGuardSize = 16;

// Sets the bytes as memset would; large ranges take copy-on-write fill pages.
void FillGuestBytes(uint32_t address, uint32_t size, uint8_t value);
// The first byte of [address, address + size) that is not `value`; 0 when
// every byte is.
uint32_t FirstByteNotFilled(uint32_t address, uint32_t size, uint8_t value);
// The first byte where the guest bytes differ from `expected`; 0 when none.
uint32_t FirstByteDiffering(uint32_t address, const uint8_t* expected, uint32_t size);

// What a report names: the block's address as its caller knows it, the
// caller's size and the owner the heap recorded (0 when it records none).
struct GuardedBlock {
  uint32_t address = 0;
  uint32_t size = 0;
  uint32_t owner_tag = 0;
};

// `heap` names the heap (name, slot, object); `damage` says which bytes were
// found changed ("tail guard", "header", "poison (write after free)").
[[noreturn]] void ReportBrokenGuard(std::string_view heap, const GuardedBlock& block, std::string_view damage,
                                    uint32_t bad_byte);
[[noreturn]] void ReportDoubleFree(std::string_view heap, const GuardedBlock& block);
// A heap of the heap set as a report names it: its name, its even slot when
// the heap set holds it, its class and object address.
std::string NameCheckedHeap(uint32_t heap, uint32_t name, std::string_view heap_class);
// The owner tag as a report shows it: the text it points at and its address.
std::string DescribeOwnerTag(uint32_t owner_tag);

// The managed memory of the checked heaps. A pool or heap laid out inside
// a checked heap's block (the sound engine's heaps and block pools) is
// checked too; one laid out anywhere else (a test's scratch memory) keeps
// the plain behaviour.
void AddCheckedHeapMemory(uint32_t base, uint32_t size);
void RemoveCheckedHeapMemory(uint32_t base);
bool IsCheckedHeapMemory(uint32_t address);

// The freed blocks a heap holds back, oldest first, by the key the heap
// finds them by. It holds at most `max_blocks` blocks and, beyond its
// newest block, at most `max_bytes` bytes; with no room for a block it holds
// none, and the heap gives a freed block back at once.
class Quarantine {
 public:
  Quarantine(uint32_t max_blocks, uint64_t max_bytes) : max_blocks_(max_blocks), max_bytes_(max_bytes) {}

  bool HoldsNothing() const { return max_blocks_ == 0; }

  void Push(uint32_t key, uint32_t bytes);
  // The oldest block when the quarantine holds more than its bounds allow;
  // 0 when it does not. Keys are never 0.
  uint32_t PopOverflow();
  // The oldest block; 0 when the quarantine is empty.
  uint32_t PopOldest();
  bool empty() const { return blocks_.empty(); }

 private:
  struct Entry {
    uint32_t key;
    uint32_t bytes;
  };
  std::deque<Entry> blocks_;
  uint64_t bytes_ = 0;
  uint32_t max_blocks_;
  uint64_t max_bytes_;
};

}  // namespace korvend::core
