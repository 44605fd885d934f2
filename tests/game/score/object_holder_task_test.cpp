// Task 9 over the demo data's marker model (bank 2, entry 8) and a
// hand-made view: the pool's 32 markers and the reuse of the lowest node,
// the level transitions with their nodes and pairs, the screen position on
// whole pixels, removal and the exit.

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/math/view_projection.h"
#include "game/memory/heap_set.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/score/holder_entries.h"
#include "game/score/object_holder_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/hand_made_view.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::score {
namespace {

// Creates the holder task, runs its init at once and then calls its update by hand, so a test sees
// the effect of a single update. Entries come from AddHolderEntry and get a point and level from
// Place or a direct write. The next update turns a level change into a transition and sets the
// object's node, label pair and screen position. The view is an identity matrix with a plain
// scale, which keeps the projected points easy to work out.
class ObjectHolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    // Cleared before the install, as clearing afterwards would drop the bank the markers are made
    // from.
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    banks_.Install(2, tools::DemoSceneBanks()[2].second);
    views::ViewRecord& view = korvend::test::MakeCurrentView(0);
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 by 4 matrix, so this writes the identity.
    for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    view.proj_scale = 100.0f;
    ASSERT_EQ(CreateObjectHolderTask(0), 1u);
    // Creation leaves the task's address in this global word. It is read here so that the init can
    // run directly and the pool exists before the first update.
    task_ = tasks::TaskPtr(*gObjectHolderTask);
    tasks::RunTaskInitNow(task_);
    work_ = tasks::GetTaskWorkArea(task_);
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

  // Two hops: the first word of the work area holds the pool's address. Once the exit has cleared
  // that word this must not be used.
  HolderEntryPool& Pool() const { return *GuestRecord<HolderEntryPool>(*GuestRecord<be_u32>(work_)); }
  static HolderEntry& Entry(uint32_t entry) { return *GuestRecord<HolderEntry>(entry); }
  void Update() const { UpdateObjectHolderTask(work_); }
  static void Place(uint32_t entry, float x, float y, float z, int32_t level) {
    // The call takes a guest address, so the point is built in guest stack scratch that lasts
    // until Place returns.
    GuestStackScratch point(3 * sizeof(be_f32));
    be_f32* p = point.as<be_f32>();
    p[0] = x;
    p[1] = y;
    p[2] = z;
    SetHolderEntry(entry, point.address(), level);
  }
  static std::string NodeName(uint32_t entry) {
    return korvend::test::SelectedSceneNodeName(GuestPtrTo(&Entry(entry).object));
  }
  static std::string StartLabel(uint32_t entry) {
    const scene::SceneObject& o = *GuestRecord<scene::SceneObject>(scene::GetSceneObject(GuestPtrTo(&Entry(entry).object)));
    // An object with no start label yields an empty string, not a null read.
    return o.start_label ? std::string(ReadGuestString(o.start_label->name)) : std::string();
  }
  static bool Loops(uint32_t entry) {
    const uint32_t object = scene::GetSceneObject(GuestPtrTo(&Entry(entry).object));
    return (GuestRecord<scene::SceneObject>(object)->flags & scene::kSceneObjectLoop) != 0u;
  }
  // Updates until the entry's fall has ended; false past a limit.
  bool UpdateUntilSteady(uint32_t entry) const {
    // Stops at once when the entry is steady. The 200 updates are a limit, so a fall that never
    // ends gives false and not an endless loop.
    for (int i = 0; i < 200 && Entry(entry).transition != kHolderSteady; ++i) Update();
    return Entry(entry).transition == kHolderSteady;
  }
  // An entry is embedded in its node, so taking off the member's offset gives the node's address,
  // which can be compared with the pool's slots.
  uint32_t NodeOf(uint32_t entry) const { return entry - static_cast<uint32_t>(offsetof(HolderNode, entry)); }
  uint32_t PoolNode(int32_t i) const { return GuestPtrTo(&Pool().pool[i]).address(); }

  GuestThreadContext thread_;
  korvend::test::InstalledSceneBanks banks_;
  tasks::TaskPtr task_;
  uint32_t work_ = 0;
};

