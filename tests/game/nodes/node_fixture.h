#pragma once
// What the node manager's tests share: the title image, the game heaps, a
// task manager and a guest thread; a live task 7 whose init has run; node
// data built by make_node_data's writer, loaded and converted.

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/nodes/node_data.h"
#include "game/nodes/node_manager_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tools/node_data_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::nodes::test {

class NodeFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    *gNodeData = 0u;
    *gLiveNodeManagerWork = 0u;
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    *gNodeData = 0u;
  }

  // Task 7 made and its init run.
  NodeManagerWork& StartTask() {
    EXPECT_EQ(CreateNodeManagerTask(0), 1u);
    tasks::RunTaskPass();
    NodeManagerWork* work = FindNodeManagerWork();
    EXPECT_NE(work, nullptr);
    return *work;
  }

  // The bytes in game memory, unconverted.
  static uint32_t Place(const std::vector<uint8_t>& bytes) {
    const uint32_t block = core::OperatorNew(static_cast<uint32_t>(bytes.size()) + 4);
    if (!bytes.empty()) std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    return block;
  }

  // The file placed and converted as the node data.
  static uint32_t Install(const tools::NodeDataSpec& spec) {
    const uint32_t block = Place(tools::BuildNodeData(spec).bytes);
    *gNodeData = block;
    ParseNodeDataFile();
    return block;
  }

  GuestThreadContext thread_;
};

}  // namespace korvend::nodes::test
