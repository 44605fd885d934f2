/*
 * Keeps a side table, keyed by pool address, that finds writes past a record and writes after a
 * free. Allocation takes its index from FirstFreeCheckedBlock and then has the slack filled by
 * GuardPoolBlock; a free goes through QuarantinePoolBlock, which poisons the block and holds it
 * back for a while. Each of these steps also verifies blocks, so damage shows up at the next use
 * nearby or when the pool's check ends.
 */
#include "soundengine/setup/block_pool_guard.h"

#include "game/memory/heap_guard.h"
#include "soundengine/setup/block_pool.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace korvend::soundengine {
namespace {

using core::kGuardFill;
using core::kPoisonFill;

constexpr int32_t kQuarantineShare = 4;  // of the pool's blocks, at most
constexpr uint64_t kNoByteBound = UINT64_MAX;

struct BlockPoolCheck {
  uint32_t record_size = 0;
  // By index, the blocks now in the quarantine. Their in-use byte already reads 0, so this bit is
  // what tells them from blocks that can be handed out.
  std::vector<bool> quarantined;
  core::Quarantine quarantine{0, 0};
};

// Guards the table across pools: a pool's own lock does not keep out threads working on another
// pool.
std::mutex gChecksLock;

// Never destroyed: engine threads may still free records while the process
// exits.
std::map<uint32_t, BlockPoolCheck>& Checks() {
  static auto* checks = new std::map<uint32_t, BlockPoolCheck>;
  return *checks;
}

const BlockPool& Pool(uint32_t pool) { return *GuestRecord<BlockPool>(pool); }
uint32_t BlockSize(const BlockPool& p) { return static_cast<uint32_t>(int32_t{p.block_size}); }
uint32_t BlockAt(const BlockPool& p, int32_t index) { return p.blocks + static_cast<uint32_t>(index) * BlockSize(p); }
const uint8_t* Flags(const BlockPool& p) { return GuestRecord<uint8_t>(p.flags); }

std::string PoolLabel(uint32_t pool) {
  return fmt::format("block pool 0x{:08X} ({}-byte blocks)", pool, BlockSize(Pool(pool)));
}

[[noreturn]] void Report(uint32_t pool, const BlockPoolCheck& check, int32_t index, std::string_view damage,
                         uint32_t bad) {
  core::ReportBrokenGuard(PoolLabel(pool), {BlockAt(Pool(pool), index), check.record_size, 0}, damage, bad);
}

void Verify(uint32_t pool, const BlockPoolCheck& check, int32_t index) {
  const BlockPool& p = Pool(pool);
  uint32_t block = BlockAt(p, index);
  // A quarantined block must be poison throughout. One in use is checked in its slack: a 20-byte
  // record in a 24-byte block has 4 guard bytes at offset 20. A plain free block has no known
  // content to compare.
  if (check.quarantined[index]) {
    if (uint32_t bad = core::FirstByteNotFilled(block, BlockSize(p), kPoisonFill)) {
      Report(pool, check, index, "poison (write after free)", bad);
    }
  } else if (Flags(p)[index] != 0u) {
    uint32_t slack = BlockSize(p) - check.record_size;
    if (uint32_t bad = core::FirstByteNotFilled(block + check.record_size, slack, kGuardFill)) {
      Report(pool, check, index, "tail guard", bad);
    }
  }
}

// The in-use bytes lie behind the last block: a write past it lands there.
void VerifyFlags(uint32_t pool, const BlockPoolCheck& check) {
  const BlockPool& p = Pool(pool);
  const uint8_t* flags = Flags(p);
  const uint8_t* bad = std::find_if(flags, flags + int32_t{p.block_count}, [](uint8_t f) { return f > 1u; });
  if (bad != flags + int32_t{p.block_count}) {
    // Blamed on the last block, the one directly in front of these bytes.
    Report(pool, check, p.block_count - 1, "in-use bytes", p.flags + static_cast<uint32_t>(bad - flags));
  }
}

void VerifyAround(uint32_t pool, const BlockPoolCheck& check, int32_t index) {
  VerifyFlags(pool, check);
  // Clipped at both ends: index 0 checks blocks 0 and 1.
  for (int32_t at = std::max(index - 1, 0); at <= std::min(index + 1, Pool(pool).block_count - 1); ++at) {
    Verify(pool, check, at);
  }
}

void LetGo(uint32_t pool, BlockPoolCheck& check, int32_t index) {
  // Comes before the bit is cleared, as Verify picks the poison test by that bit.
  Verify(pool, check, index);
  check.quarantined[index] = false;
}

int32_t FirstFree(const BlockPool& p, const BlockPoolCheck& check) {
  const uint8_t* flags = Flags(p);
  for (int32_t index = 0; index < p.block_count; ++index) {
    if (flags[index] == 0u && !check.quarantined[index]) return index;
  }
  return -1;
}

}  // namespace

