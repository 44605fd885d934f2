/*
 * Drives the sign-in and system-interface bookkeeping step by step, with a clock that the tests
 * set by hand. A test typically chooses sign-in states, opens the notification listener, posts a
 * notification and then calls either DispatchSystemNotification alone or Frame, which also steps
 * the services. Outcomes are read from the returned flags, from the masks in AppState and from
 * gRecordedEvents, which the listener registered in SetUp fills. States meant as the starting
 * point must be set before Open, because opening takes the first snapshot.
 */
#include "game/core/system_notifications.h"

#include "game/core/app_state.h"
#include "game/core/localized_text.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/data/event_bus.h"
#include "game/services/system_ui_requests.h"
#include "platform/xam/message_box.h"
#include "platform/xam/notify.h"
#include "platform/xam/user.h"
#include "system_state_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::core {
namespace {

using testing_support::gRecordedEvents;
using testing_support::RecordedEvent;

constexpr uint32_t kListenerContext = 0x5151;
// The context is the one given to AddEventListener in SetUp and the argument is 0, so the event
// does not say which user signed out; the tests read that from the masks.
const std::vector<RecordedEvent> kOneSignedOutEvent = {{kListenerContext, 0}};

uint32_t g_now = 0;
// Time stands still until a test assigns g_now, which makes both sides of the 1000 ms limit
// reachable exactly.
uint32_t FakeTicks() { return g_now; }

class NotificationTest : public testing_support::SystemStateTest {
 protected:
  void SetUp() override {
    SystemStateTest::SetUp();
    // Comes after the base SetUp, which zeroes AppState, and before any test opens the listener,
    // so the first snapshot already reads the fake clock.
    SetSigninTickSource(&FakeTicks);
    // The start is not zero because a vanished_check_tick of 0 means that no check is pending; the
    // tick-zero case has a test of its own.
    g_now = 5000;
    data::InitEventTable();
    ASSERT_EQ(data::AddEventListener(0, testing_support::RecordingListenerAddress(), kListenerContext), 1u);
  }
  void TearDown() override {
    // Takes the fake clock away again, so that g_now has no effect on tests outside this fixture.
    SetSigninTickSource(nullptr);
    *gTextTable = 0;
    SystemStateTest::TearDown();
  }

  static AppState& App() { return *gAppState; }
  static void Open(uint32_t online_only = 0) { OpenNotificationListener(1, 1, online_only, 1); }
  // The position in the list is the user index, and users past its end keep their state. By
  // default user 0 alone is signed in, so {kOut} is enough to leave nobody.
  static void SetSignins(std::initializer_list<xam::SigninState> states) {
    uint32_t user = 0;
    for (xam::SigninState state : states) xam::SetSigninState(user++, state);
  }
  static void PostSigninChange() { xam::PostNotification(xam::kNotifySigninChanged, 0); }

