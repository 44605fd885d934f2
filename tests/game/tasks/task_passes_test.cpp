// The update and draw passes, the frame driver and DestroyAllTasks.

#include "task_test_support.h"

#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_tasks.h"
#include "game/tasks/pad_input.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

namespace korvend::tasks::testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Shares the recording fixture with the parameterised tests below; the cases here need a sequence
// of their own.
class TaskPassTest : public TaskTest {};

// n is plain, e runs while paused, h is held while the hold byte is set.
struct RuleCase {
  // One rule applied to the three tasks, with the exact handler calls expected from the update
  // pass and from the draw pass after it.
  const char* label;
  bool initialised;  // a pass without rules ran first
  std::function<void(TaskPtr n, TaskPtr e, TaskPtr h)> rule;
  std::vector<std::string> pass;  // calls of one update pass
  std::vector<std::string> draw;  // calls of the draw pass after it
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.label; }

class PassRuleTest : public TaskTest, public ::testing::WithParamInterface<RuleCase> {};

// The rule is applied between two clean points: an earlier pass, when asked for, has run the
// inits, and TakeCalls has dropped what it recorded. The update calls are taken before the draw
// runs, so each list covers its own pass. No task may be left as the current one afterwards.
TEST_P(PassRuleTest, OnePassUnderTheRule) {
  TaskPtr n = Make("n", 1);
  TaskPtr e = Make("e", 2);
  TaskPtr h = Make("h", 3);
  SetTaskRunsWhilePaused(e, 1);
  SetTaskOptions(h, 2);
  if (GetParam().initialised) RunTaskPass();
  GetParam().rule(n, e, h);
  TakeCalls();

  RunTaskPass();
  EXPECT_THAT(TakeCalls(), ElementsAreArray(GetParam().pass));
  RunTaskDrawPass();
  EXPECT_THAT(TakeCalls(), ElementsAreArray(GetParam().draw));
  EXPECT_FALSE(State().current);
}

// Pause skips the updates of all but e, and stop skips e's as well, while always handlers and
// draws go on. Under either, a fresh n or h is not even initialised and so makes no calls. Only
// the low byte of the hold value counts: 0x100 holds nothing and 0x101 holds h, which loses its
// update and draw but keeps its init and always handler. A sleeping task also loses update and
// draw but not its always handler.
const RuleCase kRuleCases[] = {
    {"OnlyHoldHighBits", true, [](TaskPtr, TaskPtr, TaskPtr) { SetTaskHold(0x100); },
     {"root.update", "n.always", "n.update", "e.always", "e.update", "h.always", "h.update"},
     {"root.draw", "n.draw", "e.draw", "h.draw"}},
    {"FreshTasks", false, [](TaskPtr, TaskPtr, TaskPtr) {},
     {"n.init", "e.init", "h.init", "root.update", "n.always", "n.update", "e.always", "e.update", "h.always",
      "h.update"},
     {"root.draw", "n.draw", "e.draw", "h.draw"}},
    {"Paused", true, [](TaskPtr, TaskPtr, TaskPtr) { SetPauseFlag(true); },
     {"root.update", "n.always", "e.always", "e.update", "h.always"},
     {"root.draw", "n.draw", "e.draw", "h.draw"}},
    {"PausedFresh", false, [](TaskPtr, TaskPtr, TaskPtr) { SetPauseFlag(true); },
     {"e.init", "root.update", "e.always", "e.update"},
     {"root.draw", "e.draw"}},
    {"Stopped", true, [](TaskPtr, TaskPtr, TaskPtr) { SetStopFlag(true); },
     {"root.update", "n.always", "e.always", "h.always"},
     {"root.draw", "n.draw", "e.draw", "h.draw"}},
    {"StoppedFresh", false, [](TaskPtr, TaskPtr, TaskPtr) { SetStopFlag(true); },
     {"e.init", "root.update", "e.always"},
     {"root.draw", "e.draw"}},
    {"Held", true, [](TaskPtr, TaskPtr, TaskPtr) { SetTaskHold(0x101); },
     {"root.update", "n.always", "n.update", "e.always", "e.update", "h.always"},
     {"root.draw", "n.draw", "e.draw"}},
    {"HeldFresh", false, [](TaskPtr, TaskPtr, TaskPtr) { SetTaskHold(1); },
     {"n.init", "e.init", "h.init", "root.update", "n.always", "n.update", "e.always", "e.update", "h.always"},
     {"root.draw", "n.draw", "e.draw"}},
    {"SleepingTwoPasses", true, [](TaskPtr n, TaskPtr, TaskPtr) { SleepTask(n, 2); },
     {"root.update", "n.always", "e.always", "e.update", "h.always", "h.update"},
     {"root.draw", "e.draw", "h.draw"}},
    {"SleepCountRunOut", true,
     [](TaskPtr n, TaskPtr, TaskPtr) {
       SleepTask(n, 1);
       // With the count written back to 0 the task updates and draws in the very next pass,
       // without a call to WakeTask.
       n->sleep_count = 0;
     },
     {"root.update", "n.always", "n.update", "e.always", "e.update", "h.always", "h.update"},
     {"root.draw", "n.draw", "e.draw", "h.draw"}},
    {"KilledWhilePaused", true,
     [](TaskPtr n, TaskPtr, TaskPtr) {
       // Killed first and paused after: a pause must not delay the removal, so n's exit still
       // comes ahead of the root's update.
       KillTask(n);
       SetPauseFlag(true);
     },
     {"n.exit", "root.update", "e.always", "e.update", "h.always"},
     {"root.draw", "e.draw", "h.draw"}},
};