void RestartBlockPoolChecks(uint32_t pool, int32_t record_size, uint32_t slice, uint32_t slice_size) {
  std::lock_guard lock(gChecksLock);
  std::map<uint32_t, BlockPoolCheck>& checks = Checks();
  // Capped so the sum can't wrap: a slice at 0xFFFFFF00 with 0x200 bytes would otherwise end below
  // its own start and give erase a reversed range.
  const uint32_t end = slice_size > UINT32_MAX - slice ? UINT32_MAX : slice + slice_size;
  checks.erase(checks.lower_bound(slice), checks.lower_bound(end));
  // Old entries are dropped before this test, so memory that is not checked sheds them too.
  if (!core::IsCheckedHeapMemory(slice)) return;
  const int32_t count = Pool(pool).block_count;
  BlockPoolCheck& check = checks[pool];
  check.record_size = static_cast<uint32_t>(record_size);
  check.quarantined.assign(static_cast<size_t>(std::max(count, 0)), false);
  // A quarter of the blocks, but at least one: 40 blocks give 10, 3 blocks give 1.
  check.quarantine = core::Quarantine(static_cast<uint32_t>(std::max(count / kQuarantineShare, 1)), kNoByteBound);
}

bool IsBlockPoolChecked(uint32_t pool) {
  std::lock_guard lock(gChecksLock);
  return Checks().count(pool) != 0;
}

void EndBlockPoolCheck(uint32_t pool) {
  std::lock_guard lock(gChecksLock);
  auto found = Checks().find(pool);
  if (found == Checks().end()) return;
  VerifyFlags(pool, found->second);
  for (int32_t index = 0; index < Pool(pool).block_count; ++index) Verify(pool, found->second, index);
  Checks().erase(found);
}

int32_t FirstFreeCheckedBlock(uint32_t pool) {
  std::lock_guard lock(gChecksLock);
  BlockPoolCheck& check = Checks().at(pool);
  const BlockPool& p = Pool(pool);
  int32_t index = FirstFree(p, check);
  if (index < 0 && !check.quarantine.empty()) {
    // Empties the whole quarantine rather than fail while blocks are merely held back. With 4
    // blocks, 3 in use and 1 quarantined, the next allocation gets the fourth. If all are truly in
    // use the quarantine is empty and the result stays -1.
    while (uint32_t block = check.quarantine.PopOldest()) {
      LetGo(pool, check, static_cast<int32_t>((block - p.blocks) / BlockSize(p)));
    }
    index = FirstFree(p, check);
  }
  return index;
}

void GuardPoolBlock(uint32_t pool, int32_t index) {
  std::lock_guard lock(gChecksLock);
  const BlockPoolCheck& check = Checks().at(pool);
  const BlockPool& p = Pool(pool);
  // The in-use byte is already 1, so the guard must be in place before VerifyAround looks at this
  // block.
  core::FillGuestBytes(BlockAt(p, index) + check.record_size, BlockSize(p) - check.record_size, kGuardFill);
  VerifyAround(pool, check, index);
}

void QuarantinePoolBlock(uint32_t pool, int32_t index) {
  std::lock_guard lock(gChecksLock);
  BlockPoolCheck& check = Checks().at(pool);
  const BlockPool& p = Pool(pool);
  // Poisoning overwrites the tail guard, so it is verified first.
  VerifyAround(pool, check, index);
  uint32_t block = BlockAt(p, index);
  core::FillGuestBytes(block, BlockSize(p), kPoisonFill);
  check.quarantined[index] = true;
  // Block addresses are never 0: the pool's header lies in front of them.
  check.quarantine.Push(block, BlockSize(p));
  while (uint32_t oldest = check.quarantine.PopOverflow()) {
    LetGo(pool, check, static_cast<int32_t>((oldest - p.blocks) / BlockSize(p)));
  }
}

void RefuseQuarantinedPoolBlock(uint32_t pool, int32_t index) {
  std::lock_guard lock(gChecksLock);
  auto found = Checks().find(pool);
  // FreePoolBlock calls this without asking whether the pool is checked. An unchecked pool, or a
  // block that is simply free, returns here and gets the ordinary error report.
  if (found == Checks().end() || !found->second.quarantined[index]) return;
  core::ReportDoubleFree(PoolLabel(pool), {BlockAt(Pool(pool), index), found->second.record_size, 0});
}

}  // namespace korvend::soundengine
