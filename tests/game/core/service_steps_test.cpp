// The service manager's per-frame passes as the recorded steps and draws of
// scripted services show them.

#include "service_fixture.h"

#include <gtest/gtest.h>

namespace korvend::core::testing_support {
namespace {

using Calls = std::vector<std::string>;

// A phase that reports done hands over to the next one within the same update. So update 2 holds
// the second init and the first run call, and update 3 the second run and the first finish call.
// Update 4 makes the last finish call, and update 5 only removes the service.
TEST_F(ServiceManagerTest, PhasesRunOneStepPerUpdateAndAFinishedServiceLeavesTheList) {
  uint32_t a = Make("A", {.init_steps = 2, .run_steps = 2, .finish_steps = 2});
  ASSERT_TRUE(Start(a));
  EXPECT_EQ(Svc(a).phase, kServiceInit);
  EXPECT_EQ(Svc(a).state, kServiceActive);
  EXPECT_TRUE(IsServiceListed(a));
  EXPECT_TRUE(TakeCalls().empty()) << "a start steps nothing before the next update";

  struct Frame {
    Calls calls;
    int32_t phase;
    int32_t state;
    bool listed;
  };
  // The finish step that reports done leaves phase 3 until the next commit.
  const Frame frames[] = {
      {{"A.init"}, kServiceInit, kServiceActive, true},
      {{"A.init", "A.run"}, kServiceRun, kServiceActive, true},
      {{"A.run", "A.finish"}, kServiceFinish, kServiceActive, true},
      {{"A.finish"}, kServiceFinish, kServiceActive, true},
      {{}, kServiceFinished, kServiceInactive, false},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("update " + std::to_string(i + 1));
    UpdateServices();
    // Taking the calls empties the record, so each frame is compared with the calls of its own
    // update only.
    EXPECT_EQ(TakeCalls(), frames[i].calls);
    EXPECT_EQ(Svc(a).phase, frames[i].phase);
    EXPECT_EQ(Svc(a).state, frames[i].state);
    EXPECT_EQ(IsServiceListed(a), frames[i].listed);
    EXPECT_EQ(IsServiceBusy(a), frames[i].listed);
  }
}

// With one step per phase, a single update goes through all three. The service still stays listed
// in the finish phase until the next update removes it.
TEST_F(ServiceManagerTest, PhasesThatReportDoneAtOnceChainWithinOneStep) {
  uint32_t a = Make("A", {.init_steps = 1, .run_steps = 1, .finish_steps = 1});
  ASSERT_TRUE(Start(a));
  UpdateServices();
  EXPECT_EQ(TakeCalls(), (Calls{"A.init", "A.run", "A.finish"}));
  EXPECT_EQ(Svc(a).phase, kServiceFinish);
  EXPECT_TRUE(AnyServiceFinishing());
  UpdateServices();
  EXPECT_FALSE(IsServiceListed(a));
  EXPECT_FALSE(AnyServiceFinishing());
}

TEST_F(ServiceManagerTest, RequestsTakeEffectAtTheNextUpdateWhenTheStateAllowsThem) {
  // The default script never ends its run phase, so the state changes below come from the requests
  // alone.
  uint32_t r = Make("R");
  ASSERT_TRUE(Start(r));
  UpdateServices();
  TakeCalls();

  struct Row {
    int32_t request;
    int32_t state;
    int32_t left_pending;
    Calls calls;  // of one update and one draw pass
  };
  // The rows build on one another: each starts in the state the row before it left. A paused
  // service is drawn but not run, a suspended one is neither. The stop in the last row replaces
  // the resume still pending from the row before, and the finishing service is no longer drawn
  // although its state stays active.
  const Row rows[] = {
      {kServiceRequestPause, kServicePaused, kServiceRequestNone, {"R.draw"}},
      {kServiceRequestSuspend, kServiceSuspended, kServiceRequestNone, {}},
      {kServiceRequestResume, kServiceActive, kServiceRequestNone, {"R.run", "R.draw"}},
      // Resuming an active service is not a valid change: it waits.
      {kServiceRequestResume, kServiceActive, kServiceRequestResume, {"R.run", "R.draw"}},
      {kServiceRequestStop, kServiceActive, kServiceRequestNone, {"R.finish"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("request " + std::to_string(row.request));
    int32_t state_before = Svc(r).state;
    RequestStateRecursive(r, row.request);
    EXPECT_EQ(Svc(r).state, state_before) << "a request changes nothing before the update";
    UpdateServices();
    DrawServices();
    EXPECT_EQ(Svc(r).state, row.state);
    EXPECT_EQ(Svc(r).requested_state, row.left_pending);
    EXPECT_EQ(TakeCalls(), row.calls);
  }
  EXPECT_EQ(Svc(r).phase, kServiceFinish);
}

// Init needs three calls and the stop comes after the first. Updates 2 and 3 make the other two,
// and the run step that follows in update 3 still happens. Only update 4 applies the stop, because
// requests are looked at before the steps.
TEST_F(ServiceManagerTest, StopDuringInitWaitsUntilInitIsDone) {
  uint32_t a = Make("A", {.init_steps = 3});
  ASSERT_TRUE(Start(a));
  UpdateServices();
  // The stop is accepted during init and kept as a request, so true here does not mean that the
  // service is finishing yet.
  ASSERT_TRUE(StopService(a));
  UpdateServices();
  EXPECT_EQ(Svc(a).phase, kServiceInit);
  EXPECT_EQ(Svc(a).requested_state, kServiceRequestStop);
  UpdateServices();  // init done: the run step follows at once, the stop still waits
  EXPECT_EQ(Svc(a).phase, kServiceRun);
  UpdateServices();
  EXPECT_EQ(TakeCalls(), (Calls{"A.init", "A.init", "A.init", "A.run", "A.finish"}));
  EXPECT_EQ(Svc(a).phase, kServiceFinish);
}

// The digit in a name is its tier. Running services go from tier 0 upwards and in start order
// within a tier, so b0 and e0 precede a1 although a1 was started first. Finishing services come
// before them all, from the top tier down: c2, a1, e0, then b0 and d1.
TEST_F(ServiceManagerTest, StepsGoByTierInStartOrderWithFinishingServicesFirstFromTheTopTier) {
  uint32_t a1 = Make("a1");
  uint32_t b0 = Make("b0");
  uint32_t c2 = Make("c2");
  uint32_t d1 = Make("d1");
  uint32_t e0 = Make("e0");
  ASSERT_TRUE(Start(a1, 1));
  ASSERT_TRUE(Start(b0, 0));
  ASSERT_TRUE(Start(c2, 2));
  ASSERT_TRUE(Start(d1, 1));
  ASSERT_TRUE(Start(e0, 0));
  UpdateServices();
  EXPECT_EQ(TakeCalls(), (Calls{"b0.init", "b0.run", "e0.init", "e0.run", "a1.init", "a1.run", "d1.init", "d1.run",
                                "c2.init", "c2.run"}));

  ASSERT_TRUE(StopService(e0));
  ASSERT_TRUE(StopService(a1));
  ASSERT_TRUE(StopService(c2));
  UpdateServices();
  EXPECT_EQ(TakeCalls(), (Calls{"c2.finish", "a1.finish", "e0.finish", "b0.run", "d1.run"}));
}

TEST_F(ServiceManagerTest, ServicesStartedInAStepAreChildrenAndStopWithTheirParent) {
  uint32_t other = Make("O");
  uint32_t parent = Make("P");
  uint32_t child = Make("C");
  uint32_t grandchild = Make("G");
  // Set on the records directly, since Script has no fields for children. P starts C from its
  // first run step, and C starts G from its own.
  Scripted(parent).child = child;
  Scripted(parent).child_tier = 1;
  Scripted(child).child = grandchild;
  Scripted(child).child_tier = 0;
  ASSERT_TRUE(Start(other, 2));
  ASSERT_TRUE(Start(parent, 1));

  // C joins tier 1 while tier 1 runs, so it is stepped in the same pass; G's
  // tier 0 has passed already.
  UpdateServices();
  EXPECT_EQ(TakeCalls(), (Calls{"P.init", "P.run", "C.init", "C.run", "O.init", "O.run"}));
  EXPECT_EQ(Svc(child).parent, parent);
  EXPECT_EQ(Svc(grandchild).parent, child);
  EXPECT_EQ(Svc(grandchild).tier, 0);
  EXPECT_EQ(Svc(other).parent, 0u);

  UpdateServices();
  // G is first now because its tier 0 is passed before tier 1. P and C start nothing more, as
  // their child fields were cleared.
  EXPECT_EQ(TakeCalls(), (Calls{"G.init", "G.run", "P.run", "C.run", "O.run"}));

  // The stop reaches C and G at once as requests, down the chain of parents, while O has no parent
  // and is left alone. The phases change only in the next update.
  ASSERT_TRUE(StopService(parent));
  EXPECT_EQ(Svc(child).requested_state, kServiceRequestStop);
  EXPECT_EQ(Svc(grandchild).requested_state, kServiceRequestStop);
  EXPECT_EQ(Svc(other).requested_state, kServiceRequestNone);
  UpdateServices();
  // P and C are in tier 1 and finish in list order, then G in tier 0. O still runs, after the
  // finishing services.
  EXPECT_EQ(TakeCalls(), (Calls{"P.finish", "C.finish", "G.finish", "O.run"}));
  UpdateServices();
  EXPECT_EQ(TakeCalls(), (Calls{"O.run"}));
  EXPECT_FALSE(IsServiceListed(parent));
  EXPECT_FALSE(IsServiceListed(child));
  EXPECT_FALSE(IsServiceListed(grandchild));
  EXPECT_EQ((*gServiceManager)->count, 1u);
}

TEST_F(ServiceManagerTest, DrawAndPostDrawReachRunningAndPausedServicesByTierAndRefuseStartsAndStops) {
  uint32_t r2 = Make("r2");
  uint32_t r0 = Make("r0");
  uint32_t paused = Make("p1");
  uint32_t suspended = Make("s1");
  // With 0 steps init never reports done, and neither does the finish phase of f1 below. That
  // holds the two in phases that the draw passes should skip.
  uint32_t initialising = Make("i1", {.init_steps = 0});
  uint32_t finishing = Make("f1", {.finish_steps = 0});
  uint32_t outsider = Make("x");
  ASSERT_TRUE(Start(r2, 2));
  ASSERT_TRUE(Start(r0, 0));
  for (uint32_t s : {paused, suspended, initialising, finishing}) ASSERT_TRUE(Start(s, 1));
  // Takes all but i1 into the run phase. The requests that follow take effect in the second
  // update, before the draw pass.
  UpdateServices();
  RequestStateRecursive(paused, kServiceRequestPause);
  RequestStateRecursive(suspended, kServiceRequestSuspend);
  ASSERT_TRUE(StopService(finishing));
  UpdateServices();
  ASSERT_EQ(Svc(finishing).phase, kServiceFinish);
  TakeCalls();

  // r0 is in tier 0 and so draws first, while the pass is under way. Outside a pass both attempts
  // would be valid, as x is not listed and r2 is running, so the two false results come from the
  // pass itself.
  Scripted(r0).draw_start = outsider;
  Scripted(r0).draw_stop = r2;
  DrawServices();
  EXPECT_EQ(TakeCalls(), (Calls{"r0.draw", "p1.draw", "r2.draw"}));
  EXPECT_EQ(gDrawProbeResults, (std::vector<bool>{false, false}));
  EXPECT_FALSE(IsServiceListed(outsider));
  EXPECT_EQ(Svc(r2).requested_state, kServiceRequestNone);
  // The mark has to be taken back after the pass, or the start at the end of this test would be
  // refused as well.
  EXPECT_EQ((*gServiceManager)->draw_pass, 0);

  PostDrawServices();
  EXPECT_EQ(TakeCalls(), (Calls{"r0.post", "p1.post", "r2.post"}));
  EXPECT_TRUE(Start(outsider)) << "starts are accepted again once the draw pass is over";
}

// Update 1 gives the first finish call of A and the only one of B, while C completes init and runs
// once. Update 2 drops B and finishes C, update 3 makes A's third finish call, and update 4
// removes A without a step.
TEST_F(ServiceManagerTest, ShutdownPumpsUntilNoServiceIsFinishingAndOnceMoreAfterTheLastFinishStep) {
  uint32_t slow = Make("A", {.finish_steps = 3});
  uint32_t quick = Make("B");
  uint32_t starting = Make("C", {.init_steps = 2});
  for (uint32_t s : {slow, quick, starting}) ASSERT_TRUE(Start(s));
  UpdateServices();
  TakeCalls();

  StopAllServices();
  int updates = 0;
  // Tests the condition after the update, because StopAllServices only leaves requests: before the
  // first update no service is in the finish phase and the loop would end at once.
  do {
    UpdateServices();
    ++updates;
  } while (AnyServiceFinishing());

  // A finishes at the third update and shows phase 3 until the fourth.
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(TakeCalls(), (Calls{"A.finish", "B.finish", "C.init", "C.run", "A.finish", "C.finish", "A.finish"}));
  EXPECT_EQ((*gServiceManager)->count, 0u);
  for (uint32_t s : {slow, quick, starting}) EXPECT_FALSE(IsServiceListed(s));
}

}  // namespace
}  // namespace korvend::core::testing_support
