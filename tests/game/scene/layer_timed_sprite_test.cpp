/*
 * Checks when the layer's timed sprite is queued and where it lands: the fixture puts a task
 * manager and an active scene layer on top of the model draw setup, and the test writes the
 * layer's time directly, draws, and reads the sprite queue back.
 */
#include "game/memory/heap_set.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "tests/support/active_scene_layer.h"
#include "game/scene/layer_timelines.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "tests/game/scene/model_draw_fixture.h"

#include <cstring>

namespace korvend::scene::test {
namespace {

class LayerTimedSpriteTest : public ModelDrawFixture {
 protected:
  void SetUp() override {
    ModelDrawFixture::SetUp();
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    work_ = korvend::test::MakeActiveSceneLayer(stage::kLayerActive);
    ASSERT_TRUE(work_);
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    ModelDrawFixture::TearDown();
  }

  GuestPtr<stage::SceneLayerWork> work_;
};

TEST_F(LayerTimedSpriteTest, DrawsElement39OfSlot21InsideItsFrames) {
  const struct {
    // The sprite shows from 361.0 up to but not including 621.0, so 620.9 still draws.
    float time;
    bool drawn;
  } cases[] = {{360.9f, false}, {361.0f, true}, {620.9f, true}, {621.0f, false}};
  for (const auto& c : cases) {
    // The queue carries over between draws; without the reset an earlier case's sprite would be
    // counted again.
    ResetQueue();
    work_->time = c.time;
    DrawLayerTimedSprite(work_);
    EXPECT_EQ(DrawnElements(), c.drawn ? std::vector<uint32_t>{39} : std::vector<uint32_t>{}) << c.time;
  }
  // The last case, 621.0, queued nothing, so the queue is still empty here.
  work_->time = 400.0f;
  DrawLayerTimedSprite(work_);
  ASSERT_EQ(Drawn().size(), 1u);
  EXPECT_EQ(Drawn()[0].position, (std::array<float, 3>{0.0f, 0.0f, 0.0f})) << "drawn at the identity";
}

}  // namespace
}  // namespace korvend::scene::test
