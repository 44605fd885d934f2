/*
 * Checks the time, active pad, user mask and id table functions directly on guest memory, without
 * opening a notification listener. Most tests write words into AppState, SystemState or the pad
 * index, call one function and compare; the id table test works on a scratch record instead. The
 * fixture's SetUp zeroes both state records and sets no active pad, so a word that a test does not
 * write has a known value.
 */
#include "game/core/system_state.h"

#include "game/core/app_state.h"
#include "game/core/id_table.h"
#include "game/core/user_queries.h"
#include "generated/default/guest_thread.h"
#include "platform/xapi/performance_counter.h"
#include "system_state_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::core {
namespace {

using SystemStateTest = testing_support::SystemStateTest;

// The counter is written through a guest pointer as a big-endian value, so it needs eight bytes of
// guest stack; the scratch object lends them for the length of the call.
int64_t ReadCounter() {
  GuestStackScratch counter(8);
  xapi::QueryPerformanceCounter(GuestPtr<be_i64>(counter.address()));
  return *counter.as<be_i64>();
}

// ticks_per_microsecond is still 0 from SetUp. The function has to answer 0 in that state and not
// divide by it.
TEST_F(SystemStateTest, CurrentTimeIsZeroUntilTheTimeBaseIsSet) { EXPECT_EQ(GetCurrentTime(), 0); }

// Each time is held between two direct counter readings. All three are cut down by the same whole
// division, so the bounds hold without a tolerance: at 50 ticks per microsecond, for example, a
// counter of 1049 gives 20.
TEST_F(SystemStateTest, CurrentTimeIsTheCounterInMicrosecondsAndNeverGoesBack) {
  constexpr int64_t kTicksPerMicrosecond = xapi::kPerformanceFrequency / 1'000'000;
  gSystemState->ticks_per_microsecond = kTicksPerMicrosecond;
  int64_t previous = 0;
  for (int i = 0; i < 1000; ++i) {
    int64_t before = ReadCounter();
    int64_t now = GetCurrentTime();
    int64_t after = ReadCounter();
    ASSERT_LE(before / kTicksPerMicrosecond, now);
    ASSERT_LE(now, after / kTicksPerMicrosecond);
    ASSERT_GE(now, previous);
    previous = now;
  }
}

// A claim of 0 to 3 takes effect only when no pad is active, so pad 1 stays when 2 is claimed. A
// claim outside that range (7, -1, 4) releases whichever pad is active.
TEST_F(SystemStateTest, ActivePadIsClaimedOnlyWhenNoneIsActiveAndReleasedByAnyOtherValue) {
  struct Case {
    int32_t active;
    int32_t claim;
    int32_t result;
  };
  const Case cases[] = {
      {kNoActivePad, 2, 2}, {1, 2, 1}, {1, 7, kNoActivePad}, {1, -1, kNoActivePad}, {3, 4, kNoActivePad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "active " << c.active << ", claim " << c.claim);
    *gActivePadIndex = c.active;
    ClaimActivePad(c.claim);
    EXPECT_EQ(GetActivePadIndex(), c.result);
  }
}

TEST_F(SystemStateTest, ActivePadWordOutside0To3ReadsAsNone) {
  for (int32_t word : {4, -1, -2, INT32_MIN}) {
    *gActivePadIndex = word;
    EXPECT_EQ(GetActivePadIndex(), kNoActivePad) << word;
  }
}

// User 2 has its signed-in bit but is watched and marked as signed out, so it reads as gone. User
// 1 is watched but not marked, and user 0 is not watched. User 3 has no signed-in bit at all, and
// indices above 3 give false.
TEST_F(SystemStateTest, SignedInUnlessWatchedAndGone) {
  AppState& app = *gAppState;
  app.signed_in_mask = 0b0111;
  app.watched_mask = 0b0110;
  app.watched_signed_out_mask = 0b1100;
  struct Case {
    uint32_t user;
    bool signed_in;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false},
                        Case{0xFFFFFFFF, false}}) {
    EXPECT_EQ(IsUserSignedIn(c.user), c.signed_in) << "user " << c.user;
  }
  SetUserWatched(2, true);
  EXPECT_TRUE(IsUserSignedIn(2)) << "watched again: the sign-out is forgotten";
}

