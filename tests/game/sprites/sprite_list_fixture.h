#pragma once
// What the list sort and merge tests share: the queue fixture with a
// counting allocation hook, and records prepared in place and linked into
// the queue's lists.

#include "game/memory/memory_api.h"
#include "game/memory/memory_hooks.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/sprites/sprite_package_records.h"
#include "tests/game/sprites/sprite_queue_fixture.h"

#include <cstring>
#include <vector>

namespace korvend::sprites::test {

struct CountedAllocs {
  uint32_t real_alloc = 0;
  int32_t calls = 0;
};
inline CountedAllocs g_allocs;

inline uint32_t CountingAlloc(uint32_t size, uint32_t alignment) {
  ++g_allocs.calls;
  return CallGuest<uint32_t>(g_allocs.real_alloc, size, alignment);
}

// A comparator of plain words, reached through the function table.
inline uint32_t WordLess(uint32_t a, uint32_t b) { return a < b ? 1u : 0u; }

// The descending depth order as a comparator the sort does not know, so it
// runs through the function table on the payload words themselves.
inline uint32_t TableDepthGreater(uint32_t a, uint32_t b) {
  return GuestRecord<SpriteRecord>(a)->depth > GuestRecord<SpriteRecord>(b)->depth ? 1u : 0u;
}
inline uint32_t TableDepthLess(uint32_t a, uint32_t b) {
  return GuestRecord<SpriteRecord>(a)->depth < GuestRecord<SpriteRecord>(b)->depth ? 1u : 0u;
}

inline const GuestFunctionDef kListTestFunctions[] = {GUEST_FUNCTION(CountingAlloc), GUEST_FUNCTION(WordLess),
                                                      GUEST_FUNCTION(TableDepthGreater), GUEST_FUNCTION(TableDepthLess)};

class SpriteListFixture : public SpriteQueueFixture {
 protected:
  static void SetUpTestSuite() {
    SpriteQueueFixture::SetUpTestSuite();
    static const GuestFunctionTable table = TitleFunctionsWith(kListTestFunctions);
    InstallGuestFunctionTable(table);
  }

  void SetUp() override {
    // The real hooks go in first (once), so the counting one wraps them
    // rather than the lazy routine that would install them.
    core::InitMemoryHooks();
    SpriteQueueFixture::SetUp();
    g_allocs = {core::gMemoryHooks->alloc_hook, 0};
    core::SetAllocHook(GuestAddressOf<&CountingAlloc>());
  }
  void TearDown() override {
    core::SetAllocHook(g_allocs.real_alloc);
    effects::gSpriteBatchStatics->live_record = 0u;
    for (uint32_t block : blocks_) core::OperatorDelete(block);
    SpriteResetDrawParams();
  }

  static GuestPtr<SpriteList> List(int32_t k = 0) {
    return GuestPtr<SpriteList>(GuestPtrTo(&gSpriteQueueState->primary_lists[k]).address());
  }
  static SpriteRecord& Record(int32_t i) { return gSpriteQueueState->records[i]; }

  // Record i cleared to one sprite of `kind` with its first matrix marked i.
  static SpriteRecord& Prepare(int32_t i, int32_t kind, float depth = 0.0f) {
    SpriteRecord& record = Record(i);
    std::memset(static_cast<void*>(&record), 0, sizeof(SpriteRecord));
    record.kind = kind;
    record.depth = depth;
    record.instance_count = 1;
    record.instance_word = 1;
    record.matrices[0][0] = static_cast<float>(i);
    return record;
  }

  static void Link(GuestPtr<SpriteList> list, const std::vector<int32_t>& records) {
    for (int32_t i : records) ASSERT_TRUE(SpriteListPushBack(list, RecordAddress(i)));
  }

  // The record numbers in list order; links and count are checked on the way.
  static std::vector<int32_t> Order(GuestPtr<SpriteList> list) {
    std::vector<int32_t> order;
    for (uint32_t record : ListRecords(*list)) {
      order.push_back(static_cast<int32_t>((record - RecordAddress(0)) / sizeof(SpriteRecord)));
    }
    return order;
  }

  uint32_t Allocate(uint32_t size) {
    uint32_t block = core::OperatorNew(size);
    std::memset(GuestRecord<uint8_t>(block), 0, size);
    blocks_.push_back(block);
    return block;
  }

  std::vector<uint32_t> blocks_;
};

}  // namespace korvend::sprites::test
