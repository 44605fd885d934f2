// Task 'SKWV': the pool of 64 nodes, growth and expiry in one update, the
// overlap query, the spawn's effect object (matrix, scale, lifetime, drift)
// and the effect objects let go when their spheres end.

#include "game/camera/effects/emitter_slots.h"
#include "game/effects/linked_objects.h"
#include "game/figures/brmv_points.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_game_state.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/skwv_task.h"
#include "game/score/skwv_waves.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/camera/effect_spawn_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::score {
namespace {

using camera::test::Vec3;

// Drives the SKWV task by hand instead of through frames: the fixture creates the task, runs its
// init at once and keeps its work area, on which the tests call the update, exit and query
// functions directly. The work area points to a container that holds the node pool, its used bits
// and the list of live elements. A spawned element also holds the handle of an effect object,
// which follows its radius and is detached when it ends. Clock rate and stage number are global,
// so the fixture saves and restores both.
class SkwvTaskTest : public camera::test::EffectSpawnFixture {
 protected:
  void SetUp() override {
    EffectSpawnFixture::SetUp();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    saved_rate_ = tasks::gGameClock->rate;
    saved_stage_ = flow::GetStageNumber();
    tasks::gGameClock->rate = 1.0f;
    ASSERT_EQ(CreateSkwvTask(), 1u);
    const tasks::TaskPtr task = tasks::FindTaskByTag(kSkwvTag);
    ASSERT_TRUE(task);
    // Runs the init without waiting for a frame, since the container checked below exists only
    // after it.
    tasks::RunTaskInitNow(task);
    work_ = tasks::GetTaskWorkArea(task);
    ASSERT_NE(Work().container, 0u);
    // Drops the calls recorded so far, so that a test sees those it causes itself.
    effects::ClearLinkedObjectCalls();
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    tasks::gGameClock->rate = saved_rate_;
    flow::SetStageNumber(saved_stage_);
    EffectSpawnFixture::TearDown();
  }
  SkwvWork& Work() const { return *GuestRecord<SkwvWork>(work_); }
  // Looked up anew on each call, because ExitSkwvTask zeroes the container word and InitSkwvTask
  // fills it again. It must not be used between the two.
  SkwvContainer& Container() const { return *GuestRecord<SkwvContainer>(Work().container); }
  static SkwvElement& Element(uint32_t element) { return *GuestRecord<SkwvElement>(element); }
  // An element without an effect object, growing from 0 by `growth` to `max`.
  uint32_t Add(float growth, float max, int32_t kind = 0, Vec3 at = {0, 0, 0}) const {
    // Returns 0 when the pool is full, and Add passes that on. Radius, owner and flags keep what
    // AddSkwvElement gave them.
    const uint32_t element = AddSkwvElement(work_);
    if (element == 0u) return 0;
    SkwvElement& e = Element(element);
    e.growth_rate = growth;
    e.max_radius = max;
    e.kind = kind;
    for (int axis = 0; axis < 3; ++axis) e.position[axis] = at[axis];
    return element;
  }
  // Kind 3 and owner 77 are fixed here and expected again by the spawn test. The result is 1 or 0
  // and not an element, so tests find the new element with Tail.
  uint32_t Spawn(Vec3 at, uint32_t face_camera, float scale = 1.0f) {
    return SpawnSkwvWave(Floats({at[0], at[1], at[2]}), 3, face_camera, 77, scale);
  }
  static camera::EmitterSlot& SlotOf(uint32_t object) { return Slot(Frame(object).record_index); }
  // The sentinel's prev link names the last node, and the element begins 8 bytes into its node,
  // after the links. This gives an element only while the list is not empty.
  uint32_t Tail() const { return Container().sentinel.links.prev + 8u; }
  void Update() const { UpdateSkwvTask(work_); }
  // Writes entry 4 of the group, the point the spawn reads. The group number is what the element
  // later holds as point_index.
  static void SetPoint(uint32_t group, Vec3 p) {
    figures::BrmvPoint& point = (*figures::gBrmvPointTable)[group * figures::kBrmvPointsPerGroup + 4];
    for (int axis = 0; axis < 3; ++axis) point.position[axis] = p[axis];
  }
  // Searches the game's own table for a stage whose flag is set, so no stage number is fixed in
  // the tests. The result is -1 if there is none.
  static int32_t FlaggedStage() {
    for (int32_t stage = 0; stage < 38; ++stage) {
      if ((*flow::StageFlagTable)[static_cast<size_t>(stage)] != 0) return stage;
    }
    return -1;
  }
  static int32_t UnflaggedStage() {
    for (int32_t stage = 0; stage < 38; ++stage) {
      if ((*flow::StageFlagTable)[static_cast<size_t>(stage)] == 0) return stage;
    }
    return -1;
  }

