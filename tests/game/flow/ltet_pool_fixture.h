#pragma once
// A freshly built light entry pool, and readers of its two lists.

#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::flow {

class LtetPoolFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallGuestFunctionTable(LoadTitleImage().functions); }
  void SetUp() override { LtetPoolTaskInit(); }

  static LtetPool& Pool() { return *gLtetPool; }
  static LtetEntry& Entry(uint32_t index) { return gLtetPool->entries[index]; }
  static uint32_t NodeIndex(GuestPtr<LtetNode> node) {
    return static_cast<uint32_t>(node.get() - gLtetPool->nodes);
  }

  // The entries of the active list from head to tail; fails the test when
  // a back link, the tail or an entry's node word disagrees.
  static std::vector<uint32_t> ActiveEntries() {
    std::vector<uint32_t> entries;
    GuestPtr<LtetNode> previous;
    for (GuestPtr<LtetNode> node = Pool().active_head; node; node = node->next) {
      EXPECT_EQ(node->previous.address(), previous.address());
      EXPECT_EQ(Entry(node->entry.get()).node.address(), node.address());
      entries.push_back(node->entry.get());
      previous = node;
      if (entries.size() > kLtetEntryCount) break;
    }
    EXPECT_EQ(Pool().active_tail.address(), previous.address());
    return entries;
  }

  static std::vector<uint32_t> FreeNodes() {
    std::vector<uint32_t> nodes;
    for (GuestPtr<LtetNode> node = Pool().free_head; node && nodes.size() <= kLtetEntryCount; node = node->next)
      nodes.push_back(NodeIndex(node));
    return nodes;
  }

  static LtetLightBlock PointLight(float x, float colour) {
    LtetLightBlock block{};
    block.type = kLtetPointLight;
    block.position[0] = x;
    for (int i = 0; i < 4; ++i) block.diffuse[i] = colour;
    block.near_distance = 1.0f;
    block.far_distance = 10.0f;
    return block;
  }

  GuestThreadContext thread_;
};

}  // namespace korvend::flow
