// The game's start-up wiring and its frames: once started, every frame is
// paced and presented by the frame timer and runs the task passes, headed by
// the root task.

#include "game/app_modes/app_mode_task.h"
#include "game/core/app_state.h"
#include "game/core/game_app.h"
#include "game/memory/heap_set.h"
#include "game/core/job_workers.h"
#include "game/memory/memory_hooks.h"
#include "game/core/system_state.h"
#include "game/memory/xmem_alloc.h"
#include "game/data/crc32.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/draw/draw_screen.h"
#include "game/data/resource_loader.h"
#include "game/flow/brightness_task.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/image_constants_frame_draw.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/flow/game_frame_handlers.h"
#include "game/flow/game_frame_record.h"
#include "game/sprites/sprite_package_table.h"
#include "game/stage/game_start.h"

#include "game/player/player_records.h"
#include "game/flow/game_state.h"
#include "game/flow/input_state_block.h"
#include "game/flow/timed_effect_draw.h"
#include "game/globals/param_set_table.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/effects/instance_records.h"
#include "game/camera/effects/burst_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/score/syrd_task.h"
#include "game/score/view_settings.h"
#include "game/views/view_manager.h"
#include "game/views/view_table.h"
#include "game/figures/composer/frame_composer.h"
#include "game/figures/draw_pass_switches.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/score/shadow_slot_bank.h"
#include "game/render/gl/gl_program_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_program_state.h"
#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"
#include "game/render/game_shutdown.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/root_task.h"
#include "game/render/vblank_counter.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_queue.h"
#include "game/data/file_layer.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/startup_load_task.h"
#include "game/tasks/task_manager.h"
#include "game/math/matrix_stack.h"
#include "game/nodes/node_data.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/d3d/recorder.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/xapi/performance_counter.h"
#include "platform/runtime/logging.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/start_up_files.h"
#include "game/collision/collision_block.h"
#include "tests/support/collision_groups.h"
#include "tests/support/log_recorder.h"
#include "tools/demo_screen_effect_pack.h"
#include "tools/node_data_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace korvend::flow {
namespace {

constexpr int kFrames = 3;

constexpr uint32_t kArgv = 0x40001000;  // only stored, never read

// The start-up around StartGame, after the image load: heaps, allocators, the
// device with its blanks running, and what the initialiser table builds before
// main (the root task empties the draw layers every pass and the frame walks
// them).
void PrepareGameStart(test::GameDataFolder& folder) {
  core::InitHeapSet();
  core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
  core::gSystemState->startup_value = 12;  // the display mode the platform start-up chooses
  core::InstallRuntimeAllocator();
  core::InitMemoryHooks();
  ASSERT_EQ(render::InitGraphicsDevice(), 1u);
  // Blanks as a display gives them, so that the frames are paced, not stalled.
  kernel::SystemVblankSource().Start();
  // What the start-up load task asks for.
  test::WriteStartUpFiles(folder.root());
  // The start screen's pictures, which a finished start-up asks for next.
  test::WriteStartUpFile(folder.root(), "image/bank04.bnk", tools::BuildDemoBank(4));
  data::InitFileLayer();
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  for (uint32_t set = 0; set < globals::kParamSetCount; ++set) globals::InitParamSet(set);
  // The node data as the image holds it, not loaded: an earlier test's game
  // left its own behind, which the loop below would take for this start's.
  *nodes::gNodeDataReady = 0;
  *nodes::gNodeData = 0u;
}

// What the draw side's start-up leaves, read back from its records and the
// renderer.
void ExpectDrawSideStarted() {
  const VertexParamBlockTable& blocks = *gVertexParamBlocks;
  const auto& image = *kVertexParamImageTable;
  for (uint32_t b = 0; b < kVertexParamBlockCount; ++b) {
    SCOPED_TRACE(b);
    const VertexParamBlock& expected = b < image.size() ? image[b] : image[0];
    EXPECT_EQ(std::memcmp(&blocks[b], &expected, sizeof(VertexParamBlock)), 0);
  }
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*gFragmentParamVector)[i], 1.0f);
    EXPECT_EQ(render::ProgramState().fragment_env_params[0][i], 1.0f) << "fragment parameter 0 is sent";
    EXPECT_EQ((*gFrameClearColor)[i], 0.0f);
  }
  EXPECT_EQ(*gSceneLayerFloat, 0.0f);
  EXPECT_EQ((*gFrameViewMatrix)[0], 1.0f);
  EXPECT_EQ((*gFrameViewMatrix)[15], 1.0f);
  const stage_events::BufferUsageCounters& counters = *stage_events::gBufferUsageCounters;
  EXPECT_EQ(counters.array_peak + counters.array_current + counters.element_peak + counters.element_current, 0u);
  EXPECT_EQ(object_pool::gCurrentParamSet->key, 0u) << "the reset took the boot mode's set, set 0";
  // Every composer pass on but 3, 8 and 9, which the boot switches off until
  // the start-up loads are taken, and the shadow slot bank made.
  for (uint32_t pass = 0; pass < figures::kComposerPassCount; ++pass) {
    EXPECT_EQ(figures::gDrawPassSwitches->pass_enabled[pass], pass == 3 || pass == 8 || pass == 9 ? 0 : 1) << pass;
  }
  EXPECT_EQ(figures::gDrawPassSwitches->selection_scene_byte, 0);
  ASSERT_NE(score::CurrentSlotBank(), nullptr);
  EXPECT_EQ(score::CurrentSlotBank()->class_table, score::kSlotBankClass.address());
  EXPECT_NE(score::CurrentSlotBank()->render_target, 0u) << "the bank has its render target";
  EXPECT_NE(*effects::gInstanceRecords, 0u);
  EXPECT_NE(*camera::gBurstRecordTable, 0u);
  const effects::SpriteBatchStreams& streams = effects::gSpriteBatchStatics->streams;
  for (uint32_t i = 0; i < effects::kSpriteBatchStreamCount; ++i) EXPECT_NE((&streams.position[0])[i], 0u) << i;
  // The eight batch programs, built from the image's texts.
  for (uint32_t k = 0; k < effects::kSpriteBatchProgramPairs; ++k) {
    const uint32_t vertex = effects::gSpriteBatchStatics->vertex_programs[k];
    const uint32_t fragment = effects::gSpriteBatchStatics->fragment_programs[k];
    ASSERT_NE(render::FindProgram(render::ProgramState(), vertex), nullptr) << k;
    EXPECT_NE(render::FindProgram(render::ProgramState(), vertex)->shader, 0u) << "vertex program " << k;
    ASSERT_NE(render::FindProgram(render::ProgramState(), fragment), nullptr) << k;
    EXPECT_NE(render::FindProgram(render::ProgramState(), fragment)->shader, 0u) << "fragment program " << k;
  }
}

