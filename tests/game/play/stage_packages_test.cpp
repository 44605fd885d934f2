// The stage's sprite packages and its model package as the stage load uses
// them: which packages a stage and a player type ask for, the wait on them,
// and a release that frees nothing twice.

#include "tests/game/flow/stage_load_fixture.h"

#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_task.h"
#include "game/play/stage_sprite_packages.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

#include <utility>

namespace korvend::play {
namespace {

using flow::test::StageLoadTest;

class StagePackagesTest : public StageLoadTest {};

TEST_F(StagePackagesTest, TheModelPackageFollowsThePlayerTypeAndIsPendingUntilLoaded) {
  struct Case {
    int32_t type;
    int32_t slot;
  };
  for (const Case& c : {Case{0, 31}, Case{1, 31}, Case{2, 41}}) {
    SCOPED_TRACE(c.type);
    stage_events::ResetStageEventStatus();
    EXPECT_EQ(stage_events::IsStageModelPackagePending(), 0u) << "nothing requested yet";
    SetPlayer(c.type, 0);
    Package(c.slot).loaded = 0;
    stage_events::RequestStageModelPackage();
    EXPECT_EQ(Package(c.slot).references, kBaseReferences + 1);
    EXPECT_EQ(stage_events::gStageEventStatus->result_sprite_type, c.type);
    EXPECT_EQ(stage_events::IsStageModelPackagePending(), 1u);
    Package(c.slot).loaded = 1;
    EXPECT_EQ(stage_events::IsStageModelPackagePending(), 0u);
    Package(c.slot).references = kBaseReferences;
  }
}

TEST_F(StagePackagesTest, TheHeldModelPackageIsReleasedOnceAndNothingWithoutAHold) {
  for (const auto& [type, slot] : {std::pair{0, 31}, std::pair{2, 41}}) {
    SCOPED_TRACE(type);
    stage_events::ResetStageEventStatus();
    SetPlayer(type, 0);
    stage_events::RequestStageModelPackage();
    stage_events::ReleaseStageSpritePackage();
    stage_events::ReleaseStageSpritePackage();
    EXPECT_EQ(Package(slot).references, kBaseReferences) << "released once";
  }
  // Neither a reset nor the task's exit leaves a hold behind that a later
  // release would take from package 31.
  stage_events::ResetStageEventStatus();
  stage_events::ReleaseStageSpritePackage();
  EXPECT_EQ(Package(31).references, kBaseReferences);
  stage_events::StageEventExit(GuestPtrTo(stage_events::gStageEventStatus.get()));
  const int32_t after_exit = Package(31).references;
  stage_events::ReleaseStageSpritePackage();
  EXPECT_EQ(Package(31).references, after_exit);
}

TEST_F(StagePackagesTest, StagePackagesLoadWaitAndReleaseOnce) {
  flow::SetStageNumber(0);
  LoadStageSpritePackages(0);
  for (int32_t slot : {20, 21, 22}) EXPECT_EQ(Package(slot).references, kBaseReferences + 1) << slot;
  EXPECT_EQ(SwitchStageSpritePackages(), 0u);
  Package(22).loaded = 0;
  EXPECT_EQ(SwitchStageSpritePackages(), 1u);
  ReleaseStageSpritePackages();
  ReleaseStageSpritePackages();
  for (int32_t slot : {20, 21, 22}) EXPECT_EQ(Package(slot).references, kBaseReferences) << slot;
  EXPECT_EQ(SwitchStageSpritePackages(), 0u) << "no entry, nothing to wait for";
}

TEST_F(StagePackagesTest, AStageWithoutPackagesHoldsNone) {
  // Stage 26 (the figure show) lists none: nothing is requested, waited for
  // or released, and nothing is wrong.
  korvend::test::LogRecorder log;
  flow::SetStageNumber(26);
  LoadStageSpritePackages(0);
  EXPECT_EQ(SwitchStageSpritePackages(), 0u);
  ReleaseStageSpritePackages();
  for (int32_t slot : {0, 20, 21, 22}) EXPECT_EQ(Package(slot).references, kBaseReferences) << slot;
  EXPECT_THAT(log.TextsAtOrAbove(spdlog::level::warn), testing::IsEmpty());
  // A stage number outside the game's stages is a fault of its caller.
  for (int32_t stage : {-1, kStageSpritePackageStages}) {
    flow::SetStageNumber(stage);
    LoadStageSpritePackages(0);
    EXPECT_EQ(gStageSpritePackages->held, 0u) << stage;
    ReleaseStageSpritePackages();
    EXPECT_EQ(Package(0).references, kBaseReferences) << "no slot of a zeroed entry is released";
  }
  EXPECT_EQ(log.TextsAtOrAbove(spdlog::level::warn).size(), 2u);
}

}  // namespace
}  // namespace korvend::play