TEST_F(ObjectHolderTest, ThePoolHolds32AndAReleasedNodeIsTheFirstReused) {
  std::vector<uint32_t> entries;
  for (int32_t i = 0; i < kHolderPoolSize; ++i) {
    entries.push_back(AddHolderEntry(0));
    ASSERT_NE(entries.back(), 0u) << i;
    // A fresh pool is filled in order, so entry i sits in slot i.
    EXPECT_EQ(NodeOf(entries.back()), PoolNode(i));
    // The -1 lies below level 0, so even a first level of 0 counts as a rise.
    EXPECT_EQ(Entry(entries.back()).previous_level, -1);
    EXPECT_NE(scene::IsSceneObjectActive(GuestPtrTo(&Entry(entries.back()).object)), 0);
  }
  EXPECT_EQ(AddHolderEntry(0), 0u) << "the 33rd has no node";
  EXPECT_EQ(Pool().list.count, kHolderPoolSize);
  // Slot 20 is released before slot 5, so reuse in order of release would hand out 20 first.
  EXPECT_EQ(SetRecordFlagByte(entries[20]), 0u);
  EXPECT_EQ(SetRecordFlagByte(entries[5]), 0u);
  EXPECT_EQ(SetRecordFlagByte(0), 0u) << "a null entry is ignored";
  // A release only marks the entry. Its node stays taken until the update unlinks it, which then
  // brings the count from 32 to 30.
  EXPECT_EQ(AddHolderEntry(0), 0u) << "released only by the next update";
  Update();
  EXPECT_EQ(Pool().list.count, kHolderPoolSize - 2);
  const uint32_t reused = AddHolderEntry(0);
  EXPECT_EQ(NodeOf(reused), PoolNode(5)) << "the lowest free node";
  // The mark has to be cleared on reuse, or the next update would remove the new entry straight
  // away.
  EXPECT_EQ(Entry(reused).remove, 0u);
  // The head is the sentinel of a circular list, so its prev link is the last node. A reused node
  // joins at the end whatever its slot.
  EXPECT_EQ(GuestRecord<HolderNode>(Pool().list.head)->links.prev, NodeOf(reused)) << "linked at the tail";
}

TEST_F(ObjectHolderTest, FreeingIgnoresAddressesOutsideThePoolAndNoTaskMakesNoEntry) {
  const uint32_t pool = *GuestRecord<be_u32>(work_);
  ASSERT_NE(AddHolderEntry(0), 0u);
  FreeHolderNode(pool, Pool().list.head);  // the sentinel
  // The address just past the whole pool record, the nearest one above its range.
  FreeHolderNode(pool, pool + sizeof(HolderEntryPool));
  // The single entry holds slot 0, which is bit 0, so a value of 1 means neither call freed or
  // took anything.
  EXPECT_EQ(Pool().used_bits, 1u);
  SetHolderEntry(0, 0, 2);  // ignored
  // Runs the task's exit, which clears the global word; with no task to ask for a pool, adding
  // returns 0.
  tasks::DestroyAllTasks();
  EXPECT_EQ(*gObjectHolderTask, 0u);
  EXPECT_EQ(AddHolderEntry(0), 0u);
}

TEST_F(ObjectHolderTest, ARiseWaitsForALevelAboveZeroThenPlaysOnItsLevelsNode) {
  const uint32_t e = AddHolderEntry(0);
  Place(e, 0.0f, 0.0f, -100.0f, 0);
  Update();
  EXPECT_EQ(Entry(e).transition, kHolderRising) << "level 0 leaves the rise pending";
  EXPECT_EQ(NodeName(e), "");
  // The pending rise needs no new call to Place; raising the level is enough for the next update
  // to play it.
  Entry(e).level = 1;
  Update();
  EXPECT_EQ(Entry(e).transition, kHolderSteady);
  EXPECT_EQ(NodeName(e), "lvl1");
  EXPECT_EQ(StartLabel(e), "sh1_s");
  EXPECT_TRUE(Loops(e));
  Entry(e).level = 3;
  Update();
  // The rise goes straight to the target level's node without stopping at level 2.
  EXPECT_EQ(NodeName(e), "lvl3") << "1 to 3 rises at once";
  EXPECT_EQ(StartLabel(e), "sh1_s");
}