TEST(GameStartTest, StartedGameRunsTheTaskPassesEveryFrameHeadedByTheRootTask) {
  LoadTitleImage();
  GuestThreadContext thread;
  test::GameDataFolder folder;
  ASSERT_NO_FATAL_FAILURE(PrepareGameStart(folder));

  *data::gCrcTablesReady = 0;
  *text::gCurrentDrawState = GuestPtr<text::DrawState>();
  gGameFrameRecord->hold_word = 5;
  gGameState->step = 5;
  gGameState->flags = kGameFlagResetRequested;
  *stage_events::gBufferUsageCounters = {be_u32{1u}, be_u32{2u}, be_u32{3u}, be_u32{4u}};
  stage::StartGame(2, GuestPtr<GuestPtr<char>>(kArgv));
  ExpectDrawSideStarted();
  EXPECT_EQ(gGameState->step, -1) << "the game's start resets the game state";
  EXPECT_EQ(gGameState->flags, kGameFlagActive);
  EXPECT_EQ(*data::gCrcTablesReady, 1u) << "the game's start builds the checksum tables";
  EXPECT_EQ(text::gCurrentDrawState->address(), text::gFirstDrawState.address()) << "the text records are set up";
  EXPECT_EQ(text::gSecondDrawState->font.address(), text::FontTable.address());
  const GameFrameRecord& frame = *gGameFrameRecord;
  EXPECT_EQ(frame.argc, 2);
  EXPECT_EQ(frame.argv.address(), kArgv);
  // -1 let the player module choose: the saved index (0) made record 0 current.
  EXPECT_EQ(frame.player_selector, 0);
  EXPECT_EQ(player::gPlayerModuleState->current.get(), player::PlayerRecordAt(0));
  EXPECT_EQ(frame.hold_word, 0) << "the record starts cleared";
  EXPECT_EQ(score::GetViewWidth(), 1280.0f);
  EXPECT_EQ(score::GetViewHeight(), 720.0f);
  EXPECT_EQ(score::gViewSettings->aspect, 1280.0f / 720.0f);
  EXPECT_EQ(score::gViewSettings->mode, 12);
  float scales[2] = {0.0f, 0.0f};
  score::GetViewSizeScale(scales);
  EXPECT_EQ(scales[0], 1.0f) << "display mode 12 is the reference size";
  EXPECT_EQ(scales[1], 1.0f);
  // The boot tasks in the order they were made: a fresh manager hands out
  // its records in order, after the root's.
  std::vector<uint32_t> boot;
  for (size_t i = 1; i < std::size(tasks::gTaskManager->records); ++i) {
    const tasks::TaskRecord& record = tasks::gTaskManager->records[i];
    if (record.flags != 0u) boot.push_back(record.key2);
  }
  EXPECT_EQ(boot, (std::vector<uint32_t>{1, 38, 6, 5, 28, 26, 40, 44, tasks::MakeTaskTag("LTET"), 45, 51, 53, 55, 47,
                                         tasks::MakeTaskTag("SYRD")}));
  const tasks::TaskPtr syrd = tasks::FindTaskByTag(score::kSyrdTag);
  ASSERT_TRUE(syrd);
  EXPECT_EQ(syrd->update_handler, GuestAddressOf<&score::UpdateSyrdTask>()) << "the last boot task exchanges rankings";
  const tasks::TaskRecord& root = tasks::gTaskManager->records[0];
  EXPECT_EQ(root.update_handler, GuestAddressOf<&render::RootTaskUpdate>());
  EXPECT_EQ(root.draw_handler, GuestAddressOf<&render::RootTaskDraw>());
  tasks::TaskPtr modes = tasks::FindTaskById(app_modes::kAppModeTaskId);
  ASSERT_TRUE(modes) << "boot creates task 1";
  tasks::TaskPtr clock = tasks::FindTaskById(tasks::kGameClockTaskId);
  ASSERT_TRUE(clock);
  EXPECT_EQ(modes->next.address(), clock.address()) << "task 1 heads group 1, before the clock";
  tasks::TaskPtr slots = tasks::FindTaskById(6);
  ASSERT_TRUE(slots) << "boot creates the player slot task";
  EXPECT_EQ(clock->next.address(), slots.address()) << "task 6 is the third boot task";
  tasks::TaskPtr pad = tasks::FindTaskById(28);
  ASSERT_TRUE(pad) << "boot creates the player pad task";
  EXPECT_NE(pad->flags & tasks::kTaskRunsWhilePaused, 0u);
  tasks::TaskPtr banks = tasks::FindTaskById(40);
  ASSERT_TRUE(banks) << "boot creates the scene bank task";
  EXPECT_EQ(banks->work_area, scene::gSceneBankModule.address());
  tasks::TaskPtr lights = tasks::FindTaskById(kLtetPoolTaskId);
  ASSERT_TRUE(lights) << "boot creates the light pool task";
  tasks::TaskPtr effects = tasks::FindTaskById(kTimedEffectTaskId);
  ASSERT_TRUE(effects) << "boot creates the timed-effect task";
  EXPECT_EQ(effects->draw_handler, GuestAddressOf<&TimedEffectTaskDraw>());
  tasks::TaskPtr brightness = tasks::FindTaskById(kBrightnessTaskId);
  ASSERT_TRUE(brightness) << "boot creates the scene brightness task";
  EXPECT_NE(brightness->flags & tasks::kTaskRunsWhilePaused, 0u);
  // Task 51's updates send the neutral scale of set 0's fixed gain.
  (*gFragmentParamVector)[0] = 0.5f;
  EXPECT_EQ(tasks::gFrameTimer->vblank_callback, GuestAddressOf<&render::CountFrameVblank>());
  EXPECT_EQ(frame.frame_interval, 1);
  EXPECT_EQ(tasks::GetTaskFrameRan(), 0u);

  draw::DrawItemAtScreen(0xFFFFFFFFu, 3.0f);
  EXPECT_EQ(draw::DrawLayerAt(3)->count, 1u);
  sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
  const uint32_t record = sprites::SpriteAllocRecord();
  queue.records[0].bucket = sprites::kDefaultSpriteBucket;
  sprites::SpriteAppendToLists(GuestPtr<sprites::SpriteRecord>(record), 1);
  const int8_t view_depth = views::gViewTable->stack_count;
  SetClearColorPacked(0xFF336699u);
  constexpr uint32_t kUnstamped = 0xFFFFFFFFu;
  for (figures::ComposerPassTime& time : *figures::gComposerPassTimes) time = {be_u32{kUnstamped}, be_u32{kUnstamped}};
  GameDrawFrame();
  for (const figures::ComposerPassTime& time : *figures::gComposerPassTimes) {
    EXPECT_EQ(time.start, kUnstamped) << "no update pass ran: nothing is drawn";
  }
  // Task 5 booted: view 0 is current and the default view; its owner moves it.
  tasks::TaskPtr views_task = tasks::FindTaskById(views::kViewManagerTaskId);
  ASSERT_TRUE(views_task) << "boot creates the view manager";
  EXPECT_NE(views_task->flags & tasks::kTaskRunsWhilePaused, 0u);
  EXPECT_EQ(views::gViewTable->current, views::ViewAt(0));
  views::gViewTable->views[0].param_a[0] = 4.0f;
  for (int i = 0; i < kFrames; ++i) {
    GameLoopFrame();
    // As a draw handler would ask for it.
    const uint32_t light = AllocLtetEntry(0);
    ASSERT_NE(light, 255u);
    GameDrawFrame();
    EXPECT_EQ(gLtetPool->entries[light].flags & kLtetAllocated, 0u) << "a one-frame light is free after the drawn frame";
  }
  EXPECT_EQ(views::gViewTable->stack_count, view_depth) << "two pushes, two pops";
  // Every pass recomputed view 0, and the frame's view copies read it.
  EXPECT_EQ((*gFrameViewMatrix)[3], -4.0f);
  EXPECT_EQ((*gFrameViewProjection)[3], 4.0f);
  EXPECT_EQ((*gFrameViewPosition)[0], 4.0f);
  EXPECT_EQ((*gFragmentParamVector)[0], 1.0f) << "task 51 sends its scale every pass";
  EXPECT_NE(gBrightnessState->pack_buffers[2], 0u) << "task 51's init made its pack buffers";
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(render::RenderState().tracked.clear_color[i], (*gFrameClearColor)[i]) << "the composer clears to it";
  }
  // Every drawn frame ran the composer's ten passes: each pass switched on
  // stamped its times, each one off cleared them.
  for (uint32_t pass = 0; pass < figures::kComposerPassCount; ++pass) {
    const figures::ComposerPassTime& time = (*figures::gComposerPassTimes)[pass];
    if (figures::gDrawPassSwitches->pass_enabled[pass] != 0) {
      EXPECT_NE(time.start, kUnstamped) << pass;
      EXPECT_GE(time.end, time.start) << pass;
    } else {
      EXPECT_EQ(time.start, 0u) << pass;
      EXPECT_EQ(time.end, 0u) << pass;
    }
  }
  EXPECT_EQ(draw::DrawLayerAt(3)->count, 0u) << "every pass starts with empty draw layers";
  // Set 0's directional main light drives light entry 3.
  EXPECT_EQ(GetLtetEntryValue(3), 1u) << "the parameter set keeps the main light lit";
  EXPECT_EQ(gLtetPool->entries[3].fade_frames.get(), 0);
  EXPECT_EQ(queue.records_used, 0) << "every drawn frame resets the sprite queue";
  EXPECT_EQ(queue.alternate_lists[16].count, 0);
  EXPECT_EQ(queue.primary_lists[16].count, 0);
  // A frame that finds the exit request installs the game's teardown as the
  // loop handler; the teardown removes every task and then ends the loop.
  gGameFrameRecord->exit_request = 1;
  GameLoopFrame();
  EXPECT_EQ(core::gAppState->loop_handler, GuestAddressOf<&render::GameShutdownHandler>());
  EXPECT_TRUE(tasks::FindTaskById(tasks::kStartupLoadTaskId)) << "the boot mode creates the start-up load task";
  EXPECT_GE(tasks::gTaskManager->live_count, 3) << "the clock, the scene banks, the start-up load and what it started";
  CallGuest(uint32_t{core::gAppState->loop_handler});
  EXPECT_EQ(tasks::gTaskManager->live_count, 0);
  EXPECT_EQ(core::gAppState->loop_handler, 0u);
  EXPECT_EQ(core::gJobSystem->worker_count, 0) << "the teardown stops the job workers";
  kernel::SystemVblankSource().Stop();
  data::ShutdownFileLayer();

  EXPECT_EQ(gGameFrameRecord->frame_count, static_cast<uint32_t>(kFrames + 1));
  EXPECT_EQ(tasks::GetTaskFrameRan(), 1u);
  // Every pass ran the root's update, which gathers the input samples, and
  // the clock's, which adds its rate of 1; catch-up passes add to both.
  EXPECT_EQ(tasks::GetGameClockRate(), 1.0f);
  EXPECT_GE(gInputStateBlock->frame_counter, static_cast<uint32_t>(kFrames));
  EXPECT_EQ(tasks::gGameClock->accumulator, static_cast<float>(gInputStateBlock->frame_counter));
  // Each frame waits for at least one blank, and the frame timer counts every blank it waited for.
  EXPECT_GE(gGameFrameRecord->vblank_count, static_cast<uint32_t>(kFrames));
}

