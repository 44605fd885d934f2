// The shared overlay object: created and destroyed on its handle word, and
// reset by the advance once its animation has finished.

#include "game/ui/shared_overlay_object.h"

#include "game/memory/heap_set.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::ui {
namespace {

class SharedOverlayObjectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    *gSharedOverlayObject = scene::SceneObjectHandle();
  }
  void TearDown() override { DestroySharedOverlayObject(); }

  // A set-up object playing 0..10 without a loop, at `time`, one unit a step.
  static scene::SceneObject& Playing(float time) {
    scene::SceneObject& object = *gSharedOverlayObject->get();
    object.flags = scene::kSceneObjectSetUp;
    object.start = 0.0f;
    object.end = 10.0f;
    object.time = time;
    object.rate = 1.0f;
    object.step = 1.0f;
    return object;
  }

  GuestThreadContext thread_;
};

TEST_F(SharedOverlayObjectTest, CreateAndDestroyUseTheHandleWord) {
  CreateSharedOverlayObject();
  ASSERT_TRUE(*gSharedOverlayObject);
  DestroySharedOverlayObject();
  EXPECT_FALSE(*gSharedOverlayObject);
}

TEST_F(SharedOverlayObjectTest, AdvanceResetsTheObjectOnlyWhenItsAnimationFinished) {
  CreateSharedOverlayObject();
  scene::SceneObject& object = Playing(2.0f);
  AdvanceSharedOverlayObject();
  EXPECT_EQ(object.time, 3.0f);
  EXPECT_EQ(object.flags, scene::kSceneObjectSetUp) << "still playing: kept";

  Playing(9.5f);
  AdvanceSharedOverlayObject();
  EXPECT_EQ(object.flags, 0u) << "finished: reset";
  EXPECT_TRUE(*gSharedOverlayObject) << "a reset keeps the object";
}

}  // namespace
}  // namespace korvend::ui
