#pragma once
// The start-up load task over the real draw, scene, sprite and text modules
// and the stand-ins of the modules not built yet, one frame at a time. The
// loader is never pumped: a test ends a load by putting its owner's state
// word where a finished load leaves it, and holds one the same way.

#include "game/tasks/startup_load_task.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvend::tasks::test {

class StartupLoadFixture : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates task 2 and runs one pass (its init, then its first update).
  void Start();
  void Pass();
  void DrawPass();
  StartupLoadWork& Work();
  scene::SceneHandlePtr Scene();

  // The loads InitDrawServices starts.
  static void FinishDrawServiceLoads();
  // Scene bank 8 and asset slot 10.
  static void FinishOwnLoads();
  // Every shared load started in state 1 that does not complete at once.
  void FinishSharedLoads();
  // The scene animation labels of the task's three names: the first two at
  // 0, the second name at `end` (the animation runs end steps).
  static void DefineAnimation(float end);

  uint32_t text_table_ = 0;

 private:
  korvend::test::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
};

}  // namespace korvend::tasks::test
