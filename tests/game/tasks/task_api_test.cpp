// The task API: creation with same-key replacement, the pool, group order,
// parent and child links, sleep and wake, kills and the queries.

#include "task_test_support.h"

#include "game/tasks/frame_driver.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

namespace korvend::tasks::testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TaskApiTest : public TaskTest {};

// Whether the old task had been initialised, and the handler calls its replacement must cause. An
// exit is owed only to a task whose init ran, so the pending case expects none.
struct SameKeyCase {
  const char* label;
  bool old_init_ran;
  std::vector<std::string> calls;  // during the second creation
};
void PrintTo(const SameKeyCase& c, std::ostream* os) { *os << c.label; }

class SameKeyTest : public TaskTest, public ::testing::WithParamInterface<SameKeyCase> {};

// Puts the replaced task between two others, so the list check shows the new one taking its turn
// in group 2 and both neighbours staying linked.
TEST_P(SameKeyTest, ReplacesTheListedTaskAtOnce) {
  Make("before", 1);
  TaskPtr old_task = Make("old", 2, 38);
  Make("after", 3);
  if (GetParam().old_init_ran) RunTaskInitNow(old_task);
  // Counted while the old task still owns its work area. The replacement frees that area and
  // allocates its own, so an equal count afterwards means nothing leaked. The calls are emptied
  // here too, leaving only those of the second creation.
  uint32_t blocks = GameHeapBlocksInUse();
  TakeCalls();

  TaskPtr fresh = CreateTask(38, 16, 2);

  EXPECT_EQ(TakeCalls(), GetParam().calls);
  // The freed record is the first free one again, and its area went back.
  EXPECT_TRUE(fresh == old_task);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
  EXPECT_EQ(fresh->flags, kTaskInUse | kTaskInitPending);
  EXPECT_EQ(fresh->exit_handler, 0u);
  EXPECT_TRUE(FindTaskById(38) == fresh);
  // The new task has no name, so it lists as an empty string. The live count of 4 is the root and
  // three tasks.
  EXPECT_THAT(ListNames(), ElementsAre("root", "before", "", "after"));
  EXPECT_EQ(State().live_count, 4);
}

