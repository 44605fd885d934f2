// Task 11's layout transition, stepped pass by pass over the title image's
// layout table: the extra layer brought in and faded, the old layout
// released, the pending one set up and its packages waited for, the hold
// while requested, the swap and the fade-out.

#include "game/flow/game_state.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/key_registry_records.h"
#include "game/object_pool/ground/pool_layout_routines.h"
#include "game/object_pool/ground/pool_transition.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_package_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/frame_timer.h"
#include "tests/game/object_pool/ground_pool_fixture.h"

namespace korvend::object_pool::test {
namespace {

constexpr int32_t kOtherLayout = 6;  // a layout whose key differs from the empty stage's
constexpr int32_t kStubPackage = 40;
constexpr int32_t kClassLayout = 7;  // given the class pick's routine and key

class PoolTransitionTest : public GroundPoolTest {
 protected:
  void SetUp() override {
    GroundPoolTest::SetUp();
    EntryOf(kOtherLayout) = EntryOf(kPoolSpecialRecord);
    EntryOf(kOtherLayout).layoutIndex = kOtherLayout;
    EntryOf(kOtherLayout).setUpFunction = GuestAddressOf<&InitFourColumnMapLayer>();
    for (be_i32& slot : EntryOf(kOtherLayout).spritePackages) slot = kPoolNoPackage;
    CreatePool();
  }
  void TearDown() override {
    Package().loaded = 0;
    stage_events::gStageEventStatus->transition_step = 0;
    stage_events::gStageEventStatus->flags = 0;
    GroundPoolTest::TearDown();
  }
  static sprites::SpritePackageSlot& Package() {
    return sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(kStubPackage));
  }
  void Pass() { RunPoolTransition(Work()); }
  // Passes until the phase leaves `phase`; their number (at most `limit`).
  int32_t PassWhile(int32_t phase, int32_t limit = 1000) {
    int32_t n = 0;
    while (Work().phase.get() == phase && n < limit) {
      Pass();
      ++n;
    }
    return n;
  }
  // A transition requested and stepped to its wait for a layout.
  void ReachLayoutWait() {
    Work().transitionRequest = 1;
    Pass();
    ASSERT_EQ(Work().phase.get(), 1);
    PassWhile(1);
    PassWhile(2);
    ASSERT_EQ(Work().phase.get(), 3);
  }
};

TEST_F(PoolTransitionTest, ARequestedTransitionRunsItsSixPhasesAndHoldsWhileStillRequested) {
  const int32_t old_key = Work().currentKey.get();
  Work().pendingLayout = kOtherLayout;  // stored while idle: taken only in phase 3
  Work().transitionRequest = 1;
  Pass();
  EXPECT_EQ(Work().phase.get(), 1);
  const PoolLayer& extra = Layer(kPoolExtraLayer);
  EXPECT_NE(extra.flags & kLayerInUse, 0u);
  EXPECT_EQ(extra.flags & (kExtraLayerFlagsSet | kLayerTilesDrawn), kExtraLayerFlagsSet);
  EXPECT_EQ(Work().narrowLayer2, 1u) << "without flag A the narrow entry";
  EXPECT_EQ(extra.layoutEntry, GuestPtrTo(&EntryOf(kPoolSpecialRecordB)).address());
  EXPECT_EQ(Work().transitionReady, 0u);
  EXPECT_EQ(Work().pendingLayout.get(), kOtherLayout);

  Pass();
  ASSERT_EQ(Work().phase.get(), 2);
  const int32_t fade_in = 1 + PassWhile(2);
  const float step = kTransitionConstants->fadeInStep.get();
  EXPECT_NEAR(fade_in, static_cast<int32_t>(1.0f / step) + 1, 1);
  EXPECT_TRUE(AllZero(Layer(kPoolLiveLayer))) << "the old layout released";
  EXPECT_NE(extra.flags & kLayerTilesDrawn, 0u);
  EXPECT_EQ(Work().phaseTimer.get(), 1.0f);

  // The pass that adopted phase 3 set up the pending layout.
  EXPECT_EQ(Work().phase.get(), 3);
  EXPECT_EQ(Work().pendingLayout.get(), -1);
  EXPECT_NE(Work().nextKey.get(), old_key);
  EXPECT_NE(Layer(kPoolNextLayer).flags & kLayerInUse, 0u);
  // Its packages: slot 40 not loaded holds phase 4, loaded lets it go on.
  EntryOf(kOtherLayout).spritePackages[1] = kStubPackage;
  Package().loaded = 0;
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(Work().phase.get(), 4);
  EXPECT_EQ(Work().transitionReady, 0u) << "waiting for the package";
  Package().loaded = 1;
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(Work().phase.get(), 4) << "held while requested";
  EXPECT_EQ(Work().transitionReady, 1u);

  Work().transitionRequest = 0;
  Pass();
  Pass();
  EXPECT_EQ(Work().phase.get(), 5);
  EXPECT_EQ(Work().currentKey.get(), Work().nextKey.get());
  EXPECT_EQ(Layer(kPoolLiveLayer).layoutEntry, GuestPtrTo(&EntryOf(kOtherLayout)).address());
  EXPECT_EQ(Layer(kPoolNextLayer).flags.get(), 0u) << "layer 1 cleared";
  const int32_t fade_out = PassWhile(5) + PassWhile(6);
  EXPECT_NEAR(fade_out, tasks::ScaleByFrameFactorToInt(kTransitionConstants->fadeOutTime.get()), 2);
  EXPECT_EQ(Work().phase.get(), kTransitionIdle);
  EXPECT_EQ(Layer(kPoolExtraLayer).flags.get(), 0u) << "layer 2 released";
  EXPECT_EQ(Work().transitionReady, 1u) << "ready stays until the next transition";
}

// From the four-column layout, two transitions held in phase 4 at the stage
// event's fade level: to the same layout again (equal keys) the registry
// sprites keep their alphas; to the class-pick layout (another key) the old
// sprite fades out as the new one fades in, lifted by the player's scalar,
// and the old key leaves the registry at the swap.
TEST_F(PoolTransitionTest, PhaseFourCrossFadesTheRegistrySpritesOnlyBetweenDifferentKeys) {
  EntryOf(kClassLayout) = EntryOf(kOtherLayout);
  EntryOf(kClassLayout).layoutIndex = kClassLayout;
  EntryOf(kClassLayout).setUpFunction = GuestAddressOf<&InitClassPickLayer>();
  const auto run_to = [&](int32_t layout, bool cross_fades) {
    ReachLayoutWait();
    Work().pendingLayout = layout;
    PassWhile(3);
    ASSERT_EQ(Work().phase.get(), 4);
    const int32_t current = Work().currentKey.get();
    const int32_t next = Work().nextKey.get();
    EXPECT_EQ(current == next, !cross_fades);
    const GuestPtr<KeyRegistryEntry> old_entry = FindKeyRegistryEntry(current);
    if (current != 0) {
      ASSERT_TRUE(old_entry) << "the live layout's key " << current;
      SetKeyRegistryEntryAlpha(current, 0.5f);
    }
    stage_events::gStageEventStatus->fade_level = 0.25f;
    Pass();
    Pass();
    ASSERT_EQ(Work().phase.get(), 4) << "held while requested";
    const GuestPtr<KeyRegistryEntry> new_entry = FindKeyRegistryEntry(next);
    ASSERT_TRUE(new_entry) << "the next layout's key " << next;
    if (cross_fades) {
      if (old_entry) {
        EXPECT_FLOAT_EQ(old_entry->colour[3].get(), 0.75f);
      }
      EXPECT_FLOAT_EQ(new_entry->colour[3].get(), 0.25f);
      EXPECT_FLOAT_EQ(new_entry->position[1].get(), -player::PlayerGetScalarC());
    } else {
      EXPECT_FLOAT_EQ(old_entry->colour[3].get(), 0.5f) << "no cross-fade";
    }
    Work().transitionRequest = 0;
    for (int32_t phase : {4, 5, 6}) PassWhile(phase);
    ASSERT_EQ(Work().phase.get(), kTransitionIdle);
    EXPECT_EQ(Work().currentKey.get(), next);
    if (current != 0) {
      EXPECT_EQ(FindKeyRegistryEntry(current).address() != 0u, !cross_fades) << "the old key leaves when it differs";
    }
  };
  {
    SCOPED_TRACE("into the four-column layout");
    run_to(kOtherLayout, true);
  }
  {
    SCOPED_TRACE("equal keys");
    run_to(kOtherLayout, false);
  }
  {
    SCOPED_TRACE("different keys");
    run_to(kClassLayout, true);
  }
}

TEST_F(PoolTransitionTest, SkippingTheFadeOutEndsPhaseSixInItsFirstPass) {
  ReachLayoutWait();
  Work().pendingLayout = kEmptyStage;
  Work().transitionRequest = 0;
  Work().skipFadeOut = 1;
  PassWhile(3);
  PassWhile(4);
  ASSERT_EQ(Work().phase.get(), 5);
  Pass();
  EXPECT_EQ(Work().phase.get(), 6);
  EXPECT_EQ(Work().nextPhase.get(), kTransitionIdle);
  EXPECT_EQ(Layer(kPoolExtraLayer).flags.get(), 0u) << "layer 2 released at once";
}

TEST_F(PoolTransitionTest, FlagAAtPhaseOnePicksTheNormalEntryAndDrop) {
  struct Case {
    bool flag_a;
    uint32_t entry;
    float drop;
  };
  const TransitionConstants& k = *kTransitionConstants;
  for (const Case& c : {Case{true, kPoolSpecialRecord, k.normalDrop.get()},
                        Case{false, kPoolSpecialRecordB, k.narrowDrop.get()}}) {
    stage_events::gStageEventStatus->transition_step = c.flag_a ? 1 : 0;
    stage_events::gStageEventStatus->flags = c.flag_a ? stage_events::StageEventFlag::DetourAhead : 0u;
    Work().phase = 0;
    Work().nextPhase = 0;
    Work().transitionRequest = 1;
    Layer(kPoolExtraLayer).scroll[2] = 0.0f;
    Work().motionVector[2] = 3.0f;
    Pass();
    const PoolLayer& extra = Layer(kPoolExtraLayer);
    EXPECT_EQ(extra.layoutEntry, GuestPtrTo(&EntryOf(c.entry)).address()) << c.flag_a;
    GuestStackScratch b(12);
    flow::GetGamePointB(GuestPtr<be_f32>(b.address()));
    EXPECT_FLOAT_EQ(extra.offset[1].get(), b.as<be_f32>()[1].get() - k.extraDepth.get() - c.drop) << c.flag_a;
    Pass();
    EXPECT_FLOAT_EQ(extra.scroll[2].get(), c.flag_a ? 3.0f : k.narrowDrift.get()) << "the drift of the pass after";
    ReleasePoolLayer(Layer(kPoolExtraLayer));
  }
}

}  // namespace
}  // namespace korvend::object_pool::test
