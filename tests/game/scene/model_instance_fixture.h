#pragma once
// What the model-instance tests share: the title image, a fresh heap set and
// transform-slot table, and test types patched into the type table (restored
// after each test). Type 5 has a variant table of two variants of four
// elements (models kVariantModel + n) over default model kDefaultModel; types
// 3, 6 and 42 have only a default model and a pair of parts records.

#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/effects/linked_objects.h"
#include "game/collision/collision_block.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/collision_groups.h"
#include "tests/support/effect_model_bank.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::scene::test {

class ModelInstanceFixture : public testing::Test {
 protected:
  static constexpr int32_t kVariantType = 5;
  static constexpr int32_t kPlainType = 6;
  static constexpr uint32_t kDefaultModel = 0x82400000;
  static constexpr uint32_t kVariantModel = 0x82400100;  // element n is kVariantModel + n
  static constexpr int32_t kVariantCount = 8;
  static constexpr uint32_t kTypeWord = 0x1234;

  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    // The test types' keys name mesh 7 of group 1 and mesh 0 of group 2.
    korvend::test::ClearCollisionBlock();
    korvend::test::InstallCollisionGroup(1, korvend::test::BoxGroup(8));
    korvend::test::InstallCollisionGroup(2, korvend::test::BoxGroup(1));
    effects::ClearLinkedObjectCalls();
    saved_table_ = *ModelInstanceTypeTable;
    block_ = core::OperatorNew(kBlockSize);
    std::memset(GuestRecord<uint8_t>(block_), 0, kBlockSize);
    ModelVariantTable& table = *GuestRecord<ModelVariantTable>(VariantTable());
    table.count = kVariantCount;
    for (int32_t n = 0; n < kVariantCount; ++n) table.models[n] = kVariantModel + static_cast<uint32_t>(n);
    Entry(kVariantType) = {0, kDefaultModel, VariantTable(), kTypeWord, Parts(), 0x47};
    for (int32_t type : {3, kPlainType, 42}) Entry(type) = {0, kDefaultModel, 0, 0, Parts(), 0x80};
  }
  void TearDown() override {
    *ModelInstanceTypeTable = saved_table_;
    core::OperatorDelete(block_);
  }

  static ModelInstanceTypeEntry& Entry(int32_t type) { return (*ModelInstanceTypeTable)[type]; }
  uint32_t VariantTable() const { return block_; }
  uint32_t Parts() const { return block_ + 0x100; }
  // Free guest memory of the block for a test's own records.
  uint32_t Scratch() const { return block_ + 0x200; }

  static uint32_t GameHeapBlocksInUse() {
    const uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
    return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
  }
  static int32_t SlotCount() { return collision::TransformSlotCount(); }

  static constexpr uint32_t kBlockSize = 0x2000;
  GuestThreadContext thread_;
  effects::test::TestEffectPool effect_pool_;
  korvend::test::EffectModelBank effect_models_;  // what the model-bound effects make
  ModelInstanceTypeEntries saved_table_{};
  uint32_t block_ = 0;
};

}  // namespace korvend::scene::test
