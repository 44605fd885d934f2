// Platform start-up and the per-frame notification poll with the accepted-
// invite queue.

#include "game/core/app_state.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/services/image_constants_services.h"
#include "game/services/invite_queue.h"
#include "game/services/platform_services.h"
#include "game/services/save_crc.h"
#include "platform/kernel/object_table.h"
#include "platform/xam/console_settings.h"
#include "platform/xam/notify.h"
#include "platform/xam/online_startup.h"
#include "platform/xam/user.h"
#include "platform/xapi/performance_counter.h"
#include "tests/game/core/system_state_test_support.h"

#include <gtest/gtest.h>

namespace korvend::services {
namespace {

// Runs platform start-up against chosen console settings and online answers, then steps the
// notification poll and the queue of accepted invites. The set-up clears the start-up flags and
// builds the queue inside the system state, which start-up, the poll and the tests all share.
// Notices are posted first and take effect at a later poll, one for each call. Start-up opens two
// listeners, so tests that run it repeatedly close both between runs.
class PlatformStartupTest : public core::testing_support::SystemStateTest {
 protected:
  void SetUp() override {
    SystemStateTest::SetUp();
    *gStartupFailed = 0;
    *gGameStarted = 0;
    // Cleared so that the 1 found after start-up shows that start-up made the table ready.
    gSaveCrcTable->ready = 0;
    ConstructQueue(Queue());
  }
  void TearDown() override {
    ClearOnlineList(Queue());
    xam::RestoreConsoleSettings();
    xam::ClearUserContexts();
    // Zero means that start-up never ran and all ones that it opened no listener. Only other
    // values are handles to close.
    if (uint32_t listener = State().platform_listener; listener != 0 && listener != 0xFFFFFFFFu) {
      kernel::CloseKernelHandle(listener);
    }
    *kNetworkRequired = 0;
    SystemStateTest::TearDown();
  }

  static core::SystemState& State() { return *core::gSystemState; }
  // The queue lies inside the system state, and the queue functions take guest addresses, so its
  // address is worked out from the field's offset.
  static uint32_t Queue() { return core::gSystemState.address() + offsetof(core::SystemState, invite_queue); }
  static const OnlineList& List() { return *GuestRecord<OnlineList>(Queue()); }

