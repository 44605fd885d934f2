// The stage's sprite packages and its model package as the stage load uses
// them: which packages a stage and a player type ask for, the wait on them,
// and a release that frees nothing twice.

#include "tests/game/flow/stage_load_fixture.h"

#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_task.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

#include <array>
#include <utility>

namespace korvend::object_pool {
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

// Stage s's layout entry lists the given packages.
void ListPackages(int32_t stage, std::array<int32_t, 3> slots) {
  PoolLayoutEntry& entry = (*object_pool::kPoolLayoutTable)[static_cast<size_t>(stage)];
  for (size_t i = 0; i < slots.size(); ++i) entry.spritePackages[i] = slots[i];
}

class StageSpritePackagesTest : public StagePackagesTest {
 protected:
  void TearDown() override {
    *object_pool::kPoolLayoutTable = object_pool::kPoolLayoutTable.value();
    StagePackagesTest::TearDown();
  }
};

TEST_F(StageSpritePackagesTest, AStagesPackagesAreHeldWaitedForByTheFirstAndReleasedOnce) {
  ListPackages(5, {7, -1, 3});
  flow::SetStageNumber(5);
  LoadStageSpritePackages(0);
  EXPECT_EQ(*gHeldPackageStage, 5);
  for (int32_t slot : {7, 3}) EXPECT_EQ(Package(slot).references, kBaseReferences + 1) << slot;
  EXPECT_EQ(Package(4).references, kBaseReferences);
  Package(3).loaded = 0;
  EXPECT_EQ(SwitchStageSpritePackages(), 0u) << "only the first package is waited for";
  EXPECT_EQ(SwitchStageSpritePackages(), 0u) << "the held stage is the current one";
  Package(7).loaded = 0;
  EXPECT_EQ(SwitchStageSpritePackages(), 1u);
  ReleaseStageSpritePackages();
  ReleaseStageSpritePackages();
  EXPECT_EQ(*gHeldPackageStage, -1);
  for (int32_t slot : {7, 3}) EXPECT_EQ(Package(slot).references, kBaseReferences) << slot;
}

TEST_F(StageSpritePackagesTest, TheSwitchMovesTheHeldPackagesToTheCurrentStage) {
  ListPackages(4, {7, -1, -1});
  ListPackages(9, {3, 8, -1});
  flow::SetStageNumber(4);
  LoadStageSpritePackages(0);
  flow::SetStageNumber(9);
  Package(3).loaded = 0;
  EXPECT_EQ(SwitchStageSpritePackages(), 1u) << "the switch itself";
  EXPECT_EQ(*gHeldPackageStage, 9);
  EXPECT_EQ(Package(7).references, kBaseReferences);
  for (int32_t slot : {3, 8}) EXPECT_EQ(Package(slot).references, kBaseReferences + 1) << slot;
  EXPECT_EQ(SwitchStageSpritePackages(), 1u) << "9's first package is still loading";
  Package(3).loaded = 1;
  EXPECT_EQ(SwitchStageSpritePackages(), 0u);
  ReleaseStageSpritePackages();
}

TEST_F(StageSpritePackagesTest, AStageWithoutPackagesOrNothingHeldDoesNotHoldTheStart) {
  // Stage 2 lists none: it counts as loaded, so the switch moves on.
  ListPackages(6, {7, -1, -1});
  flow::SetStageNumber(2);
  LoadStageSpritePackages(0);
  flow::SetStageNumber(6);
  EXPECT_EQ(SwitchStageSpritePackages(), 1u);
  EXPECT_EQ(*gHeldPackageStage, 6);
  EXPECT_EQ(SwitchStageSpritePackages(), 0u);
  ReleaseStageSpritePackages();
  // With nothing held the current stage's packages are requested and held.
  EXPECT_EQ(SwitchStageSpritePackages(), 1u);
  EXPECT_EQ(*gHeldPackageStage, 6);
  EXPECT_EQ(Package(7).references, kBaseReferences + 1);
  ReleaseStageSpritePackages();
  // A number that is not a stage holds no packages (logged).
  korvend::test::LogRecorder log;
  flow::SetStageNumber(kPoolStageLayoutCount);
  LoadStageSpritePackages(0);
  ReleaseStageSpritePackages();
  EXPECT_EQ(Package(0).references, kBaseReferences);
  EXPECT_EQ(log.TextsAtOrAbove(spdlog::level::warn).size(), 2u);
}

}  // namespace
}  // namespace korvend::object_pool
