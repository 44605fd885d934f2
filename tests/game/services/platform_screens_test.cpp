// The platform screens, the unlock record, the start and stop hooks, the
// search prefix and the initialiser rows of the platform layer's objects.

#include "game/core/app_state.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/data/image_constants_loader.h"
#include "game/globals/initialiser_table.h"
#include "game/services/award_publisher.h"
#include "game/services/image_constants_services.h"
#include "game/services/invite_queue.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/platform_requests.h"
#include "game/services/platform_services.h"
#include "game/services/profile_service.h"
#include "game/services/search_root.h"
#include "game/services/system_ui_requests.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"
#include "platform/xam/notify.h"
#include "platform/xam/system_screens.h"
#include "platform/xam/user.h"
#include "tests/game/core/system_state_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

namespace korvend::services {
namespace {

// Steps the platform request service, the busy query, the stop hook, the search roots and a set of
// object initialisers, and reads the results back from guest globals. The set-up signs user 0 in,
// makes it the active user and creates the listener through which posted notices reach the
// application state. Most screen tests queue a request, step frames until the service is idle and
// then check what was asked of the platform. The last test calls the initialisers directly by
// guest address.
class PlatformScreensTest : public core::testing_support::SystemStateTest {
 protected:
  void SetUp() override {
    SystemStateTest::SetUp();
    core::gAppState->notification_listener = xam::XNotifyCreateListener(xam::kNotifyAreaSystem);
    ConstructPlatformRequest();
    *core::gActivePadIndex = 0;
    core::gAppState->signed_in_mask = 1;
    vela::SetLogLevel(vela::RegisterLogCategory("xam"), spdlog::level::info);
  }
  void TearDown() override {
    // The achievements test installs a host that captures a local by reference. That local is gone
    // once the test body returns, so the host is removed before anything else is torn down.
    xam::SetAchievementsScreenHost(nullptr);
    SystemStateTest::TearDown();
  }

