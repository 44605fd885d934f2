// Task 44 over frames: the pool it builds, the parameter set's static
// lights, the sinking of unnamed ones and the fade step.

#include "game/math/image_constants_math.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/tasks/task_manager.h"
#include "tests/game/flow/ltet_pool_fixture.h"

#include <cstring>

namespace korvend::flow {
namespace {

// The tests reach the update through this guest address and not by a direct call, so they also
// depend on the function table that the base fixture installs for the suite.
constexpr uint32_t kLtetPoolTaskUpdate = 0x821DE1C8;

// The tests rewrite the light list of the current parameter set, which outlives a test, so it is
// copied before and put back after each one. The copy also serves as a source of an unchanged
// light record inside the tests.
class LtetPoolTaskTest : public LtetPoolFixture {
 protected:
  void SetUp() override {
    // This override replaces the base version, so it has to be called by hand; otherwise the pool
    // would keep the entries and lists of the previous test.
    LtetPoolFixture::SetUp();
    saved_ = *object_pool::gCurrentParamSet;
  }
  void TearDown() override { *object_pool::gCurrentParamSet = saved_; }

  static object_pool::ParamSetBody& Body() { return object_pool::gCurrentParamSet->body; }
  // From its kind field on, a listed light has the same layout as a pool light block, which is
  // what allows the byte comparisons with an entry's current light. A change to either layout has
  // to keep them in step.
  static LtetLightBlock& ListedBlock(int record) {
    return *reinterpret_cast<LtetLightBlock*>(&Body().lights[record].kind);
  }
  static void Update(int frames = 1) {
    for (int i = 0; i < frames; ++i) CallGuest<void>(kLtetPoolTaskUpdate);
  }

  object_pool::CurrentParamSetRecord saved_;
};

TEST_F(LtetPoolTaskTest, InitialisationLightsOnlyEntryZeroAndStacksTheOtherNodes) {
  // Leaves rubbish in an entry that SetUp has already initialised, so the second initialisation
  // must really clear the table for the later checks to hold.
  Entry(200).value = 9;
  Entry(200).flags = 0xFFFFFFFF;
  LtetPoolTaskInit();
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0}));
  EXPECT_EQ(Entry(0).value.get(), 1u);
  EXPECT_EQ(NodeIndex(Entry(0).node), 0u);
  std::vector<uint32_t> expected;
  // Entry 0 is lit and holds node 0, so the other 255 nodes are free, with node 1 on top of the
  // stack.
  for (uint32_t k = 1; k < 256; ++k) expected.push_back(k);
  EXPECT_EQ(FreeNodes(), expected);
  EXPECT_EQ(Entry(200).flags.get(), 0u) << "the table is cleared first";
  const LtetLightBlock& light = Entry(255).current;
  EXPECT_EQ(light.type.get(), kLtetDirectionalLight) << "every entry holds the default light";
  EXPECT_EQ(light.diffuse[3].get(), math::kOne->get());
  EXPECT_EQ(light.specular[3].get(), math::kZero->get());
  EXPECT_EQ(std::memcmp(&Entry(255).current, &Entry(255).target, sizeof(LtetLightBlock)), 0);
  EXPECT_EQ(Pool().entry_table.address(), kLtetEntryTableAddress);
  EXPECT_EQ(Pool().light_set.get(), 0x00FFFF00u) << "main light 0, no point lights";
  EXPECT_EQ(Pool().stack_depth.get(), 0);
  for (const be_u32& slot : Pool().stack_slots) EXPECT_EQ(slot.get(), 0xFFFFFFFFu);
}

// Each step covers the remaining distance divided by the frames left. Position goes 0, 2, 4, 6, 8:
// first 8 / 4, then 6 / 3, then 4 / 2. In the first step colour falls from 1 to 0.75 and far
// distance from 10 to 8.
TEST_F(LtetPoolTaskTest, AFadeOfNFramesReachesItsTargetOnTheNthStep) {
  // Entry 48 lies above the static entries that the update re-arms every frame, so the fade set up
  // here is left to run. It must be on, as entries that are off are not stepped.
  SetLtetEntryActive(48, 1);
  Entry(48).current = PointLight(0.0f, 1.0f);
  Entry(48).target = PointLight(8.0f, 0.0f);
  Entry(48).target.far_distance = 2.0f;
  Entry(48).fade_frames = 4;
  Update();
  EXPECT_EQ(Entry(48).fade_frames.get(), 3);
  EXPECT_FLOAT_EQ(Entry(48).current.position[0].get(), 2.0f) << "a quarter of the way";
  EXPECT_FLOAT_EQ(Entry(48).current.diffuse[0].get(), 0.75f);
  EXPECT_FLOAT_EQ(Entry(48).current.far_distance.get(), 8.0f);
  Update(2);
  EXPECT_EQ(Entry(48).fade_frames.get(), 1);
  EXPECT_NE(Entry(48).current.position[0].get(), 8.0f);
  Update();
  EXPECT_EQ(Entry(48).fade_frames.get(), 0);
  // The last step has to leave an exact copy of the target; a sum that is merely close through
  // rounding would fail this comparison.
  EXPECT_EQ(std::memcmp(&Entry(48).current, &Entry(48).target, sizeof(LtetLightBlock)), 0);
  EXPECT_EQ(Entry(48).value.get(), 1u) << "a fade without the fade-out flag stays on";
}

