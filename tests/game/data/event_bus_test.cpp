/*
 * Checks how listeners are registered by kind, called, removed and forgotten at shutdown. The
 * callbacks are test functions entered in a guest function table, so the bus reaches them by guest
 * address, and they append their context and argument to gEventCalls. One callback is registered
 * under several contexts, and the context then tells the listeners apart in the log. SetUp
 * rebuilds the event table and clears the log, but a test that dispatches twice has to clear the
 * log itself.
 */
#include "game/data/event_bus.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

namespace korvend::data {
namespace {

struct EventCall {
  uint32_t context;
  uint32_t argument;
  bool operator==(const EventCall&) const = default;
};

void PrintTo(const EventCall& call, std::ostream* os) { *os << "{" << call.context << ", " << call.argument << "}"; }

std::vector<EventCall> gEventCalls;

void RecordEvent(uint32_t context, uint32_t argument) { gEventCalls.push_back({context, argument}); }

uint32_t Recorder();

// Takes listener 2 of kind 0 out and registers listener 3, which gets the
// record just freed.
void RemoveSecondAndAddThird(uint32_t context, uint32_t argument) {
  gEventCalls.push_back({context, argument});
  // The removal has to come before the add: with a record still free in the pool, an add made
  // first would not land in listener 2's record. Both results are ignored, so the callback can run
  // again when there is nothing left to change.
  RemoveEventListener(0, Recorder(), 2);
  AddEventListener(0, Recorder(), 3);
}

const GuestFunctionDef kEventTestFunctions[] = {GUEST_FUNCTION(RecordEvent), GUEST_FUNCTION(RemoveSecondAndAddThird)};

uint32_t Recorder() { return GuestAddressOf<&RecordEvent>(); }

// Guest address of the pool record with this zero-based index, for comparison with the links in
// the table, which hold guest addresses.
uint32_t RecordAddress(uint32_t index) {
  return gEventTable.address() + offsetof(EventTable, pool) + index * sizeof(EventListener);
}

class EventBusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    // Static, so that the installed table outlives this call and still exists when the tests
    // dispatch.
    static const GuestFunctionTable table = TitleFunctionsWith(kEventTestFunctions);
    InstallGuestFunctionTable(table);
  }
  void SetUp() override {
    InitEventTable();
    gEventCalls.clear();
  }

  GuestThreadContext thread_;
};

TEST_F(EventBusTest, ListenersOfTheKindAreCalledOldestFirstWithTheArgument) {
  ASSERT_EQ(AddEventListener(0, Recorder(), 1), 1u);
  ASSERT_EQ(AddEventListener(0, Recorder(), 2), 1u);
  ASSERT_EQ(AddEventListener(1, Recorder(), 9), 1u);
  ASSERT_EQ(AddEventListener(0, Recorder(), 3), 1u);
  EXPECT_EQ(AddEventListener(0, Recorder(), 2), 0u) << "the same callback and context twice";
  EXPECT_EQ(AddEventListener(2, Recorder(), 2), 1u) << "the same pair under another kind";
  EXPECT_EQ(AddEventListener(3, Recorder(), 4), 0u) << "no such kind";

  // Listener 9 belongs to kind 1 and stays silent, and context 2 appears once because its second
  // registration was refused.
  DispatchEvent(0, 77);
  EXPECT_EQ(gEventCalls, (std::vector<EventCall>{{1, 77}, {2, 77}, {3, 77}}));
  gEventCalls.clear();
  DispatchEvent(3, 5);
  EXPECT_TRUE(gEventCalls.empty());
}

