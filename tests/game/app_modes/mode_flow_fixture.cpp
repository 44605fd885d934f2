/*
 * Walks task 1 through the title's own mode handlers, from boot to the start screen, stage
 * playback and the package wait, without running the other tasks. SetUp rebuilds the global
 * records, services and task list, then creates an idle showcase task and task 1. Update calls
 * task 1's update directly and removes killed tasks itself, because no task pass runs. The walk
 * therefore gets past a waiting mode by killing the task it waits for, or by stepping the services
 * for the start screen. TearDown must unlist the services, since the next SetUp constructs them
 * again.
 */
#include "tests/game/app_modes/mode_flow_fixture.h"
#include "tests/game/services/invite_test_support.h"

#include "game/app_modes/app_mode_task.h"
#include "game/audio/stop_all_sound.h"
#include "game/core/service_manager.h"
#include "game/data/event_bus.h"
#include "game/data/resource_loader.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/input_state_block.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/sprites/sprite_package_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/startup_load_task.h"
#include "game/tasks/task_manager.h"
#include "game/tasks/task_record.h"
#include "game/core/app_state.h"
#include "game/core/user_queries.h"
#include "game/services/profile_service.h"
#include "game/ui/active_user_setup.h"
#include "game/ui/front_end_aux_service.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_services.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "tests/support/cue_requests.h"

#include <algorithm>

namespace korvend::app_modes::testing_support {
namespace {

int32_t gIdleCalls = 0;
int64_t gIdleMicroseconds = 0;

// Stands in as the frame timer's idle hook: it adds up the requested time and returns at once, so
// tests can check waits without waiting.
int32_t CountIdle(uint32_t microseconds) {
  ++gIdleCalls;
  gIdleMicroseconds += microseconds;
  return 0;
}

constexpr GuestFunctionDef kTestFunctions[] = {
    GUEST_FUNCTION(CountIdle),
};

// What the next task pass does first. The killed tasks here never started,
// so they have no exit handler to run.
void RemoveKilledTasks() {
  for (tasks::TaskPtr task = tasks::gTaskManager->list_head; task;) {
    // Read before the unlink, since the task's own links cannot be relied on afterwards.
    tasks::TaskPtr next = task->next;
    if (task->flags & tasks::kTaskKilled) tasks::UnlinkTask(task);
    task = next;
  }
}

void StopServiceIfListed(uint32_t service) {
  if (core::IsServiceListed(service)) core::StopService(service);
}

}  // namespace

void ModeFlowTest::SetUpTestSuite() {
  LoadTitleImage();
  static const GuestFunctionTable table = TitleFunctionsWith(kTestFunctions);
  InstallGuestFunctionTable(table);
}

void ModeFlowTest::SetUp() {
  core::InitHeapSet();
  if (!*core::gServiceManager) core::CreateServiceManager();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  data::InitEventTable();
  *flow::gGameFrameRecord = flow::GameFrameRecord{};
  *data::gLoaderActivity = 0;
  flow::SetSystemStatusCode(0);
  *sprites::gSpritePackageHeader = sprites::SpritePackageHeader{};
  *sprites::gSpritePackageSlots = sprites::SpritePackageSlots{};
  *camera::gCurrentSaveSubRecord = data::SaveSubRecord{};
  // Player records outlive a test, so a player added by JoinPlayer is taken out again here.
  player::PlayerRecordAt(0)->play_state = 0;
  player::PlayerRecordAt(1)->play_state = 0;
  // TearDown has ended every service these records held.
  ui::ConstructFrontEndManager();
  core::ConstructService(ui::gStartScreenService.address());
  ui::gStartScreenService->base.class_table = ui::kActiveUserSetupClass.address();
  ui::ConstructFrontEndAuxService(ui::gSecondScreenService.address());
  services::test::ResetInvites();
  services::ConstructProfileService();
  *core::gActivePadIndex = core::kNoActivePad;
  ui::gOptionsComposite->state = 0;
  *ui::gFrontEndMode = 0;
  korvend::test::ArmStopAllSound();
  tasks::PadInputSlot(0)->pressed = 0;
  tasks::gFrameTimer->idle_hook = GuestAddressOf<&CountIdle>();
  // The counters are file-wide, so they are cleared to make each test count from its own start.
  ClearIdle();

  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::TaskPtr showcase =
      tasks::CreateTask(tasks::kShowcaseTaskId, sizeof(tasks::ShowcaseWork), tasks::kShowcaseTaskGroup);
  // With empty handlers the showcase task does nothing itself, but its work area can be found and
  // set by a test.
  tasks::SetTaskHandlers(showcase, none, none, none, none);
  // Showcase() looks the task up by id, so this has to follow its creation.
  Showcase() = tasks::ShowcaseWork{};
  CreateAppModeTask();
}

void ModeFlowTest::TearDown() {
  const uint32_t services[] = {ui::gStartScreenService.address(), ui::gSecondScreenService.address(),
                               ui::gFrontEndManager.address()};
  for (uint32_t service : services) StopServiceIfListed(service);
  // A stopped service stays listed for some updates, so this steps until all three are gone, eight
  // times at most.
  for (int32_t i = 0; i < 8 && std::ranges::any_of(services, core::IsServiceListed); ++i) core::UpdateServices();
  for (uint32_t service : services) ASSERT_FALSE(core::IsServiceListed(service)) << "service 0x" << std::hex << service;
  tasks::gFrameTimer->idle_hook = 0;
  tasks::DestroyAllTasks();
}

void ModeFlowTest::Update(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // Names task 1 as the running task, as it would be inside a pass, for code that asks the task
    // manager for the current one.
    tasks::gTaskManager->current = tasks::FindTaskById(kAppModeTaskId);
    AppModeTaskUpdate(0);
    tasks::gTaskManager->current = tasks::TaskPtr();
    // Without this, a killed task would stay in the list and a mode waiting for it to go could see
    // it still there.
    RemoveKilledTasks();
  }
}