INSTANTIATE_TEST_SUITE_P(TaskApi, SameKeyTest,
                         ::testing::Values(SameKeyCase{"InitRan", true, {"old.exit"}},
                                           SameKeyCase{"InitPending", false, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

// The root takes one of the 128 records, which leaves 127. The expression 1 + id % 15 spreads the
// tasks over groups 1 to 15. Creation number 128 must fail with a null task, and passing that null
// on to SetTaskHandlers is refused with 0, so a caller can chain the two calls.
TEST_F(TaskApiTest, PoolHoldsTheRootAnd127Tasks) {
  for (uint32_t id = 1; id <= 127; ++id) ASSERT_TRUE(Make("t", 1 + static_cast<int32_t>(id % 15), id)) << id;

  test::LogRecorder log;
  EXPECT_FALSE(CreateTask(500, 16, 1));
  EXPECT_EQ(SetTaskHandlers(TaskPtr{}, RecordingInit(), 0, 0, 0), 0u);
  EXPECT_EQ(State().live_count, 128);
  EXPECT_THAT(log.Texts("tasks", spdlog::level::warn),
              ElementsAre("task (500, 0x000001F4) not created: all 128 task records are in use"));
  // A full pool still takes a task whose key is listed: the old one makes room.
  EXPECT_TRUE(CreateTask(64, 0, 1));
  EXPECT_EQ(State().live_count, 128);
}

// The tasks are made out of group order on purpose: the list must end up sorted by group, and by
// creation within a group, as with a3 and c3.
TEST_F(TaskApiTest, TasksGoToTheEndOfTheirGroup) {
  Make("a3", 3);
  Make("b5", 5);
  Make("c3", 3);
  Make("d4", 4);
  Make("e1", 1);
  EXPECT_THAT(ListNames(), ElementsAre("root", "e1", "a3", "c3", "d4", "b5"));
  // An empty group's tail is the last task of the nearest group before it. Group 2 has no tasks,
  // so its tail is e1 from group 1, and a task added to group 2 would go right after that.
  EXPECT_EQ(NameOf(State().group_tails[2]), "e1");
  EXPECT_EQ(NameOf(State().group_tails[15]), "b5");

  // Removing a group's last task hands its tail to the task before.
  UnlinkTask(FindTaskById(103));  // d4
  // Make numbers tasks from 100 when given no id, so 103 was the fourth one, d4. With group 4
  // empty again its tail falls back to c3, which is why f4 lands between c3 and b5.
  EXPECT_EQ(NameOf(State().group_tails[4]), "c3");
  Make("f4", 4);
  EXPECT_THAT(ListNames(), ElementsAre("root", "e1", "a3", "c3", "f4", "b5"));
}

// Covers both ways to create a task. A tagged key is logged as 57 and the tag, whose letters are
// packed with the first in the lowest byte: G is 0x47 and D is 0x44, so GSLD reads 0x444C5347. A
// refusal must also leave the count of pending inits at 0.
TEST_F(TaskApiTest, GroupOutside0To15IsRefused) {
  for (int32_t group : {-1, 16, 1000}) {
    test::LogRecorder log;
    EXPECT_FALSE(CreateTask(7, 16, group)) << group;
    EXPECT_FALSE(CreateTaggedTask(MakeTaskTag("GSLD"), 0, group)) << group;
    EXPECT_THAT(log.Texts("tasks", spdlog::level::err),
                ElementsAre("task (7, 0x00000007) not created: group " + std::to_string(group) + " is outside 0..15",
                            "task (57, 0x444C5347) not created: group " + std::to_string(group) +
                                " is outside 0..15"));
  }
  EXPECT_THAT(ListNames(), ElementsAre("root"));
  EXPECT_EQ(State().pending_init_count, 0);
}

// Creating a task with a listed key replaces the old one, so accepting the root's key would remove
// the root itself. The unchanged flags show it was not touched.
TEST_F(TaskApiTest, RootKeyIsRefused) {
  test::LogRecorder log;
  EXPECT_FALSE(CreateTask(0, 0, 1));
  EXPECT_THAT(log.Texts("tasks", spdlog::level::err), ElementsAre("task (0, 0) not created: that is the root's key"));
  EXPECT_EQ(State().list_head->flags, 0x40010011u);
}

// A count of 0 passed to SleepTask does not mean no sleep: it is stored as a special value that
// the passes do not count down. In the record itself a count of 0 means awake.
TEST_F(TaskApiTest, SleepZeroLastsUntilWoken) {
  TaskPtr t = Make("t", 1);
  EXPECT_EQ(SleepTask(t, 0), 1u);
  EXPECT_EQ(t->sleep_count, kSleepUntilWoken);
  for (int i = 0; i < 10; ++i) RunTaskPass();
  EXPECT_THAT(TakeCalls(), ::testing::Not(::testing::Contains("t.update")));
  EXPECT_EQ(t->sleep_count, kSleepUntilWoken);

  EXPECT_EQ(WakeTask(t), 1u);
  EXPECT_EQ(t->sleep_count, 0);
  RunTaskPass();
  EXPECT_THAT(TakeCalls(), ::testing::Contains("t.update"));
}

// Flags of 0 mark a free record. Unlinking leaves the old handlers in it, so the checks can see
// that the refused calls wrote nothing over them.
TEST_F(TaskApiTest, SettersThatNeedAnInUseRecordRefuseAFreeOne) {
  TaskPtr t = Make("t", 1);
  UnlinkTask(t);
  EXPECT_EQ(SetTaskHandlers(t, RecordingDraw(), 0, 0, 0), 0u);
  EXPECT_EQ(SetTaskAlwaysHandler(t, RecordingDraw()), 0u);
  EXPECT_EQ(SleepTask(t, 3), 0u);
  EXPECT_EQ(WakeTask(t), 0u);
  EXPECT_EQ(t->init_handler, RecordingInit());
  EXPECT_EQ(t->always_handler, RecordingAlways());
  EXPECT_EQ(t->flags, 0u);

  TaskPtr u = Make("u", 1);
  // On a record in use the setter hands back the handler it replaced.
  EXPECT_EQ(SetTaskAlwaysHandler(u, 0), RecordingAlways());
}

// A kill only marks the task. Until the next pass removes it the lookups still return it, while
// the alive queries already say no, so code that must not act on a dying task has to ask the
// latter.
TEST_F(TaskApiTest, KilledTasksStayFoundUntilRemoved) {
  TaskPtr numbered = Make("n", 1, 7);
  TaskPtr tagged = CreateTaggedTask(MakeTaskTag("SYRD"), 0, 2);
  ASSERT_TRUE(tagged);
  EXPECT_EQ(tagged->flags, kTaskInUse | kTaskInitPending | kTaskTagged);
  KillTask(numbered);
  KillTask(tagged);

  EXPECT_TRUE(FindLiveTask(7) == numbered);
  EXPECT_TRUE(FindTaskByTag(MakeTaskTag("SYRD")) == tagged);
  EXPECT_EQ(IsTaskAlive(7), 0u);
  EXPECT_EQ(IsTaggedTaskAlive(MakeTaskTag("SYRD")), 0u);

  RunTaskPass();
  EXPECT_FALSE(FindTaskById(7));
  EXPECT_FALSE(FindTaskByTagAnyState(MakeTaskTag("SYRD")));
  EXPECT_EQ(FindTaskWorkArea(7), 0u);
}

// A numbered task has its id as the second key word, so one whose id equals a tag's value also
// answers to the tag queries. The first word, which tells the two kinds apart, is not compared.
TEST_F(TaskApiTest, TagQueriesCompareOnlyTheSecondKeyWord) {
  TaskPtr numbered = Make("n", 1, MakeTaskTag("ABCD"));
  EXPECT_TRUE(FindTaskByTag(MakeTaskTag("ABCD")) == numbered);
  EXPECT_EQ(IsTaggedTaskAlive(MakeTaskTag("ABCD")), 1u);
  EXPECT_EQ(IsTaskAlive(MakeTaskTag("ABCD")), 1u);
}

// p's init creates a and b; a's init creates g.
class TaskFamilyTest : public TaskTest {
 protected:
  // Builds the whole family in one pass. The children are made inside init handlers because a new
  // task's parent is the task running at that moment, and each child's group lies after its
  // creator's, so its own init still comes in the same pass.
  void SetUp() override {
    TaskTest::SetUp();
    p_ = Make("p", 1);
    On("p.init", [this] {
      a_ = Make("a", 2);
      b_ = Make("b", 2);
    });
    On("a.init", [this] { g_ = Make("g", 3); });
    RunTaskPass();
  }
  TaskPtr p_, a_, b_, g_;
};

// p was made outside any pass, with no task running, and so has no parent.
TEST_F(TaskFamilyTest, TasksBecomeChildrenOfTheCurrentTask) {
  EXPECT_FALSE(p_->parent);
  EXPECT_TRUE(a_->parent == p_ && b_->parent == p_ && g_->parent == a_);
  EXPECT_TRUE(p_->first_child == a_ && p_->last_child == b_);
  EXPECT_TRUE(a_->next_sibling == b_ && b_->previous_sibling == a_);
  EXPECT_EQ(IsFirstChildAlive(p_), 1u);

  // Removing a parent orphans its children; removing a first child moves the
  // parent's first-child link on.
  UnlinkTask(a_);
  EXPECT_FALSE(g_->parent);
  EXPECT_TRUE(p_->first_child == b_ && p_->last_child == b_);
  EXPECT_FALSE(b_->previous_sibling);
}

// The count takes in grandchildren: a, b and g make 3, and p itself is not marked. A null argument
// means the running task, and with none running the answer is 0.
TEST_F(TaskFamilyTest, KillChildTasksMarksEveryDescendant) {
  EXPECT_EQ(KillChildTasks(p_), 3);
  for (TaskPtr t : {a_, b_, g_}) EXPECT_NE(t->flags & kTaskKilled, 0u) << NameOf(t);
  EXPECT_EQ(p_->flags & kTaskKilled, 0u);
  EXPECT_EQ(IsFirstChildAlive(p_), 0u);
  // Already killed ones count again; outside the passes no task is current.
  EXPECT_EQ(KillChildTasks(p_), 3);
  EXPECT_EQ(KillChildTasks(TaskPtr{}), 0);

  TakeCalls();
  RunTaskPass();
  // Tasks already marked when a pass begins are removed before the root's update, in list order,
  // so all three exits come first.
  EXPECT_THAT(TakeCalls(), ElementsAre("a.exit", "b.exit", "g.exit", "root.update", "p.always", "p.update"));
}

// Here the kill happens in the middle of a walk. g is later in the list, so it is still reached:
// its always handler runs once more, then its exit in place of its update.
TEST_F(TaskFamilyTest, TheCurrentTaskKillsItsOwnChildren) {
  On("a.update", [] { EXPECT_EQ(KillChildTasks(TaskPtr{}), 1); });
  TakeCalls();
  RunTaskPass();
  // g comes after a in the list, so the same walk removes it.
  EXPECT_THAT(TakeCalls(), ElementsAre("root.update", "p.always", "p.update", "a.always", "a.update", "b.always",
                                       "b.update", "g.always", "g.exit"));
  EXPECT_THAT(ListNames(), ElementsAre("root", "p", "a", "b"));
}

// The running task would normally become the new task's parent, but replacing itself frees its
// record and the new task gets the same one. Linking them would make the task its own parent and
// child.
TEST_F(TaskApiTest, TaskReplacingItselfGetsNoParent) {
  TaskPtr t = Make("t", 1, 9);
  RunTaskPass();
  On("t.update", [] { EXPECT_TRUE(CreateTask(9, 0, 1)); });
  RunTaskPass();
  TaskPtr fresh = FindTaskById(9);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(fresh == t);  // the same record, reused
  EXPECT_FALSE(fresh->parent);
  EXPECT_FALSE(fresh->first_child);
}

// An init run by hand clears the pending flag and lowers the pending count, so the following pass
// does not run it again. RestartTask calls exit and init at once, without waiting for a pass.
TEST_F(TaskApiTest, RunTaskInitNowAndRestartTask) {
  TaskPtr t = Make("t", 1);
  RunTaskInitNow(t);
  EXPECT_EQ(t->flags & kTaskInitPending, 0u);
  EXPECT_EQ(State().pending_init_count, 0);
  RunTaskPass();
  RestartTask(t);
  EXPECT_THAT(TakeCalls(), ElementsAre("t.init", "root.update", "t.always", "t.update", "t.exit", "t.init"));
  EXPECT_EQ(t->flags, kTaskInUse);
}

// A task that owns its area refuses another, which would lose the pointer to free. One created
// with size 0 accepts a borrowed area, and removing it must leave the block count as it was,
// because the area still belongs to the first task.
TEST_F(TaskApiTest, AttachedWorkAreaIsNeverFreed) {
  TaskPtr owned = Make("o", 1);
  uint32_t area = owned->work_area;
  EXPECT_EQ(AttachTaskWorkArea(owned, 0x1234), 0u);
  EXPECT_EQ(GetTaskWorkArea(owned), area);

  TaskPtr bare = CreateTask(50, 0, 1);
  EXPECT_EQ(AttachTaskWorkArea(bare, area), 1u);
  EXPECT_EQ(FindTaskWorkArea(50), area);
  uint32_t blocks = GameHeapBlocksInUse();
  UnlinkTask(bare);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);
}

}  // namespace
}  // namespace korvend::tasks::testing_support
