#pragma once
// What the scene-layer handler tests share: the title image, a fresh heap
// set and task manager, a stand-in scene layer (task 39) with kEntryCount
// entries whose items the test fills, task 11 for the pool layout, the slot
// bank's settings cleared, and bank slot 2 holding the layer's model (key
// 0x20004: model 4) with the family's nodes and the A1..A4 labels.

#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/memory/heap_stats.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/effects/linked_objects.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/score/slot_bank_operations.h"
#include "tests/support/test_slot_bank.h"
#include "game/collision/collision_block.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/scene/scene_object.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/effect_model_bank.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace korvend::scene::test {

// An element object as the mode routines read it: flags, the word +12 and
// the value +16.
struct LayerItem {
  be_u32 flags;
  uint8_t pad_4[8];
  be_u32 object;
  be_u32 value;
};
static_assert(sizeof(LayerItem) == 20);

class SceneLayerFixture : public testing::Test {
 protected:
  static constexpr int32_t kEntryCount = 44;
  static constexpr int32_t kLayerModelSlot = 2;
  static constexpr int32_t kPoolStageLayout = 5;

  static void SetUpTestSuite() { LoadTitleImage(); }
  // A fresh shadow slot bank for what the layer's modes set.
  void ResetSlotBank() { slot_bank_.emplace(); }
  score::SlotBank& SlotBank() { return **slot_bank_; }
  std::optional<korvend::test::TestSlotBank> slot_bank_;
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    ResetSlotBank();
    for (int32_t g = 0; g < collision::kCollisionGroupCount; ++g) collision::GroupAt(g).references = 1;
    effects::ClearLinkedObjectCalls();
    std::memset(GuestRecord<uint8_t>(gSceneBankModule.address()), 0, sizeof(SceneBankModule));
    tools::ScenePackageSpec bank;
    for (int32_t n = 0; n < 5; ++n) bank.models.push_back(LayerModel());
    banks_.Install(kLayerModelSlot, bank);

    const tasks::TaskPtr layer = tasks::CreateTask(stage::kSceneLayerTaskId, sizeof(stage::SceneLayerWork), 0);
    ASSERT_TRUE(layer);
    *stage::gSceneLayerTask = layer.address();
    work_ = GuestPtr<stage::SceneLayerWork>(tasks::GetTaskWorkArea(layer));
    std::memset(static_cast<void*>(work_.get()), 0, sizeof(stage::SceneLayerWork));
    work_->flags = stage::kLayerActive;
    entries_ = core::OperatorNew(kEntryCount * (sizeof(stage::SceneElement) + sizeof(LayerItem)));
    std::memset(GuestRecord<uint8_t>(entries_), 0,
                kEntryCount * (sizeof(stage::SceneElement) + sizeof(LayerItem)));
    for (int32_t k = 0; k < kEntryCount; ++k) {
      Entry(k).flags = stage::kElementEnabled;
      Entry(k).object = ItemAddress(k);
    }
    work_->element_count = kEntryCount;
    work_->elements = entries_;

    const tasks::TaskPtr pool =
        tasks::CreateTask(object_pool::kPoolTaskId, sizeof(object_pool::PoolWorkArea), object_pool::kPoolTaskGroup);
    ASSERT_TRUE(pool);
    std::memset(GuestRecord<uint8_t>(tasks::GetTaskWorkArea(pool)), 0, sizeof(object_pool::PoolWorkArea));
    // The stage's live layout, one without packages.
    object_pool::SetUpPoolLayer(Pool().layers[0], object_pool::PoolLayoutEntryAt(kPoolStageLayout), 1);
  }
  void TearDown() override {
    for (uint32_t block : exhausted_) core::FreeToHeap(core::kGameHeapSlot, block);
    if (work_->buffer != 0u) DestroySceneObject(Handle());
    tasks::DestroyAllTasks();
    core::OperatorDelete(entries_);
    slot_bank_.reset();
  }

  static tools::SceneModelSpec LayerModel() {
    tools::SceneModelSpec model;
    model.end_time = 100.0f;
    model.width = 16;
    model.height = 16;
    // Every node carries the labels, since they are looked up under the
    // selected node.
    std::vector<tools::NodeSpec> nodes;
    for (const char* name : {"layer", "bank", "anim_a", "anim_c", "effects"}) {
      tools::NodeSpec node = tools::MakeNode(name);
      node.labels = {{10.0f, "in_s"}, {20.0f, "in_e"}, {30.0f, "loop_s"}, {40.0f, "loop_e"}};
      nodes.push_back(node);
    }
    model.lists = {{nodes}};
    return model;
  }

  stage::SceneElement& Entry(int32_t k) const {
    return *GuestRecord<stage::SceneElement>(entries_ + 32u * static_cast<uint32_t>(k));
  }
  uint32_t ItemAddress(int32_t k) const {
    return entries_ + kEntryCount * 32u + static_cast<uint32_t>(k) * sizeof(LayerItem);
  }
  LayerItem& Item(int32_t k) const { return *GuestRecord<LayerItem>(ItemAddress(k)); }
  bool Shown(int32_t k) const { return (Item(k).flags & stage::kObjectShown) != 0u; }

  void SetFrame(float time) { work_->time = time; }
  SceneHandlePtr Handle() const { return SceneHandlePtr(work_->buffer); }
  static object_pool::PoolWorkArea& Pool() {
    return *GuestRecord<object_pool::PoolWorkArea>(tasks::FindTaskWorkArea(object_pool::kPoolTaskId));
  }
  static bool Task11Active() { return (Pool().flags & object_pool::kPoolPlacedByGamePoints) != 0u; }
  // A pushed layout: layer 0 saved in layer 3.
  static bool Task11ObjectSet() {
    return (Pool().layers[object_pool::kPoolSavedLayer].flags & object_pool::kLayerInUse) != 0u;
  }
  // The layout entry pushed, -1 when none is.
  static int32_t PushedPreset() { return Task11ObjectSet() ? Pool().layers[0].layoutKind.get() : -1; }

  static uint32_t GameHeapBlocksInUse() {
    const uint32_t heap = (*core::gHeapSlots)[core::kGameHeapSlot];
    return GuestRecord<core::HeapStats>(core::InlineHeapStats(heap))->used_blocks;
  }
  // Takes every game-heap block big enough for a mode buffer, so the next
  // allocation fails; the blocks go back at the end of the test.
  void ExhaustGameHeap() {
    for (uint32_t size = 1u << 24; size >= 4u;) {
      const uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, size, 0, 0);
      if (block == 0u) {
        size /= 2;
      } else {
        exhausted_.push_back(block);
      }
    }
  }

  GuestThreadContext thread_;
  effects::test::TestEffectPool effect_pool_;
  korvend::test::EffectModelBank effect_models_;  // what the model-bound effects make
  korvend::test::InstalledSceneBanks banks_;
  GuestPtr<stage::SceneLayerWork> work_;
  uint32_t entries_ = 0;
  std::vector<uint32_t> exhausted_;
};

}  // namespace korvend::scene::test