// The sprite package table is set up once at boot, by the start-up load
// task's shared loads, not by the game's start: a second set-up would drop
// the first name directory request unreleased.
TEST(GameStartTest, TheStartUpLoadsSetUpTheSpritePackageTableOnce) {
  LoadTitleImage();
  GuestThreadContext thread;
  test::GameDataFolder folder;
  ASSERT_NO_FATAL_FAILURE(PrepareGameStart(folder));
  test::WriteStartUpFile(folder.root(), "effect/screen.txp", tools::BuildScreenEffectPack());
  math::ConstructMatrixStack();  // the start-up screen's scene object draws through it
  sprites::gSpritePackageHeader->directory_request = 0;
  stage::StartGame(2, GuestPtr<GuestPtr<char>>(kArgv));
  std::vector<uint32_t> requests;
  const auto note_request = [&requests] {
    const uint32_t request = sprites::gSpritePackageHeader->directory_request;
    if (request != 0 && (requests.empty() || requests.back() != request)) requests.push_back(request);
  };
  note_request();
  EXPECT_TRUE(requests.empty()) << "the game's start leaves the table to the start-up loads";
  for (int i = 0; i < 600 && nodes::IsNodeDataLoaded() == 0; ++i) {
    GameLoopFrame();
    GameDrawFrame();
    note_request();
  }
  ASSERT_EQ(nodes::IsNodeDataLoaded(), 1) << "the shared loads ran";
  EXPECT_EQ(requests.size(), 1u) << "one name directory request for the whole boot";
  EXPECT_EQ(sprites::gSpritePackageSlots->slots[48].number, 48);
  gGameFrameRecord->exit_request = 1;
  GameLoopFrame();
  CallGuest(uint32_t{core::gAppState->loop_handler});
  kernel::SystemVblankSource().Stop();
  data::ShutdownFileLayer();
}