  static void Push(uint32_t user) {
    GuestStackScratch record(sizeof(InviteRecord));
    record.as<InviteRecord>()->user = user;
    PushInvite(Queue(), record.address());
  }
};

TEST_F(PlatformStartupTest, RegionAndLanguageGiveTheirClasses) {
  struct Case {
    uint32_t region;
    uint32_t language;
    uint32_t region_class;
    uint32_t language_class;
  };
  // Region 255 gives class 1, 257 gives 0 and 0 gives 2. Language 1 gives class 1 and 2 gives 0,
  // while 13 follows the region: 0 with 257 and 1 with 255.
  for (const Case& c : {Case{255, 1, 1, 1}, Case{257, 2, 0, 0}, Case{0, 1, 2, 1}, Case{257, 13, 0, 0},
                        Case{255, 13, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "region " << c.region << " language " << c.language);
    xam::SetGameRegion(c.region);
    xam::SetStoredLanguage(c.language);
    StartPlatformServices();
    EXPECT_EQ(State().region_class, c.region_class);
    EXPECT_EQ(State().language_class, c.language_class) << "a stored 13 falls back to the region's";
    // The next start-up stores new handles over these two, and the old ones could then no longer
    // be closed.
    kernel::CloseKernelHandle(State().platform_listener);
    kernel::CloseKernelHandle(core::gAppState->notification_listener);
  }
}

TEST_F(PlatformStartupTest, StartUpGivesTheStartValuesAndStartsTheOfflineLayer) {
  // Leaves old values behind, a remembered device, a connection and a queued invite, so the checks
  // below show that start-up resets them and not merely that they were empty.
  State().remembered_device[2] = 7;
  State().online_connection = 1;
  Push(1);
  xam::ClearUserContexts();
  StartPlatformServices();
  EXPECT_GT(State().ticks_per_microsecond, 0);
  EXPECT_EQ(State().startup_value, 12u);
  EXPECT_EQ(State().platform_15[0], 1u);
  EXPECT_EQ(State().platform_15[1], 1u);
  EXPECT_EQ(State().profile_flag, 1u) << "vibration on by default";
  EXPECT_EQ(State().online_connection, 0u) << "nothing says connected";
  EXPECT_EQ(State().platform_27, 1u) << "link up";
  EXPECT_EQ(State().remembered_device[2], 0u);
  EXPECT_EQ(List().count, 0u);
  EXPECT_EQ(List().offset, 0u);
  EXPECT_EQ(gSaveCrcTable->ready, 1u);
  EXPECT_EQ(*gStartupFailed, 0u);
  EXPECT_NE(State().platform_listener, 0xFFFFFFFFu);
  EXPECT_NE(core::gAppState->notification_listener, 0u);
  EXPECT_EQ(xam::NotifyPosition(), kNotifyPopupPosition);
  EXPECT_EQ(*core::gMaxSignedInUsers, 1u);
  EXPECT_NE(xam::UserContextValue(0, 0x8001), 0xFFFFFFFFu) << "presence for the local profile";
}

TEST_F(PlatformStartupTest, CounterFrequencyBecomesTicksPerMicrosecond) {
  struct Case {
    int64_t frequency;
    int64_t ticks;
  };
  // The frequency is divided by 1,000,000 and rounded down, so 49,999,999 gives 49. 3,000,000,000
  // does not fit a signed 32-bit value and must still give 3000.
  for (const Case& c : {Case{0, 50}, Case{50'000'000, 50}, Case{49'999'999, 49}, Case{3'000'000'000, 3000}}) {
    SCOPED_TRACE(testing::Message() << "frequency " << c.frequency << " (0: the console's)");
    xapi::SetReportedPerformanceFrequency(c.frequency);
    StartPlatformServices();
    EXPECT_EQ(State().ticks_per_microsecond, c.ticks);
    kernel::CloseKernelHandle(State().platform_listener);
    kernel::CloseKernelHandle(core::gAppState->notification_listener);
  }
  // Zero brings back the console's own frequency for later tests.
  xapi::SetReportedPerformanceFrequency(0);
}

TEST_F(PlatformStartupTest, AFailedOnlineStepIsRememberedAndAWrongSocketVersionContinues) {
  struct Case {
    const char* name;
    xam::OnlineStartupAnswers answers;
    bool listener;
  };
  // The answers stand in the order online layer, network, sockets and socket version. A failure in
  // one of the first three stops start-up before the listener and the presence. A different socket
  // version sets the failure flag too, but start-up goes on to both.
  const Case cases[] = {
      {"online layer", {-1, 0, 0, xam::kWinsockVersion}, false},
      {"network", {0, 5, 0, xam::kWinsockVersion}, false},
      {"sockets", {0, 0, 10091, xam::kWinsockVersion}, false},
      {"socket version 0x0101", {0, 0, 0, 0x0101}, true},
  };
  for (const Case& c : cases) {
    *gStartupFailed = 0;
    // Presence left by an earlier start-up would look like this case's own.
    xam::ClearUserContexts();
    xam::SetOnlineStartupAnswers(c.answers);
    StartPlatformServices();
    EXPECT_EQ(*gStartupFailed, 1u) << c.name;
    EXPECT_EQ(State().platform_listener != 0xFFFFFFFFu, c.listener) << c.name;
    EXPECT_EQ(xam::UserContextValue(0, 0x8001) != 0xFFFFFFFFu, c.listener) << c.name << ": presence";
    if (c.listener) {
      kernel::CloseKernelHandle(State().platform_listener);
      kernel::CloseKernelHandle(core::gAppState->notification_listener);
    }
  }
  xam::SetOnlineStartupAnswers({});
  // The last case's handle has been closed already. All ones tells the tear-down that there is
  // nothing to close.
  State().platform_listener = 0xFFFFFFFFu;
}

TEST_F(PlatformStartupTest, ConnectionNoticesSetTheByteAndALostConnectionEmptiesTheQueue) {
  StartPlatformServices();
  // The connection comes up first, so that its loss below is a real change and not the state
  // start-up left.
  xam::PostNotification(kNotifyConnectionChanged, kConnectionEstablished);
  PollSystemNotifications();
  EXPECT_EQ(State().online_connection, 1u);
  Push(0);
  Push(0);
  Push(0);
  // No notice is waiting now. The poll itself takes up the front invite and marks it as in
  // progress.
  PollSystemNotifications();
  EXPECT_EQ(State().invite_in_progress, 1u);
  // A status other than kConnectionEstablished counts as a lost connection. It drops the invites
  // still waiting as well as the one in progress.
  xam::PostNotification(kNotifyConnectionChanged, 0x80151000);
  PollSystemNotifications();
  EXPECT_EQ(State().online_connection, 0u);
  EXPECT_EQ(List().count, 0u);
  EXPECT_EQ(State().invite_in_progress, 0u);
}

TEST_F(PlatformStartupTest, InviteOfAUserWhoSignsOutIsDroppedAndTheUiKeepsOneUnmarked) {
  StartPlatformServices();
  // While the interface shows, the invite stays queued without the mark, and the front-user query
  // gives -1 as though there were none.
  core::gAppState->system_ui_showing = 1;
  Push(0);
  PollSystemNotifications();
  EXPECT_EQ(List().count, 1u);
  EXPECT_EQ(State().invite_in_progress, 0u) << "not while the system interface shows";
  EXPECT_EQ(GetFrontInviteUser(), -1);
  core::gAppState->system_ui_showing = 0;
  PollSystemNotifications();
  EXPECT_EQ(State().invite_in_progress, 1u);
  EXPECT_EQ(IsFrontInviteForUser(-1), 1u) << "the question for any user";
  EXPECT_EQ(IsFrontInviteForUser(0), 1u);
  EXPECT_EQ(IsFrontInviteForUser(1), 0u);
  EXPECT_EQ(GetFrontInviteUser(), 0);

  // Only the mask changes, with no notice posted: the poll itself compares the front invite's user
  // with the users signed in.
  core::gAppState->signed_in_mask = 0;
  PollSystemNotifications();
  EXPECT_EQ(List().count, 0u);
  EXPECT_EQ(State().invite_in_progress, 0u);
  EXPECT_EQ(IsFrontInviteForUser(-1), 0u);
}

TEST_F(PlatformStartupTest, OneNoticeAFrameAndTheMediaPlayerNotices) {
  StartPlatformServices();
  // Three notices need three polls. The link byte is still 1 after the second and changes only at
  // the third.
  xam::PostNotification(kNotifyMediaPlayerState, 1);
  xam::PostNotification(kNotifyMediaController, 1);
  xam::PostNotification(kNotifyLinkChanged, 0);
  PollSystemNotifications();
  EXPECT_EQ(State().option_source, 1u);
  PollSystemNotifications();
  EXPECT_EQ(State().option_source, 0u) << "controller 1: cleared without a query";
  EXPECT_EQ(State().platform_27, 1u) << "the link notice waits for the next frame";
  PollSystemNotifications();
  EXPECT_EQ(State().platform_27, 0u);
  // With controller 0 the poll asks whether the user's own music plays. None does, so the result
  // is 0 here too, but by a different path from controller 1.
  xam::PostNotification(kNotifyMediaController, 0);
  PollSystemNotifications();
  EXPECT_EQ(State().option_source, 0u) << "no music of the user's plays";
  xam::PostNotification(kNotifyInviteAccepted, 0);
  PollSystemNotifications();
  EXPECT_EQ(List().count, 0u) << "offline, no invitation information";
}

TEST_F(PlatformStartupTest, FailedStartUpEndsTheLoopOnlyWhenTheNetworkIsRequired) {
  StartPlatformServices();
  // A nonzero handler makes the clearing visible. The failure flag is set by hand after a start-up
  // that worked, so only the poll's reaction is tested.
  core::gAppState->loop_handler = 0x82130000;
  *gStartupFailed = 1;
  PollSystemNotifications();
  EXPECT_EQ(core::gAppState->loop_handler, 0x82130000u) << "the byte in the image is 0";
  *kNetworkRequired = 1;
  // The same failure now clears the loop handler, because the network is required and the set-up
  // left the game marked as not started.
  PollSystemNotifications();
  EXPECT_EQ(core::gAppState->loop_handler, 0u) << "before the game started";
  *kNetworkRequired = 0;
}

}  // namespace
}  // namespace korvend::services
