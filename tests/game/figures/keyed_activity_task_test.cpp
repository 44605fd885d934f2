// Task 47's entries, pass by pass: starts, marks and the wait on them, the
// order of an entry's handlers, the counts, the exit and the draw, and the
// handler table's rows by key.

#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/keyed_activity_task.h"
#include "game/figures/activities/panel_board_activity.h"
#include "game/figures/activities/score_rank_activity.h"
#include "game/figures/activities/stage_result_activity.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "tests/support/keyed_activities.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvend::figures {
namespace {

// The handlers are plain functions that receive just an entry address, so what they record has to
// go to a global. SetUp empties it for each test.
std::vector<std::string> gCalls;

// Reads the key from the entry that was passed in, so a text such as "init 7" also proves that the
// handler got the right entry.
void Record(const char* what, uint32_t entry) {
  gCalls.push_back(std::string(what) + " " + std::to_string(GuestRecord<Task47Entry>(entry)->key.get()));
}
void TestInit(uint32_t entry) { Record("init", entry); }
void TestUpdate(uint32_t entry) { Record("update", entry); }
void TestExit(uint32_t entry) { Record("exit", entry); }
// Tells a body that is still zero from one a test has written. This works because the test keys
// are not 0.
void TestDraw(uint32_t entry) {
  Record(GuestRecord<Task47Entry>(entry)->body.key.get() == 0 ? "draw-cleared" : "draw", entry);
}
// Marks its own entry from its update.
void TestEndingUpdate(uint32_t entry) {
  Record("update", entry);
  // Adds the ending bit to the state and keeps the others, so the entry stays in use until the
  // pass ends it.
  GuestRecord<Task47Entry>(entry)->state = GuestRecord<Task47Entry>(entry)->state.get() | kTask47Ending;
}

// Loaded together with the title in SetUpTestSuite, since entries hold their handlers as guest
// addresses and not as host pointers.
constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(TestInit), GUEST_FUNCTION(TestUpdate),
                                               GUEST_FUNCTION(TestExit), GUEST_FUNCTION(TestDraw),
                                               GUEST_FUNCTION(TestEndingUpdate)};

// Keys past the handler table get an entry with no handlers; the tests
// give those the recording ones.
constexpr int32_t kKeyA = 7;
// The work area has room for three running entries, so keys A to C fill it and D is the start that
// gets refused.
constexpr int32_t kKeyB = 8;
constexpr int32_t kKeyC = 9;
constexpr int32_t kKeyD = 10;

// The title is loaded once for the suite, while heap, task manager and the keyed activity task are
// made anew for each test. A test therefore starts with an enabled work area, no entries in use
// and an empty call list.
class KeyedActivityTaskTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { test::LoadTitleWith(kTestFunctions); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
    test::CreateKeyedActivitiesNow();
    gCalls.clear();
  }
  static KeyedActivityWork& Work() { return *GuestRecord<KeyedActivityWork>(KeyedActivityWorkArea()); }
  // Starts `key` and gives its entry the recording handlers.
  static uint32_t StartRecorded(int32_t key, uint32_t update = GuestAddressOf<&TestUpdate>()) {
    const uint32_t started = StartTask47Entry(key);
    // The lookup does not depend on the result of the start, so a refused start of a running key
    // still replaces that entry's handlers. Keys past the table get none of their own, and these
    // must be in place before the next pass for it to record anything.
    if (const uint32_t entry = FindTask47Entry(key)) {
      Task47Entry& e = *GuestRecord<Task47Entry>(entry);
      e.init = GuestAddressOf<&TestInit>();
      e.update = update;
      e.exit = GuestAddressOf<&TestExit>();
      e.draw = GuestAddressOf<&TestDraw>();
    }
    return started;
  }
  GuestThreadContext thread_;
};

TEST_F(KeyedActivityTaskTest, TheCreatorMakesAGroupSixTaskWithItsHandlersAndAClearedArea) {
  const tasks::TaskPtr task = tasks::FindLiveTask(kKeyedActivityTaskId);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->group.get(), kKeyedActivityTaskGroup);
  EXPECT_EQ(task->work_size.get(), 2912);
  EXPECT_EQ(task->update_handler.get(), GuestAddressOf<&UpdateKeyedActivityTask>());
  EXPECT_EQ(task->draw_handler.get(), GuestAddressOf<&DrawKeyedActivityTask>());
  EXPECT_EQ(Work().enabled, 1);
  EXPECT_EQ(Work().entry_count.get(), 0);
  for (const Task47Entry& e : Work().entries) {
    // The state, not the key, tells whether an entry is free: -1 can itself be started as a key,
    // and a freed entry keeps its old one.
    EXPECT_EQ(e.key.get(), -1);
    EXPECT_EQ(e.state.get(), 0u);
  }
}

