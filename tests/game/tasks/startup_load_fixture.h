#pragma once
// The start-up load task over the real draw, scene, sprite and text modules
// and the stand-ins of the modules not built yet, one frame at a time. The
// loader is never pumped: a test ends a load by putting its owner's state
// word where a finished load leaves it, and holds one the same way.

#include "game/tasks/startup_load_task.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/installed_scene_banks.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <array>
#include <optional>
#include <vector>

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
  scene::SceneObject& Object() { return *Scene()->get(); }

  // The loads InitDrawServices starts.
  static void FinishDrawServiceLoads();
  // Scene bank 8 (its models in place) and asset slot 10.
  void FinishOwnLoads();
  // Every shared load started in state 1 that does not complete at once.
  void FinishSharedLoads();
  void FinishFigureDataLoads();
  // The times of the animation labels of the task's three names that bank 8
  // will hold: the first at 0, the region's alternative at `alt_start`, the
  // second name at `end` (the animation runs end steps).
  void DefineAnimation(float end, float alt_start = 0.0f);
  // Gives bank 8 two locators under the task's node, at these places (model
  // space), the second with this alpha curve; without, the node has none.
  void DefineLocators(float ax, float ay, float bx, float by, float b_alpha);
  // Bank 8's two models (one per region class) with the task's node, labels
  // and locators.
  void InstallStartupBank();

  uint32_t text_table_ = 0;
  std::vector<uint32_t> figure_files_;

 private:
  korvend::test::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
  korvend::test::InstalledSceneBanks banks_;
  float animation_end_ = 120.0f;
  float alt_start_ = 0.0f;
  std::optional<std::array<float, 5>> locators_;
};

}  // namespace korvend::tasks::test
