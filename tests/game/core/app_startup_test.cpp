// The title's start-up: the framework's steps in their fixed order, then the
// game's, each with its effect in place by the time the next one begins.

#include "app_test_support.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/start_up_files.h"
#include "game/core/job_workers.h"
#include "game/memory/small_block_pool.h"
#include "game/core/system_state.h"
#include "game/data/event_bus.h"
#include "game/data/file_layer.h"
#include "game/flow/game_frame_handlers.h"
#include "game/camera/state/startup_flag.h"
#include "game/render/gl/gl_render_state.h"
#include "game/services/platform_services.h"
#include "game/sprites/sprite_queue.h"
#include "game/tasks/input_map.h"
#include "platform/kernel/object_table.h"
#include "platform/xapi/file_cache.h"

#include <map>

namespace korvend::core::test {
namespace {

// What the start-up has done when a step begins.
struct Progress {
  bool pool_built;
  bool time_base_set;
  uint32_t frames_presented;
  bool system_ready;
};

Progress Now() {
  return {gSmallBlockHooks->alloc == GuestAddressOf<&SmallBlockPoolAlloc>(), gSystemState->ticks_per_microsecond != 0,
          AppFixture::SwapsQueued(), IsSystemStateReady() != 0};
}

class AppStartupTest : public AppFixture {
 public:
  AppStartupTest() : AppFixture({}) { ::korvend::test::WriteStartUpFiles(folder_.root()); }

 private:
  ::korvend::test::GameDataFolder folder_;
};

TEST_F(AppStartupTest, InitGameAppBringsTheFrameworkUpInOrderThenStartsTheGame) {
  ASSERT_FALSE(Now().pool_built) << "another test built the pool; this one must be the first";
  std::map<std::string, Progress> progress_at_step;
  // Each step's line is logged as the step begins: take a snapshot then.
  ObserveEvents([&](const std::string& line) { progress_at_step[line] = Now(); });
  uint32_t app = GuestBlock(sizeof(GameApp));
  ConstructGameApp(GuestPtr<GameApp>(app), 0, GuestPtr<GuestPtr<char>>(0));
  // Built before main by the initialiser table; starting the game resets it.
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));

  EXPECT_TRUE(InitGameApp(GuestPtr<GameApp>(app)));

  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "Start-up: small-block pool", "Start-up: platform services", "Start-up: file layer",
                          "Start-up: audio front end", "Start-up: effect module", "Start-up: graphics device",
                          "Start-up: built-in programs", "Start-up: start-up frame", "Start-up: system state",
                          "Start-up: heap set", "Start-up: settings", "Start-up: input map",
                          "Start-up: event table", "Start-up: game",
                          "Title started: small-block pool, platform services, file layer, audio front end, "
                          "effect module, graphics device, built-in programs, start-up frame, system state, "
                          "heap set, settings, input map, event table, game"}));
  EXPECT_FALSE(progress_at_step["Start-up: small-block pool"].pool_built);
  EXPECT_TRUE(progress_at_step["Start-up: platform services"].pool_built);
  EXPECT_FALSE(progress_at_step["Start-up: platform services"].time_base_set);
  EXPECT_TRUE(progress_at_step["Start-up: file layer"].time_base_set);
  // The device's set-up presents its own cleared frame; then one empty frame,
  // cleared to the start-up colour, before the system state is ready.
  EXPECT_EQ(progress_at_step["Start-up: start-up frame"].frames_presented, 1u);
  EXPECT_EQ(progress_at_step["Start-up: system state"].frames_presented, 2u);
  EXPECT_FALSE(progress_at_step["Start-up: system state"].system_ready);
  EXPECT_TRUE(progress_at_step["Start-up: heap set"].system_ready);
  const render::GlRenderState& frame = render::RenderState();
  EXPECT_EQ((std::array<float, 4>{frame.tracked.clear_color[0], frame.tracked.clear_color[1], frame.tracked.clear_color[2], frame.tracked.clear_color[3]}),
            (std::array<float, 4>{0, 0, 0, 1}));

  EXPECT_NE(uint32_t{gAppState->notification_listener}, 0u);
  // A North American console set to English: region class 1, English texts.
  EXPECT_EQ(GetRegionClass(), 1u);
  EXPECT_EQ(GetLanguageClass(), 1u);
  EXPECT_EQ(*camera::gStartupFlag, 1);
  EXPECT_EQ(int32_t{tasks::gInputMap->sources[1].controller}, 1);
  EXPECT_EQ(uint32_t{data::gEventTable->initialised}, 1u);
  xapi::FileCacheState file_cache = xapi::GetFileCacheState();
  EXPECT_TRUE(file_cache.running);
  EXPECT_EQ(file_cache.size, data::kFileCacheBytes);
  for (const data::FileLayerRecord& record : data::gFileLayerTable->records) {
    EXPECT_NE(kernel::LookupHandle(record.event), nullptr) << "event of file record " << record.id;
  }
  EXPECT_EQ(uint32_t{gAppState->loop_handler}, GuestAddressOf<&flow::GameLoopFrame>());
  EXPECT_EQ(uint32_t{gAppState->frame_handler}, GuestAddressOf<&flow::GameDrawFrame>());
  EXPECT_EQ(int32_t{gJobSystem->worker_count}, 2);
  EXPECT_EQ(*services::gGameStarted, 1);
  StopJobSystem();
}

}  // namespace
}  // namespace korvend::core::test
