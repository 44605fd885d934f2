// The menu-result record and the menu screen service as the loading screen
// uses them: busy unless the record shows the menu and its screen is done,
// and the chosen result ending the calling task.

#include "game/ui/menu_result_screen.h"

#include "game/core/service_manager.h"
#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/play/task47_entries.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::ui {
namespace {

// Every test gets a fresh heap set, service manager, task manager and cleared records, so no state
// set by one test reaches the next.
class MenuResultScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    // The heap set comes first because the managers are created after it. Both service manager
    // words are then cleared, so creation starts from a zero count and no earlier pointer.
    core::InitHeapSet();
    *core::gServiceManagerRefs = 0;
    *core::gServiceManager = GuestPtr<core::ServiceManager>();
    core::CreateServiceManager();  // the start-up walk's reference
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    *gMenuScreenService = TimedScreenService{};
    ResetMenuResult();
    play::ClearTask47Entries();
    std::memset(static_cast<void*>(flow::gGameState.get()), 0, sizeof(flow::GameState));
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

  static void RunServiceToItsEnd() {
    for (int i = 0; i < 2 * kScreenServiceStandInFrames && core::IsServiceBusy(gMenuScreenService.address()); ++i) {
      core::UpdateServices();
    }
    ASSERT_FALSE(core::IsServiceBusy(gMenuScreenService.address()));
  }

  GuestThreadContext thread_;
};

TEST_F(MenuResultScreenTest, BusyUnlessShowingWithItsScreenDone) {
  OpenMenuScreenService();
  core::UpdateServices();
  struct Row {
    int32_t state;
    uint32_t busy_while_open;
  };
  // While the screen is open, even the showing state reads busy. After its end, showing gives 0
  // but chosen still gives 1, so both conditions are needed.
  for (const Row row : {Row{0, 1}, Row{kMenuResultChosen, 1}, Row{kMenuResultShowing, 1}}) {
    gMenuResult->state = row.state;
    EXPECT_EQ(MenuResultScreenBusy(), row.busy_while_open) << row.state;
  }
  RunServiceToItsEnd();
  gMenuResult->state = kMenuResultShowing;
  EXPECT_EQ(MenuResultScreenBusy(), 0u);
  gMenuResult->state = kMenuResultChosen;
  EXPECT_EQ(MenuResultScreenBusy(), 1u);
}

TEST_F(MenuResultScreenTest, AChosenResultEndsTheCallingTaskOnceItsScreenIsDone) {
  play::StartTask47Entry(kMenuResultTask47Key);
  const tasks::TaskPtr task = tasks::CreateTask(90, 0, 5);
  ASSERT_TRUE(task);
  // Three of the four handlers do nothing, which leaves HandleMenuResultTwo as the one that can
  // end task 90.
  tasks::SetTaskHandlers(task, GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&HandleMenuResultTwo>(),
                         GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
  OpenMenuScreenService();
  gMenuResult->state = kMenuResultChosen;
  tasks::RunTaskPass();
  EXPECT_NE(tasks::IsTaskAlive(90), 0u);  // its screen is still busy

  RunServiceToItsEnd();
  tasks::RunTaskPass();
  // The task is given two passes to be gone, not one.
  tasks::RunTaskPass();
  EXPECT_EQ(tasks::IsTaskAlive(90), 0u);
  EXPECT_EQ(flow::gGameState->requested_step, kMenuResultGameStep);
  EXPECT_EQ(play::GetTask47EntryFlags(kMenuResultTask47Key), play::kTask47EntryInUse | play::kTask47EntryEnded);
}

}  // namespace
}  // namespace korvend::ui
