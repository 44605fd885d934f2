/*
 * Checks the listener table through its public calls: add, dispatch, and set-up again. A recording
 * listener notes its context and the dispatched argument in a shared list, so the order of calls
 * can be compared directly.
 */
#include "game/data/event_bus.h"

#include "system_state_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::data {
namespace {

using core::testing_support::gRecordedEvents;
using core::testing_support::RecordedEvent;
using core::testing_support::RecordingListenerAddress;

using EventBusTest = core::testing_support::SystemStateTest;

TEST_F(EventBusTest, ListenersOfTheKindAreCalledOldestFirstWithTheArgument) {
  InitEventTable();
  uint32_t listener = RecordingListenerAddress();
  ASSERT_EQ(AddEventListener(0, listener, 1), 1u);
  ASSERT_EQ(AddEventListener(0, listener, 2), 1u);
  ASSERT_EQ(AddEventListener(1, listener, 9), 1u);
  ASSERT_EQ(AddEventListener(0, listener, 3), 1u);
  EXPECT_EQ(AddEventListener(0, listener, 2), 0u) << "the same callback and context twice";
  EXPECT_EQ(AddEventListener(3, listener, 4), 0u) << "no such kind";

  DispatchEvent(0, 77);
  EXPECT_EQ(gRecordedEvents, (std::vector<RecordedEvent>{{1, 77}, {2, 77}, {3, 77}}));
  gRecordedEvents.clear();
  // Kind 2 exists but has no listener, and 3 is no kind at all; both dispatches must pass without
  // a call.
  DispatchEvent(2, 5);
  DispatchEvent(3, 5);
  EXPECT_TRUE(gRecordedEvents.empty());
}

TEST_F(EventBusTest, PoolOf128ListenersIsSharedByAllKinds) {
  InitEventTable();
  uint32_t listener = RecordingListenerAddress();
  // The index doubles as the context, so no two additions are duplicates and only a full pool can
  // refuse the next one.
  for (uint32_t i = 0; i < kEventListenerCount; ++i) ASSERT_EQ(AddEventListener(i % kEventKindCount, listener, i), 1u);
  EXPECT_EQ(AddEventListener(0, listener, 1000), 0u);

  InitEventTable();
  DispatchEvent(0, 1);
  EXPECT_TRUE(gRecordedEvents.empty()) << "set-up again forgets every listener";
  EXPECT_EQ(AddEventListener(0, listener, 1000), 1u);
}

}  // namespace
}  // namespace korvend::data
