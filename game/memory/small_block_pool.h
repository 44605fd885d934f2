#pragma once
// The small-block pool: the standard library's strings and other small objects
// are allocated very often, so they bypass the general heap. Requests of up to
// 64 bytes take an 80-byte block of a fixed pool, 65 to 128 bytes one of eight
// static arena slots, anything else (and anything the pool cannot serve) comes
// from OperatorNew. The free routine tells the three kinds apart by address.
//
// Callers go through two hook words (SmallBlockAlloc / SmallBlockFree), which
// hold OperatorNew and OperatorDelete until SmallBlockPool installs the pool, so
// a block taken before the pool exists is still freed correctly afterwards.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

constexpr uint32_t kPoolSlabCount = 150;
constexpr uint32_t kPoolBlocksPerSlab = 704;
constexpr uint32_t kPoolBlockCount = kPoolSlabCount * kPoolBlocksPerSlab;  // 105,600
constexpr uint32_t kPoolBlockSize = 80;
constexpr uint32_t kPoolSlabSize = kPoolBlocksPerSlab * kPoolBlockSize;  // 56,320
constexpr uint32_t kPoolGroupsPerSlab = 32;
constexpr uint32_t kPoolBlocksPerGroup = 22;
// The slabs plus 80 bytes that are never used.
constexpr uint32_t kPoolStorageSize = kPoolSlabCount * kPoolSlabSize + kPoolBlockSize;
constexpr uint32_t kPoolLargestRequest = 64;

constexpr uint32_t kArenaSlotCount = 8;
constexpr uint32_t kArenaSlotSize = 144;
constexpr uint32_t kArenaLargestRequest = 128;

static_assert(kPoolGroupsPerSlab * kPoolBlocksPerGroup == kPoolBlocksPerSlab);
static_assert(kPoolStorageSize == 8'448'080);

struct PoolBlock {
  uint8_t user[64];  // the address handed out is the block's first byte
  be_u32 in_use;     // 0 free, 1 in use
  be_u32 slab;       // index of the slab that holds the block
  uint8_t unused[8];
};
KORVEND_RECORD_SIZE(PoolBlock, 80);
KORVEND_FIELD_AT(PoolBlock, user, 0);
KORVEND_FIELD_AT(PoolBlock, in_use, 64);
KORVEND_FIELD_AT(PoolBlock, slab, 68);

struct ArenaSlot {
  uint8_t user[128];
  be_u32 in_use;  // 0 free, 1 in use
  uint8_t unused[12];
};
KORVEND_RECORD_SIZE(ArenaSlot, 144);
KORVEND_FIELD_AT(ArenaSlot, user, 0);
KORVEND_FIELD_AT(ArenaSlot, in_use, 128);

struct MediumBlockArena {
  ArenaSlot slots[kArenaSlotCount];
};
KORVEND_RECORD_SIZE(MediumBlockArena, 1152);

// The pool's bookkeeping. Hints and the last slab remember the block freed
// last, so an allocation that follows a free is served without a search.
struct SmallBlockPoolState {
  be_u32 slab_base[kPoolSlabCount];
  be_u32 slab_used[kPoolSlabCount];
  be_u32 slab_hint[kPoolSlabCount];  // block index within the slab
  be_u32 group_used[kPoolSlabCount][kPoolGroupsPerSlab];
  be_u32 total_in_use;
  be_u32 last_slab;
  be_u32 arena_in_use;
};
KORVEND_RECORD_SIZE(SmallBlockPoolState, 21012);
KORVEND_FIELD_AT(SmallBlockPoolState, slab_base, 0);
KORVEND_FIELD_AT(SmallBlockPoolState, slab_used, 600);
KORVEND_FIELD_AT(SmallBlockPoolState, slab_hint, 1200);
KORVEND_FIELD_AT(SmallBlockPoolState, group_used, 1800);
KORVEND_FIELD_AT(SmallBlockPoolState, total_in_use, 21000);
KORVEND_FIELD_AT(SmallBlockPoolState, last_slab, 21004);
KORVEND_FIELD_AT(SmallBlockPoolState, arena_in_use, 21008);

struct SmallBlockHooks {
  be_u32 alloc;  // (size) -> address
  be_u32 free;   // (address)
};
KORVEND_RECORD_SIZE(SmallBlockHooks, 8);
KORVEND_FIELD_AT(SmallBlockHooks, alloc, 0);
KORVEND_FIELD_AT(SmallBlockHooks, free, 4);

// The hook words as the image holds them: OperatorNew and OperatorDelete.
class SmallBlockHookWords final : public GuestGlobal<SmallBlockHooks> {
 public:
  explicit SmallBlockHookWords(const char* name) : GuestGlobal<SmallBlockHooks>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};

extern SmallBlockHookWords gSmallBlockHooks;
extern GuestGlobal<SmallBlockPoolState> gSmallBlockPool;
extern GuestGlobal<MediumBlockArena> gMediumBlockArena;

// Builds the pool and the arena and installs them in the hook words. Runs once,
// at start-up, before other threads use the hooks.
void SmallBlockPool();

uint32_t SmallBlockAlloc(uint32_t size);
void SmallBlockFree(uint32_t address);

// Thread-safe. A second free of a pool block or arena slot is reported in
// category "core" and changes nothing.
uint32_t SmallBlockPoolAlloc(uint32_t size);
void SmallBlockPoolFree(uint32_t address);

}  // namespace korvend::core
