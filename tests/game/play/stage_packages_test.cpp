// The stage's sprite packages and its model package as the stage load uses
// them: which packages a stage and a player type ask for, the wait on them,
// and a release that frees nothing twice.

#include "tests/game/flow/stage_load_fixture.h"

#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_status.h"
#include "game/play/stage_sprite_packages.h"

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

TEST_F(StagePackagesTest, TheResetClearsTheStatusAndMarksWord320) {
  stage_events::gStageEventStatus->end_result = 2;
  stage_events::gStageEventStatus->flags = stage_events::StageEventFlag::Fading;
  EXPECT_EQ(stage_events::GetStageEventWordB(), 2);
  EXPECT_EQ(stage_events::IsStageEventFlagB(), 1u);
  stage_events::ResetStageEventStatus();
  EXPECT_EQ(stage_events::GetStageEventWordB(), 0);
  EXPECT_EQ(stage_events::IsStageEventFlagB(), 0u);
  EXPECT_EQ(stage_events::gStageEventStatus->recorded_level, -1);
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
  for (int32_t stage : {-1, kStageSpritePackageStages}) {
    flow::SetStageNumber(stage);
    LoadStageSpritePackages(0);
    EXPECT_EQ(gStageSpritePackages->held, 0u) << stage;
    ReleaseStageSpritePackages();
    EXPECT_EQ(Package(0).references, kBaseReferences) << "no slot of a zeroed entry is released";
  }
}

}  // namespace
}  // namespace korvend::play