// A damaged node data file in the demo file's place: the start-up's load
// refuses it with a log line, the stages get no scripts, and the boot goes
// on (the loaded byte that the start-up load task waits for is set).
TEST(GameStartTest, ADamagedNodeDataFileIsRefusedAndTheBootGoesOn) {
  LoadTitleImage();
  GuestThreadContext thread;
  test::GameDataFolder folder;
  ASSERT_NO_FATAL_FAILURE(PrepareGameStart(folder));
  test::WriteStartUpFile(folder.root(), "stage/node.bin",
                         tools::BuildDamagedNodeData(tools::NodeDataDamage::kDescriptorsShared));
  test::WriteStartUpFile(folder.root(), "effect/screen.txp", tools::BuildScreenEffectPack());
  math::ConstructMatrixStack();  // the start-up screen's scene object draws through it
  test::LogRecorder log;
  stage::StartGame(2, GuestPtr<GuestPtr<char>>(kArgv));
  for (int i = 0; i < 600 && nodes::IsNodeDataLoaded() == 0; ++i) {
    GameLoopFrame();
    GameDrawFrame();
  }
  EXPECT_EQ(nodes::IsNodeDataLoaded(), 1);
  EXPECT_EQ(*nodes::gNodeData, 0u) << "no stage has a script";
  const std::vector<test::LogLine> errors = log.LinesAt(spdlog::level::err);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const test::LogLine& line) {
    return line.category == "nodes" && line.text.starts_with("node data file refused (reached twice");
  }));
  GameLoopFrame();
  GameDrawFrame();
  EXPECT_TRUE(tasks::FindTaskById(tasks::kStartupLoadTaskId)) << "the start-up goes on";
  gGameFrameRecord->exit_request = 1;
  GameLoopFrame();
  CallGuest(uint32_t{core::gAppState->loop_handler});
  kernel::SystemVblankSource().Stop();
  data::ShutdownFileLayer();
}

