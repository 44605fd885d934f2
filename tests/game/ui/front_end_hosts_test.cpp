// The start screen's active-user set-up, the ranking host with its screen
// operations, and the rows of the three objects constructed before main.

#include "tests/game/services/invite_test_support.h"
#include "tests/game/ui/ui_elements_fixture.h"

#include "game/services/save/save_storage_start.h"
#include "game/ui/array_elements.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/image_constants_services.h"
#include "game/services/profile_service.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/active_user_setup.h"
#include "game/ui/front_end_aux_service.h"
#include "game/ui/front_end_services.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/image_constants_ranking.h"
#include "game/ui/ranking_service.h"
#include "game/ui/screen_operations.h"
#include "platform/crt/exit_handlers.h"
#include "tests/support/content_task_frames.h"
#include "tests/support/log_recorder.h"

#include <optional>

namespace korvend::ui::test {
namespace {

using namespace core;  // PadButtons

// Builds the start screen and ranking hosts with the services they lean on. Tests either step a
// host's functions directly, to look at one state at a time, or let UpdateServices run it as in
// the game. The global objects are shared by all tests here, so SetUp constructs them again and
// clears the sign-in masks.
class FrontEndHostsTest : public UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    korvend::test::PrepareContentTask();
    services::test::ResetInvites();
    services::ConstructProfileService();
    services::ConstructOnlineOperationService();
    gAppState->signed_in_mask = 0u;
    gAppState->watched_signed_out_mask = 0u;
    ConstructStartScreenService();
    ConstructRankingService();
    // The cue is observed through the log only, so the audio category has to let debug lines
    // through.
    vela::SetLogLevel(vela::RegisterLogCategory("audio"), spdlog::level::debug);
  }
  void TearDown() override {
    // The exit handlers end the objects that SetUp constructed, so they run while the base fixture
    // is still in place.
    crt::RunExitHandlers();
    korvend::test::FinishContentTask();
    UiElementsFixture::TearDown();
  }

