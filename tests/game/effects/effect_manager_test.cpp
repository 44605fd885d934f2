// Task 13 and its runner on a scripted set of objects: the pool's capacity
// and node reuse, who runs which update handler, the end rules and ages, the
// purge, the draw, the exit, and the accessors with and without the task.

#include "game/effects/image_constants_effects.h"
#include "game/math/image_constants_math.h"
#include "tests/game/effects/effect_manager_fixture.h"
#include "tests/support/log_recorder.h"

#include <array>
#include <bit>

namespace korvend::effects::test {
namespace {

using EffectManagerTest = EffectManagerFixture;

// The guest address of the plain recording handler, for objects whose update calls are to be
// counted.
uint32_t Recorder() { return GuestAddressOf<&RecordUpdate>(); }
HandlerCall Updated(uint32_t object) { return {Call::kUpdate, object}; }

// Both tasks must report the same work area, because the runner and the manager step objects from
// one list.
TEST_F(EffectManagerTest, TheTasksRunWithTheirHandlersAndShareTheWorkArea) {
  const tasks::TaskPtr manager = tasks::FindTaskById(kEffectManagerTaskId);
  const tasks::TaskPtr runner = tasks::FindTaskByTag(kEffectObjectRunnerTag);
  ASSERT_TRUE(manager && runner);
  EXPECT_EQ(tasks::GetTaskWorkArea(manager), work_);
  EXPECT_EQ(tasks::GetTaskWorkArea(runner), work_);
  EXPECT_EQ(List().class_table, kEffectObjectListClass.address());
  EXPECT_EQ(List().node_count, 0u);
  EXPECT_EQ(Work().time_scale, 1.0f);
  EXPECT_EQ(GetEffectTimeScale(), 1.0f);
  for (const EffectKindEntry& entry : Work().kind_entries) {
    EXPECT_EQ(std::memcmp(entry.derived_matrix, math::IdentityMatrix->data(), 64), 0);
  }
  // One task pass: the runner (group 11) before task 13 (group 12).
  const uint32_t by_runner = Make(Recorder(), 1);
  // Run state 0 leaves the object to the manager, and state 1 above leaves it to the runner. Each
  // is expected once in the log, so neither task repeats the other's work.
  const uint32_t by_manager = Make(Recorder(), 0);
  tasks::RunTaskPass();
  EXPECT_EQ(gHandlerCalls, (std::vector<HandlerCall>{Updated(by_runner), Updated(by_manager)}));
  EXPECT_EQ(Work().pass_count, 1u);
  EXPECT_EQ(Object(by_runner).age, 1u);
}

TEST_F(EffectManagerTest, RunStatesAndSuspensionChooseWhoCallsTheUpdateHandler) {
  struct Case {
    uint32_t run_state;
    bool suspended;
    int manager_calls;
    int runner_calls;
  };
  // State 0 is called by the manager unless suspended, state 1 by the runner even when suspended,
  // and state 2 by neither.
  constexpr Case kCases[] = {{0, false, 1, 0}, {0, true, 0, 0}, {1, false, 0, 1},
                             {1, true, 0, 1},  {2, false, 0, 0}, {2, true, 0, 0}};
  std::vector<uint32_t> objects;
  for (const Case& c : kCases) objects.push_back(Make(Recorder(), c.run_state, c.suspended ? kEffectSuspended : 0));
  auto count = [](uint32_t object) {
    int n = 0;
    for (const HandlerCall& call : gHandlerCalls) n += call == Updated(object);
    return n;
  };
  // The two passes are called directly and the log is cleared between them, so each call can be
  // credited to one of them. After both, each object has aged by 1, including those the runner
  // called and those nobody called.
  RunEffectObjects(work_);
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(count(objects[i]), kCases[i].runner_calls) << "case " << i;
  gHandlerCalls.clear();
  Update();
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(count(objects[i]), kCases[i].manager_calls) << "case " << i;
    EXPECT_EQ(Object(objects[i]).age, 1u) << "every live object ages";
  }
}

TEST_F(EffectManagerTest, CreationOrderIsUpdateAndDrawOrder) {
  std::vector<uint32_t> objects;
  for (int i = 0; i < 3; ++i) {
    objects.push_back(Make(Recorder()));
    Object(objects.back()).draw_handler = GuestAddressOf<&RecordDraw>();
  }
  // Suspending the middle object must remove it from both the update and the draw without
  // disturbing the order of its neighbours.
  Object(objects[1]).flags = Object(objects[1]).flags | kEffectSuspended;
  Update();
  EffectManagerDraw(work_);
  EXPECT_EQ(gHandlerCalls, (std::vector<HandlerCall>{Updated(objects[0]), Updated(objects[2]),
                                                     {Call::kDraw, objects[0]}, {Call::kDraw, objects[2]}}));
}

TEST_F(EffectManagerTest, AnObjectThatEndsItselfIsAgedReleasedAndFreedInTheSameUpdate) {
  // The handler clears the live bit during its own call. The same update still counts the age,
  // calls the release handler and unlinks the node, while the untouched keeper remains.
  const uint32_t object = Make(GuestAddressOf<&EndSelf>());
  Object(object).release_handler = GuestAddressOf<&RecordRelease>();
  Object(object).draw_handler = GuestAddressOf<&RecordDraw>();
  const uint32_t keeper = Make();
  Update();
  EXPECT_EQ(gHandlerCalls, (std::vector<HandlerCall>{Updated(object), {Call::kRelease, object}}));
  // The object has been given back by now, but its node is part of the pool's own storage, so its
  // age can still be read until the node is reused.
  EXPECT_EQ(Object(object).age, 1u);
  EXPECT_EQ(Objects(), std::vector<uint32_t>{keeper});
  EXPECT_EQ(List().node_count, 1u);
  EXPECT_EQ(Work().object_count, 1u);
  gHandlerCalls.clear();
  EffectManagerDraw(work_);
  EXPECT_TRUE(gHandlerCalls.empty()) << "a purged object is not drawn";
}

TEST_F(EffectManagerTest, AnObjectMadeDuringThePassIsSteppedInIt) {
  const uint32_t spawner = Make(GuestAddressOf<&SpawnOne>());
  // The new object is linked at the tail, which the pass has not reached yet, so it is updated and
  // aged once in the pass that made it.
  Update();
  ASSERT_EQ(Objects().size(), 2u);
  const uint32_t made = Objects()[1];
  EXPECT_EQ(gHandlerCalls, (std::vector<HandlerCall>{Updated(spawner), Updated(made)}));
  EXPECT_EQ(Object(made).age, 1u);
}

TEST_F(EffectManagerTest, AutoRemoveEndsAnObjectOnlyOnceItIsFinished) {
  // Three objects separate the two flags: auto-remove alone stays, both flags together end the
  // object, and finished alone stays.
  const uint32_t waiting = Make(Recorder(), 0, kEffectAutoRemove);
  const uint32_t finishing = Make(GuestAddressOf<&FinishSelf>(), 0, kEffectAutoRemove);
  const uint32_t finished_only = Make(Recorder(), 0, kEffectFinished);
  Update();
  EXPECT_EQ(Objects(), (std::vector<uint32_t>{waiting, finished_only}));
  EXPECT_EQ(Work().object_count, 2u);
  (void)finishing;
}

TEST_F(EffectManagerTest, StepEffectObjectLinkIgnoresSuspensionAndSkipsDeadObjects) {
  // The manager's update would skip this suspended object; stepping it directly calls the handler
  // and ages it.
  const uint32_t suspended = Make(Recorder(), 0, kEffectSuspended);
  StepEffectObjectLink(suspended);
  EXPECT_EQ(gHandlerCalls, std::vector<HandlerCall>{Updated(suspended)});
  EXPECT_EQ(Object(suspended).age, 1u);
  const uint32_t finishing = Make(GuestAddressOf<&FinishSelf>(), 0, kEffectAutoRemove);
  // The first step finishes the object and clears its live bit, with the age going to 1. The
  // second step finds it dead and leaves the age at 1. No update runs in between, so the node is
  // still in the list. The final call passes a null address, which has to be accepted.
  StepEffectObjectLink(finishing);
  EXPECT_EQ(Object(finishing).flags & kEffectLive, 0u);
  StepEffectObjectLink(finishing);
  EXPECT_EQ(Object(finishing).age, 1u) << "a dead object is not stepped";
  StepEffectObjectLink(0);
}

TEST_F(EffectManagerTest, TheThousandAndTwentyFifthAllocationFailsAndAPurgeFreesTheLowestNode) {
  std::vector<uint32_t> objects;
  for (int i = 0; i < kEffectObjectCapacity; ++i) objects.push_back(AllocDefaultEffectObject());
  // Nodes are handed out in address order, so the last object lies 1023 node sizes after the
  // first; the 8 steps over the links at the start of its node.
  EXPECT_EQ(objects.back(), Work().list + offsetof(EffectObjectList, nodes) +
                                (kEffectObjectCapacity - 1) * sizeof(EffectObjectNode) + 8);
  EXPECT_EQ(AllocDefaultEffectObject(), 0u);
  EXPECT_EQ(Work().object_count, 1024u);
  EXPECT_EQ(List().node_count, 1024u);
  // Clearing the flags marks the objects dead, but the counts drop from 1024 to 1022 only when
  // Update purges them. Object 700 is cleared before object 3, yet 3 must be handed out first.
  Object(objects[700]).flags = 0;
  Object(objects[3]).flags = 0;
  Update();
  EXPECT_EQ(Work().object_count, 1022u);
  EXPECT_EQ(AllocDefaultEffectObject(), objects[3]) << "the lowest free node first";
  EXPECT_EQ(AllocDefaultEffectObject(), objects[700]);
  EXPECT_EQ(Objects().back(), objects[700]) << "a reused node goes to the tail";
}

TEST_F(EffectManagerTest, GivingBackAnAddressOutsideTheNodesChangesNothing) {
  const uint32_t list = Work().list;
  Make();
  const uint32_t past_end = static_cast<uint32_t>(list + offsetof(EffectObjectList, used_bits));
  // The three bad addresses are the list's own start, the byte just before the nodes and the first
  // byte after them. Bit 0 belongs to the first node, taken by Make, and must stay set until that
  // node's real address is given back.
  for (uint32_t node : {list, static_cast<uint32_t>(list + offsetof(EffectObjectList, nodes) - 1), past_end}) {
    GiveBackEffectObjectNode(list, node);
    EXPECT_EQ(List().used_bits[0], 1u) << std::hex << node;
  }
  GiveBackEffectObjectNode(list, list + offsetof(EffectObjectList, nodes));
  EXPECT_EQ(List().used_bits[0], 0u);
}

TEST_F(EffectManagerTest, ExitRunsNoReleaseHandlerAndLeavesNothingToAnswer) {
  const uint32_t object = Make();
  Object(object).release_handler = GuestAddressOf<&RecordRelease>();
  // The object is still live with a release handler attached when the task is killed, and that
  // handler must not be called.
  tasks::KillTask(tasks::FindTaskById(kEffectManagerTaskId));
  tasks::RunTaskPass();
  EXPECT_TRUE(gHandlerCalls.empty());
  EXPECT_EQ(*gActiveEffectManager, 0u);
  // With the work area gone, lookups and allocations answer 0 instead of reading through the old
  // address.
  EXPECT_EQ(GetEffectKindEntry(0), 0u);
  EXPECT_EQ(AllocDefaultEffectObject(), 0u);
  EXPECT_EQ(GetEffectTimeScale(), 0.0f) << "the zero constant without task 13";
}

TEST_F(EffectManagerTest, KindEntriesAndTheirMatrices) {
  // Valid kinds are 0 to 11. An entry takes 128 bytes, so kind 11 starts 1408 bytes into the
  // table.
  EXPECT_EQ(GetEffectKindEntry(-1), 0u);
  EXPECT_EQ(GetEffectKindEntry(12), 0u);
  EXPECT_EQ(GetEffectKindEntry(0), work_ + offsetof(EffectManagerWork, kind_entries));
  EXPECT_EQ(GetEffectKindEntry(11), work_ + offsetof(EffectManagerWork, kind_entries) + 11 * 128);

  // A translation by (1, 2, 3) and scale 2 (row-major, translation in 3, 7, 11).
  const std::array<float, 16> m = {2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1};
  const uint32_t matrix = *gActiveEffectManager + offsetof(EffectManagerWork, uv_areas);  // scratch room
  for (int i = 0; i < 16; ++i) GuestRecord<be_f32>(matrix)[i] = m[i];
  // The whole entry is copied before the refused calls, so a partial write by any of them would
  // show. Two of those name kinds outside the table and the third passes a null matrix.
  const EffectKindEntry before = Work().kind_entries[5];
  EXPECT_EQ(SetEffectKindMatrix(12, matrix), 0u);
  EXPECT_EQ(SetEffectKindMatrix(-1, matrix), 0u);
  EXPECT_EQ(SetEffectKindMatrix(5, 0), 0u);
  EXPECT_EQ(std::memcmp(&Work().kind_entries[5], &before, sizeof(before)), 0);
  EXPECT_EQ(SetEffectKindMatrix(5, matrix), 1u);
  const EffectKindEntry& entry = Work().kind_entries[5];
  EXPECT_EQ(entry.matrix[3], 1.0f);
  // The derived matrix is the inverse: scale 2 becomes 0.5, and the translation is negated and
  // halved, so 1 gives -0.5 and 3 gives -1.5.
  EXPECT_FLOAT_EQ(entry.derived_matrix[0], 0.5f);
  EXPECT_FLOAT_EQ(entry.derived_matrix[3], -0.5f);
  EXPECT_FLOAT_EQ(entry.derived_matrix[11], -1.5f);
}

TEST_F(EffectManagerTest, SuspensionTakesBitZeroOfItsValue) {
  const uint32_t object = Make();
  // 3 has bit 0 set and suspends, while 2 has it clear and resumes, although it is not zero.
  // Comparing the whole flag word also shows that the live bit survives both calls.
  SetEffectObjectSuspended(object, 3);
  EXPECT_EQ(Object(object).flags, kEffectLive | kEffectSuspended);
  SetEffectObjectSuspended(object, 2);
  EXPECT_EQ(Object(object).flags, kEffectLive);
}

}  // namespace
}  // namespace korvend::effects::test
