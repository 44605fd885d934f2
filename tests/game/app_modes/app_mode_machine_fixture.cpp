/*
 * Backs the mode machine tests with a guest function table that holds three recording handlers,
 * and points the mode table's enter handlers at one of them while a test runs. The handlers append
 * to a file-wide log and look up an action under the logged name, which is how a test steers the
 * machine from inside a call. SetUp rebuilds the state an update reads and empties the log, the
 * actions and the exit modes; StartIn then runs init and one update. TearDown puts the saved table
 * back, so other tests see the title's own handlers.
 */
#include "tests/game/app_modes/app_mode_machine_fixture.h"

#include "game/audio/stop_all_sound.h"
#include "game/core/service_manager.h"
#include "game/data/event_bus.h"
#include "game/data/resource_loader.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/game_state.h"
#include "game/flow/input_state_block.h"
#include "game/memory/heap_set.h"
#include "game/render/frame_record_access.h"
#include "game/services/user_presence.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "tests/support/cue_requests.h"

#include <map>

namespace korvend::app_modes::testing_support {
namespace {

std::vector<std::string> gCalls;
std::map<std::string, std::function<void(AppModeRecord&)>> gActions;
std::set<int32_t> gExitModes;

void Log(GuestPtr<AppModeRecord> record, const char* kind) {
  std::string call = std::string(kind) + " " + std::to_string(record->current_mode.get());
  gCalls.push_back(call);
  if (auto found = gActions.find(call); found != gActions.end()) {
    // Works on a copy, because an action may call On for its own name and replace the stored
    // function while it runs.
    std::function<void(AppModeRecord&)> action = found->second;
    action(*record);
  }
}

void TestFrame(GuestPtr<AppModeRecord> record) { Log(record, "frame"); }
void TestExit(GuestPtr<AppModeRecord> record) { Log(record, "exit"); }
void TestEnter(GuestPtr<AppModeRecord> record) {
  record->frame_handler = GuestAddressOf<&TestFrame>();
  if (gExitModes.contains(record->current_mode)) record->exit_handler = GuestAddressOf<&TestExit>();
  Log(record, "enter");
}

constexpr GuestFunctionDef kTestHandlers[] = {
    GUEST_FUNCTION(TestEnter),
    GUEST_FUNCTION(TestFrame),
    GUEST_FUNCTION(TestExit),
};

}  // namespace

void AppModeMachineTest::SetUpTestSuite() {
  LoadTitleImage();
  // Static, so that the table lives on after this function returns.
  static const GuestFunctionTable table = TitleFunctionsWith(kTestHandlers);
  InstallGuestFunctionTable(table);
}

void AppModeMachineTest::SetUp() {
  core::InitHeapSet();
  if (!*core::gServiceManager) core::CreateServiceManager();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  data::InitEventTable();
  // Must come before the loop below, which overwrites the enter handlers.
  saved_table_ = *AppModeTable;
  for (int32_t mode = 0; mode < kModeCount; ++mode) {
    (*AppModeTable)[mode].enter_handler = mode == kModeWithoutHandler ? 0u : TestEnterAddress();
  }
  *flow::gGameFrameRecord = flow::GameFrameRecord{};
  *data::gLoaderActivity = 0;
  flow::SetSystemStatusCode(0);
  flow::gGameState->flags = 0;
  ui::ConstructFrontEndManager();  // as its row before main
  korvend::test::ArmStopAllSound();
  gCalls.clear();
  gActions.clear();
  gExitModes.clear();
}

void AppModeMachineTest::TearDown() {
  *AppModeTable = saved_table_;
  tasks::DestroyAllTasks();
}

void AppModeMachineTest::Update(int32_t count) {
  for (int32_t i = 0; i < count; ++i) AppModeTaskUpdate(0);
}

void AppModeMachineTest::StartIn(int32_t mode) {
  AppModeTaskInit(0);
  // Replaces the start mode that init requested, so the first update enters the wanted mode
  // directly.
  Record().requested_mode = mode;
  Update();
  ASSERT_EQ(Record().current_mode, mode);
  gCalls.clear();
}

// Empties the log as it returns it, so each call yields just what was logged since the last one.
std::vector<std::string> AppModeMachineTest::TakeCalls() { return std::exchange(gCalls, {}); }

// Takes effect when the mode is entered, so it must be called before StartIn or the switch into
// that mode.
void AppModeMachineTest::WithExitHandler(int32_t mode) { gExitModes.insert(mode); }

// A second action for the same name replaces the first.
void AppModeMachineTest::On(const std::string& call, std::function<void(AppModeRecord&)> action) {
  gActions[call] = std::move(action);
}

uint32_t AppModeMachineTest::TestEnterAddress() { return GuestAddressOf<&TestEnter>(); }

}  // namespace korvend::app_modes::testing_support