  // The sign-in check ends without reading a profile.
  static void EndProfileCheck() {
    StopService(services::gProfileService.address());
    for (int i = 0; i < 4 && services::IsProfileServiceIdle() == 0u; ++i) UpdateServices();
  }
  static ActiveUserSetupPtr Service() { return ActiveUserSetupPtr(gStartScreenService.address()); }
  static int32_t SetupState() { return gStartScreenService->state; }
  static void SignIn(uint32_t mask) { gAppState->signed_in_mask = mask; }
  // Searches the recorded lines for the cue's id, so the recorder must exist before the step that
  // may play it.
  static bool CuePlayed(const korvend::test::LogRecorder& log) {
    for (const korvend::test::LogLine& line : log.Lines()) {
      if (line.text.find("0x10073") != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(FrontEndHostsTest, TheSetupReleasesASignedOutPadBeforeItLooksForStart) {
  ActiveUserSetupInit(Service());
  *gActivePadIndex = 2;
  // The active pad is 2 but only bit 0 is set, so the pad's user counts as signed out.
  SignIn(0x1);
  gAppState->watched_mask = 0xFu;
  // A return of 0 means the set-up has more to do; 1 means it has finished.
  EXPECT_EQ(ActiveUserSetupRun(Service()), 0u);
  EXPECT_EQ(GetActivePadIndex(), kNoActivePad);
  EXPECT_EQ(uint32_t(gAppState->watched_mask), 0u) << "all four users unwatched";
  EXPECT_EQ(SetupState(), kSetupWaitForStart) << "no press: it stays";
}

TEST_F(FrontEndHostsTest, AStartClaimsItsPadThroughTheQueueOrTheInputMap) {
  struct Case {
    std::string name;
    bool queued;
    int32_t pad;
    bool cue;
  };
  for (const Case& c : {Case{"queued pad: no cue", true, 1, false}, Case{"input map: the cue", false, 2, true}}) {
    // Undoes the previous case: its invite, its sign-in check that is still running, its claimed
    // pad and its held buttons could each decide the next result.
    services::test::ResetInvites();
    EndProfileCheck();
    *gActivePadIndex = kNoActivePad;
    for (int pad = 0; pad < 4; ++pad) Release(pad);
    if (c.queued) services::test::QueueInviteInProgress(static_cast<uint32_t>(c.pad));
    if (!c.queued) Press(c.pad, PadStart);
    korvend::test::LogRecorder log;
    ActiveUserSetupInit(Service());
    ActiveUserSetupRun(Service());
    EXPECT_EQ(GetActivePadIndex(), c.pad) << c.name;
    EXPECT_EQ(SetupState(), kSetupWaitForSignIn) << c.name;
    // Idle is 0 here, so the check is running.
    EXPECT_EQ(services::IsProfileServiceIdle(), 0u) << c.name << ": the sign-in check started";
    EXPECT_EQ(CuePlayed(log), c.cue) << c.name;
  }
}

TEST_F(FrontEndHostsTest, TheSignInCheckLeadsToTheSettingsOrBackToStart) {
  struct Case {
    std::string name;
    uint32_t signed_in;
    bool release_pad;
    int32_t state;
    bool load;
  };
  // The last two cases are both signed out and differ only in the pad. With a pad, the missing
  // sign-in sends the set-up back to start; without one it goes on to the settings state, but no
  // load begins.
  const Case kCases[] = {
      {"signed in: settings loaded", 0x1, false, kSetupWaitForSettings, true},
      {"signed out after the check: back to start", 0x0, false, kSetupWaitForStart, false},
      {"no active pad after the check: no load", 0x0, true, kSetupWaitForSettings, false},
  };
  for (const Case& c : kCases) {
    *gActivePadIndex = kNoActivePad;
    SignIn(c.signed_in);
    services::test::ResetInvites();
    // The queued invite claims pad 0 without a button press, which takes the set-up straight to
    // the sign-in check.
    services::test::QueueInviteInProgress(0);
    ActiveUserSetupInit(Service());
    ActiveUserSetupRun(Service());
    // The first step claims the pad and starts the check; this second one shows that the state
    // holds while the check runs.
    ActiveUserSetupRun(Service());
    EXPECT_EQ(SetupState(), kSetupWaitForSignIn) << c.name << ": waits for the check";
    EndProfileCheck();
    // The invite has done its work, so it is removed and the next step depends on the sign-in mask
    // and the pad alone.
    services::test::ResetInvites();
    if (c.release_pad) ClaimActivePad(kNoActivePad);
    ActiveUserSetupRun(Service());
    EXPECT_EQ(SetupState(), c.state) << c.name;
    EXPECT_EQ(!settings::IsSettingsContentIdle(), c.load) << c.name;
    if (c.state == kSetupWaitForSettings) {
      // With no load under way the set-up finishes at once and returns 1; with one it returns 0
      // until the content task has ended.
      EXPECT_EQ(ActiveUserSetupRun(Service()), c.load ? 0u : 1u) << c.name << ": state 2 waits on the content";
      korvend::test::FinishContentTask();
      EXPECT_EQ(ActiveUserSetupRun(Service()), 1u) << c.name;
    }
  }
}

TEST_F(FrontEndHostsTest, TheStartScreenServiceWaitsForStart) {
  StartStartScreenService();
  // 300 frames without a press show that nothing but Start ends the service.
  for (int i = 0; i < 300; ++i) UpdateServices();
  EXPECT_TRUE(IsStartScreenServiceListed()) << "no longer ends by itself";
  SignIn(0x1);
  Press(0, PadStart);
  // Start is held for the first frame only. Finishing the content task after each update lets the
  // settings load end, so the set-up gets through its states within eight frames.
  for (int i = 0; i < 8 && IsStartScreenServiceListed(); ++i) {
    UpdateServices();
    Release(0);
    korvend::test::FinishContentTask();
  }
  EXPECT_FALSE(IsStartScreenServiceListed());
  EXPECT_EQ(GetActivePadIndex(), 0);
}

TEST_F(FrontEndHostsTest, TheRankingHostRunsItsChildUntilItEnds) {
  RankingServiceStart();
  EXPECT_EQ(IsGlobalServiceBusy(), 1u);
  UpdateServices();
  EXPECT_EQ(gRankingService->state, kRankingWaitForChild);
  EXPECT_TRUE(IsServiceListed(gRankingService.address() + offsetof(RankingService, screen)));
  EXPECT_TRUE(scene::IsSceneObjectActive(PanelHighlight(UiPanelPtr(gRankingService.address() + 1128))));
  for (int i = 0; i < 20; ++i) UpdateServices();
  EXPECT_EQ(IsGlobalServiceBusy(), 1u) << "the ranking screen runs until it is left";
  // The test cancels the child screen, not the host. The host notices that its child has ended and
  // then finishes too.
  RankingScreenCancel(RankingScreenPtr(gRankingService.address() + offsetof(RankingService, screen)), 0);
  for (int i = 0; i < 40 && IsGlobalServiceBusy(); ++i) UpdateServices();
  EXPECT_EQ(IsGlobalServiceBusy(), 0u) << "the screen closed, then the host";
  EXPECT_EQ(gRankingService->panel.highlight.address(), 0u) << "the finish reset the panel";
}

TEST_F(FrontEndHostsTest, TheRankingHostWaitsForIdleContentAndItsFinishStopsEverything) {
  *gActivePadIndex = 0;
  SignIn(0x1);
  // Starts a load just to keep the content task busy, which must hold the host in its init phase.
  settings::LoadUserSettings(1, 0, -1);
  ASSERT_FALSE(settings::IsSettingsContentIdle());
  RankingServiceStart();
  UpdateServices();
  EXPECT_EQ(gRankingService->base.phase, kServiceInit) << "the init waits";
  korvend::test::FinishContentTask();

  UpdateServices();
  // Set by hand so that the host stays in its run phase, waiting on the box.
  gRankingService->state = kRankingWaitForAnswer;  // a host that waits on its box
  UpdateServices();
  EXPECT_EQ(gRankingService->base.phase, kServiceRun);
  ASSERT_TRUE(StartService(gRankingService.address() + offsetof(RankingService, box), kTextPanelName.address()));
  const uint32_t box = gRankingService.address() + offsetof(RankingService, box);
  // One stop has to end the host and also the box that was started separately above.
  RankingServiceStop();
  for (int i = 0; i < 8 && (IsGlobalServiceBusy() || IsServiceListed(box)); ++i) UpdateServices();
  EXPECT_EQ(IsGlobalServiceBusy(), 0u);
  EXPECT_FALSE(IsServiceListed(box));
  EXPECT_EQ(gRankingService->panel.state, kPanelIdle);
  EXPECT_EQ(gRankingService->panel.frame.address(), 0u);
}

TEST_F(FrontEndHostsTest, AUserQueryRequestsTheViewsList) {
  // The read the online operation service was started with: its step, rows
  // asked and start rank.
  using Read = std::tuple<uint32_t, uint32_t, uint32_t>;
  struct Case {
    std::string name;
    int32_t view;
    int32_t board;
    int32_t argument;
    std::optional<Read> read;
  };
  // Views 1 and 2 read from a rank when the argument is one. With -1, view 1 reads around the
  // player instead, and view 0 ignores the argument. View 3 and board 2 have no read to start.
  const Case kCases[] = {
      {"view 0: friends, whatever the argument", 0, 0, 21, Read{services::kStepEnumerateFriends, 0, 0}},
      {"view 1 around the player", 1, 0, -1, Read{services::kStepReadAroundPlayer, kRowsAroundPlayerKind, 0}},
      {"view 2 from rank 21", 2, 0, 21, Read{services::kStepReadFromRank, kRowsFromRankKind, 21}},
      {"view 1 from rank 21", 1, 0, 21, Read{services::kStepReadFromRank, kRowsFromRankKind, 21}},
      {"view 3: none", 3, 0, 21, std::nullopt},
      {"another board: none", 1, 2, 21, std::nullopt},
  };
  const uint32_t online = services::gOnlineOperationService.address();
  // The first pass keeps the service busy, so a query that would normally read is refused; the
  // second lets the same queries through.
  for (bool accepts : {false, true}) {
    for (const Case& c : kCases) {
      // A service already running refuses the read.
      if (!accepts) {
        ASSERT_TRUE(core::StartService(online, services::kOnlineReadServiceName.address()));
      }
      // 99 marks the service as untouched: a read that starts replaces it with its own step.
      services::gOnlineOperationService->state = 99;
      const RankingScreenPtr screen = New<RankingScreen>();
      UiPanelInit(UiPanelPtr(screen.address() + offsetof(RankingScreen, wait_panel)));
      screen->screen.horizontal_cursor = c.view;
      screen->board_index = c.board;
      // Set beforehand so that clearing them is visible. The query clears these flags and notes
      // the request even when no read starts.
      screen->read_succeeded = screen->cursor_on_row = screen->read_cancelled = 1;
      StartScreenUserQuery(screen, c.argument);
      EXPECT_EQ(screen->list_requested, 1) << c.name;
      EXPECT_EQ(screen->read_succeeded + screen->cursor_on_row + screen->read_cancelled, 0) << c.name;
      const services::OnlineOperationService& service = *services::gOnlineOperationService;
      const bool opened = accepts && c.read.has_value();
      if (opened) {
        EXPECT_EQ(Read(service.state, service.row_count, service.start_rank), *c.read) << c.name;
      } else {
        EXPECT_EQ(service.state.get(), 99u) << c.name << ": nothing started";
      }
      // The pending flag and the wait panel depend on the read having started, or the screen would
      // wait for an answer that never comes.
      EXPECT_EQ(screen->read_pending, opened ? 1 : 0) << c.name;
      EXPECT_EQ(screen->wait_panel.state, opened ? kPanelOpenRequested : kPanelIdle) << c.name;
      if (opened) {
        EXPECT_EQ(screen->wait_panel.kind, kWaitPanelKind) << c.name;
        EXPECT_EQ(screen->wait_panel.depth, kWaitPanelDepth) << c.name;
      }
      // A service still listed would refuse the read of the next case.
      core::StopService(online);
      for (int frame = 0; frame < 4 && core::IsServiceListed(online); ++frame) core::UpdateServices();
      ASSERT_FALSE(core::IsServiceListed(online)) << c.name;
    }
  }
}

TEST_F(FrontEndHostsTest, CloseOperationsCloseOpenPanelsAndResetTheOthers) {
  const RankingScreenPtr screen = New<RankingScreen>();
  RankingScreenConstruct(screen);
  UiLabelSetConstruct(UiLabelSetPtr(screen.address() + offsetof(RankingScreen, question)));
  UiScreenStartLabels(UiScreenPtr(screen.address()));
  // Makes the question box one more thing that keeps the screen busy, along with its labels and
  // panels.
  ASSERT_TRUE(StartService(screen.address() + offsetof(RankingScreen, question), kTextPanelName.address()));
  const UiPanelPtr a(screen.address() + offsetof(RankingScreen, panel_a));
  const UiPanelPtr b(screen.address() + offsetof(RankingScreen, panel_b));
  const UiPanelPtr wait(screen.address() + offsetof(RankingScreen, wait_panel));
  for (UiPanelPtr panel : {a, b, wait}) UiPanelInit(panel);
  // One panel is fully open and can close in the normal way; the other is still opening, refuses
  // the close and is reset at once.
  a->state = kPanelOpen;
  b->state = kPanelOpening;
  const UiArrowPairPtr arrows(screen.address() + offsetof(RankingScreen, board_arrows));
  UiArrowPairOpen(arrows);
  // Gives the arrows a direction other than 0, so the check after the close has something to see
  // cleared.
  UiArrowPairNudge(arrows, 1);
  EXPECT_EQ(RankingScreenBusy(screen), 1u);

  CloseScreenPanelsAndStop(screen);
  EXPECT_EQ(a->state, kPanelCloseRequested);
  EXPECT_EQ(b->state, kPanelIdle) << "a refused close is a reset";
  EXPECT_EQ(b->highlight.address(), 0u);
  EXPECT_EQ(arrows->nudge_direction, 0) << "arrows hidden";
  EXPECT_EQ(RankingScreenBusy(screen), 1u) << "closing";
  // The screen was never started as a service, so the test steps panel a itself while
  // UpdateServices works on the started members.
  for (int i = 0; i < 100 && RankingScreenBusy(screen); ++i) {
    UiPanelUpdate(a);
    UpdateServices();
  }
  EXPECT_EQ(RankingScreenBusy(screen), 0u) << "members, panels and box all stopped";

  // Stands in for a screen with two panels of 36 bytes at 348 and 384, which ends at 420.
  const uint32_t two = New<std::array<uint8_t, 420>>().address();
  UiScreenConstruct(UiScreenPtr(two));
  const UiPanelPtr first(two + 348);
  const UiPanelPtr second(two + 384);
  UiPanelInit(first);
  UiPanelInit(second);
  first->state = kPanelOpen;
  // A panel that has only been asked to open is also reset, not closed.
  second->state = kPanelOpenRequested;
  FrontEndScreenClose(two);
  EXPECT_EQ(first->state, kPanelCloseRequested);
  EXPECT_EQ(second->state, kPanelIdle);
  EXPECT_EQ(second->frame.address(), 0u);
}

TEST_F(FrontEndHostsTest, TheRowsConstructTheirObjectsAndTheStubsEndThem) {
  EXPECT_EQ(gStartScreenService->base.class_table, kActiveUserSetupClass.address());
  EXPECT_EQ(gRankingService->base.class_table, kRankingServiceClass.address());
  EXPECT_EQ(gRankingService->screen.screen.base.class_table, kRankingScreenClass.address());
  EXPECT_EQ(gRankingService->screen.screen.text_strip.base.class_table, kUiTextStripClass.address());
  EXPECT_EQ(gRankingService->box.base.class_table, kUiLabelSetClass.address());
  EXPECT_EQ(gRankingService->box.lines[2].capacity, kShortStringInline);
  ConstructSecondScreenService();
  EXPECT_EQ(gSecondScreenService->base.class_table, kFrontEndAuxClass.address());
  EXPECT_EQ(gSecondScreenService->strip.base.class_table, kUiTextStripClass.address());
  EXPECT_EQ(gSecondScreenService->strip.object.address(), 0u);

  // Gives the panel its objects first, so the null frame checked at the end shows that the exit
  // handler released them.
  UiPanelInit(UiPanelPtr(gRankingService.address() + offsetof(RankingService, panel)));
  // Ending an object puts the base class table back in it, which is how the checks below recognise
  // that it was destroyed.
  crt::RunExitHandlers();
  EXPECT_EQ(gStartScreenService->base.class_table, kBaseObjectClass.address());
  EXPECT_EQ(gSecondScreenService->base.class_table, kBaseObjectClass.address());
  EXPECT_EQ(gSecondScreenService->strip.base.class_table, kBaseObjectClass.address());
  EXPECT_EQ(gRankingService->base.class_table, kBaseObjectClass.address());
  EXPECT_EQ(gRankingService->box.base.class_table, kBaseObjectClass.address());
  EXPECT_EQ(gRankingService->panel.frame.address(), 0u) << "the stub destroyed the panel's objects";
}

TEST_F(FrontEndHostsTest, ArrayElementsAreDestroyedFromTheLastToTheFirst) {
  // Three elements of 16 bytes from 0x1000 lie at 4096, 4112 and 4128, and the calls come in the
  // opposite order.
  DestroyArrayElements(0x1000, 16, 3, TestElementDestructorAddress());
  EXPECT_EQ(ScreenCalls(), (std::vector<std::string>{"destroy4128", "destroy4112", "destroy4096"}));
  ScreenCalls().clear();
  // With a count of 0 the destructor must not be called, not even for the first address.
  DestroyArrayElements(0x1000, 16, 0, TestElementDestructorAddress());
  EXPECT_TRUE(ScreenCalls().empty());
}

}  // namespace
}  // namespace korvend::ui::test
