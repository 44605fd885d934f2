// Task 11, the ground layer pool: its init, update, draw and exit, the one
// saved copy of layer 0, the live layer's release and the accessors other
// code reads it through.

#include "tests/game/object_pool/ground_pool_fixture.h"

#include "game/flow/frame_draw_state.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/score/sdcl_task.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"

#include <cmath>
#include <limits>

namespace korvend::object_pool::test {
namespace {

// Both lie in the range where a layout's index equals its number, so after a push layer 0 reports
// kind 13 or 24 and the tests can tell which layout is live.
constexpr uint32_t kStageLayoutA = 13;
constexpr uint32_t kStageLayoutB = 24;

// Packs the float channels back into one number with channel 0 in the high byte. Rounding is
// needed because 32 / 255 x 255 may come out just below 32, and truncation would then give 31.
uint32_t ClearColour() {
  const auto& c = *flow::gFrameClearColor;
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
  return byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

TEST_F(GroundPoolTest, TheCreatorAtItsImageAddressMakesTasksTwelveElevenAndSdclWithItsOptions) {
  // The creator passes this option on to all three tasks, where it shows as the kTaskHeld flag.
  constexpr uint32_t kHeld = 2;
  // Called by address through CallGuest, so the test also covers the function table's entry for
  // it.
  ASSERT_EQ(CallGuest<uint32_t>(0x82220E38u, kHeld), 1u);
  for (const tasks::TaskPtr task : {tasks::FindLiveTask(kKeyRegistryTaskId), tasks::FindLiveTask(kPoolTaskId),
                                    tasks::FindTaskByTag(score::kSdclTag)}) {
    ASSERT_TRUE(task);
    EXPECT_NE(task->flags.get() & tasks::kTaskHeld, 0u);
  }
  EXPECT_EQ(Work().stageNumber.get(), kEmptyStage) << "task 11's init ran at once";
}

TEST_F(GroundPoolTest, InitSetsUpTheStagesLayoutAsTheLiveLayer) {
  CreatePool();
  PoolWorkArea& work = Work();
  // The first-update flag is set by creation alone; updateCount is still 0 then and reaches 1 with
  // the first explicit update.
  EXPECT_EQ(work.flags.get(), kPoolDrawEnabled | kPoolFirstUpdateDone);
  EXPECT_EQ(work.stageNumber.get(), kEmptyStage);
  EXPECT_EQ(work.pendingLayout.get(), -1);
  EXPECT_EQ(Layer(0).flags.get(), kLayerInUse | kLayerTilesDrawn | kLayerDrawn | kLayerRunsCallback);
  EXPECT_EQ(Layer(0).layoutKind.get(), kEmptyStage);
  EXPECT_EQ(Layer(0).layoutEntry.get(), GuestPtrTo(&EntryOf(kEmptyStage)).address());
  // Unused layers are all zero bytes after init, unlike a layer emptied by a pop, whose sprite ids
  // are -1.
  for (uint32_t i : {1u, 2u, 3u}) EXPECT_TRUE(AllZero(Layer(i))) << i;
  EXPECT_EQ(GetTask11ParamKey(), kEmptyStage);
  EXPECT_EQ(gPoolLayerOverride->enabled.get(), 0);
}

TEST_F(GroundPoolTest, InitReleasesThePackagesOfAnotherHeldStage) {
  EntryOf(2).spritePackages[0] = 7;
  // The packages are loaded while stage 2 is current, and the stage changes before the pool is
  // made. Init thus finds packages held for a stage other than its own.
  flow::SetStageNumber(2);
  LoadStageSpritePackages(0);
  auto& slot = sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(7));
  // Read after the load, so it includes the reference that init has to give back.
  const int32_t held = slot.references;
  flow::SetStageNumber(kEmptyStage);
  CreatePool();
  EXPECT_EQ(*gHeldPackageStage, -1);
  EXPECT_EQ(slot.references.get(), held - 1);
}

TEST_F(GroundPoolTest, TheUpdateRunsItsStepsAndKeepsLayerZerosValues) {
  CreatePool();
  PoolWorkArea& work = Work();
  const uint32_t address = tasks::FindTaskWorkArea(kPoolTaskId);
  Layer(0).position[0] = 3.0f;
  // The first update finds the override disabled, leaves the 3 in place and captures it. The
  // second applies the capture before taking a new one, so the 9 goes back to 3; in the opposite
  // order the 9 would be captured and kept.
  UpdateLargePoolTask(address);
  EXPECT_EQ(work.updateCount.get(), 1u);
  EXPECT_EQ(gPoolLayerOverride->enabled.get(), 1);
  EXPECT_EQ(gPoolLayerOverride->position[0].get(), 3.0f);
  // Another task's write between updates is undone by the next one.
  Layer(0).position[0] = 9.0f;
  UpdateLargePoolTask(address);
  EXPECT_EQ(Layer(0).position[0].get(), 3.0f);
  EXPECT_EQ(work.updateCount.get(), 2u);
  // A requested transition starts in the update: not ready, not faded in.
  SetTask11Stage(7, 0);
  SetTask11ModeBytes(1, 0);
  UpdateLargePoolTask(address);
  EXPECT_EQ(work.phase.get(), 1);
  EXPECT_EQ(GetTask11StateByte(), 0u);
  EXPECT_EQ(IsTask11ValueNear(), 0u);
}

TEST_F(GroundPoolTest, TwoPushesAndOnePopRestoreTheStagesLayout) {
  CreatePool();
  // Layer 3 is the one place for a saved layout. This push moves the stage's kind 5 there and sets
  // up 13 in layer 0; a second push that saved again would overwrite the 5 and lose the way back.
  PushPoolLayout(kStageLayoutA);
  EXPECT_EQ(Layer(0).layoutKind.get(), static_cast<int32_t>(kStageLayoutA));
  EXPECT_EQ(Layer(3).layoutKind.get(), kEmptyStage);
  EXPECT_NE(Layer(3).flags & kLayerInUse, 0u);
  EXPECT_EQ(Layer(0).flags & (kLayerRunsCallback | kLayerDrawn), kLayerRunsCallback | kLayerDrawn);
  PushPoolLayout(kStageLayoutB);  // a layout is saved already: ignored
  EXPECT_EQ(Layer(0).layoutKind.get(), static_cast<int32_t>(kStageLayoutA));
  PopPoolLayout();
  EXPECT_EQ(Layer(0).layoutKind.get(), kEmptyStage);
  EXPECT_EQ(Layer(3).flags.get(), 0u);
  EXPECT_EQ(Layer(3).tiles[0].spriteId.get(), -1) << "the saved layer is cleared";
  // A pop with nothing saved leaves layer 0 as it is.
  Layer(0).position[1] = 4.0f;
  PopPoolLayout();
  EXPECT_EQ(Layer(0).layoutKind.get(), kEmptyStage);
  EXPECT_EQ(Layer(0).position[1].get(), 4.0f);
}

TEST_F(GroundPoolTest, ReleasingTheLiveLayerZeroesItAndTheSceneKeyFallsBackToTheStage) {
  CreatePool();
  PushPoolLayout(kStageLayoutA);
  // The key is layer 0's kind while that layer is in use, here 13, and the stage number 5 once it
  // is released.
  EXPECT_EQ(GetTask11ParamKey(), static_cast<int32_t>(kStageLayoutA));
  ReleasePoolLiveLayer();
  EXPECT_TRUE(AllZero(Layer(0)));
  EXPECT_EQ(GetTask11ParamKey(), kEmptyStage);
  ReleasePoolLiveLayer();  // not in use: nothing
  EXPECT_TRUE(AllZero(Layer(0)));
}

TEST_F(GroundPoolTest, TheDrawTintsFromLayerZeroOrElseLayerTwoAndOnlyWhileEnabled) {
  // Set before CreatePool, because set-up copies the tint into the layer and later record edits
  // would not reach it.
  RecordOf(kEmptyStage).tintColour = 0x204060;
  RecordOf(kStageLayoutA).tintColour = 0x102030;
  CreatePool();
  const uint32_t address = tasks::FindTaskWorkArea(kPoolTaskId);
  flow::SetClearColorPacked(0);
  DrawLargePoolTask(address);
  EXPECT_EQ(ClearColour(), 0x204060u);
  // Layer 2 is filled while layer 0 is still live; its tint shows once layer 0 is released.
  SetUpPoolLayer(Layer(2), GuestPtrTo(&EntryOf(kStageLayoutA)), 1);
  ReleasePoolLiveLayer();
  DrawLargePoolTask(address);
  EXPECT_EQ(ClearColour(), 0x102030u) << "layer 0 is free: layer 2's tint";
  ReleasePoolLayer(Layer(2));
  flow::SetClearColorPacked(0x010101);
  DrawLargePoolTask(address);
  EXPECT_EQ(ClearColour(), 0x010101u) << "neither in use: the tint stays";
  // Layer 0 is in use again, so the cleared enable flag is the one thing that keeps the tint from
  // changing.
  SetUpPoolLayer(Layer(0), GuestPtrTo(&EntryOf(kEmptyStage)), 1);
  Work().flags = Work().flags & ~kPoolDrawEnabled;
  DrawLargePoolTask(address);
  EXPECT_EQ(ClearColour(), 0x010101u) << "draw disabled: nothing";
}

TEST_F(GroundPoolTest, TheExitReleasesEveryLayerAndResetsTheTint) {
  for (bool flag30 : {false, true}) {
    SCOPED_TRACE(flag30);
    flow::gGameState->flags = flag30 ? flow::kGameFlagStageEnd : 0u;
    CreatePool();
    PushPoolLayout(kStageLayoutA);
    // Run directly, so that the task and its work area still exist and the layers can be inspected
    // afterwards. The push before it gives the exit a saved layer to release as well.
    ExitLargePoolTask(tasks::FindTaskWorkArea(kPoolTaskId));
    for (uint32_t i = 0; i < kPoolLayerCount; ++i) EXPECT_TRUE(AllZero(Layer(i))) << i;
    EXPECT_EQ(ClearColour(), flag30 ? 0u : kPoolExitTint);
    tasks::DestroyAllTasks();
    // The second round creates the same tasks again and needs a fresh task manager.
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  }
}

TEST_F(GroundPoolTest, AccessorsGiveFixedAnswersWithoutTheTaskAndWorkOnItsRecord) {
  // Without the task the getters return fixed values and the setters, push, pop and release do
  // nothing, so callers need not check for it.
  EXPECT_EQ(GetTask11ParamKey(), -1);
  EXPECT_EQ(GetTask11StateByte(), 0u);
  EXPECT_EQ(IsTask11ValueNear(), 0u);
  EXPECT_EQ(GetPoolViewHeight(), 0.0f);
  SetTask11Stage(7, 1);
  SetTask11ModeBytes(1, 1);
  SetTask11ActiveFlag(1);  // nothing to touch
  PushPoolLayout(kStageLayoutA);
  PopPoolLayout();
  ReleasePoolLiveLayer();

  CreatePool();
  PoolWorkArea& work = Work();
  SetTask11Stage(7, 1);
  EXPECT_NE(work.flags & kPoolLoadNowLayout, 0u);
  // A second request replaces the pending layout and also clears the load-now flag when its second
  // argument is 0.
  SetTask11Stage(5, 0);
  EXPECT_EQ(work.pendingLayout.get(), 5);
  EXPECT_EQ(work.flags & kPoolLoadNowLayout, 0u);
  // Keeps the low byte of each argument: 0x101 becomes 1 and 0x200 becomes 0.
  SetTask11ModeBytes(0x101, 0x200);
  EXPECT_EQ(work.transitionRequest, 1u);
  EXPECT_EQ(work.skipFadeOut, 0u);
  SetTask11ActiveFlag(3);
  EXPECT_NE(work.flags & kPoolPlacedByGamePoints, 0u);
  SetTask11ActiveFlag(2);
  EXPECT_EQ(work.flags & kPoolPlacedByGamePoints, 0u) << "only bit 0 counts";
  work.viewOffset[1] = 2.5f;
  EXPECT_EQ(GetPoolViewHeight(), 2.5f);
  const float u = 1.0f, e = kPoolNearEpsilon->get();
  struct Case {
    float timer;
    uint32_t near;
  };
  // Near means less than epsilon away from 1. A distance of a full epsilon fails, half of it
  // passes, and NaN fails because comparisons with it are false.
  for (const Case& c : {Case{u, 1}, Case{u + e, 0}, Case{u - e / 2, 1},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    work.phaseTimer = c.timer;
    EXPECT_EQ(IsTask11ValueNear(), c.near) << c.timer;
  }
  // A special layout on layer 0 gives kind -1.
  EntryOf(kStageLayoutA).layoutIndex = -2;
  PushPoolLayout(kStageLayoutA);
  // The kind is -1 although the index is -2. Callers get the same -1 when there is no task, so the
  // value does not tell the two apart.
  EXPECT_EQ(GetTask11ParamKey(), -1);
}

}  // namespace
}  // namespace korvend::object_pool::test
