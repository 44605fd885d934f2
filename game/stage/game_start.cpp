/*
 * Brings the game up once and then advances it one frame at a time. StartGame clears and fills the
 * shared frame record, sets up the services and ends in BootGameTasks, which starts the workers
 * and creates the tasks. UpdateGameFrame then works from the same record: it waits by the
 * interval, honours the exit request and adds up frames and time. The order of the start-up calls
 * matters, because later ones read what earlier ones have stored.
 */
#include "game/stage/game_start.h"

#include "game/app_modes/app_mode_task.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/core/game_app.h"
#include "game/core/job_workers.h"
#include "game/core/system_state.h"
#include "game/data/crc32.h"
#include "game/data/resource_loader.h"
#include "game/figures/draw_pass_switches.h"
#include "game/figures/figure_boot_tasks.h"
#include "game/flow/brightness_task.h"
#include "game/flow/frame_resources.h"
#include "game/flow/game_frame_handlers.h"
#include "game/flow/game_frame_record.h"
#include "game/flow/game_state.h"
#include "game/flow/input_state_block.h"
#include "game/flow/ltet_pool_task.h"
#include "game/flow/timed_effect_task.h"
#include "game/math/image_constants_math.h"
#include "game/memory/memory_api.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_pad_task.h"
#include "game/player/player_record_life.h"
#include "game/player/player_slot_task.h"
#include "game/render/game_shutdown.h"
#include "game/render/root_task.h"
#include "game/render/vblank_counter.h"
#include "game/scene/scene_bank.h"
#include "game/score/syrd_task.h"
#include "game/score/view_settings.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_init.h"
#include "game/views/view_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <array>

