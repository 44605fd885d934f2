/*
 * Surrounds checked allocations with guard bytes and records them by the caller's address, so that
 * stray writes show up at a later operation on the heap. CheckDescriptorHeap must register a heap
 * before its allocations and frees come through here; both then work on the plain placement and
 * release underneath. A free verifies the block and its neighbours, poisons it, and either
 * releases it at once or queues it in the quarantine, whose overflow is verified again before it
 * returns to the heap. Damage is found when a block is verified, not when the write happens.
 */
#include "game/memory/descriptor_heap_guard.h"

#include "game/memory/descriptor_heap.h"
#include "game/memory/descriptor_heap_index.h"
#include "game/memory/descriptor_heap_place.h"
#include "game/memory/heap_guard.h"
#include "game/memory/heap_index_table.h"
#include "platform/runtime/fatal.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace korvend::core {
namespace {

constexpr uint32_t kQuarantineBlocks = 1024;
// With 0x100000 usable bytes the quarantine's byte limit is 0x20000.
constexpr uint32_t kQuarantineShare = 8;  // of the heap's size, at most

struct CheckedBlock {
  uint32_t start = 0;  // of the heap's block; the front guard starts here
  uint32_t end = 0;    // of the heap's block
  uint32_t size = 0;   // the caller's
  uint32_t owner_tag = 0;
  bool quarantined = false;
};

struct DescriptorHeapCheck {
  uint32_t base = 0;
  bool holds_back = false;
  // An entry here has its partner in `caller_at`; both are erased before the heap gets the block
  // back and can hand its start out again.
  std::map<uint32_t, CheckedBlock> blocks;             // by the caller's address
  std::unordered_map<uint32_t, uint32_t> caller_at;  // the caller's address by the block's start
  Quarantine quarantine{0, 0};
};

HeapIndexTable<DescriptorHeapCheck>& Table() {
  static auto* table = new HeapIndexTable<DescriptorHeapCheck>("checked descriptor heap");
  return *table;
}

// Only for a heap known to be checked: for others the table has no entry to dereference.
DescriptorHeapCheck& CheckOf(uint32_t heap) { return *Table().Of(heap); }

std::string HeapLabel(uint32_t heap) { return NameCheckedHeap(heap, DescriptorHeapAt(heap).name, "descriptor heap"); }

// A quarantined block is poison from end to end, caller's bytes included; a live one is judged
// only by its guards, since the bytes between them are the caller's to write.
void Verify(uint32_t heap, uint32_t caller, const CheckedBlock& block) {
  auto report = [&](std::string_view damage, uint32_t bad) {
    ReportBrokenGuard(HeapLabel(heap), {caller, block.size, block.owner_tag}, damage, bad);
  };
  if (block.quarantined) {
    if (uint32_t bad = FirstByteNotFilled(block.start, block.end - block.start, kPoisonFill)) {
      report("poison (write after free)", bad);
    }
    return;
  }
  if (uint32_t bad = FirstByteNotFilled(block.start, caller - block.start, kGuardFill)) report("front guard", bad);
  uint32_t tail = caller + block.size;
  if (uint32_t bad = FirstByteNotFilled(tail, block.end - tail, kGuardFill)) report("tail guard", bad);
}

// The list head is no block, and a free neighbour has no entry in `caller_at`; both are passed
// over.
void VerifyIfChecked(uint32_t heap, const DescriptorHeapCheck& check, uint32_t node) {
  if (node == DescriptorHeapAt(heap).block_list) return;
  auto caller = check.caller_at.find(NodeAt(node).block.start);
  if (caller != check.caller_at.end()) Verify(heap, caller->second, check.blocks.at(caller->second));
}

// The blocks on either side of the heap's block that starts at `start`.
void VerifyNeighbours(uint32_t heap, const DescriptorHeapCheck& check, uint32_t start) {
  const DescriptorHeapIndex* index = DescriptorHeapIndexOf(heap);
  auto node = index->node_at.find(start);
  if (node == index->node_at.end()) return;
  VerifyIfChecked(heap, check, NodeAt(node->second).previous);
  VerifyIfChecked(heap, check, NodeAt(node->second).next);
}

void Release(uint32_t heap, DescriptorHeapCheck& check, uint32_t caller) {
  auto found = check.blocks.find(caller);
  Verify(heap, caller, found->second);
  uint32_t start = found->second.start;
  check.caller_at.erase(start);
  check.blocks.erase(found);
  ReleaseDescriptorBlock(heap, start);
}

void ReleaseQuarantine(uint32_t heap, DescriptorHeapCheck& check) {
  while (uint32_t caller = check.quarantine.PopOldest()) Release(heap, check, caller);
}

void VerifyQuarantine(uint32_t heap, const DescriptorHeapCheck& check) {
  for (const auto& [caller, block] : check.blocks) {
    if (block.quarantined) Verify(heap, caller, block);
  }
}

}  // namespace

void CheckDescriptorHeap(uint32_t heap) {
  DescriptorHeapCheck* check = Table().Reset(heap);
  if (!check) vela::FatalError("guest heap check: {}: no room to check the heap", HeapLabel(heap));
  const DescriptorHeap& object = DescriptorHeapAt(heap);
  uint32_t usable = object.usable_end - object.usable_start;
  check->base = object.usable_start;
  if (usable != 0) AddCheckedHeapMemory(object.usable_start, usable);
}

