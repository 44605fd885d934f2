// The way out of the error-message mode: a reported status forces mode 10,
// whose message stays until the player dismisses it; then task 1 returns to
// mode 1 with the forced-mode request and the status code both cleared.

#include "game/app_modes/app_mode_record.h"
#include "game/app_modes/app_mode_task.h"
#include "game/app_modes/image_constants_mmie.h"
#include "game/app_modes/mmie_task.h"
#include "game/core/service_manager.h"
#include "game/data/event_bus.h"
#include "game/data/resource_loader.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/input_state_block.h"
#include "game/memory/heap_set.h"
#include "game/render/frame_record_access.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/tasks/input_test_support.h"

#include <gtest/gtest.h>

namespace korvend::app_modes {
namespace {

constexpr int32_t kStorageStatus = -104;  // reported as error code 3
constexpr int32_t kStorageErrorCode = 3;
constexpr int32_t kFrameLimit = 1000;

class MmieDismissalTest : public tasks::test::InputMapFixture {
 protected:
  void SetUp() override {
    InputMapFixture::SetUp();
    core::InitHeapSet();
    if (!*core::gServiceManager) core::CreateServiceManager();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    data::InitEventTable();
    *flow::gGameFrameRecord = flow::GameFrameRecord{};
    *data::gLoaderActivity = 0;
    flow::SetSystemStatusCode(0);
    *tasks::PadInputSlot(0) = tasks::PadInput{};
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    flow::SetSystemStatusCode(0);
    InputMapFixture::TearDown();
  }

  // Task 1 set up and standing in mode 5 without handlers of its own.
  static void StartTaskOneInModeFive() {
    CreateAppModeTask();
    tasks::RunTaskInitNow(tasks::FindTaskById(kAppModeTaskId));
    AppModeRecord& record = *gAppModeRecord;
    record.current_mode = kPackageWaitMode;
    record.requested_mode = kNoMode;
  }

  // Runs frames until the mode is `mode`; the frames it took, or -1.
  static int32_t RunUntilMode(int32_t mode) {
    for (int32_t frame = 1; frame <= kFrameLimit; ++frame) {
      tasks::RunTaskPass();
      if (GetAppMode() == mode) return frame;
    }
    return -1;
  }
};

TEST_F(MmieDismissalTest, AConfirmPressAfterTheMinimumTimeReturnsToModeOneWithBothWordsCleared) {
  StartTaskOneInModeFive();
  flow::SetSystemStatusCode(kStorageStatus);
  ASSERT_GT(RunUntilMode(kErrorMessageMode), 0);
  EXPECT_EQ(render::GetForcedModeRequest(), kStorageErrorCode);

  // The message stays while nobody presses.
  const int32_t minimum = *kMmieDismissFrames;
  for (int32_t frame = 0; frame < 2 * minimum; ++frame) tasks::RunTaskPass();
  EXPECT_EQ(GetAppMode(), kErrorMessageMode);
  const MmieWorkPtr work(tasks::GetTaskWorkArea(tasks::FindTaskByTag(kMmieTag)));
  ASSERT_TRUE(work);
  EXPECT_EQ(work->error_code, kStorageErrorCode);
  EXPECT_EQ(work->status, kStorageStatus);

  Press(0, core::PadA);
  EXPECT_GT(RunUntilMode(kPassToTitleMode), 0);
  EXPECT_EQ(render::GetForcedModeRequest(), 0);
  EXPECT_EQ(flow::GetSystemStatusCode(), 0);
  EXPECT_FALSE(tasks::FindTaskByTag(kMmieTag));
}

}  // namespace
}  // namespace korvend::app_modes