namespace korvend::stage {
namespace {

// The length of this array is also the number of workers, so adding a processor adds a worker.
constexpr std::array<uint32_t, 2> kJobWorkerProcessors = {2, 4};
// The composer passes the boot switches off until the start-up load task
// has taken its loads.
constexpr std::array<uint32_t, 3> kBootOffPasses = {3, 8, 9};

void StartJobWorkers() {
  // The configuration is a local record of the caller, read only during the call.
  GuestStackScratch scratch(sizeof(core::JobWorkerConfig) + sizeof(be_u32) * kJobWorkerProcessors.size());
  // One scratch block holds the configuration and, right behind it, the processor list. The record
  // refers to the list by guest address, with processor 2 at offset 0 and processor 4 at offset 4.
  auto* config = scratch.as<core::JobWorkerConfig>();
  uint32_t processors = scratch.address() + sizeof(core::JobWorkerConfig);
  for (size_t i = 0; i < kJobWorkerProcessors.size(); ++i) {
    *GuestRecord<be_u32>(processors + 4 * static_cast<uint32_t>(i)) = kJobWorkerProcessors[i];
  }
  config->worker_count = static_cast<int32_t>(kJobWorkerProcessors.size());
  config->processors = processors;
  core::StartJobSystem(GuestPtr<core::JobWorkerConfig>(scratch.address()));
}

// The fourteen boot tasks, in the order the game creates them: task 1
// first, 'SYRD' last.
void CreateBootTasks() {
  // Task 1's boot mode creates the start-up load task.
  app_modes::CreateAppModeTask();
  tasks::CreateGameClockTask();
  player::CreatePlayerSlotTask();
  views::CreateViewManagerTask();
  player::CreatePlayerPadTask();
  screen_effects::CreateScreenEffectTask();
  scene::CreateSceneBankTask();
  // Task 44 with task 'LTET', which lights from its pool.
  flow::CreateLtetPoolTask();
  figures::CreateSpriteRigTask();
  flow::CreateBrightnessTask();
  flow::CreateTimedEffectTask();
  object_pool::CreateParamBlendTask();
  figures::CreateKeyedActivityTask(0);
  score::CreateSyrdTask();
}

}  // namespace

// Stays 0 when the one-byte allocation for the loader fails.
GuestGlobal<be_u32> gLoaderHandle{"LoaderHandle", PinnedAt{0x83BC3F10}};

// Always returns 0; a loader that could not be created does not stop the start-up.
int32_t StartGame(int32_t argc, GuestPtr<GuestPtr<char>> argv) {
  flow::GameFrameRecord& frame = *flow::gGameFrameRecord;
  // The whole record is reset before any field is set, so the exit request, frame count and
  // elapsed time start from their defaults.
  frame = flow::GameFrameRecord{};
  frame.argc = argc;
  frame.argv = argv;
  // UpdateGameFrame passes this to WaitFrameSync on each frame.
  frame.frame_interval = 1;
  frame.display_mode = static_cast<int32_t>(core::GetStartupValue());
  // -1 lets the player module choose its current record.
  frame.player_selector = -1;
  // Gives the first ClockLap in UpdateGameFrame a starting point; without it the first lap would
  // be measured from the cleared stamp.
  frame.lap_stamp = tasks::ClockNow();
  uint32_t handle = core::OperatorNew(1);
  *gLoaderHandle = handle != 0 ? data::CreateLoader(handle) : 0u;
  data::ResetLoaderActivity();
  text::DrawInit();
  data::InitCrcTables();
  // Needs the display mode stored above.
  score::InitViewSettings(frame.display_mode);
  camera::ResetImageSubRecord();
  flow::ResetGameState(GuestPtrTo(flow::gGameState.get()));
  flow::InstallGameFrameHandlers();
  // Comes last because the boot tasks may use any of the services set up above, and because
  // InitPlayerRecords reads the player selector.
  BootGameTasks();
  return 0;
}

void BootGameTasks() {
  StartJobWorkers();
  tasks::InitFrameTimer();
  flow::InitFrameResources();
  for (uint32_t pass : kBootOffPasses) figures::SetBrmvFlagByte(pass, 0);
  // The settings were reset at start-up: this also builds block A's first image.
  flow::InitInputStateBlock();
  tasks::InitPadInputModule();
  player::InitPlayerModuleHeader();
  // The task manager has to be ready before CreateBootTasks adds tasks to it.
  tasks::InitTaskManager(GuestAddressOf<&render::RootTaskUpdate>(), GuestAddressOf<&render::RootTaskDraw>());
  flow::GameFrameRecord& frame = *flow::gGameFrameRecord;
  // The selector goes in as -1 and is replaced by the value InitPlayerRecords returns.
  frame.player_selector = player::InitPlayerRecords(frame.player_selector);
  CreateBootTasks();
  tasks::SetVblankCallback(GuestAddressOf<&render::CountFrameVblank>());
}

void UpdateGameFrame() {
  flow::GameFrameRecord& frame = *flow::gGameFrameRecord;
  tasks::MarkFrameStartTime();
  tasks::WaitFrameSync(frame.frame_interval);
  tasks::TickFrameTimer();
  // The timing pair encloses the halted test, so it stays matched on frames that run no tasks.
  tasks::BeginUpdateTiming();
  // A halted loader has shown the disc error: no task runs any more.
  if (!data::IsLoaderHalted()) tasks::RunFrameTasks();
  // Tested after the tasks, so a request made by a task takes effect in the same frame. Only the
  // loop handler is replaced; the rest of this frame still runs.
  if (frame.exit_request) core::SetAppLoopHandler(GuestAddressOf<&render::GameShutdownHandler>());
  tasks::EndUpdateTiming();
  frame.frame_count += 1;
  // ClockLap gets the address of the stamp so that it can move it on, and each frame adds only its
  // own lap. Laps of 16 and 17 units bring the total to 33.
  frame.elapsed_time += static_cast<uint32_t>(tasks::ClockLap(GuestPtrTo(&frame.lap_stamp)));
  tasks::BeginLoaderTiming();
  // Runs outside the halted test, so the loader is still pumped when the tasks are not.
  data::PumpLoader();
  tasks::EndLoaderTiming();
}

// The constant is read once, so both floats and the result are the same value.
float InitFloatPairDefault(GuestPtr<be_f32> pair) {
  const float value = *math::kZero;
  pair[0] = value;
  pair[1] = value;
  return value;
}

}  // namespace korvend::stage
