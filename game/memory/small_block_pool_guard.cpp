/*
 * Detects overruns, writes after free and double frees in the small-block pool by comparing blocks
 * with the bytes they should hold. A side record per block keeps its state and requested size, and
 * ImageOf turns that record into the expected bytes for Verify. A block goes from unchecked to
 * live in GuardSmallBlock, to quarantined in QuarantineSmallBlock, and back to unchecked when it
 * leaves the quarantine for the pool to release.
 */
#include "game/memory/small_block_pool_guard.h"

#include "game/memory/heap_guard.h"
#include "game/memory/small_block_pool.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <atomic>
#include <cstring>

namespace korvend::core {
namespace {

constexpr uint32_t kPoolQuarantineBlocks = 4096;
// Out of eight slots, so six remain for requests while this quarantine is full.
constexpr uint32_t kArenaQuarantineSlots = 2;
constexpr uint64_t kNoByteBound = UINT64_MAX;

// kUnchecked covers free blocks as well as those taken before the check began; neither has known
// contents to verify.
enum class BlockState : uint8_t { kUnchecked, kLive, kQuarantined };

struct CheckedBlock {
  BlockState state = BlockState::kUnchecked;
  uint8_t size = 0;  // the caller's, at most 128
};

// The bytes of a pool block or arena slot as the check expects them, and
// which of them the caller owns.
struct BlockImage {
  std::array<uint8_t, kArenaSlotSize> bytes{};
  uint32_t caller_bytes = 0;
  uint32_t size = 0;
};

struct SmallBlockPoolCheck {
  std::vector<CheckedBlock> pool_blocks = std::vector<CheckedBlock>(kPoolBlockCount);
  std::array<CheckedBlock, kArenaSlotCount> arena_slots{};
  Quarantine pool_quarantine{kPoolQuarantineBlocks, kNoByteBound};
  Quarantine arena_quarantine{kArenaQuarantineSlots, kNoByteBound};
};

std::atomic<bool> gChecked{false};

// Built on first use and never destroyed, so frees during process exit still find it.
SmallBlockPoolCheck& Check() {
  static auto* check = new SmallBlockPoolCheck;
  return *check;
}

// The subtraction is unsigned: an address below the arena wraps to a huge offset, so one
// comparison tests both ends.
bool InArena(uint32_t block) { return block - gMediumBlockArena.address() < sizeof(MediumBlockArena); }

CheckedBlock& RecordOf(uint32_t block) {
  if (InArena(block)) return Check().arena_slots[(block - gMediumBlockArena.address()) / kArenaSlotSize];
  // The slabs lie end to end, so one division numbers the blocks across all of them: block 2 of
  // slab 1 is at offset 56,320 + 160, which gives 706.
  return Check().pool_blocks[(block - gSmallBlockPool->slab_base[0]) / kPoolBlockSize];
}

void PutWord(uint8_t* at, uint32_t value) {
  be_u32 word = value;
  std::memcpy(at, &word, sizeof(word));
}

// For a live 10-byte request in a pool block, bytes 0 to 9 hold the caller fill, 10 to 63 the
// guard, 64 to 67 the in-use word, 68 to 71 the slab and 72 to 79 the guard again. A quarantined
// block has poison in all of 0 to 63.
BlockImage ImageOf(uint32_t block, const CheckedBlock& record) {
  BlockImage image;
  bool arena = InArena(block);
  image.caller_bytes = arena ? kArenaLargestRequest : kPoolLargestRequest;
  image.size = arena ? kArenaSlotSize : kPoolBlockSize;
  image.bytes.fill(kGuardFill);
  if (record.state == BlockState::kQuarantined) {
    std::memset(image.bytes.data(), kPoisonFill, image.caller_bytes);
  } else {
    std::memset(image.bytes.data(), kCallerFill, record.size);
  }
  PutWord(&image.bytes[image.caller_bytes], 1);
  if (!arena) PutWord(&image.bytes[offsetof(PoolBlock, slab)], (block - gSmallBlockPool->slab_base[0]) / kPoolSlabSize);
  return image;
}

std::string_view PoolLabel(uint32_t block) { return InArena(block) ? "small-block arena" : "small-block pool"; }

void Verify(uint32_t block, const CheckedBlock& record) {
  BlockImage image = ImageOf(block, record);
  bool quarantined = record.state == BlockState::kQuarantined;
  // A live block's own bytes are the caller's to change.
  uint32_t from = quarantined ? 0 : record.size;
  uint32_t bad = FirstByteDiffering(block + from, image.bytes.data() + from, image.size - from);
  if (bad == 0) return;
  // A bad byte past the caller's area, such as offset 70 of a pool block, counts as a tail guard
  // even in quarantine.
  bool in_poison = quarantined && bad - block < image.caller_bytes;
  ReportBrokenGuard(PoolLabel(block), {block, record.size, 0}, in_poison ? "poison (write after free)" : "tail guard",
                    bad);
}

// The blocks on either side, where the check knows them.
void VerifyNeighbours(uint32_t block) {
  uint32_t step = InArena(block) ? kArenaSlotSize : kPoolBlockSize;
  for (uint32_t neighbour : {block - step, block + step}) {
    bool same_kind = InArena(neighbour) == InArena(block);
    // The neighbour before the first pool block wraps to a huge offset and fails this test, as
    // does the one after the last block.
    bool in_pool = neighbour - gSmallBlockPool->slab_base[0] < kPoolSlabCount * kPoolSlabSize;
    if (!same_kind || (!InArena(neighbour) && !in_pool)) continue;
    const CheckedBlock& record = RecordOf(neighbour);
    if (record.state != BlockState::kUnchecked) Verify(neighbour, record);
  }
}

void Forget(uint32_t block) { RecordOf(block) = CheckedBlock{}; }

}  // namespace

void CheckSmallBlockPool() {
  SmallBlockPoolCheck& check = Check();
  check = SmallBlockPoolCheck{};
  // Set after the records are reset, so a thread that sees the flag also sees the fresh records.
  gChecked.store(true, std::memory_order_release);
}

void ForgetSmallBlockPoolCheck() { gChecked.store(false, std::memory_order_release); }

bool IsSmallBlockPoolChecked() { return gChecked.load(std::memory_order_acquire); }

void GuardSmallBlock(uint32_t block, uint32_t size) {
  CheckedBlock& record = RecordOf(block);
  record = CheckedBlock{BlockState::kLive, static_cast<uint8_t>(size)};
  BlockImage image = ImageOf(block, record);
  uint8_t* bytes = GuestRecord<uint8_t>(block);
  std::memset(bytes, kCallerFill, size);
  std::memset(bytes + size, kGuardFill, image.caller_bytes - size);
  // The 4 bytes skipped are the in-use word, which the pool set to 1 when it took the block.
  std::memcpy(bytes + image.caller_bytes + 4, image.bytes.data() + image.caller_bytes + 4,
              image.size - image.caller_bytes - 4);
  VerifyNeighbours(block);
}

uint32_t QuarantineSmallBlock(uint32_t block) {
  CheckedBlock& record = RecordOf(block);
  // The pool still reads a quarantined block as in use and lets a second free through to here, so
  // this record is what exposes it.
  if (record.state == BlockState::kQuarantined) ReportDoubleFree(PoolLabel(block), {block, record.size, 0});
  // A block taken before the check began is released as the plain pool would.
  if (record.state == BlockState::kUnchecked) return block;
  // Must come before the poison fill, which would overwrite the guard bytes between the requested
  // size and the in-use word.
  Verify(block, record);
  VerifyNeighbours(block);
  bool arena = InArena(block);
  std::memset(GuestRecord<uint8_t>(block), kPoisonFill, arena ? kArenaLargestRequest : kPoolLargestRequest);
  record.state = BlockState::kQuarantined;
  Quarantine& quarantine = arena ? Check().arena_quarantine : Check().pool_quarantine;
  quarantine.Push(block, record.size);
  uint32_t oldest = quarantine.PopOverflow();
  if (oldest != 0) {
    // Verify needs the state and size that Forget erases, so the order matters.
    Verify(oldest, RecordOf(oldest));
    Forget(oldest);
  }
  return oldest;
}

// Empties both quarantines, whichever kind of block ran out. PopOldest ends each loop by returning
// 0.
std::vector<uint32_t> TakeSmallBlockQuarantine() {
  std::vector<uint32_t> blocks;
  for (Quarantine* quarantine : {&Check().pool_quarantine, &Check().arena_quarantine}) {
    while (uint32_t block = quarantine->PopOldest()) {
      Verify(block, RecordOf(block));
      Forget(block);
      blocks.push_back(block);
    }
  }
  return blocks;
}

}  // namespace korvend::core