void QuarantineDescriptorHeap(uint32_t heap) {
  DescriptorHeapCheck& check = CheckOf(heap);
  const DescriptorHeap& object = DescriptorHeapAt(heap);
  check.holds_back = true;
  check.quarantine = Quarantine(kQuarantineBlocks, (object.usable_end - object.usable_start) / kQuarantineShare);
}

bool IsDescriptorHeapChecked(uint32_t heap) { return Table().Of(heap) != nullptr; }

void RestartDescriptorHeapCheck(uint32_t heap) {
  DescriptorHeapCheck* check = Table().Of(heap);
  if (!check) return;
  VerifyQuarantine(heap, *check);
  // Uses the base registered earlier rather than the heap's current `usable_start`, which a new
  // layout may have changed.
  RemoveCheckedHeapMemory(check->base);
  // Saved first, because CheckDescriptorHeap starts from an emptied record and would lose it.
  bool holds_back = check->holds_back;
  CheckDescriptorHeap(heap);
  if (holds_back) QuarantineDescriptorHeap(heap);
}

void EndDescriptorHeapCheck(uint32_t heap) {
  DescriptorHeapCheck* check = Table().Of(heap);
  if (!check) return;
  VerifyQuarantine(heap, *check);
  RemoveCheckedHeapMemory(check->base);
  Table().Drop(heap);
}

uint32_t CheckedDescriptorHeapAllocate(uint32_t heap, uint32_t size, uint32_t slot, uint32_t owner_tag,
                                       uint32_t alignment) {
  DescriptorHeapCheck& check = CheckOf(heap);
  // The caller's address lies one alignment above the block's aligned start.
  uint32_t front = std::max(alignment, kDescriptorHeapGranule);
  uint64_t request = uint64_t{front} + size + kTailGuardSize;
  // The sum is 64-bit so it cannot wrap, and the granule of headroom keeps the later rounding
  // within 32 bits. A larger request goes to the plain placement without guards or a record.
  if (request > UINT32_MAX - kDescriptorHeapGranule) return PlaceDescriptorBlock(heap, size, slot, owner_tag, alignment);
  uint32_t start = PlaceDescriptorBlock(heap, static_cast<uint32_t>(request), slot, owner_tag, alignment);
  if (!start && !check.quarantine.empty()) {
    // Held-back blocks still occupy the heap, so the first attempt may have failed for lack of
    // their room alone.
    ReleaseQuarantine(heap, check);
    start = PlaceDescriptorBlock(heap, static_cast<uint32_t>(request), slot, owner_tag, alignment);
  }
  if (!start) return 0;
  // For size 100 at alignment 64, a start of 0x1000 gives caller 0x1040: guards fill 0x1000 to
  // 0x103F and run again from 0x10A4.
  uint32_t caller = start + front;
  uint32_t end = start + RoundUpToDescriptorGranule(static_cast<uint32_t>(request));
  FillGuestBytes(start, front, kGuardFill);
  FillGuestBytes(caller, size, kCallerFill);
  FillGuestBytes(caller + size, end - caller - size, kGuardFill);
  check.blocks[caller] = CheckedBlock{start, end, size, owner_tag, false};
  check.caller_at[start] = caller;
  VerifyNeighbours(heap, check, start);
  return caller;
}

uint32_t CheckedDescriptorHeapFree(uint32_t heap, uint32_t caller) {
  DescriptorHeapCheck& check = CheckOf(heap);
  auto found = check.blocks.find(caller);
  // Addresses the check never handed out get the heap's own refusal.
  if (found == check.blocks.end()) return ReleaseDescriptorBlock(heap, caller);
  CheckedBlock& block = found->second;
  if (block.quarantined) ReportDoubleFree(HeapLabel(heap), {caller, block.size, block.owner_tag});
  // Must come before the poison fill, which would wipe out the evidence in the guards.
  Verify(heap, caller, block);
  VerifyNeighbours(heap, check, block.start);
  FillGuestBytes(block.start, block.end - block.start, kPoisonFill);
  if (check.quarantine.HoldsNothing()) {
    uint32_t start = block.start;
    check.caller_at.erase(start);
    check.blocks.erase(found);
    return ReleaseDescriptorBlock(heap, start);
  }
  // Set before the overflow loop, as `Release` verifies a popped block against poison only when it
  // is marked.
  block.quarantined = true;
  check.quarantine.Push(caller, block.end - block.start);
  while (uint32_t oldest = check.quarantine.PopOverflow()) Release(heap, check, oldest);
  return 1;
}

std::optional<uint32_t> CheckedDescriptorBlockSize(uint32_t heap, uint32_t block) {
  const DescriptorHeapCheck& check = CheckOf(heap);
  auto found = check.blocks.find(block);
  if (found == check.blocks.end()) return std::nullopt;
  if (found->second.quarantined) return 0u;
  // A size of 100 gives 128 and a size of 0 gives 32; the guards are left out.
  return RoundUpToDescriptorGranule(std::max(found->second.size, kDescriptorHeapGranule));
}

void CheckDescriptorHeapWalk(uint32_t heap) {
  DescriptorHeapCheck* check = Table().Of(heap);
  if (!check) return;
  for (const auto& [caller, block] : check->blocks) Verify(heap, caller, block);
  // Afterwards the block list shows the held-back blocks as free, so a count made next includes
  // them there.
  ReleaseQuarantine(heap, *check);
}

}  // namespace korvend::core