  // Frames until one reports nothing (the message box's own notifications
  // included); the flags of all of them.
  static int32_t Settle() {
    int32_t all = 0;
    // The limit of eight frames turns an endless stream of notifications into a test failure
    // instead of a hang. A first frame that reports nothing ends the loop with 0.
    for (int frame = 0; frame < 8; ++frame) {
      int32_t result = Frame();
      if (result == 0) return all;
      all |= result;
    }
    ADD_FAILURE() << "notifications kept coming";
    return all;
  }
};

constexpr xam::SigninState kOut = xam::kNotSignedIn;
constexpr xam::SigninState kLocal = xam::kSignedInLocally;
constexpr xam::SigninState kOnline = xam::kSignedInOnline;

std::string TextOf(uint32_t address) {
  std::string text;
  // Reads big-endian 16-bit units up to the zero unit and narrows each to a char, which is enough
  // for the ASCII strings that BuildTextFile makes.
  const be_u16* units = GuestRecord<be_u16>(address);
  for (; *units != 0u; ++units) text += static_cast<char>(uint16_t{*units});
  return text;
}

// Follows one sign-out through its whole life: mask, event and box in the first frame, then the
// box's shown and closed notifications, then the end of its service. The relocated text table is
// needed because the box's text and button are looked up in it by id.
TEST_F(NotificationTest, WatchedUserWhoSignsOutIsToldOnceWithTheMessageBox) {
  std::vector<uint8_t> file = testing_support::BuildTextFile(kTextEntryCount);
  uint32_t table = testing_support::PlaceAtRegionEnd(file);
  ASSERT_EQ(RelocateTextFile(table, static_cast<uint32_t>(file.size())), "");
  *gTextTable = table;
  // User 1 stays signed in throughout. With somebody left, user 0's sign-out counts at once
  // instead of waiting out the 1000 ms check.
  SetSignins({kLocal, kLocal});
  Open();
  SetUserWatched(0, true);
  // A held box stays open until AnswerMessageBox, so the frames in between can be examined one by
  // one.
  xam::HoldMessageBoxes(true);

  SetSignins({kOut, kLocal});
  PostSigninChange();
  EXPECT_EQ(Frame(), kSigninChanged);
  EXPECT_EQ(App().watched_signed_out_mask, 0b01u);
  EXPECT_EQ(App().watched_told_mask, 0b01u);
  EXPECT_EQ(App().signed_out_box_open, 1u);
  EXPECT_EQ(gRecordedEvents, kOneSignedOutEvent);
  EXPECT_EQ(TextOf(services::gMessageBoxRequest->text), "text 744");
  EXPECT_EQ(TextOf(services::gMessageBoxRequest->buttons[0]), "text 261");
  EXPECT_FALSE(IsUserSignedIn(0));
  EXPECT_TRUE(IsUserSignedIn(1));

  EXPECT_EQ(Frame(), kSystemUiChanged) << "the box reports itself shown";
  EXPECT_EQ(App().signed_out_box_open, 1u) << "the box is still open";

  ASSERT_TRUE(xam::AnswerMessageBox(0));
  EXPECT_EQ(Frame(), kSystemUiChanged);
  EXPECT_EQ(App().system_ui_showing, 0u);
  // Closing takes a few service steps, so the loop waits for the flag but gives up after six
  // frames and lets the next line fail.
  for (int frame = 0; frame < 6 && App().signed_out_box_open != 0u; ++frame) Frame();
  EXPECT_EQ(App().signed_out_box_open, 0u) << "the box's service ends in the next frames";
  EXPECT_EQ(gRecordedEvents, kOneSignedOutEvent) << "told once only";
}

// The signed-out bit outlives the return of the user. After the second change signed_in_mask is
// 0b11, yet IsUserSignedIn(0) is false until SetUserWatched clears both the signed-out and the
// told bit.
TEST_F(NotificationTest, UserWhoComesBackIsToldAgainAndStaysOutUntilWatchedAgain) {
  SetSignins({kLocal, kLocal});
  Open();
  SetUserWatched(0, true);
  SetSignins({kOut, kLocal});
  PostSigninChange();
  // Boxes are not held here, so the first one closes within these frames and does not block the
  // second telling.
  Settle();
  ASSERT_EQ(gRecordedEvents.size(), 1u);

  SetSignins({kLocal, kLocal});
  PostSigninChange();
  // Settle also gathers the flags of the box's own notifications, so only the sign-in bit is
  // compared.
  EXPECT_EQ(Settle() & kSigninChanged, kSigninChanged);
  EXPECT_EQ(App().signed_in_mask, 0b11u);
  EXPECT_EQ(gRecordedEvents.size(), 2u) << "still marked, so told again";
  EXPECT_FALSE(IsUserSignedIn(0));

  SetUserWatched(0, true);
  EXPECT_TRUE(IsUserSignedIn(0));
  EXPECT_EQ(App().watched_signed_out_mask, 0u);
  EXPECT_EQ(App().watched_told_mask, 0u);
}

// When nobody is left, the previous mask and the tick are saved and the decision waits. It falls
// when now - start reaches 1000: 5999 - 5000 = 999 is too early, 6000 - 5000 = 1000 is enough. The
// saved 0b11 cut down to the watched 0b10 then leaves user 1.
TEST_F(NotificationTest, UsersWhoAllVanishCountAsSignedOutOnlyAfterAThousandMilliseconds) {
  SetSignins({kLocal, kLocal});
  Open();
  SetUserWatched(1, true);
  xam::HoldMessageBoxes(true);

  SetSignins({kOut, kOut});
  PostSigninChange();
  // Calls the dispatch without the services' step, so that each result belongs to a single call.
  EXPECT_EQ(DispatchSystemNotification(), kSigninChanged);
  EXPECT_EQ(App().vanished_check_tick, 5000u);
  EXPECT_EQ(App().vanished_signed_in_mask, 0b11u);

  g_now = 5500;
  PostSigninChange();
  EXPECT_EQ(DispatchSystemNotification(), kSigninChanged) << "still nobody while the check is pending";
  EXPECT_EQ(App().vanished_check_tick, 5000u) << "the pending check is not restarted";

  g_now = 5999;
  // Nothing was posted before this call or the one at 6000: the pending check is looked at in each
  // dispatch, not only when a notification arrives, and its end is itself reported as a sign-in
  // change.
  EXPECT_EQ(DispatchSystemNotification(), 0);
  EXPECT_EQ(App().watched_signed_out_mask, 0u);

  g_now = 6000;
  EXPECT_EQ(DispatchSystemNotification(), kSigninChanged);
  EXPECT_EQ(App().watched_signed_out_mask, 0b10u) << "only the watched user of the saved mask";
  EXPECT_EQ(App().vanished_check_tick, 0u);
  EXPECT_EQ(App().vanished_signed_in_mask, 0u);
  EXPECT_EQ(App().watched_told_mask, 0b10u);
  EXPECT_EQ(gRecordedEvents, kOneSignedOutEvent);
}

// User 0 returns 999 ms after vanishing, which resets the tick to 0. The dispatch at 9000, far
// past the limit, must then find no check to finish.
TEST_F(NotificationTest, SignInWithinTheThousandMillisecondsCancelsTheCheck) {
  Open();
  SetUserWatched(0, true);
  SetSignins({kOut});
  PostSigninChange();
  EXPECT_EQ(DispatchSystemNotification(), kSigninChanged);

  g_now = 5999;
  SetSignins({kLocal});
  PostSigninChange();
  EXPECT_EQ(DispatchSystemNotification(), kSigninChanged);
  EXPECT_EQ(App().vanished_check_tick, 0u);

  g_now = 9000;
  EXPECT_EQ(DispatchSystemNotification(), 0);
  EXPECT_EQ(App().watched_signed_out_mask, 0u);
  EXPECT_TRUE(gRecordedEvents.empty());
  EXPECT_TRUE(IsUserSignedIn(0));
}

// A start tick of 0 would read as no check pending, so some other value has to be stored. That
// value must also lie close enough to 0 that the elapsed time is not already 1000.
TEST_F(NotificationTest, CheckStartedAtTickZeroStillEnds) {
  Open();
  SetUserWatched(0, true);
  g_now = 0;
  SetSignins({kOut});
  PostSigninChange();
  DispatchSystemNotification();
  EXPECT_NE(App().vanished_check_tick, 0u) << "the check must read as pending";
  EXPECT_EQ(App().watched_signed_out_mask, 0u) << "and must not end at once";

  // One tick beyond the usual 1000 leaves room for a start stored as 1: 1001 - 1 = 1000.
  g_now = 1001;
  EXPECT_EQ(DispatchSystemNotification() & kSigninChanged, kSigninChanged);
  EXPECT_EQ(App().watched_signed_out_mask, 0b1u);
}

// Opening with nobody signed in starts a check too, at tick 5000, although no user was lost. It
// has to run out at 6000 before a change from nobody to nobody can report 0.
TEST_F(NotificationTest, NobodyToNobodyReportsNothingOnceNoCheckIsPending) {
  SetSignins({kOut});
  Open();
  g_now = 6000;
  EXPECT_EQ(DispatchSystemNotification(), kSigninChanged) << "the check the first snapshot started ends";
  PostSigninChange();
  EXPECT_EQ(DispatchSystemNotification(), 0);
}

// The rows share one listener and one AppState, so their order counts: the interface is shown and
// then hidden again before the others run. For a profile change the parameter is a mask of pads,
// so 1 << 2 matters to active pad 2, while 1 << 1 does not.
TEST_F(NotificationTest, ResultFlagsOfEachNotification) {
  struct Case {
    uint32_t id;
    uint32_t param;
    int32_t active_pad;
    int32_t result;
  };
  const Case cases[] = {
      {xam::kNotifySystemUi, 1, kNoActivePad, kSystemUiChanged},
      {xam::kNotifySystemUi, 0, kNoActivePad, kSystemUiChanged},
      {xam::kNotifySigninChanged, 0, kNoActivePad, kSigninChanged},
      {xam::kNotifyStorageDevicesChanged, 0, kNoActivePad, kStorageDevicesChanged},
      {12, 0, kNoActivePad, 0},
      {13, 0, kNoActivePad, 0},
      {xam::kNotifyProfileSettingsChanged, 1u << 2, 2, kActiveProfileChanged},
      {xam::kNotifyProfileSettingsChanged, 1u << 1, 2, 0},
      {xam::kNotifyProfileSettingsChanged, 1u << 0, kNoActivePad, 0},
      {8, 0, kNoActivePad, 0},
      {15, 0, kNoActivePad, 0},
  };
  Open();
  EXPECT_EQ(DispatchSystemNotification(), 0) << "no notification";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "notification " << c.id << " param " << c.param);
    *gActivePadIndex = c.active_pad;
    xam::PostNotification(c.id, c.param);
    EXPECT_EQ(DispatchSystemNotification(), c.result);
    if (c.id == xam::kNotifySystemUi) {
      EXPECT_EQ(App().system_ui_showing, c.param);
    }
  }
}

