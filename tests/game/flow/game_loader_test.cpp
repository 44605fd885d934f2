// The game's frames and its resource loader: the start-up creates the
// loader, every frame pumps it, a halted loader stops the task passes, and a
// file missing from the game data ends the program through the console's
// disc-error screen.

#include "game/memory/heap_set.h"
#include "game/core/job_workers.h"
#include "game/memory/memory_hooks.h"
#include "game/core/system_state.h"
#include "game/memory/xmem_alloc.h"
#include "game/data/file_layer.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_frame_handlers.h"
#include "game/flow/game_frame_record.h"
#include "game/stage/game_start.h"
#include "game/flow/input_state_block.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xam/dirty_disc.h"
#include "platform/xapi/performance_counter.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/start_up_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace korvend::flow {
namespace {

// Boots the game once per test over a fresh heap set and drives its loader by calling
// GameLoopFrame by hand. One request record and its path text live in a guest region committed for
// the whole suite, and Submit hands both to the loader. A submitted load moves on only as frames
// run, so the first test polls the request between frames. What a missing file does depends on the
// dirty-disc setting: the first test keeps the process alive, the second lets a child process end.
constexpr uint32_t kRegion = 0x6C400000;
constexpr uint32_t kRequest = kRegion;
constexpr uint32_t kPath = kRegion + 0x100;

class GameLoaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    vela::GuestMemory::Commit(kRegion, 0x1000, "game loader test");
  }
  void SetUp() override {
    core::InitHeapSet();
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    core::InstallRuntimeAllocator();
    core::InitMemoryHooks();
    ASSERT_EQ(render::InitGraphicsDevice(), 1u);
    kernel::SystemVblankSource().Start();
    data::InitFileLayer();
    // Built before main by the initialiser table: the task passes empty the
    // draw layers.
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    // The region outlives a single test, so the record is wiped before InitLoadRequest; otherwise
    // it would start with whatever the previous test's load left in it.
    std::memset(vela::GuestMemory::HostAddress(kRequest), 0, sizeof(data::LoadRequest));
    data::InitLoadRequest(kRequest);
    // What the start-up load task asks for.
    test::WriteStartUpFiles(folder_.root());
  }
  void TearDown() override {
    kernel::SystemVblankSource().Stop();
    core::StopJobSystem();
  }

  // Each call reuses the same record and path buffer, which is why the first test releases its
  // finished load before submitting again.
  static bool Submit(const char* path) {
    WriteGuestString(kPath, path, 0x100);
    return data::SubmitLoadRequest(kRequest, kPath, core::kGameHeapSlot);
  }

  GuestThreadContext thread_;
  test::GameDataFolder folder_;
};

TEST_F(GameLoaderTest, FramesPumpTheLoaderAndAHaltedLoaderStopsTheTaskPasses) {
  stage::StartGame(0, GuestPtr<GuestPtr<char>>());
  EXPECT_NE(*stage::gLoaderHandle, 0u);
  EXPECT_EQ(*data::gLoaderAddress, data::gResourceLoaderStorage.address());
  EXPECT_EQ(*data::gLoaderAcquisitions, 1u);

  folder_.Write("demo/pad.bin", std::string_view("frames"));
  ASSERT_TRUE(Submit("demo/pad.bin"));
  // The bound turns a stuck load into a failed size check below instead of a hang. The 1 ms sleep
  // applies only in the reading state, giving the read some real time between frames.
  for (int i = 0; i < 10'000 && data::IsLoadRequestBusy(kRequest); ++i) {
    GameLoopFrame();
    if (data::LoadRequestAt(kRequest).state == data::kLoadReading) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The file holds the six characters of "frames", hence size 6.
  ASSERT_EQ(data::GetLoadRequestSize(kRequest), 6u) << "the frames read the file";
  data::ReleaseLoadRequest(kRequest);

  // Without this the missing file would end the test program, as the next test expects.
  xam::KeepTitleAfterDirtyDisc(true);
  EXPECT_FALSE(Submit("demo/none.bin"));
  ASSERT_TRUE(data::IsLoaderHalted());
  // Both counters are sampled after the halt, so the two frames below must add 2 to the frame
  // count and 0 to the pass count.
  uint32_t passes = gInputStateBlock->frame_counter;
  uint32_t frames = gGameFrameRecord->frame_count;
  GameLoopFrame();
  GameLoopFrame();
  EXPECT_EQ(gInputStateBlock->frame_counter, passes) << "no task pass runs while the loader is halted";
  EXPECT_EQ(gGameFrameRecord->frame_count, frames + 2) << "the frames go on";
  xam::KeepTitleAfterDirtyDisc(false);
}

TEST_F(GameLoaderTest, MissingFileEndsTheProgramThroughTheDiscErrorScreen) {
  // SetUp has already started threads, so the child re-executes the test binary instead of
  // continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        stage::StartGame(0, GuestPtr<GuestPtr<char>>());
        Submit("demo/none.bin");
        // The screen's thread ends the program while the frames go on.
        for (int i = 0; i < 100'000; ++i) GameLoopFrame();
      },
      ::testing::ExitedWithCode(xam::kDiscErrorExitStatus), "could not be read .*demo/none.bin");
}

}  // namespace
}  // namespace korvend::flow