TEST_F(EventBusTest, RemovedRecordIsReusedByTheNextAdd) {
  // Fills the pool while going round the kinds, so kind 1 gets listeners 1, 4, 7 and so on.
  for (uint32_t i = 0; i < kEventListenerCount; ++i) ASSERT_EQ(AddEventListener(i % kEventKindCount, Recorder(), i), 1u);
  EXPECT_EQ(AddEventListener(0, Recorder(), 1000), 0u) << "the 129th";

  // Listener 4 is kind 1's, in record 4.
  EXPECT_EQ(RemoveEventListener(0, Recorder(), 4), 0u) << "registered under another kind";
  EXPECT_EQ(RemoveEventListener(1, Recorder(), 4), 1u);
  EXPECT_EQ(RemoveEventListener(1, Recorder(), 4), 0u) << "already gone";
  ASSERT_EQ(AddEventListener(0, Recorder(), 1000), 1u);
  // The newest listener is the head of its kind's list, so record 4 has moved from kind 1 to kind
  // 0. A free head of 0 means that the pool is used up again.
  EXPECT_EQ(gEventTable->channels[0].head, RecordAddress(4));
  EXPECT_EQ(gEventTable->free_head, 0u);

  DispatchEvent(1, 6);
  std::vector<EventCall> expected;
  for (uint32_t i = 1; i < kEventListenerCount; i += kEventKindCount) {
    if (i != 4) expected.push_back({i, 6});
  }
  EXPECT_EQ(gEventCalls, expected);
}

TEST_F(EventBusTest, RemovingTheHeadTheTailAndTheMiddleKeepsTheRestInOrder) {
  for (uint32_t context = 1; context <= 5; ++context) ASSERT_EQ(AddEventListener(0, Recorder(), context), 1u);
  // Adding at the head makes the list 5, 4, 3, 2, 1. Once both ends are gone, 3 lies between 4 and
  // 2, so the three removals cover the three ways of relinking.
  EXPECT_EQ(RemoveEventListener(0, Recorder(), 5), 1u);  // the head
  EXPECT_EQ(RemoveEventListener(0, Recorder(), 1), 1u);  // the tail
  EXPECT_EQ(RemoveEventListener(0, Recorder(), 3), 1u);
  // Kind and context match listener 2 but the callback address does not, so nothing is removed and
  // 2 is still called below.
  EXPECT_EQ(RemoveEventListener(0, Recorder() + 4, 2), 0u) << "another callback";

  DispatchEvent(0, 1);
  EXPECT_EQ(gEventCalls, (std::vector<EventCall>{{2, 1}, {4, 1}}));
}

TEST_F(EventBusTest, ListenerRemovedDuringTheDispatchIsNotCalled) {
  ASSERT_EQ(AddEventListener(0, GuestAddressOf<&RemoveSecondAndAddThird>(), 1), 1u);
  ASSERT_EQ(AddEventListener(0, Recorder(), 2), 1u);

  // Listener 1 runs first and swaps 2 for 3 in the same record. A dispatch that merely remembered
  // record addresses would go on to call 3 with this event.
  DispatchEvent(0, 8);
  EXPECT_EQ(gEventCalls, (std::vector<EventCall>{{1, 8}}))
      << "listener 2 was removed and listener 3, in its record, was added during the dispatch";

  gEventCalls.clear();
  // Listener 1's callback runs again, but 2 is already gone and 3 is a duplicate, so the list
  // stays as it is and 3 gets its first call.
  DispatchEvent(0, 9);
  EXPECT_EQ(gEventCalls, (std::vector<EventCall>{{1, 9}, {3, 9}}));
}

TEST_F(EventBusTest, ShutdownStopsEverything) {
  ASSERT_EQ(AddEventListener(0, Recorder(), 1), 1u);
  EXPECT_EQ(ShutdownEventTable(), 1u);
  EXPECT_EQ(ShutdownEventTable(), 0u);

  EXPECT_EQ(AddEventListener(0, Recorder(), 2), 0u);
  EXPECT_EQ(RemoveEventListener(0, Recorder(), 1), 0u);
  DispatchEvent(0, 1);
  EXPECT_TRUE(gEventCalls.empty());

  // Registration works again only after this call, and listener 1 from before the shutdown does
  // not come back.
  InitEventTable();
  EXPECT_EQ(AddEventListener(0, Recorder(), 2), 1u) << "set-up again forgets every listener";
  DispatchEvent(0, 1);
  EXPECT_EQ(gEventCalls, (std::vector<EventCall>{{2, 1}}));
}

}  // namespace
}  // namespace korvend::data
