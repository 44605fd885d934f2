// A stage intro scene played through the real loader with the effect
// manager and the actor pool live: its timed records fire streak actors of
// kinds 13 and 14, which fly their travel distance and are released, its
// effect records take their objects, and the scene ends and the layer stops.
// The stage ending's main modes play the ending scene through its length.

#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_pool_update.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "tests/game/stage/scene_effects_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

#include <memory>
#include <set>
#include <string>

namespace korvend::stage::test {
namespace {

class IntroSceneTest : public SceneEffectsTest {
 protected:
  void SetUp() override {
    SceneEffectsTest::SetUp();
    loader_ = std::make_unique<korvend::test::FreshLoader>();
    const uint32_t task = actors::CreateActorPoolTask(0);
    ASSERT_NE(task, 0u);
    tasks::RunTaskInitNow(tasks::TaskPtr(task));
    pool_ = actors::FindActorPoolWork();
    for (int i = 0; i < tools::kIntroSceneCount; ++i) {
      folder_.Write("layer/" + std::string(tools::kIntroSceneNames[i]) + ".lyr",
                    tools::WriteSceneLayer(tools::DemoIntroScene(i)));
    }
    folder_.Write("layer/" + std::string(tools::kEndingSceneName) + ".lyr",
                  tools::WriteSceneLayer(tools::DemoEndingScene()));
  }
  void TearDown() override {
    tasks::DestroyAllTasks();  // the running scene stops before its data goes
    loader_.reset();
    SceneEffectsTest::TearDown();
  }
  // The kinds of the pool's active nodes.
  std::set<int32_t> ActiveKinds() const {
    std::set<int32_t> kinds;
    for (uint32_t node = actors::PoolAt(pool_).header.active_head; node != 0u; node = actors::NodeAt(node).next) {
      kinds.insert(actors::NodeAt(node).spawn.kind_index);
    }
    return kinds;
  }
  int32_t ActiveCount() const { return actors::PoolAt(pool_).header.active_count; }

  korvend::test::GameDataFolder folder_;
  std::unique_ptr<korvend::test::FreshLoader> loader_;
  uint32_t pool_ = 0;
};

TEST_F(IntroSceneTest, TheFirstIntroSceneFiresStreaksThatFlyAndAreReleased) {
  for (const int32_t mode : {kFirstIntroSceneMode, kFirstIntroSceneMode + 4}) {
    SetSceneLayerMode(mode);
    std::set<int32_t> kinds;
    int32_t effects_in_use = 0;
    int frame = 0;
    for (; frame < 600 && (frame < 2 || GetSceneLayerMode() != 0); ++frame) {
      StepSceneLayer(work_);
      actors::ActorPoolUpdate(pool_);
      for (const int32_t k : ActiveKinds()) kinds.insert(k);
      int32_t in_use = 0;
      for (const SceneEffectRecord& r : work_->effects) in_use += r.in_use != 0u ? 1 : 0;
      effects_in_use = std::max(effects_in_use, in_use);
    }
    EXPECT_EQ(GetSceneLayerMode(), 0) << "mode " << mode << " ended within " << frame << " frames";
    EXPECT_GT(frame, 60) << "mode " << mode << " played its scene";
    EXPECT_EQ(kinds, (std::set<int32_t>{13, 14})) << "mode " << mode;
    EXPECT_GE(effects_in_use, 5) << "mode " << mode;
    for (int k = 0; k < 600 && ActiveCount() > 0; ++k) actors::ActorPoolUpdate(pool_);
    EXPECT_EQ(ActiveCount(), 0) << "every streak flew its distance and was released";
  }
}

// The ending's main modes (variant and player type 0..2 each) hold the
// layer for the ending scene's length, so the end of game's result board,
// which ends with the mode, can show; the closing modes stop at once.
TEST_F(IntroSceneTest, TheEndingsMainModesPlayTheEndingSceneThroughItsLength) {
  struct Case {
    int32_t mode;
    bool plays;
  } const cases[] = {{40, true}, {42, true}, {46, true}, {54, true}, {43, false}, {45, false}, {55, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetSceneLayerMode(c.mode);
    int frame = 0;
    for (; frame < 2 * tools::kEndingSceneLength && (frame < 2 || GetSceneLayerMode() != 0); ++frame) {
      StepSceneLayer(work_);
    }
    EXPECT_EQ(GetSceneLayerMode(), 0) << "ended within " << frame << " frames";
    if (c.plays) {
      EXPECT_GE(frame, tools::kEndingSceneLength) << "played the whole scene";
    } else {
      EXPECT_LE(frame, 2) << "nothing to play";
    }
  }
}

}  // namespace
}  // namespace korvend::stage::test
