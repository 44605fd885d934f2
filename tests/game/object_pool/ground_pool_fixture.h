/*
 * Gives the pool tests one guest state to start from: SetUp rebuilds the heaps, matrix stack and
 * task manager, zeroes the game state and selects the empty stage, and TearDown destroys the tasks
 * before writing the layout tables back. The image is loaded per suite, so a table edit lasts
 * until that write-back. SetUp makes no pool: a test edits the tables first and then calls
 * CreatePool, after which Work and Layer reach the live record.
 */
#pragma once
// Task 11 with task 12 over the title image: the layout table restored after
// every test, collision groups held already (a set's load only counts) and
// stage 5, an empty layout without packages, as the stage.

#include "game/collision/collision_block.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::object_pool::test {

inline constexpr int32_t kEmptyStage = 5;

class GroundPoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    std::memset(static_cast<void*>(flow::gGameState.get()), 0, sizeof(flow::GameState));
    for (int32_t g = 0; g < collision::kCollisionGroupCount; ++g) collision::GroupAt(g).references = 1;
    *gHeldPackageStage = gHeldPackageStage.value();
    *gPoolLayerOverride = PoolLayerOverride{};
    flow::SetStageNumber(kEmptyStage);
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    *kPoolLayoutTable = kPoolLayoutTable.value();
    *kPoolLayoutRecords = kPoolLayoutRecords.value();
    *kKeyRegistryDescriptorTable = kKeyRegistryDescriptorTable.value();
  }
  // Tasks 12 and 11 as the stage start makes them.
  static void CreatePool() {
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(CreateKeyRegistryTask(0), 1u);
    ASSERT_EQ(CreateGroundPoolTask(0), 1u);
  }
  // Looked up on each call, so it follows a pool made anew within a test.
  static PoolWorkArea& Work() { return *GuestRecord<PoolWorkArea>(tasks::FindTaskWorkArea(kPoolTaskId)); }
  static PoolLayer& Layer(uint32_t i) { return Work().layers[i]; }
  static PoolLayoutEntry& EntryOf(uint32_t n) { return (*kPoolLayoutTable)[n]; }
  static PoolLayoutRecord& RecordOf(uint32_t n) { return (*kPoolLayoutRecords)[n]; }
  // Compares raw bytes, so a cleared layer, whose sprite ids are -1, does not pass as zero.
  static bool AllZero(const PoolLayer& layer) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&layer);
    for (size_t i = 0; i < sizeof(PoolLayer); ++i) {
      if (bytes[i] != 0) return false;
    }
    return true;
  }

  GuestThreadContext thread_;
};

}  // namespace korvend::object_pool::test