// Entry 48 stands before 49 in the active list and gives its node back when its fade ends. That
// node's link then leads into the free stack, so a walk that read the link afterwards would miss
// entry 49.
TEST_F(LtetPoolTaskTest, AFadeOutEndingThisFrameStillLetsLaterEntriesStep) {
  SetLtetEntryActive(48, 1);
  SetLtetEntryActive(49, 1);
  SwitchLtetEntry(48, 0, 1);
  SwitchLtetEntry(49, 0, 2);
  Update();
  EXPECT_EQ(Entry(48).value.get(), 0u);
  EXPECT_FALSE(Entry(48).node);
  EXPECT_EQ(Entry(48).flags.get() & kLtetFading, 0u);
  EXPECT_EQ(Entry(48).current.diffuse[0].get(), math::kZero->get()) << "it ends at black";
  EXPECT_EQ(Entry(49).fade_frames.get(), 1) << "the entry behind it was stepped";
  Update();
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0}));
}

// An entry below 28 that the set does not name is given a new 30-frame fade to black every frame.
// Its count is back at 29 after each step and cannot run out, so the light dims towards black but
// stays on.
TEST_F(LtetPoolTaskTest, UnnamedStaticEntriesSinkAndSnapBackWhenNamedAgain) {
  SetLtetEntryActive(5, 1);
  Update();
  EXPECT_EQ(Entry(0).fade_frames.get(), 0) << "entry 0 is named by the set";
  EXPECT_EQ(std::memcmp(&Entry(0).current, &ListedBlock(0), sizeof(LtetLightBlock)), 0);
  EXPECT_EQ(Entry(5).fade_frames.get(), 29) << "lit: re-armed at 30, then stepped";
  EXPECT_EQ(Entry(6).fade_frames.get(), 30) << "off: not stepped";
  EXPECT_EQ(Entry(5).flags.get() & kLtetFading, kLtetFadingOut);
  EXPECT_EQ(Entry(28).fade_frames.get(), 0) << "entries from 28 on do not sink";
  Update(5);
  EXPECT_EQ(Entry(5).fade_frames.get(), 29);
  EXPECT_EQ(Entry(5).value.get(), 1u) << "sinking never switches it off";
  // Each frame removes about a thirtieth of what is left, so after six frames a white light is
  // near 0.82.
  EXPECT_LT(Entry(5).current.diffuse[0].get(), 1.0f);

  Body().lights[0].slot = 5;
  // Record 0 now names entry 5, so the original record moves to place 1 to keep entry 0 named. It
  // comes from the saved copy because the live record 0 has just been changed.
  Body().lights[1] = saved_.body.lights[0];
  Body().lights[2].slot = object_pool::kParamSetLightEnd;
  Update();
  EXPECT_EQ(Entry(5).fade_frames.get(), 0) << "named again it snaps";
  EXPECT_EQ(Entry(5).flags.get() & kLtetFading, 0u);
  EXPECT_EQ(std::memcmp(&Entry(5).current, &ListedBlock(0), sizeof(LtetLightBlock)), 0);
}

TEST_F(LtetPoolTaskTest, AnEmptyListSinksAllTwentyEightAndBadIndicesAreSkipped) {
  Body().lights[0].slot = 256;  // beyond the table: skipped
  Body().lights[1].slot = object_pool::kParamSetLightEnd;
  Update();
  for (uint32_t e = 0; e < 28; ++e) EXPECT_EQ(Entry(e).flags.get() & kLtetFadingOut, kLtetFadingOut) << e;
  EXPECT_EQ(Entry(0).fade_frames.get(), 29);
  EXPECT_EQ(Entry(1).fade_frames.get(), 30);
  // The out-of-range index must not be turned into the last entry of the table, which would light
  // 255.
  EXPECT_EQ(Entry(255).value.get(), 0u);

  // A list without its end record is read for its 29 records only.
  for (object_pool::ParamLightEntry& light : Body().lights) {
    light = saved_.body.lights[0];
    // Set after the copy, which would otherwise overwrite it with the slot of the saved record.
    light.slot = 40;
  }
  // Only the last record names entry 41. Its being lit shows that the walk gets that far, and with
  // no end record it is the record count that has to stop it.
  Body().lights[28].slot = 41;
  Update();
  EXPECT_EQ(Entry(41).value.get(), 1u);
  // Entry 0 is no longer named and sinks, yet it stays in the list. Naming entry 40 in 28 records
  // links it just once.
  EXPECT_EQ(ActiveEntries(), (std::vector<uint32_t>{0, 40, 41}));
}

TEST_F(LtetPoolTaskTest, CreationMakesTask44AndTaskLtet) {
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
  CreateLtetPoolTask();
  const tasks::TaskPtr pool = tasks::FindTaskById(kLtetPoolTaskId);
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->group.get(), kLtetPoolTaskGroup);
  EXPECT_EQ(pool->update_handler, GuestAddressOf<&LtetPoolTaskUpdate>());
  EXPECT_TRUE(tasks::FindTaskByTag(0x5445544C));
}

}  // namespace
}  // namespace korvend::flow