// Pad 1 selects bit 0b10 in both masks. Each row after the first takes away one condition only, so
// a check that was dropped shows up under its own name.
TEST_F(SystemStateTest, ActiveUserIsEnabledOnlyWhenSignedInOnlineAndConnected) {
  struct Case {
    const char* name;
    int32_t pad;
    uint32_t signed_in;
    uint32_t online;
    uint8_t connected;
    bool enabled;
  };
  const Case cases[] = {
      {"all there", 1, 0b10, 0b10, 1, true},
      {"no active pad", kNoActivePad, 0b10, 0b10, 1, false},
      {"not signed in", 1, 0b01, 0b10, 1, false},
      {"signed in locally", 1, 0b10, 0b00, 1, false},
      {"not connected", 1, 0b10, 0b10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *gActivePadIndex = c.pad;
    gAppState->signed_in_mask = c.signed_in;
    gAppState->online_mask = c.online;
    gSystemState->online_connection = c.connected;
    EXPECT_EQ(IsActiveUserEnabled(), c.enabled);
  }
}

// WatchUser leaves the user of the active pad alone, while SetUserWatched changes that user too.
// Both changes to user 1 and user 3 clear their signed-out and told bits, so even unwatching
// forgets a sign-out.
TEST_F(SystemStateTest, WatchingAUserForgetsItsSignOutButNeverTouchesTheActiveUser) {
  AppState& app = *gAppState;
  app.watched_mask = 0b0011;
  app.watched_signed_out_mask = 0b0011;
  app.watched_told_mask = 0b0011;
  *gActivePadIndex = 0;

  WatchUser(0, 0);
  EXPECT_EQ(app.watched_mask, 0b0011u) << "the active user's bit stays";
  WatchUser(1, 0);
  EXPECT_EQ(app.watched_mask, 0b0001u);
  // A nonzero second argument means watch, not just 1.
  WatchUser(3, 5);
  EXPECT_EQ(app.watched_mask, 0b1001u);
  EXPECT_EQ(app.watched_signed_out_mask, 0b0001u);
  EXPECT_EQ(app.watched_told_mask, 0b0001u);

  SetUserWatched(0, false);
  EXPECT_EQ(app.watched_mask, 0b1000u);
  EXPECT_EQ(app.watched_signed_out_mask, 0u);
  SetUserWatched(4, true);
  EXPECT_EQ(app.watched_mask, 0b1000u) << "users above 3 are ignored";
}

// The 0xAB fill makes each byte that the constructor skips visible, padding included. Unused
// entries have an all-ones key and id 0, and the end key after the entries carries the same
// all-ones value.
TEST_F(SystemStateTest, IdTableIsBuiltOverWhateverWasThere) {
  GuestStackScratch scratch(sizeof(IdTable));
  std::memset(GuestRecord<uint8_t>(scratch.address()), 0xAB, sizeof(IdTable));
  ConstructIdTable(scratch.address());

  const IdTable& table = *scratch.as<IdTable>();
  EXPECT_EQ(table.key, 0xFFFFFFFFu);
  EXPECT_EQ(table.half_4, 0u);
  EXPECT_EQ(table.half_6, 0xFFFFu);
  for (const IdTableEntry& entry : table.entries) {
    ASSERT_EQ(entry.key, 0xFFFFFFFFu);
    ASSERT_EQ(entry.id, 0u);
    for (uint8_t byte : entry.pad_04) ASSERT_EQ(byte, 0);
    for (uint8_t byte : entry.data) ASSERT_EQ(byte, 0);
  }
  for (uint8_t byte : table.spare_record) ASSERT_EQ(byte, 0);
  EXPECT_EQ(table.end_key, 0xFFFFFFFFu);
  for (uint8_t byte : table.end_record) ASSERT_EQ(byte, 0);
}

}  // namespace
}  // namespace korvend::core
