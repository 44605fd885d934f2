#pragma once
// What the draw queue tests share: the title image, a guest thread, the queue
// built and reset before each test, and the records a list holds.

#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace korvend::sprites::test {

inline SpriteQueueState& Queue() { return *gSpriteQueueState; }
inline SpriteList& PrimaryList(int32_t k) { return Queue().primary_lists[k]; }
inline SpriteList& AlternateList(int32_t k) { return Queue().alternate_lists[k]; }
inline uint32_t RecordAddress(int32_t n) { return GuestPtrTo(&Queue().records[n]).address(); }
inline uint32_t NodeAddress(int32_t i) { return kSpriteNodePoolAddress + i * sizeof(SpriteListNode); }

// The list's record addresses from the first node, each back link and the
// count checked on the way.
inline std::vector<uint32_t> ListRecords(const SpriteList& list) {
  const uint32_t sentinel = GuestPtrTo(&list.sentinel).address();
  EXPECT_EQ(list.head, sentinel) << "head";
  std::vector<uint32_t> records;
  uint32_t prev = sentinel;
  for (uint32_t node = list.sentinel.next; node != sentinel; node = GuestRecord<SpriteListNode>(node)->next) {
    const SpriteListNode& n = *GuestRecord<SpriteListNode>(node);
    EXPECT_EQ(n.prev, prev) << "back link of node " << records.size();
    records.push_back(n.value);
    prev = node;
    if (records.size() > kSpriteNodeCount) break;
  }
  EXPECT_EQ(list.sentinel.prev, prev) << "the sentinel's last link";
  EXPECT_EQ(list.count, static_cast<int32_t>(records.size())) << "count";
  return records;
}

// The indices of the lists of one array that hold anything.
inline std::vector<int32_t> NonEmptyLists(const SpriteList* lists) {
  std::vector<int32_t> indices;
  for (int32_t k = 0; k < kSpriteListCount; ++k) {
    if (lists[k].sentinel.next != GuestPtrTo(&lists[k].sentinel).address()) indices.push_back(k);
  }
  return indices;
}

inline int32_t NodesInUse() {
  int32_t used = 0;
  for (const be_u32& word : gSpriteNodePool->bitmap) used += std::popcount(word.get());
  return used;
}

// A record of a kind the run merges leave alone.
inline uint32_t TakeCallbackRecord() {
  const uint32_t address = SpriteAllocRecord();
  SpriteRecord& record = *GuestRecord<SpriteRecord>(address);
  record.kind = kSpriteKindCallback;
  record.bucket = Queue().params.bucket;
  return address;
}

class SpriteQueueFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
    SpriteResetQueue();
  }

  GuestThreadContext thread_;
};

}  // namespace korvend::sprites::test