  uint32_t work_ = 0;
  float saved_rate_ = 0.0f;
  int32_t saved_stage_ = 0;
};

TEST_F(SkwvTaskTest, ThePoolHolds64AndTheLowestFreedNodeIsTakenNext) {
  uint32_t elements[kSkwvPoolSize];
  for (int32_t i = 0; i < kSkwvPoolSize; ++i) {
    // Elements 5 and 40 get a maximum of 0, so the first update takes them to radius 1 and expires
    // them, while the others have 100 to grow to.
    elements[i] = Add(1.0f, i == 5 || i == 40 ? 0.0f : 100.0f);
    ASSERT_NE(elements[i], 0u) << i;
  }
  EXPECT_EQ(Add(1.0f, 100.0f), 0u) << "a 65th";
  EXPECT_EQ(Work().live_count, 64u);
  EXPECT_EQ(Container().count, 64u);

  const uint32_t sentinel = Container().head;
  // Neither the sentinel nor the first address past the container is a pool node, so freeing them
  // must leave all 64 used bits set.
  FreeSkwvNode(Work().container, sentinel);
  FreeSkwvNode(Work().container, Work().container + sizeof(SkwvContainer));
  EXPECT_EQ(Container().used_bits[0], 0xFFFFFFFFu) << "addresses outside the pool are ignored";
  EXPECT_EQ(Container().used_bits[1], 0xFFFFFFFFu);

  Update();  // 5 and 40 expire and go in the same update
  EXPECT_EQ(Work().live_count, 62u);
  EXPECT_EQ(Container().count, 62u);
  EXPECT_EQ(Container().used_bits[0], ~(1u << 5));
  // Node 40 is bit 8 of the second word, as 40 = 32 + 8.
  EXPECT_EQ(Container().used_bits[1], ~(1u << 8));
  // Both nodes are free, and the lower index goes first: 5, then 40.
  EXPECT_EQ(Add(1.0f, 100.0f), elements[5]);
  EXPECT_EQ(Tail(), elements[5]) << "linked at the tail";
  EXPECT_EQ(Add(1.0f, 100.0f), elements[40]);
}

TEST_F(SkwvTaskTest, ElementsGrowByTheClockAndExpireOnceNoLongerBelowTheMaximum) {
  struct Case {
    const char* name;
    float rate, growth, max;
    int updates;
    float radius;
    bool removed;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // One update adds growth times clock rate, here 1.5 * 2 = 3, so two updates give 6. That is not
  // below a maximum of 6 and expires, but it is below 6.5 and lives. A comparison with NaN is
  // false, so a NaN maximum counts as reached.
  for (const Case& c : {Case{"zero growth never expires", 1.0f, 0.0f, 5.0f, 10, 0.0f, false},
                        Case{"a maximum at the start expires at once", 1.0f, 1.0f, 0.0f, 1, 1.0f, true},
                        Case{"reaching the maximum expires", 2.0f, 1.5f, 6.0f, 2, 6.0f, true},
                        Case{"below the maximum lives", 2.0f, 1.5f, 6.5f, 2, 6.0f, false},
                        Case{"a paused clock keeps the radius", 0.0f, 3.0f, 1.0f, 4, 0.0f, false},
                        Case{"a NaN maximum expires", 1.0f, 1.0f, nan, 1, 1.0f, true}}) {
    SCOPED_TRACE(c.name);
    tasks::gGameClock->rate = c.rate;
    const uint32_t element = Add(c.growth, c.max);
    ASSERT_NE(element, 0u);
    for (int i = 0; i < c.updates; ++i) Update();
    // The radius is readable even after a removal, because a freed node stays in the pool's memory
    // and keeps its value.
    EXPECT_EQ(float{Element(element).radius}, c.radius);
    EXPECT_EQ(Container().count, c.removed ? 0u : 1u);
    EXPECT_EQ(Work().live_count, c.removed ? 0u : 1u);
    // Exit and init give the next case an empty container, on which the expected counts of 0 and 1
    // depend.
    ExitSkwvTask(work_);
    InitSkwvTask(work_);
  }
}

TEST_F(SkwvTaskTest, TheOverlapTakesTheFirstLiveElementOfTheKindAndTheOwnerFollows) {
  const uint32_t a = Add(0.0f, 10.0f, 1, {0, 0, 0});
  const uint32_t b = Add(0.0f, 10.0f, 2, {0, 0, 0});
  Element(a).radius = 2.0f;
  Element(b).radius = 2.0f;
  Element(a).owner = 11;
  Element(b).owner = 22;
  // The fourth number is the query's radius. With the element's radius of 2 the sum is 3, so a
  // centre 3 away just touches and counts as an overlap, while 3.5 does not.
  const uint32_t touching = Floats({3, 0, 0, 1});
  const uint32_t apart = Floats({3.5f, 0, 0, 1});
  EXPECT_EQ(FindSkwvOverlap(touching, -1), a) << "any kind: the first listed";
  EXPECT_EQ(FindSkwvOverlap(touching, 2), b);
  EXPECT_EQ(FindSkwvOverlap(touching, 3), 0u);
  EXPECT_EQ(FindSkwvOverlap(apart, -1), 0u);
  // Marked by hand without an update, so the element is still in the list and the query itself has
  // to pass over it.
  Element(a).flags = Element(a).flags | kSkwvExpired;
  EXPECT_EQ(FindSkwvOverlap(touching, -1), b) << "an expired element never matches";
  EXPECT_EQ(FindSkwvOverlap(touching, 1), 0u);
  EXPECT_EQ(GetSkwvElementOwner(b), 22);
  // Element 0 is what a query without a match returns, so its result can be handed on unchecked
  // and gives -1.
  EXPECT_EQ(GetSkwvElementOwner(0), -1);

  // Two separate empty states: first the task exists without a container, then the task is gone
  // too.
  ExitSkwvTask(work_);
  EXPECT_EQ(FindSkwvOverlap(touching, -1), 0u) << "no container";
  tasks::DestroyAllTasks();
  EXPECT_EQ(FindSkwvOverlap(touching, -1), 0u) << "no task";
  EXPECT_EQ(Spawn({0, 0, 0}, 0), 0u);
}

TEST_F(SkwvTaskTest, TheSpawnShowsTheSphereByAnEffectObjectThatDriftsAlongAReferencePoint) {
  flow::SetStageNumber(UnflaggedStage());
  tasks::gGameClock->rate = 2.0f;
  SetPoint(1, {4, 6, 8});
  SetPoint(0, {10, 20, 30});
  struct Case {
    uint32_t face_camera;
    uint32_t point;
    Vec3 drift;
  };
  // At clock rate 2 the drift is half the point, so {4, 6, 8} gives {2, 3, 4}. The value 0x100 has
  // a zero low byte and must act like 0, which shows that just the low byte decides whether the
  // effect faces the camera.
  for (const Case& c : {Case{0, 1, {2, 3, 4}}, Case{0x100, 1, {2, 3, 4}}, Case{1, 0, {5, 10, 15}}}) {
    SCOPED_TRACE(c.face_camera);
    ASSERT_EQ(Spawn({1, 2, 3}, c.face_camera, 2.0f), 1u);
    // Elements from earlier cases may still be listed, but a new one is linked at the tail.
    const SkwvElement& e = Element(Tail());
    EXPECT_EQ(e.flags, kSkwvLive);
    EXPECT_EQ(e.kind, 3);
    EXPECT_EQ(e.owner, 77);
    EXPECT_EQ(float{e.radius}, 0.0f);
    EXPECT_EQ(float{e.max_radius}, 2.0f * *kSkwvMaxRadius);
    EXPECT_EQ(float{e.growth_rate}, 2.0f * *kSkwvGrowth);
    EXPECT_EQ(e.point_index, c.point);
    ASSERT_NE(e.effect_handle, 0u);
    const camera::EmitterSlot& s = SlotOf(e.effect_handle);
    EXPECT_EQ(s.emitter_kind, 1);
    EXPECT_EQ(Read3(s.drift), c.drift) << "the point times U over the clock rate";
    // The spawn scale multiplies maximum and growth alike, so it cancels out. Doubling a float is
    // exact, which lets the plain quotient be compared for equality.
    EXPECT_EQ(float{s.lifetime}, *kSkwvMaxRadius / *kSkwvGrowth);
    const float e0 = *kSkwvEffectScale;
    EXPECT_EQ(Read3(s.emitter_scale), (Vec3{e0, e0, e0}));
    // The position sits in entries 3, 7 and 11, the last column of a matrix stored by rows.
    EXPECT_EQ((Vec3{s.emitter_matrix[3], s.emitter_matrix[7], s.emitter_matrix[11]}), (Vec3{1, 2, 3}));
    const bool turned = s.emitter_matrix[0] != 1.0f || s.emitter_matrix[5] != 1.0f || s.emitter_matrix[10] != 1.0f;
    EXPECT_EQ(turned, (c.face_camera & 0xFFu) != 0u) << "rotations only when facing the camera";

    Update();
    // One factor 2 is the spawn scale within the growth rate, the other the clock rate. Before
    // this update the effect has its base scale although the radius is 0; from now on it is base
    // scale times radius.
    const float radius = 2.0f * 2.0f * *kSkwvGrowth;
    EXPECT_EQ(float{e.radius}, radius);
    EXPECT_EQ(Read3(s.emitter_scale), (Vec3{e0 * radius, e0 * radius, e0 * radius})) << "scaled with the radius";
  }
}

TEST_F(SkwvTaskTest, AFlaggedStageScalesGrowthAndMaximumAlikeKeepingTheLifetime) {
  const int32_t flagged = FlaggedStage();
  ASSERT_GE(flagged, 0);
  flow::SetStageNumber(flagged);
  ASSERT_EQ(Spawn({0, 0, 0}, 0, 3.0f), 1u);
  const SkwvElement& e = Element(Tail());
  const float k = *kSkwvStageScale;
  EXPECT_EQ(float{e.max_radius}, 3.0f * *kSkwvMaxRadius * k);
  EXPECT_EQ(float{e.growth_rate}, 3.0f * *kSkwvGrowth * k);
  ASSERT_NE(e.effect_handle, 0u);
  // The quotient repeats the scaled products instead of shortening them, because scaling by 3 and
  // k can round and the comparison is exact.
  EXPECT_EQ(float{SlotOf(e.effect_handle).lifetime}, (3.0f * *kSkwvMaxRadius * k) / (3.0f * *kSkwvGrowth * k));
}

TEST_F(SkwvTaskTest, AnEndingSphereLetsItsEffectObjectGoAndClearsItsWord) {
  flow::SetStageNumber(UnflaggedStage());
  ASSERT_EQ(Spawn({0, 0, 0}, 0), 1u);
  const uint32_t expiring = Tail();
  ASSERT_EQ(Spawn({5, 0, 0}, 1), 1u);
  const uint32_t staying = Tail();
  // Copied now, because the expiry clears the handle in the element.
  const uint32_t first = Element(expiring).effect_handle, second = Element(staying).effect_handle;
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  // With a maximum of 0 the next update expires this element, whatever its growth.
  Element(expiring).max_radius = 0.0f;
  effects::ClearLinkedObjectCalls();

  Update();
  EXPECT_EQ(Container().count, 1u);
  EXPECT_FALSE(Live(first)) << "detached on expiry";
  EXPECT_TRUE(Live(second));
  EXPECT_EQ(Element(expiring).effect_handle, 0u) << "the freed node's word cleared";
  const uint32_t word = expiring + offsetof(SkwvElement, effect_handle);
  // The list must match in full: one detach, naming the address of the element's handle word and
  // the object it held, and no call for the sphere that stays.
  EXPECT_EQ(effects::GetLinkedObjectCalls(),
            (std::vector<effects::LinkedObjectCall>{{effects::LinkedObjectCall::Kind::kDetach, word, first, 0}}));

  // The exit also has to detach the objects of spheres that have not expired, since their elements
  // go with the container.
  ExitSkwvTask(work_);
  EXPECT_FALSE(Live(second)) << "detached at the exit";
  EXPECT_EQ(Work().container, 0u);
}

}  // namespace
}  // namespace korvend::score