TEST_F(KeyedActivityTaskTest, StartsMarksAndTheWaitFollowTheEntriesPassByPass) {
  struct Step {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing and reach the
    // task through its functions.
    uint32_t (*run)();
    uint32_t expected;
  };
  // The steps share one work area and build on each other, so their order matters. The restart of
  // key A, for example, succeeds only because the step before it ran the pass that freed the
  // entry.
  const Step steps[] = {
      {"done for a key never started", [] { return IsTask47EntryDone(kKeyA); }, 1},
      {"first start", [] { return StartRecorded(kKeyA); }, 1},
      {"the same key again", [] { return StartTask47Entry(kKeyA); }, 0},
      {"not done right after the start", [] { return IsTask47EntryDone(kKeyA); }, 0},
      {"a mark of a key not running", [] { MarkTask47Entry(kKeyB); return IsTask47EntryDone(kKeyA); }, 0},
      {"done once marked, before the pass", [] { MarkTask47Entry(kKeyA); return IsTask47EntryDone(kKeyA); }, 1},
      {"still refused until the pass ended it", [] { return StartTask47Entry(kKeyA); }, 0},
      {"the pass frees it", [] { tasks::RunTaskPass(); return FindTask47Entry(kKeyA) == 0u ? 1u : 0u; }, 1},
      {"started again after the pass", [] { return StartRecorded(kKeyA); }, 1},
      {"a second key", [] { return StartRecorded(kKeyB); }, 1},
      {"a third key", [] { return StartRecorded(kKeyC); }, 1},
      {"a fourth start is refused", [] { return StartTask47Entry(kKeyD); }, 0},
      {"and leaves no entry", [] { return FindTask47Entry(kKeyD) == 0u ? 1u : 0u; }, 1},
  };
  for (const Step& s : steps) EXPECT_EQ(s.run(), s.expected) << s.what;
  // Refused starts do not count: key A twice, B and C make four, and the one ending takes it to 3.
  EXPECT_EQ(Work().entry_count.get(), 3) << "four starts and one ending";
}

TEST_F(KeyedActivityTaskTest, AnEntryMarkedBeforeItsFirstPassRunsInitUpdateAndExitInThatPass) {
  ASSERT_EQ(StartRecorded(kKeyA), 1u);
  ASSERT_EQ(StartRecorded(kKeyB, GuestAddressOf<&TestEndingUpdate>()), 1u);
  // The mark comes before the entry has had its init. The pass does not skip to the exit but runs
  // all three handlers.
  MarkTask47Entry(kKeyA);
  EXPECT_EQ(Work().entry_count.get(), 2);
  tasks::RunTaskPass();
  // The pass finishes one entry before it goes to the next; it does not run all inits first and
  // then all updates.
  const std::vector<std::string> expected = {"init 7", "update 7", "exit 7", "init 8", "update 8", "exit 8"};
  EXPECT_EQ(gCalls, expected) << "an end asked in the update takes effect in the same pass";
  EXPECT_EQ(Work().entry_count.get(), 0);
  // Because the key stays behind, a lookup cannot go by the key alone, or it would find entries
  // that have ended.
  EXPECT_EQ(Work().entries[0].key.get(), kKeyA) << "the key stays in the freed entry";
  EXPECT_EQ(Work().entries[0].state.get(), 0u);
  EXPECT_EQ(Work().entries[0].update.get(), 0u);
}

TEST_F(KeyedActivityTaskTest, TheInitRunsOnceAndTheTasksExitEndsEveryEntryAndKeepsTheCount) {
  ASSERT_EQ(StartRecorded(kKeyA), 1u);
  tasks::RunTaskPass();
  // A second pass is needed to show that the init runs once: the started flag from the first pass
  // keeps it from running again.
  tasks::RunTaskPass();
  EXPECT_EQ(GetTask47EntryFlags(kKeyA), kTask47EntryInUse | kTask47EntryStarted);
  ASSERT_EQ(StartRecorded(kKeyB), 1u);
  // Drops the init and update calls of the two passes, leaving the exits as the whole list.
  gCalls.clear();
  ExitKeyedActivityTask(KeyedActivityWorkArea());
  const std::vector<std::string> expected = {"exit 7", "exit 8"};
  // Key 8 never had a pass, so its exit runs without its init. An exit handler has to cope with a
  // body that was not set up.
  EXPECT_EQ(gCalls, expected);
  // This differs from an entry ended by a pass, which lowers the count: there two entries went
  // from 2 to 0, here it stays at 2.
  EXPECT_EQ(Work().entry_count.get(), 2) << "the exit leaves the count";
  EXPECT_EQ(FindTask47Entry(kKeyA), 0u);
  EXPECT_EQ(FindTask47Entry(kKeyB), 0u);
  EXPECT_EQ(IsTask47EntryDone(kKeyA), 1u);
}