  // Fills in the kind and the xuid before starting the service, so its start step already sees
  // them. Going past CreatePlatformRequestForActiveUser lets a test pick any kind, even with no
  // active user.
  static void Request(uint32_t kind, uint64_t xuid) {
    gPlatformRequest->kind = kind;
    gPlatformRequest->xuid = xuid;
    core::StartService(gPlatformRequest.address(), kPlatformRequestServiceName.address());
  }
  // Stops at the first idle frame and gives up after eight, so a request that never ends fails the
  // next expectation instead of hanging the test.
  static void Settle() {
    for (int i = 0; i < 8 && IsPlatformRequestIdle() == 0u; ++i) Frame();
  }
};

// Both outcomes leave the service idle, so idleness cannot tell them apart. The logged refusal
// can: it appears just when the rights check let the card through to the platform.
TEST_F(PlatformScreensTest, GamerCardRightsDecideWhetherTheScreenIsAsked) {
  struct Case {
    const char* name;
    uint64_t xuid;
    xam::SigninState signin;
    bool asked;
  };
  const Case cases[] = {
      {"own card: no rights needed", 0xE000'0000'4B56'0001, xam::kSignedInLocally, true},
      {"a stranger without rights", 0x1234, xam::kSignedInLocally, false},
      {"a stranger with the viewing right", 0x1234, xam::kSignedInOnline, true},
  };
  for (const Case& c : cases) {
    xam::SetSigninState(0, c.signin);
    // A new recorder for each case keeps an earlier case's refusal line from satisfying this one.
    korvend::test::LogRecorder log;
    Request(kGamerCardScreen, c.xuid);
    Settle();
    EXPECT_EQ(IsPlatformRequestIdle(), 1u) << c.name << ": offline, every card ends at its start";
    EXPECT_EQ(log.Contains("gamer card screen for user 0 refused: offline"), c.asked) << c.name;
  }
  xam::RestoreDefaultSignins();
}

TEST_F(PlatformScreensTest, AchievementsOpenTheOverlayAndComeBackWhenItCloses) {
  bool opened = false;
  xam::SetAchievementsScreenHost([&] { opened = true; });
  CreatePlatformRequestForActiveUser();
  EXPECT_EQ(gPlatformRequest->kind, kAchievementsScreen);
  Frame();
  EXPECT_TRUE(opened);
  // Opening the overlay only posts a notice. These frames let the poll pick it up before the busy
  // state is read.
  Frame();
  Frame();
  EXPECT_EQ(IsSystemUiBusy(), 1u) << "notice 9 says shown";
  EXPECT_EQ(IsPlatformRequestIdle(), 0u);
  xam::CloseAchievementsScreen();
  Settle();
  EXPECT_EQ(IsSystemUiBusy(), 0u);
  EXPECT_EQ(IsPlatformRequestIdle(), 1u);
}

TEST_F(PlatformScreensTest, RefusedKindsAndNoActiveUserEndAtTheStart) {
  // The enumerators are converted to uint32_t so that the braced list has one element type
  // together with 6u.
  for (uint32_t kind : {uint32_t{kPlayerReviewScreen}, uint32_t{kFriendsScreen}, uint32_t{kGameInviteScreen}, 6u}) {
    Request(kind, 0);
    Settle();
    EXPECT_EQ(IsPlatformRequestIdle(), 1u) << "kind " << kind;
    EXPECT_EQ(core::gAppState->system_ui_showing, 0u) << "kind " << kind;
  }
  *core::gActivePadIndex = -1;
  CreatePlatformRequestForActiveUser();
  EXPECT_EQ(IsPlatformRequestIdle(), 1u) << "no active user: nothing starts";
  // The creation call above declines before the service starts. Starting the same kind by hand
  // checks that the service's own start step also ends without an active user.
  Request(kAchievementsScreen, 0);
  Settle();
  EXPECT_EQ(IsPlatformRequestIdle(), 1u) << "the start stops without a screen";
}

TEST_F(PlatformScreensTest, SystemUiBusyFollowsTheNotificationAndTheSignInRequest) {
  EXPECT_EQ(IsSystemUiBusy(), 0u);
  xam::PostNotification(xam::kNotifySystemUi, 1);
  Frame();
  EXPECT_EQ(IsSystemUiBusy(), 1u);
  xam::PostNotification(xam::kNotifySystemUi, 0);
  Frame();
  EXPECT_EQ(IsSystemUiBusy(), 0u);
  // This flag alone makes the interface busy, with no notice and no frame in between.
  core::gAppState->signin_ui_requested = 1;
  EXPECT_EQ(IsSystemUiBusy(), 1u);
  core::gAppState->signin_ui_requested = 0;
}

TEST_F(PlatformScreensTest, StopHookLeavesTheLoopPumpingWithoutFrameWork) {
  core::gAppState->loop_handler = 0;
  // The loop handler starts at zero and the frame handler at a nonzero value, so both writes of
  // the hook show.
  core::gAppState->frame_handler = 0x82130000;
  RunGameStopHook();
  EXPECT_EQ(core::gAppState->loop_handler, GuestAddressOf<&tasks::NullTaskHandler>());
  EXPECT_EQ(core::gAppState->frame_handler, 0u);
  RunGameStopHook();
  EXPECT_EQ(core::gAppState->loop_handler, GuestAddressOf<&tasks::NullTaskHandler>()) << "a second call too";
}

TEST_F(PlatformScreensTest, SearchPrefixesEndAfterTheFirst) {
  EXPECT_EQ(GetSearchRoot(0), data::kLoaderSearchRootText.address());
  EXPECT_EQ(GetSearchRoot(1), 0u);
}

TEST_F(PlatformScreensTest, RowsConstructTheObjectsAndTheirStubsRunAtExit) {
  struct Row {
    uint32_t initialiser;
    uint32_t object;
    uint32_t class_table;
  };
  const Row rows[] = {
      {0x824FA480, 0x825B7178, 0x8200240C}, {0x824FA508, 0x825B6FD0, 0x82002434},
      {0x824FA588, 0x825B6F4C, 0x82002454}, {0x824FA618, 0x825B93C8, 0x820026D0},
      {0x824FA650, 0x825B7118, 0x82002484}, {0x824FA778, 0x825B5EB8, 0x82002670},
      {0x824FA6B8, 0x825B7210, 0x820024AC},
  };
  // Handlers registered earlier run now, before the objects below are built. The same call after
  // the checks runs the stubs that the rows register.
  crt::RunExitHandlers();
  for (const Row& row : rows) {
    *GuestRecord<be_u32>(row.object) = 0;
    // The object's first word was zeroed just before, so a matching class table must come from
    // this call.
    CallGuest(row.initialiser);
    EXPECT_EQ(*GuestRecord<be_u32>(row.object), row.class_table) << std::hex << row.initialiser;
  }
  EXPECT_EQ(gProfileService->setting_ids[3], 0x10040002u);
  EXPECT_EQ(gAwardPublisher->state, kAwardIdle);
  const OnlineOperationService& online = *gOnlineOperationService;
  EXPECT_EQ(online.session.get(), kNoOnlineHandle);
  EXPECT_EQ(online.results.total.get(), 0xFFFFFFFFu) << "the results' id table";
  EXPECT_EQ(online.results.own_row.get(), -1);
  EXPECT_EQ(online.results.rows[99].rank.get(), 0xFFFFFFFFu);
  EXPECT_EQ(online.results.leader.rank.get(), 0xFFFFFFFFu);
  // This initialiser is not among the rows because its object starts with no class table. It is
  // checked by its owner block, whose first word holds the list's address.
  CallGuest(0x824FA408);
  const OnlineList& list = *GuestRecord<OnlineList>(0x825B5E94);
  ASSERT_NE(list.owner, 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(list.owner), 0x825B5E94u) << "the owner block points back";
  // Each stub puts the base class table back into its object's first word, and the list's stub
  // clears its owner. `list` refers to guest memory, so it shows the new value.
  crt::RunExitHandlers();
  for (const Row& row : rows) {
    EXPECT_EQ(*GuestRecord<be_u32>(row.object), core::kBaseObjectClass.address()) << std::hex << row.object;
  }
  EXPECT_EQ(list.owner, 0u);
}

}  // namespace
}  // namespace korvend::services
