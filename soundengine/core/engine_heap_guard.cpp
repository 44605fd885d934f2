/*
 * Checks engine heap blocks for writes outside their payload and for writes after they were freed.
 * Each checked heap has a side record with a copy of the headers of its blocks, keyed by payload
 * and by header address. Allocation places a block through PlaceEngineBlock, fills its gaps and
 * takes the copy; a free verifies the block, poisons it and queues it. The heap gets the block
 * back through ReleaseEngineBlock when it leaves the quarantine. Callers hold the free-block index
 * lock throughout.
 */
#include "soundengine/core/engine_heap_guard.h"

#include "game/memory/heap_guard.h"
#include "generated/default/guest_pointer.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_heap_place.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <map>
#include <unordered_map>

namespace korvend::soundengine {
namespace {

using core::FirstByteDiffering;
using core::FirstByteNotFilled;
using core::kGuardFill;
using core::kPoisonFill;

// Header bytes +4..+23 (next, size, use, placement, gaps, name) do not change
// while a block is in use; its link back follows its predecessor.
constexpr uint32_t kFixedHeaderFrom = 4;
constexpr uint32_t kFixedHeaderSize = sizeof(EngineHeapBlock) - kFixedHeaderFrom;
constexpr uint32_t kQuarantineBlocks = 64;
// A heap of 65536 bytes gives a limit of 8192 poisoned bytes.
constexpr uint32_t kQuarantineShare = 8;  // of the heap's size, at most

struct CheckedBlock {
  uint32_t block = 0;  // its header
  uint32_t size = 0;   // the caller's
  uint32_t name = 0;   // the owner's
  bool quarantined = false;
  std::array<uint8_t, kFixedHeaderSize> header{};
};

// Both maps must change together: VerifyIfChecked looks up in blocks whatever payload_of names,
// and at() throws if it is missing. The limits of 0 stand until RestartEngineHeapChecks sets real
// ones.
struct EngineHeapCheck {
  std::map<uint32_t, CheckedBlock> blocks;              // by payload
  std::unordered_map<uint32_t, uint32_t> payload_of;  // by header
  core::Quarantine quarantine{0, 0};
};

// Never destroyed, like the free-block indexes beside it.
std::map<uint32_t, EngineHeapCheck>& Checks() {
  // Keyed by heap address and ordered, because a restart erases a whole address range.
  static auto* checks = new std::map<uint32_t, EngineHeapCheck>;
  return *checks;
}

EngineHeapBlock& BlockAt(uint32_t block) { return *GuestRecord<EngineHeapBlock>(block); }

std::string HeapLabel(uint32_t heap) { return fmt::format("engine heap 0x{:08X}", heap); }

// The address where the next header begins, or the heap's end for the last block.
uint32_t TailGapEnd(uint32_t payload, const CheckedBlock& block) {
  return payload + block.size + BlockAt(block.block).tail_gap;
}

// The first byte of the block's own bookkeeping that does not read as the
// check left it: header, links to and from its neighbours, front gap and
// back-link; 0 when all do.
uint32_t FirstBadRecordByte(uint32_t heap, uint32_t payload, const CheckedBlock& block) {
  const EngineHeapBlock& b = BlockAt(block.block);
  // Compared first, since the front gap length used further down comes from these bytes.
  if (uint32_t bad = FirstByteDiffering(block.block + kFixedHeaderFrom, block.header.data(), kFixedHeaderSize)) {
    return bad;
  }
  uint32_t prev = b.prev;
  // The range test comes before the link is followed, so a damaged prev is not used as an address
  // outside the heap's lower part. A prev of 0 is right just for the heap's first block.
  bool prev_fits = prev == 0u ? GuestRecord<EngineHeap>(heap)->first == block.block
                              : prev > heap && prev < block.block && BlockAt(prev).next == block.block;
  if (!prev_fits) return block.block;
  uint32_t gap_start = block.block + sizeof(EngineHeapBlock);
  if (uint32_t bad = FirstByteNotFilled(gap_start, b.front_gap, kGuardFill)) return bad;
  if (*GuestRecord<be_u32>(payload - 4) != payload - block.block) return payload - 4;
  return 0;
}

void Verify(uint32_t heap, uint32_t payload, const CheckedBlock& block) {
  auto report = [&](std::string_view damage, uint32_t bad) {
    core::ReportBrokenGuard(HeapLabel(heap), {payload, block.size, block.name}, damage, bad);
  };
  if (uint32_t bad = FirstBadRecordByte(heap, payload, block)) report("header", bad);
  uint32_t tail = payload + block.size;
  // A quarantined block is poisoned through its tail gap, so payload and gap are tested as one
  // run. A live payload belongs to the caller, which leaves the gap alone to test.
  if (block.quarantined) {
    if (uint32_t bad = FirstByteNotFilled(payload, TailGapEnd(payload, block) - payload, kPoisonFill)) {
      report("poison (write after free)", bad);
    }
  } else if (uint32_t bad = FirstByteNotFilled(tail, TailGapEnd(payload, block) - tail, kGuardFill)) {
    report("tail guard", bad);
  }
  uint32_t next = BlockAt(block.block).next;
  // The follower's prev word lies directly behind this tail gap. When the gap is 0, as for 96
  // bytes at alignment 8, it is the first thing an overrun hits.
  if (next != 0u && BlockAt(next).prev != block.block) report("tail guard", next);
}

void VerifyIfChecked(uint32_t heap, const EngineHeapCheck& check, uint32_t block) {
  // Free neighbours have no record and are skipped.
  auto payload = check.payload_of.find(block);
  if (payload != check.payload_of.end()) Verify(heap, payload->second, check.blocks.at(payload->second));
}

void VerifyNeighbours(uint32_t heap, const EngineHeapCheck& check, uint32_t block) {
  if (uint32_t prev = BlockAt(block).prev; prev != 0u) VerifyIfChecked(heap, check, prev);
  if (uint32_t next = BlockAt(block).next; next != 0u) VerifyIfChecked(heap, check, next);
}

void Release(uint32_t heap, EngineHeapCheck& check, uint32_t payload) {
  auto found = check.blocks.find(payload);
  // The last look at the poison, covering the whole stay in quarantine.
  Verify(heap, payload, found->second);
  // Copied out because the record is erased before the heap gets the block. Once released, the
  // header may be merged away and the address used again.
  uint32_t block = found->second.block;
  check.payload_of.erase(block);
  check.blocks.erase(found);
  ReleaseEngineBlock(heap, block);
}

void ReleaseQuarantine(uint32_t heap, EngineHeapCheck& check) {
  while (uint32_t payload = check.quarantine.PopOldest()) Release(heap, check, payload);
}

}  // namespace

void RestartEngineHeapChecks(uint32_t buffer, uint32_t size) {
  std::map<uint32_t, EngineHeapCheck>& checks = Checks();
  // Clamped so that a range reaching past the top of the address space does not wrap and give an
  // end below the start.
  const uint32_t end = size > UINT32_MAX - buffer ? UINT32_MAX : buffer + size;
  checks.erase(checks.lower_bound(buffer), checks.lower_bound(end));
  // Without an entry the heap counts as unchecked, and both allocation and free take the plain
  // path.
  if (!core::IsCheckedHeapMemory(buffer)) return;
  checks[buffer].quarantine = core::Quarantine(kQuarantineBlocks, size / kQuarantineShare);
}

bool IsEngineHeapChecked(uint32_t heap) { return Checks().count(heap) != 0; }

void EndEngineHeapCheck(uint32_t heap) {
  auto found = Checks().find(heap);
  if (found == Checks().end()) return;
  for (const auto& [payload, block] : found->second.blocks) {
    // Live blocks are not examined here, just the freed ones still waiting.
    if (block.quarantined) Verify(heap, payload, block);
  }
  Checks().erase(found);
}

uint32_t CheckedEngineHeapAllocate(uint32_t heap, int32_t strategy, int32_t size, uint32_t name, uint32_t alignment) {
  EngineHeapCheck& check = Checks().at(heap);
  uint32_t payload = PlaceEngineBlock(heap, strategy, size, name, alignment);
  // Quarantined blocks still occupy the heap, so a full heap may have room once they are released.
  // If nothing is waiting, a second try could not differ.
  if (payload == 0u && !check.quarantine.empty()) {
    ReleaseQuarantine(heap, check);
    payload = PlaceEngineBlock(heap, strategy, size, name, alignment);
  }
  if (payload == 0u) return 0;
  const uint32_t block = payload - *GuestRecord<be_u32>(payload - 4);
  const EngineHeapBlock& b = BlockAt(block);
  // Stops short of the back-link word, which lies between the gap and the payload.
  core::FillGuestBytes(block + sizeof(EngineHeapBlock), b.front_gap, kGuardFill);
  core::FillGuestBytes(payload, static_cast<uint32_t>(size), core::kCallerFill);
  core::FillGuestBytes(payload + static_cast<uint32_t>(size), b.tail_gap, kGuardFill);
  CheckedBlock& record = check.blocks[payload];
  record = CheckedBlock{block, static_cast<uint32_t>(size), name, false, {}};
  // Taken after placement has written its final fields; a copy made earlier would later read as
  // damage.
  std::memcpy(record.header.data(), GuestRecord<uint8_t>(block + kFixedHeaderFrom), kFixedHeaderSize);
  check.payload_of[block] = payload;
  // Catches damage next door near the time it happens, and confirms that the neighbours' links
  // agree with the new block.
  VerifyNeighbours(heap, check, block);
  return payload;
}

std::optional<int32_t> CheckedEngineHeapFree(uint32_t heap, uint32_t payload) {
  auto heap_check = Checks().find(heap);
  if (heap_check == Checks().end()) return std::nullopt;
  EngineHeapCheck& check = heap_check->second;
  auto found = check.blocks.find(payload);
  // The exact payload address must match; a pointer into the middle of a block falls through to
  // the heap's own test.
  if (found == check.blocks.end()) return std::nullopt;
  CheckedBlock& block = found->second;
  if (block.quarantined) {
    core::ReportDoubleFree(HeapLabel(heap), {payload, block.size, block.name});
  }
  Verify(heap, payload, block);
  VerifyNeighbours(heap, check, block.block);
  // Includes the tail gap, whose guard bytes are overwritten with poison, matching the quarantined
  // case in Verify.
  uint32_t poisoned = TailGapEnd(payload, block) - payload;
  core::FillGuestBytes(payload, poisoned, kPoisonFill);
  block.quarantined = true;
  // The heap still counts the block as in use, so its neighbours cannot merge with it while it
  // waits.
  check.quarantine.Push(payload, poisoned);
  while (uint32_t oldest = check.quarantine.PopOverflow()) Release(heap, check, oldest);
  return static_cast<int32_t>(block.size);
}

}  // namespace korvend::soundengine