TEST_F(KeyedActivityTaskTest, AnEntryStartedAfterTheUpdateIsDrawnOnceBeforeItsInitWithItsBodyCleared) {
  ASSERT_EQ(StartRecorded(kKeyA), 1u);
  // Draws before any update pass has seen the entry, so a draw handler can be called ahead of the
  // init and must accept a zeroed body.
  tasks::RunTaskDrawPass();
  tasks::RunTaskPass();
  // The test's init writes nothing to the body, so the key is set by hand; otherwise the second
  // draw would be recorded as "draw-cleared" too.
  GuestRecord<Task47Entry>(FindTask47Entry(kKeyA))->body.key = kKeyA;
  tasks::RunTaskDrawPass();
  const std::vector<std::string> expected = {"draw-cleared 7", "init 7", "update 7", "draw 7"};
  EXPECT_EQ(gCalls, expected);
}

TEST_F(KeyedActivityTaskTest, StartsAreRefusedWithoutTheTaskAndBeforeItsInit) {
  // A fresh task manager drops the task that SetUp made, which gives the case without a task.
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
  EXPECT_EQ(StartTask47Entry(3), 0u) << "no task";
  // Code that waits for an activity gets "done" when there is no task, so the wait ends at once.
  EXPECT_EQ(IsTask47EntryDone(3), 1u);
  ASSERT_EQ(CreateKeyedActivityTask(0), 1u);
  EXPECT_EQ(StartTask47Entry(3), 0u) << "the init has not run";
  // The first pass runs the task's init, and from then on the same start is accepted.
  tasks::RunTaskPass();
  EXPECT_EQ(StartTask47Entry(3), 1u);
}

TEST_F(KeyedActivityTaskTest, TheTableGivesEachKeyItsKindsHandlers) {
  struct Row {
    int32_t key;
    uint32_t init, update, exit, draw;
  };
  const uint32_t board_init = GuestAddressOf<&InitItemBoardActivity>();
  const uint32_t board_exit = GuestAddressOf<&ExitItemBoardActivity>();
  const uint32_t board_draw = GuestAddressOf<&DrawItemBoardActivity>();
  const uint32_t panel_init = GuestAddressOf<&InitPanelBoardActivity>();
  const uint32_t panel_update = GuestAddressOf<&UpdatePanelBoardActivity>();
  const uint32_t panel_exit = GuestAddressOf<&ExitPanelBoardActivity>();
  const uint32_t panel_draw = GuestAddressOf<&DrawPanelBoardActivity>();
  // Keys 1 and 2 share all four handlers, while 3 and 4 differ in the update alone. Keys outside 0
  // to 5, such as -1 and 7, still start but get zero for each handler.
  const Row rows[] = {
      {0, GuestAddressOf<&InitStageResultActivity>(), GuestAddressOf<&UpdateStageResultActivity>(),
       GuestAddressOf<&ExitStageResultActivity>(), GuestAddressOf<&DrawStageResultActivity>()},
      {1, panel_init, panel_update, panel_exit, panel_draw},
      {2, panel_init, panel_update, panel_exit, panel_draw},
      {3, board_init, GuestAddressOf<&UpdateTimedItemBoard>(), board_exit, board_draw},
      {4, board_init, GuestAddressOf<&UpdateItemBoardActivity>(), board_exit, board_draw},
      {5, GuestAddressOf<&InitScoreRankActivity>(), GuestAddressOf<&UpdateScoreRankActivity>(),
       GuestAddressOf<&ExitScoreRankActivity>(), GuestAddressOf<&DrawScoreRankActivity>()},
      {-1, 0, 0, 0, 0},
      {kKeyA, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // Each row needs a new work area: there are eight rows, and a fourth running entry would be
    // refused.
    test::CreateKeyedActivitiesNow();
    ASSERT_EQ(StartTask47Entry(row.key), 1u);
    const Task47Entry& e = *GuestRecord<Task47Entry>(FindTask47Entry(row.key));
    EXPECT_EQ(e.init.get(), row.init);
    EXPECT_EQ(e.update.get(), row.update);
    EXPECT_EQ(e.exit.get(), row.exit);
    EXPECT_EQ(e.draw.get(), row.draw);
  }
  // The start functions refuse an entry address of 0 with the result 0, so a failed lookup can be
  // passed to them.
  EXPECT_EQ(StartTimedItemBoardActivity(0), 0u) << "a null entry";
  EXPECT_EQ(StartStageResultActivity(0), 0u);
  EXPECT_EQ(StartPanelBoardActivity(0), 0u);
  EXPECT_EQ(StartScoreRankActivity(0), 0u);
}

}  // namespace
}  // namespace korvend::figures