TEST_F(ObjectHolderTest, AFallPlaysPairTwoOnTheLevelAboveThenTheLevelsOwnLook) {
  const uint32_t e = AddHolderEntry(0);
  Place(e, 0.0f, 0.0f, -100.0f, 2);
  Update();
  ASSERT_EQ(NodeName(e), "lvl2");
  // A fall of two levels: it plays on lvl1, one above the target, and not on lvl2, the level it
  // left.
  Entry(e).level = 0;
  Update();
  EXPECT_EQ(Entry(e).transition, kHolderFallPlaying);
  EXPECT_EQ(NodeName(e), "lvl1") << "the node of the level above";
  EXPECT_EQ(StartLabel(e), "sh2_s");
  // The fall's pair must not loop, because its end is what lets the entry go steady.
  EXPECT_FALSE(Loops(e));
  ASSERT_TRUE(UpdateUntilSteady(e));
  EXPECT_EQ(NodeName(e), "lvl0");
  EXPECT_EQ(StartLabel(e), "lv0_s");
  EXPECT_FALSE(Loops(e)) << "level 0's own pair does not loop";

  // Rises back to 2 first, so that the next change is a fall ending above zero: it plays on lvl2
  // and settles on lvl1.
  Entry(e).level = 2;
  Update();
  Entry(e).level = 1;
  Update();
  ASSERT_EQ(NodeName(e), "lvl2");
  ASSERT_TRUE(UpdateUntilSteady(e));
  EXPECT_EQ(NodeName(e), "lvl1");
  EXPECT_EQ(StartLabel(e), "sh3_s");
  EXPECT_TRUE(Loops(e)) << "levels 1 and 2 loop shared pair 3";
}

TEST_F(ObjectHolderTest, TheMarkerStandsOnTheProjectedPointTruncatedTowardZero) {
  // Room for two points: the first three floats are the world point, the last three its
  // projection.
  GuestStackScratch scratch(6 * sizeof(be_f32));
  be_f32* p = scratch.as<be_f32>();
  p[0] = 0.0f;
  p[1] = 0.0f;
  p[2] = -100.0f;
  math::ScreenProjectPoint(GuestPtrTo(p), GuestPtrTo(p + 3));
  // The projection of x = 0 is the offset the view adds. Taking it off each target below makes the
  // projected x land on that target.
  const float centre_x = p[3];
  const uint32_t e = AddHolderEntry(0);
  // The two values tell truncation from other roundings: 12.7 must give 12 where rounding gives
  // 13, and -3.6 must give -3 where floor gives -4.
  for (const float target : {12.7f, -3.6f}) {
    SCOPED_TRACE(target);
    // The identity view at distance 100 under scale 100 maps x one to one.
    p[0] = target - centre_x;
    math::ScreenProjectPoint(GuestPtrTo(p), GuestPtrTo(p + 3));
    ASSERT_NEAR(p[3], target, 1e-3f);
    Place(e, p[0], 0.0f, -100.0f, 1);
    Update();
    // Compared with the projected value and not with the target, as the two may differ by a small
    // rounding error.
    EXPECT_EQ(Entry(e).screen[0], std::trunc(p[3].get()));
    EXPECT_EQ(Entry(e).screen[2], 0.0f);
    const uint32_t object = scene::GetSceneObject(GuestPtrTo(&Entry(e).object));
    EXPECT_EQ(GuestRecord<scene::SceneObject>(object)->position[0], std::trunc(p[3].get()));
  }
}

TEST_F(ObjectHolderTest, ThePoolsDestructorDestroysEveryObjectAndTheExitClearsTheTaskWord) {
  for (int i = 0; i < 3; ++i) ASSERT_NE(AddHolderEntry(0), 0u);
  const uint32_t pool = *GuestRecord<be_u32>(work_);
  EXPECT_EQ(DeleteHolderEntryPool(pool, 0), pool);  // the block kept, to be read
  // Checks all 32 slots, including the 29 that never held an entry.
  for (const HolderNode& node : Pool().pool) EXPECT_FALSE(node.entry.object);
  EXPECT_FALSE(Pool().list.sentinel.entry.object);
  EXPECT_EQ(Pool().list.class_table, kHolderEntryListClass.address()) << "the base class is left";
  // The destructor left the base class in place, so the pool's own class is put back before the
  // exit handles the same pool.
  GuestRecord<HolderEntryPool>(pool)->list.class_table = kHolderEntryPoolClass.address();
  ExitObjectHolderTask(work_);
  // The word must be zero, because TearDown destroys the task afterwards and would otherwise meet
  // the old pool address again.
  EXPECT_EQ(*GuestRecord<be_u32>(work_), 0u);
  EXPECT_EQ(*gObjectHolderTask, 0u);
}

}  // namespace
}  // namespace korvend::score
