#include "game/memory/inline_heap_guard.h"

#include "game/memory/heap_guard.h"
#include "game/memory/heap_index_table.h"
#include "game/memory/inline_heap.h"
#include "game/memory/inline_heap_place.h"
#include "platform/runtime/fatal.h"

#include <array>
#include <bit>
#include <cstring>
#include <map>

namespace korvend::core {
namespace {

// Header bytes +8..+31 (free links, flags, marker, alignment, requested
// size, owner tag, sequence) do not change while a block is in use; its two
// address links follow its neighbours.
constexpr uint32_t kFixedHeaderFrom = 8;
constexpr uint32_t kFixedHeaderSize = kInlineHeaderSize - kFixedHeaderFrom;
constexpr uint32_t kQuarantineBlocks = 1024;
constexpr uint32_t kQuarantineShare = 8;  // of the heap's size, at most

struct CheckedBlock {
  uint32_t size = 0;  // the caller's
  uint32_t end = 0;   // the next header, where the block's extent ends
  uint32_t owner_tag = 0;
  bool quarantined = false;
  std::array<uint8_t, kFixedHeaderSize> header{};
};

struct InlineHeapCheck {
  uint32_t base = 0;
  bool holds_back = false;
  std::map<uint32_t, CheckedBlock> blocks;  // by the caller's address
  Quarantine quarantine{0, 0};
};

// Never destroyed: threads and exit handlers may still free memory after
// static destructors have run. A heap's own state is used under the heap's
// lock, as the heap is.
HeapIndexTable<InlineHeapCheck>& Table() {
  static auto* table = new HeapIndexTable<InlineHeapCheck>("checked inline heap");
  return *table;
}

uint32_t HeaderOf(uint32_t user) { return user - kInlineHeaderSize; }

std::string HeapLabel(uint32_t heap) { return NameCheckedHeap(heap, InlineHeapAt(heap).name, "inline heap"); }

[[noreturn]] void Report(uint32_t heap, uint32_t user, const CheckedBlock& block, std::string_view damage,
                         uint32_t bad_byte) {
  ReportBrokenGuard(HeapLabel(heap), {user, block.size, block.owner_tag}, damage, bad_byte);
}

bool IsHeaderPlace(const InlineHeap& heap, uint32_t header) {
  return header >= heap.base && header <= heap.base + heap.size - kInlineHeaderSize;
}

// The header's address links agree with its neighbours and the rest of it
// reads as the allocation left it; 0, else the first bad byte.
uint32_t FirstBadHeaderByte(uint32_t heap_address, uint32_t user, const CheckedBlock& block) {
  const InlineHeap& heap = InlineHeapAt(heap_address);
  uint32_t header = HeaderOf(user);
  const InlineBlockHeader& h = HeaderAt(header);
  if (h.next != block.end) return header + offsetof(InlineBlockHeader, next);
  uint32_t prev = h.prev;
  bool prev_fits = prev == heap.head_address || (IsHeaderPlace(heap, prev) && prev < header);
  if (!prev_fits || HeaderAt(prev).next != header) return header + offsetof(InlineBlockHeader, prev);
  return FirstByteDiffering(header + kFixedHeaderFrom, block.header.data(), kFixedHeaderSize);
}

void Verify(uint32_t heap, uint32_t user, const CheckedBlock& block) {
  if (uint32_t bad = FirstBadHeaderByte(heap, user, block)) Report(heap, user, block, "header", bad);
  if (block.quarantined) {
    if (uint32_t bad = FirstByteNotFilled(user, block.end - user, kPoisonFill)) {
      Report(heap, user, block, "poison (write after free)", bad);
    }
    return;
  }
  uint32_t tail = user + block.size;
  if (uint32_t bad = FirstByteNotFilled(tail, block.end - tail, kGuardFill)) Report(heap, user, block, "tail guard", bad);
}

void VerifyIfChecked(uint32_t heap, const InlineHeapCheck& check, uint32_t header) {
  auto found = check.blocks.find(header + kInlineHeaderSize);
  if (found != check.blocks.end()) Verify(heap, found->first, found->second);
}

// The blocks on either side of a block that is handed out or freed.
void VerifyNeighbours(uint32_t heap, const InlineHeapCheck& check, uint32_t header) {
  VerifyIfChecked(heap, check, HeaderAt(header).prev);
  VerifyIfChecked(heap, check, HeaderAt(header).next);
}

void Release(uint32_t heap, InlineHeapCheck& check, uint32_t user) {
  auto found = check.blocks.find(user);
  Verify(heap, user, found->second);
  check.blocks.erase(found);
  ReleaseInlineBlock(heap, user);
}

void ReleaseQuarantine(uint32_t heap, InlineHeapCheck& check) {
  while (uint32_t user = check.quarantine.PopOldest()) Release(heap, check, user);
}

void VerifyQuarantine(uint32_t heap, const InlineHeapCheck& check) {
  for (const auto& [user, block] : check.blocks) {
    if (block.quarantined) Verify(heap, user, block);
  }
}

InlineHeapCheck& CheckOf(uint32_t heap) { return *Table().Of(heap); }

}  // namespace

void CheckInlineHeap(uint32_t heap) {
  InlineHeapCheck* check = Table().Reset(heap);
  if (!check) vela::FatalError("guest heap check: {}: no room to check the heap", HeapLabel(heap));
  const InlineHeap& object = InlineHeapAt(heap);
  check->base = object.base;
  if (object.base) AddCheckedHeapMemory(object.base, object.size);
}

void QuarantineInlineHeap(uint32_t heap) {
  InlineHeapCheck& check = CheckOf(heap);
  check.holds_back = true;
  check.quarantine = Quarantine(kQuarantineBlocks, InlineHeapAt(heap).size / kQuarantineShare);
}

bool IsInlineHeapChecked(uint32_t heap) { return Table().Of(heap) != nullptr; }

void RestartInlineHeapCheck(uint32_t heap) {
  InlineHeapCheck* check = Table().Of(heap);
  if (!check) return;
  VerifyQuarantine(heap, *check);
  if (check->base) RemoveCheckedHeapMemory(check->base);
  bool holds_back = check->holds_back;
  CheckInlineHeap(heap);
  if (holds_back) QuarantineInlineHeap(heap);
}

void EndInlineHeapCheck(uint32_t heap) {
  InlineHeapCheck* check = Table().Of(heap);
  if (!check) return;
  VerifyQuarantine(heap, *check);
  if (check->base) RemoveCheckedHeapMemory(check->base);
  Table().Drop(heap);
}

uint32_t CheckedInlineHeapAllocate(uint32_t heap, uint32_t size, uint32_t slot, uint32_t owner_tag,
                                   uint32_t alignment) {
  InlineHeapCheck& check = CheckOf(heap);
  // Requests the heap refuses whatever their size go to it unchanged, and
  // are refused (and logged) once.
  bool bad_alignment = (slot & 1) == 0 && alignment != 0 && !std::has_single_bit(alignment);
  if (bad_alignment || size > UINT32_MAX - kTailGuardSize) return PlaceInlineBlock(heap, size, slot, owner_tag, alignment);
  uint32_t user = PlaceInlineBlock(heap, size + kTailGuardSize, slot, owner_tag, alignment);
  if (!user && !check.quarantine.empty()) {
    ReleaseQuarantine(heap, check);
    user = PlaceInlineBlock(heap, size + kTailGuardSize, slot, owner_tag, alignment);
  }
  if (!user) return 0;
  InlineBlockHeader& header = HeaderAt(HeaderOf(user));
  header.requested_size = size;
  CheckedBlock& block = check.blocks[user];
  block = CheckedBlock{size, header.next, owner_tag, false, {}};
  std::memcpy(block.header.data(), GuestRecord<uint8_t>(HeaderOf(user) + kFixedHeaderFrom), kFixedHeaderSize);
  FillGuestBytes(user + size, block.end - user - size, kGuardFill);
  VerifyNeighbours(heap, check, HeaderOf(user));
  return user;
}

uint32_t CheckedInlineHeapFree(uint32_t heap, uint32_t user) {
  InlineHeapCheck& check = CheckOf(heap);
  auto found = check.blocks.find(user);
  // Addresses the check never handed out get the heap's own refusal.
  if (found == check.blocks.end()) return ReleaseInlineBlock(heap, user);
  CheckedBlock& block = found->second;
  if (block.quarantined) {
    ReportDoubleFree(HeapLabel(heap), {user, block.size, block.owner_tag});
  }
  Verify(heap, user, block);
  VerifyNeighbours(heap, check, HeaderOf(user));
  // The heap's own release fills the block with the poison.
  if (check.quarantine.HoldsNothing()) {
    check.blocks.erase(found);
    return ReleaseInlineBlock(heap, user);
  }
  FillGuestBytes(user, block.end - user, kPoisonFill);
  block.quarantined = true;
  check.quarantine.Push(user, block.end - user);
  while (uint32_t oldest = check.quarantine.PopOverflow()) Release(heap, check, oldest);
  return 1;
}

bool IsQuarantinedInlineBlock(uint32_t heap, uint32_t block) {
  const InlineHeapCheck* check = Table().Of(heap);
  if (!check) return false;
  auto found = check->blocks.find(block);
  return found != check->blocks.end() && found->second.quarantined;
}

void CheckInlineHeapWalk(uint32_t heap) {
  InlineHeapCheck* check = Table().Of(heap);
  if (!check) return;
  for (const auto& [user, block] : check->blocks) Verify(heap, user, block);
  ReleaseQuarantine(heap, *check);
}

}  // namespace korvend::core