// User 0 is local and user 1 online. With online_only set, the snapshot gives mask 0b10 and count
// 1, otherwise 0b11 and 2; online_mask is 0b10 either way.
TEST_F(NotificationTest, OnlineOnlyCountsOnlyUsersSignedInOnline) {
  struct Case {
    uint32_t online_only;
    uint32_t signed_in;
    uint32_t count;
  };
  for (const Case& c : {Case{1, 0b10, 1}, Case{0, 0b11, 2}}) {
    SCOPED_TRACE(testing::Message() << "online only " << c.online_only);
    SetSignins({kLocal, kOnline});
    App().online_only = c.online_only;
    TakeSigninSnapshot();
    EXPECT_EQ(App().signed_in_mask, c.signed_in);
    EXPECT_EQ(App().signed_in_count, c.count);
    EXPECT_EQ(App().online_mask, 0b10u);
  }
}

// Users 1 and 2 are both marked at once as 0b110, but the told mask grows a bit at a time, 0b010
// and then 0b110, because an open box holds back the next one.
TEST_F(NotificationTest, OneBoxPerFrameLowestUserFirst) {
  SetSignins({kLocal, kLocal, kLocal});
  Open();
  SetUserWatched(1, true);
  SetUserWatched(2, true);
  xam::HoldMessageBoxes(true);

  SetSignins({kLocal, kOut, kOut});
  PostSigninChange();
  Frame();
  EXPECT_EQ(App().watched_signed_out_mask, 0b110u);
  EXPECT_EQ(App().watched_told_mask, 0b010u);
  Frame();
  EXPECT_EQ(App().watched_told_mask, 0b010u) << "no second box while the first is open";

  ASSERT_TRUE(xam::AnswerMessageBox(0));
  Frame();
  EXPECT_EQ(App().watched_told_mask, 0b010u) << "the frame that sees the box closed opens none";
  for (int frame = 0; frame < 6 && App().watched_told_mask != 0b110u; ++frame) Frame();
  EXPECT_EQ(App().watched_told_mask, 0b110u);
  EXPECT_EQ(gRecordedEvents.size(), 2u);
}