uint32_t SwapsQueued() { return GuestRecord<d3d::D3DDevice>(render::CurrentDevice())->swaps_queued; }

bool AnyClear(const std::vector<std::string>& texts) {
  return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("Clear("); });
}

// With the game's frame handler installed the application's frame begin and
// end neither clear nor present: the composer clears inside the draw and the
// next update's frame wait presents.
TEST(GameStartTest, GameFrameHandlersLeaveTheClearToTheDrawAndThePresentToTheNextUpdate) {
  LoadTitleImage();
  GuestThreadContext thread;
  test::GameDataFolder folder;
  ASSERT_NO_FATAL_FAILURE(PrepareGameStart(folder));
  stage::StartGame(0, GuestPtr<GuestPtr<char>>());
  ASSERT_EQ(core::gAppState->frame_handler, GuestAddressOf<&GameDrawFrame>());
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "game frame handler" : "no frame handler");
    core::SetAppFrameHandler(installed ? GuestAddressOf<&GameDrawFrame>() : 0u);
    recorder.Clear();
    const uint32_t swaps = SwapsQueued();
    core::BeginGameAppFrame(GuestPtr<core::GameApp>());
    core::EndGameAppFrame(GuestPtr<core::GameApp>());
    EXPECT_EQ(AnyClear(recorder.Texts()), !installed);
    EXPECT_EQ(SwapsQueued() - swaps, installed ? 0u : 1u);
  }
  const uint32_t swaps = SwapsQueued();
  GameLoopFrame();
  EXPECT_EQ(SwapsQueued() - swaps, 1u) << "the update's frame wait presents";
  d3d::SetD3DBackend(nullptr);
  kernel::SystemVblankSource().Stop();
  data::ShutdownFileLayer();
}

