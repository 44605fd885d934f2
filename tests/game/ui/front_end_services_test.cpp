// The front-end services as the application modes use them: a screen that
// finishes by itself.

#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"
#include "game/ui/active_user_setup.h"
#include "game/ui/image_constants_ui.h"

#include "game/core/service_manager.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::ui {
namespace {

// Runs the start screen service through the service manager, from start through its run phase to a
// requested stop. Each test gets a fresh heap, service manager and task manager, with the
// manager's old reference count and handle cleared so that nothing carries over. Starting and
// stopping are requests that take effect in later updates.
class FrontEndServicesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    *core::gServiceManagerRefs = 0;
    *core::gServiceManager = GuestPtr<core::ServiceManager>();
    core::CreateServiceManager();  // the start-up walk's reference
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    core::ConstructService(gStartScreenService.address());
    // Written after the construct call, so that the service runs with this class; the test checks
    // at the end that it is still there.
    gStartScreenService->base.class_table = kActiveUserSetupClass.address();
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

  GuestThreadContext thread_;
};

TEST_F(FrontEndServicesTest, TheStartScreenRunsUntilAskedToStop) {
  StartStartScreenService();
  EXPECT_TRUE(IsStartScreenServiceListed());
  core::UpdateServices();
  EXPECT_EQ(gStartScreenService->base.phase, core::kServiceRun);
  StartStartScreenService();  // a listed service is left as it is
  EXPECT_EQ(gStartScreenService->base.phase, core::kServiceRun);
  StopStartScreenService();
  // The stop needs a few updates to go through; the limit of four makes a service that never
  // leaves the list fail instead of hanging.
  for (int32_t i = 0; i < 4 && IsStartScreenServiceListed(); ++i) core::UpdateServices();
  EXPECT_FALSE(IsStartScreenServiceListed());
  EXPECT_EQ(gStartScreenService->base.class_table, kActiveUserSetupClass.address()) << "it keeps its class";
}

}  // namespace
}  // namespace korvend::ui