// The request word acts as a latch: it survives while system_ui_showing is set and is cleared by
// the dispatch that opens the interface. That dispatch sets system_ui_showing itself, before any
// notification about it is read.
TEST_F(NotificationTest, RequestedSignInInterfaceOpensOnceNothingIsShowing) {
  Open();
  App().system_ui_showing = 1;
  App().signin_ui_requested = 1;
  DispatchSystemNotification();
  EXPECT_EQ(App().signin_ui_requested, 1u) << "kept while another interface shows";
  EXPECT_EQ(App().signin_ui_opened_here, 0u);

  App().system_ui_showing = 0;
  DispatchSystemNotification();
  EXPECT_EQ(App().signin_ui_requested, 0u);
  EXPECT_EQ(App().signin_ui_opened_here, 1u);
  EXPECT_EQ(App().system_ui_showing, 1u);
  EXPECT_EQ(Settle(), kSystemUiChanged);
  EXPECT_EQ(App().system_ui_showing, 0u) << "the interface reported itself hidden";
}

// Three separate queries must agree for each user. User 4 lies outside the users 0 to 3 and gets
// false, not an error.
TEST_F(NotificationTest, SigninInfoFlagAndPrivilegeFollowTheOnlineSignIn) {
  SetSignins({kOnline, kLocal, kOut});
  struct Case {
    uint32_t user;
    bool online;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{4, false}}) {
    SCOPED_TRACE(testing::Message() << "user " << c.user);
    EXPECT_EQ(HasUserSigninInfoFlag(c.user), c.online);
    EXPECT_EQ(QueryUserSigninInfoFlag(c.user), c.online);
    EXPECT_EQ(CheckUserPrivilege(c.user, 254), c.online);
  }
}

}  // namespace
}  // namespace korvend::core