TEST(GameStartTest, HoldWordMinusOneEndsTheGameThroughTheShutdownInItsOrder) {
  LoadTitleImage();
  GuestThreadContext thread;
  test::GameDataFolder folder;
  ASSERT_NO_FATAL_FAILURE(PrepareGameStart(folder));
  // The sprite package table as the start-up loads leave it: these few paced
  // frames may reach the title's first package request before those loads
  // have set it up.
  sprites::InitSpritePackageTable();
  stage::StartGame(0, GuestPtr<GuestPtr<char>>());
  // Only -1 raises the exit request.
  for (int32_t hold : {1, -2, 0}) {
    SCOPED_TRACE(hold);
    gGameFrameRecord->hold_word = hold;
    GameLoopFrame();
    EXPECT_EQ(gGameFrameRecord->exit_request, 0);
    EXPECT_EQ(core::gAppState->loop_handler, GuestAddressOf<&GameLoopFrame>());
  }
  uint32_t samples = gInputStateBlock->frame_counter;
  gGameFrameRecord->hold_word = -1;
  GameLoopFrame();
  EXPECT_EQ(gGameFrameRecord->exit_request, 1);
  EXPECT_GT(gInputStateBlock->frame_counter, samples) << "the root's other steps still ran";
  ASSERT_EQ(core::gAppState->loop_handler, GuestAddressOf<&render::GameShutdownHandler>());

  // The modules that do not exist yet say so, in the order of their steps.
  for (const char* category : {"flow", "play", "audio", "effects"}) {
    vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::debug);
  }
  test::LogRecorder log;
  ASSERT_NE(*score::gSlotBankPointer, 0u);
  const collision::CollisionGroup& resident = collision::GroupAt(collision::kResidentCollisionGroup);
  // As the start-up load leaves it (this test starts no stage).
  ASSERT_EQ(test::InstallResidentCollisionGroup(), 13);
  ASSERT_NE(sprites::gSpritePackageHeader->directory_request, 0u);
  CallGuest(uint32_t{core::gAppState->loop_handler});
  std::vector<std::string> steps;
  for (const test::LogLine& line : log.LinesAt(spdlog::level::debug)) {
    steps.push_back(line.text.substr(0, line.text.find(':')));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"ShutdownSoundPlayer", "ReleaseSpriteBatchShaders"}));
  EXPECT_EQ(sprites::gSpritePackageHeader->directory_request, 0u) << "the sprite name directory is destroyed";
  // The figure data files are given back.
  EXPECT_EQ(figures::RigShared().anim_file, 0u);
  EXPECT_EQ(figures::RigShared().desc_file, 0u);
  EXPECT_EQ(figures::RigShared().name_request, 0u);
  // The resident collision group is released with its buffers.
  EXPECT_EQ(resident.references, 0);
  EXPECT_EQ(resident.data, 0u);
  EXPECT_EQ(resident.face_planes[0], 0u);
  EXPECT_EQ(tasks::gTaskManager->live_count, 0);
  EXPECT_EQ(data::gResourceLoaderStorage->closed, 1);
  EXPECT_EQ(*data::gLoaderAddress, 0u) << "the closed loader is unpublished";
  EXPECT_EQ(draw::gDrawAssetModule->directory_request, 0u);
  EXPECT_EQ(core::gJobSystem->worker_count, 0);
  EXPECT_EQ(core::gAppState->loop_handler, 0u);
  // The draw side gave back what its start-up took.
  EXPECT_EQ(*camera::gBurstRecordTable, 0u);
  EXPECT_EQ(*effects::gInstanceRecords, 0u);
  const effects::SpriteBatchStreams& released = effects::gSpriteBatchStatics->streams;
  for (uint32_t i = 0; i < effects::kSpriteBatchStreamCount; ++i) EXPECT_EQ((&released.position[0])[i], 0u) << i;
  EXPECT_EQ(*score::gSlotBankPointer, 0u) << "the stage reference released the shadow slot bank";
  kernel::SystemVblankSource().Stop();
  data::ShutdownFileLayer();
}

}  // namespace
}  // namespace korvend::flow