// Looks at the mode before each update, so it runs none if the mode is already reached. It returns
// false once the limit is used up.
bool ModeFlowTest::UpdateUntilMode(int32_t mode, int32_t limit) {
  for (int32_t i = 0; i < limit && Record().current_mode != mode; ++i) Update();
  return Record().current_mode == mode;
}

void ModeFlowTest::Boot() {
  AppModeTaskInit(0);
  Update();
}

// Takes the stops in their fixed order and returns at the one asked for. A mode other than the
// start screen or stage playback takes the walk on to the package wait.
void ModeFlowTest::WalkTo(int32_t mode) {
  Boot();
  // The start-up load task is never run here and so would not finish by itself; killing it lets
  // the boot modes move on.
  EndTask(tasks::kStartupLoadTaskId);
  ASSERT_TRUE(UpdateUntilMode(kStartScreenMode));
  if (mode == kStartScreenMode) return;
  FinishStartScreen();
  ASSERT_TRUE(UpdateUntilMode(kStagePlaybackMode));
  if (mode == kStagePlaybackMode) return;
  // Stage playback is left the same way, by ending task 16.
  EndTask(16);
  ASSERT_TRUE(UpdateUntilMode(kPackageWaitMode));
}

// The task is only marked as killed here and leaves the list in the next Update.
void ModeFlowTest::EndTask(uint32_t id) {
  tasks::TaskPtr task = tasks::FindLiveTask(id);
  ASSERT_TRUE(task) << "task " << id;
  tasks::KillTask(task);
}

void ModeFlowTest::EndTaggedTask(uint32_t tag) {
  tasks::TaskPtr task = tasks::FindTaskByTag(tag);
  ASSERT_TRUE(task) << "task tagged 0x" << std::hex << tag;
  tasks::KillTask(task);
}

// A START through the platform's queue claims pad 0; released again before
// the sign-in check ends, it leaves no active user and loads no settings.
void ModeFlowTest::FinishStartScreen() {
  services::test::QueueInviteInProgress(0);
  for (int32_t i = 0; i < 8 && ui::IsStartScreenServiceListed(); ++i) {
    core::UpdateServices();
    // Repeated after every service step, so a pad claimed in that step is released before the next
    // one.
    core::ClaimActivePad(core::kNoActivePad);
    services::test::ResetInvites();
    core::StopService(services::gProfileService.address());
  }
  ASSERT_FALSE(ui::IsStartScreenServiceListed());
}

// Refers straight into the task's work area, so the reference is good only as long as the task
// exists.
tasks::ShowcaseWork& ModeFlowTest::Showcase() {
  return *GuestRecord<tasks::ShowcaseWork>(tasks::FindTaskWorkArea(tasks::kShowcaseTaskId));
}

void ModeFlowTest::JoinPlayer() { player::PlayerRecordAt(1)->play_state = 1; }

int32_t ModeFlowTest::IdleCalls() { return gIdleCalls; }
int64_t ModeFlowTest::IdleMicroseconds() { return gIdleMicroseconds; }
void ModeFlowTest::ClearIdle() {
  gIdleCalls = 0;
  gIdleMicroseconds = 0;
}

}  // namespace korvend::app_modes::testing_support