INSTANTIATE_TEST_SUITE_P(TaskPasses, PassRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The frame in which the task goes to sleep has its update but no draw, as the sleep already
// applies when the draw pass comes. The next three frames are empty, and the fifth has both again.
TEST_F(TaskPassTest, SleepFromOwnUpdateSkipsThreeFrames) {
  Make("t", 1);
  // Runs the init and a first update beforehand, so the frames recorded below start from a settled
  // task.
  RunFrameTasks();
  On("t.update", [] { SleepTask(State().current, 3); });
  std::vector<std::string> frames;
  for (int frame = 0; frame < 5; ++frame) {
    TakeCalls();
    RunFrameTasks();
    RunTaskDrawPass();
    std::string seen;
    for (const std::string& call : TakeCalls()) {
      if (call == "t.update") seen += "U";
      if (call == "t.draw") seen += "D";
    }
    frames.push_back(seen);
    // The sleeping handler is replaced after the first frame, or the task would put itself to
    // sleep again when it wakes in the last one.
    if (frame == 0) On("t.update", [] {});
  }
  EXPECT_THAT(frames, ElementsAre("U", "", "", "", "UD"));
}

// The calls of the pass in which the kill happens and of the one after it.
struct KillCase {
  const char* label;
  bool paused;  // the killer runs while paused, the victim does not
  std::vector<std::string> first_pass;
  std::vector<std::string> second_pass;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.label; }

class KillInPassTest : public TaskTest, public ::testing::WithParamInterface<KillCase> {};

// The victim is in a later group, so the walk reaches it after the kill. If it could update, its
// exit runs there, right after its always handler. While paused its update is skipped and the exit
// with it, so the next pass removes it before the walk, with the pause still on.
TEST_P(KillInPassTest, VictimGoesWhenAWalkReachesIt) {
  TaskPtr killer = Make("k", 1);
  TaskPtr victim = Make("v", 2);
  SetTaskRunsWhilePaused(killer, 1);
  RunTaskPass();
  On("k.update", [victim] { KillTask(victim); });
  SetPauseFlag(GetParam().paused);
  TakeCalls();

  RunTaskPass();
  EXPECT_THAT(TakeCalls(), ElementsAreArray(GetParam().first_pass));
  // Replaced so that the second pass does not kill through a task pointer whose record has been
  // freed by then.
  On("k.update", [] {});
  RunTaskPass();
  EXPECT_THAT(TakeCalls(), ElementsAreArray(GetParam().second_pass));
  EXPECT_THAT(ListNames(), ElementsAre("root", "k"));
}

INSTANTIATE_TEST_SUITE_P(TaskPasses, KillInPassTest,
                         ::testing::Values(KillCase{"SameWalk",
                                                    false,
                                                    {"root.update", "k.always", "k.update", "v.always", "v.exit"},
                                                    {"root.update", "k.always", "k.update"}},
                                           KillCase{"NextPass",
                                                    true,
                                                    {"root.update", "k.always", "k.update", "v.always"},
                                                    {"v.exit", "root.update", "k.always", "k.update"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// hi is in a group after c, so the current walk still reaches it and runs its init and update,
// though not its always handler. lo goes in before c, where the walk has already been, and has to
// wait for the next pass, which initialises it before the root's update.
TEST_F(TaskPassTest, TasksCreatedInAPassRunWhenTheWalkReachesThem) {
  Make("c", 2);
  RunTaskPass();
  On("c.update", [this] {
    Make("hi", 3);
    Make("lo", 1);
    // Replaces the handler so that the next pass creates no further tasks.
    On("c.update", [] {});
  });
  TakeCalls();
  RunTaskPass();
  EXPECT_THAT(TakeCalls(), ElementsAre("root.update", "c.always", "c.update", "hi.init", "hi.update"));
  RunTaskPass();
  EXPECT_THAT(TakeCalls(), ElementsAre("lo.init", "root.update", "lo.always", "lo.update", "c.always", "c.update",
                                       "hi.always", "hi.update"));
  // The ids are handed out from 100, so c is 100, hi is 101 and lo is 102.
  EXPECT_EQ(NameOf(FindTaskById(101)->parent), "c");
  EXPECT_EQ(NameOf(FindTaskById(102)->parent), "c");
}

// A catch-up count with the pass index and the catch-up byte that the task must see in each pass.
struct CatchUpCase {
  const char* label;
  int32_t count;
  std::vector<int32_t> pass_indices;
  std::vector<uint32_t> catch_up_bytes;
};
void PrintTo(const CatchUpCase& c, std::ostream* os) { *os << c.label; }

class CatchUpTest : public TaskTest, public ::testing::WithParamInterface<CatchUpCase> {};

// The catch-up passes come first and the normal pass last: a count of 2 gives indices 0, 1, 2 with
// bytes 1, 1, 0. A count of 7 is cut to 4 and so gives five passes, and a negative one counts as
// 0.
TEST_P(CatchUpTest, FrameRunsOnePassPlusAtMostFourCatchUps) {
  Make("t", 1);
  std::vector<int32_t> indices;
  std::vector<uint32_t> catch_up;
  On("t.update", [&] {
    indices.push_back(GetTaskPassIndex());
    catch_up.push_back(IsCatchUpPass());
  });
  gFrameTimer->catch_up_count = GetParam().count;
  EXPECT_EQ(GetTaskFrameRan(), 0u);

  RunFrameTasks();

  EXPECT_EQ(indices, GetParam().pass_indices);
  EXPECT_EQ(catch_up, GetParam().catch_up_bytes);
  EXPECT_EQ(GetTaskFrameRan(), 1u);
  EXPECT_EQ(IsCatchUpPass(), 0u);
  // After the frame the index equals the number of passes run, so a count of 2 leaves 3, one past
  // the last index a task saw.
  EXPECT_EQ(GetTaskPassIndex(), static_cast<int32_t>(GetParam().pass_indices.size()));
}

INSTANTIATE_TEST_SUITE_P(TaskPasses, CatchUpTest,
                         ::testing::Values(CatchUpCase{"Negative", -3, {0}, {0}}, CatchUpCase{"None", 0, {0}, {0}},
                                           CatchUpCase{"Two", 2, {0, 1, 2}, {1, 1, 0}},
                                           CatchUpCase{"SevenRunsFour", 7, {0, 1, 2, 3, 4}, {1, 1, 1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

// A catch-up count of 2 gives three passes. For pad 1 they write 100, 101 and 102, so the snapshot
// must hold 100 while the live record ends at 102.
TEST_F(TaskPassTest, PadInputSnapshotIsTakenAfterTheFirstPass) {
  Make("t", 1);
  // Each pass writes its index into the live records; the snapshot keeps the first.
  On("t.update", [] {
    // The factor of 100 keeps the pads apart, so a snapshot copied from the wrong pad would show.
    for (int32_t pad = 0; pad < kPadCount; ++pad) PadInputSlot(pad)->held = 100u * pad + GetTaskPassIndex();
  });
  gFrameTimer->catch_up_count = 2;
  RunFrameTasks();
  for (int32_t pad = 0; pad < kPadCount; ++pad) {
    // The snapshot is kept as raw storage in the manager's state and is read here with the layout
    // of a pad record.
    const auto& snapshot = *reinterpret_cast<const PadInput*>(State().pad_snapshot[pad]);
    EXPECT_EQ(snapshot.held, 100u * pad) << pad;
    EXPECT_EQ(PadInputSlot(pad)->held, 100u * pad + 2) << pad;
  }
}

// A clock that moves only when a handler adds to it, which makes the measured times exact. It is
// not set back between uses; only differences count.
int64_t gFakeNow = 0;
int64_t FakeNow() { return gFakeNow; }

// The init counts towards the update time: 5 + 7 + 7 = 19 over two passes, and the draw's 3 is
// kept apart. quick stays at 0 although the clock moved in the same passes, so each task is
// charged only for its own handlers.
TEST_F(TaskPassTest, TimesAddUpPerTaskAndResetAfterTheFrame) {
  SetFrameTimeSource(&FakeNow);
  TaskPtr slow = Make("slow", 1);
  TaskPtr quick = Make("quick", 2);
  On("slow.init", [] { gFakeNow += 5; });
  On("slow.update", [] { gFakeNow += 7; });
  On("slow.draw", [] { gFakeNow += 3; });

  RunTaskPass();
  RunTaskPass();
  RunTaskDrawPass();
  EXPECT_EQ(slow->update_time_us, 19.0f);
  EXPECT_EQ(slow->draw_time_us, 3.0f);
  EXPECT_EQ(quick->update_time_us, 0.0f);

  // This frame adds another 7 to slow before the reset, so reading the reset value shows that the
  // times are cleared at the end of a frame and not at its start.
  RunFrameTasks();
  EXPECT_EQ(slow->update_time_us, kTaskTimeResetValue->get());
  EXPECT_EQ(slow->draw_time_us, kTaskTimeResetValue->get());
}

// fresh is made after the last pass, so its init is still pending and it gets no exit, yet its
// work area must be freed like the others'. The block count was taken before the first Make for
// that comparison.
TEST_F(TaskPassTest, DestroyAllTasksRemovesEverythingTheRootIncluded) {
  uint32_t blocks = GameHeapBlocksInUse();
  Make("a", 1);
  Make("b", 2);
  RunTaskPass();
  Make("fresh", 3);
  TakeCalls();

  DestroyAllTasks();

  EXPECT_THAT(TakeCalls(), ElementsAre("a.exit", "b.exit"));
  EXPECT_EQ(State().live_count, 0);
  EXPECT_EQ(State().list_head->flags, 0u);
  EXPECT_FALSE(State().list_head->next);
  // All group tails point back at the list head, whose record is free by now. That is why the
  // creation below has to check for a missing root before it links anything.
  for (TaskPtr tail : State().group_tails) EXPECT_TRUE(tail == State().list_head);
  EXPECT_EQ(GameHeapBlocksInUse(), blocks);

  test::LogRecorder log;
  EXPECT_FALSE(CreateTask(5, 16, 1));
  EXPECT_THAT(log.Texts("tasks", spdlog::level::err),
              ElementsAre("task (5, 0x00000005) not created: the task manager has no root"));
  // Nothing is left to run or to destroy a second time.
  RunTaskPass();
  RunTaskDrawPass();
  DestroyAllTasks();
  EXPECT_THAT(TakeCalls(), ElementsAre());
  EXPECT_EQ(State().live_count, 0);
}

}  // namespace
}  // namespace korvend::tasks::testing_support
