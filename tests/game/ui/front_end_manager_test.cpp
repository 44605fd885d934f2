// The front-end manager: its menu machine, open and finish steps, its row
// before main, the accessors of its record, and the two menu screens.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/app_modes/app_mode_record.h"
#include "game/render/frame_record_access.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/online/online_operation_service.h"
#include "game/services/platform_requests.h"
#include "game/settings/settings_block.h"
#include "game/settings/user_settings_io.h"
#include "game/flow/game_frame_record.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/collection_screen.h"
#include "game/ui/game_options_composite.h"
#include "game/ui/game_overlay.h"
#include "game/ui/results_screen.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/options_composite.h"
#include "game/ui/ranking_service.h"
#include "game/ui/shared_overlay_object.h"
#include "platform/crt/exit_handlers.h"
#include "tests/support/content_task_frames.h"

namespace korvend::ui::test {
namespace {

// Drives the front-end manager's state machine by hand: a test writes a state and a menu's cursor
// and confirm words, calls one run, open or finish step, then reads back the next state, the
// outcome mode and the listed services. Mode -1 stands for no outcome, while 0, 1 and 3 are the
// outcomes that menu rows give. Except in the cancel test the manager itself is never started, so
// Pump moves its screens on while its own state waits for a direct call. A second fixture on top
// starts the two menu screens for real, to test their input, closing and draws.
class FrontEndManagerTest : public UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    korvend::test::PrepareContentTask();
    settings::ResetAllSettings();
    services::ConstructPlatformRequest();
    ConstructFrontEndManager();
    services::ConstructOnlineOperationService();
    ConstructRankingService();
    ConstructOptionsComposite();
    ConstructGameOptionsComposite();
    InitGameOverlayRow();
    InitResultsScreenRow();
    InitCollectionScreenRow();
    // In application mode 5 the inactive and one-or-three accessors answer 0 for the modes tried;
    // the accessor test switches to 7 where it needs them to tell modes apart.
    app_modes::gAppModeRecord->current_mode = 5;
    *core::gActivePadIndex = 0;
    core::gAppState->signed_in_mask = 0x1u;  // saves go to the signed-in user of block A
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsBlockA->save_enabled = 1u;
    flow::gGameFrameRecord->exit_request = 0;
  }
  void TearDown() override {
    // The exit handlers run first, while everything the base fixture set up still stands.
    crt::RunExitHandlers();
    korvend::test::FinishContentTask();
    UiElementsFixture::TearDown();
  }

  static FrontEndManagerPtr Manager() { return FrontEndManagerPtr(gFrontEndManager.address()); }
  static FrontEndMenuScreenPtr Menu() { return ManagerMenu(Manager()); }
  static FrontEndMenuScreenPtr SubMenu() { return ManagerSubMenu(Manager()); }
  static bool Listed(uint32_t service) { return core::IsServiceListed(service); }
  static void Pump(int frames) {
    for (int i = 0; i < frames; ++i) core::UpdateServices();
  }
  // Every service the menu starts stopped and gone.
  static void StopEverything() {
    // A row case that starts a further service needs that service here too. Otherwise it stays
    // listed into later cases, and their check that a row started it would pass without the row
    // doing anything.
    const uint32_t services[] = {Menu().address(),
                                 SubMenu().address(),
                                 ManagerBox(Manager()).address(),
                                 gRankingService.address(),
                                 gOptionsComposite.address(),
                                 gGameOptionsComposite.address(),
                                 gResultsScreen.address(),
                                 gCollectionScreen.address(),
                                 gGameOverlay.address()};
    for (uint32_t service : services) core::StopService(service);
    // StopService only files a request, so the services need some updates before they leave the
    // list.
    Pump(8);
  }
  // A screen that has ended on `row`, confirmed or not.
  static void Ended(FrontEndMenuScreenPtr screen, int32_t row, bool confirmed) {
    // The screen is not started here. The manager's next run finds it unlisted, takes it as
    // finished, and reads these two words as the player's answer.
    screen->screen.vertical_cursor = row;
    screen->screen.confirmed = confirmed ? 1 : 0;
  }
};

TEST_F(FrontEndManagerTest, ItsRowBuildsItWithNoOutcome) {
  EXPECT_EQ(Manager()->base.class_table.get(), kFrontEndManagerClass.address());
  EXPECT_EQ(Menu()->screen.base.class_table.get(), kFrontEndMenuScreenClass.address());
  EXPECT_EQ(SubMenu()->screen.base.class_table.get(), kFrontEndSubMenuScreenClass.address());
  EXPECT_EQ(ManagerBox(Manager())->base.class_table.get(), kUiLabelSetClass.address());
  EXPECT_EQ(GetFrontEndMode(), -1);
  // The raw addresses check the record's layout apart from the typed accessors, which would follow
  // a moved field without complaint.
  EXPECT_EQ(*GuestRecord<be_i32>(0x825B32B8), -1) << "the mode word at its pinned address";
  EXPECT_EQ(*GuestRecord<be_i32>(0x825B32B0), 0) << "the state";
  EXPECT_EQ(FrontEndTakeFlag(), 0u);
}

TEST_F(FrontEndManagerTest, TheStubsEndTheManagerAndTheSharedOverlayObject) {
  ExitFrontEndManager();
  EXPECT_EQ(Manager()->base.class_table.get(), core::kBaseObjectClass.address());
  *gSharedOverlayObject = scene::SceneObjectHandle(0x12345678u);
  // The handle holds a made-up non-zero value at this point, so an empty handle afterwards can
  // only come from this call.
  ConstructSharedOverlayObject();
  EXPECT_EQ(gSharedOverlayObject->address(), 0u) << "the row empties the handle";
  CreateSharedOverlayObject();
  ASSERT_NE(gSharedOverlayObject->address(), 0u);
  ExitSharedOverlayObject();
  EXPECT_EQ(gSharedOverlayObject->address(), 0u) << "the stub destroys the object";
  // Puts the manager's own class table back after the exit stub left the base one, so that
  // teardown meets a constructed record.
  ConstructFrontEndManager();
}

TEST_F(FrontEndManagerTest, EveryMenuRowLeadsToItsState) {
  // One confirmed row and what a single run makes of it. For example {1, 3, 1, 1, 3, 0}: main menu
  // row 3 stays in state 1, returns 1 and sets mode 3. {3, 1, 4, 0, -1, results screen}: sub-menu
  // row 1 gives no outcome yet, but moves to state 4 and starts the results screen.
  struct Case {
    int32_t state;
    int32_t row;
    int32_t next;
    uint32_t result;
    int32_t mode;
    uint32_t listed;  // the service the row started, or 0
  };
  const Case cases[] = {
      {1, 0, 1, 1, 0, 0},
      {1, 1, 2, 0, -1, gGameOptionsComposite.address()},
      {1, 2, 3, 0, -1, SubMenu().address()},
      {1, 3, 1, 1, 3, 0},
      {1, 4, 7, 0, -1, gRankingService.address()},
      {1, 5, 8, 0, -1, 0},
      {1, 6, 9, 0, -1, gOptionsComposite.address()},
      {1, 7, 1, 0, -1, 0},
      {1, 8, 12, 0, -1, ManagerBox(Manager()).address()},
      {3, 0, 3, 1, 1, gGameOverlay.address()},
      {3, 1, 4, 0, -1, gResultsScreen.address()},
      {3, 2, 5, 0, -1, gCollectionScreen.address()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + " row " + std::to_string(c.row));
    // Stopping comes before the rebuild so that none of the manager's own screens is still listed
    // when its record is written anew. The rebuild then clears the outcome mode that the previous
    // case may have left.
    StopEverything();
    ConstructFrontEndManager();
    Manager()->state = c.state;
    // State 1 takes its answer from the main menu and state 3 from the sub-menu, so the row must
    // be written to the matching screen.
    Ended(c.state == 1 ? Menu() : SubMenu(), c.row, true);
    EXPECT_EQ(FrontEndManagerRun(Manager()), c.result);
    EXPECT_EQ(Manager()->state, c.next);
    EXPECT_EQ(GetFrontEndMode(), c.mode);
    EXPECT_EQ(Manager()->outcome_ready, c.result);
    // A zero in the table means that no service is checked, not that none was started.
    if (c.listed) {
      EXPECT_TRUE(Listed(c.listed));
    }
  }
  // The last case put this cursor on 2 before its run, so starting the collection screen leaves it
  // alone. The sub-menu relies on that to come back on the same row.
  EXPECT_EQ(SubMenu()->screen.vertical_cursor, 2) << "only the main menu's row 2 resets it";
}

TEST_F(FrontEndManagerTest, TheQuitBoxAsksOnChoiceOneAndOnlyYesEndsTheProgram) {
  Manager()->state = 1;
  Ended(Menu(), 8, true);
  FrontEndManagerRun(Manager());
  const UiLabelSetPtr box = ManagerBox(Manager());
  EXPECT_EQ(box->mode, 1);
  EXPECT_EQ(box->value, 1) << "starts on choice 1";
  EXPECT_EQ(Text(box->message), "Quit the game?");
  EXPECT_EQ(FrontEndManagerRun(Manager()), 0u) << "listed: no answer yet";
  // The refusal goes first because nothing in the loop clears exit_request: once answer 0 has set
  // it, a later pass could no longer show that answer 1 leaves it at zero.
  for (int32_t answer : {1, 0}) {
    // The box has to leave the list before its answer counts; while it is listed, a run returns 0
    // and changes nothing.
    core::StopService(box.address());
    Pump(4);
    box->answered = 1;
    box->value = answer;
    // Answer 1 moves the manager back to the start of the menu, so the state is set again for the
    // second pass.
    Manager()->state = kFrontEndInQuitBox;
    EXPECT_EQ(FrontEndManagerRun(Manager()), answer == 0 ? 1u : 0u);
    EXPECT_EQ(Manager()->state, answer == 0 ? kFrontEndInQuitBox : kFrontEndStartMenu);
    EXPECT_EQ(flow::gGameFrameRecord->exit_request != 0, answer == 0) << "answer " << answer;
  }
}

TEST_F(FrontEndManagerTest, CancelSettlesTheMainMenuAndReturnsFromTheSubMenu) {
  FrontEndManagerStart();
  Pump(3);
  ASSERT_EQ(Manager()->state, kFrontEndInMenu);
  ASSERT_TRUE(Listed(Menu().address()));
  FrontEndScreenCancel(Menu(), 0);
  EXPECT_EQ(Menu()->screen.confirmed, 0);
  std::vector<int32_t> settled;
  // The manager is listed here, so each update also runs it. The answers are gathered frame by
  // frame because the settled flag must be seen at 0 during the finish and at 1 after it; the
  // limit of 120 keeps a manager that never ends from hanging the test.
  for (int i = 0; i < 120 && FrontEndManagerIsListed(); ++i) {
    core::UpdateServices();
    settled.push_back(FrontEndIsSettled());
  }
  EXPECT_FALSE(FrontEndManagerIsListed());
  EXPECT_EQ(Manager()->state, kFrontEndMenuCancelled);
  EXPECT_EQ(std::count(settled.begin(), settled.end(), 0) > 0, true) << "0 while it finishes";
  EXPECT_EQ(FrontEndIsSettled(), 1);
  EXPECT_EQ(GetFrontEndMode(), -1) << "no outcome";

  Manager()->state = kFrontEndInSubMenu;
  // Row 1 would open the results screen if confirmed. Unconfirmed, the row is ignored and the
  // manager goes back to the main menu, whereas cancelling the main menu ends the manager.
  Ended(SubMenu(), 1, false);
  EXPECT_EQ(FrontEndManagerRun(Manager()), 0u);
  EXPECT_EQ(Manager()->state, kFrontEndStartMenu);
}

TEST_F(FrontEndManagerTest, WaitingStatesHoldWhileContentIsBusy) {
  settings::SaveUserSettings(1, -1);
  // Without a save in progress the loop below would prove nothing, as both states would move on at
  // once.
  ASSERT_FALSE(services::IsContentTaskIdle());
  for (int32_t state : {kFrontEndStartMenu, kFrontEndInCollection}) {
    Manager()->state = state;
    FrontEndManagerRun(Manager());
    EXPECT_EQ(Manager()->state, state);
    EXPECT_FALSE(Listed(Menu().address()));
    EXPECT_FALSE(Listed(SubMenu().address()));
  }
  // The loop ended on the collection state, so once the save is done the next run goes from there
  // to the sub-menu. The start state was overwritten and has to be set again below.
  korvend::test::FinishContentTask();
  FrontEndManagerRun(Manager());
  EXPECT_EQ(Manager()->state, kFrontEndInSubMenu);
  Manager()->state = kFrontEndStartMenu;
  FrontEndManagerRun(Manager());
  EXPECT_EQ(Manager()->state, kFrontEndInMenu);
}

TEST_F(FrontEndManagerTest, TheSubMenuComesBackWithItsCursorAfterResultsOrCollection) {
  for (int32_t row : {1, 2}) {
    StopEverything();
    Manager()->state = kFrontEndInSubMenu;
    Ended(SubMenu(), row, true);
    FrontEndManagerRun(Manager());
    Pump(3);
    EXPECT_EQ(Manager()->state, row == 1 ? kFrontEndInResults : kFrontEndInCollection);
    // The player leaves the screen with cancel; it ends once its panel has closed.
    if (row == 1) {
      ResultsScreenCancel(ResultsScreenPtr(gResultsScreen.address()), 0);
    } else {
      CollectionScreenCancel(CollectionScreenPtr(gCollectionScreen.address()), 0);
    }
    // The updates let the screen close and leave the list. The manager is not listed, so it still
    // waits in its results or collection state until the direct run below.
    Pump(80);
    FrontEndManagerRun(Manager());
    EXPECT_EQ(Manager()->state, kFrontEndInSubMenu);
    EXPECT_TRUE(Listed(SubMenu().address()));
    EXPECT_EQ(SubMenu()->screen.vertical_cursor, row);
  }
}

TEST_F(FrontEndManagerTest, OpenSavesOnceUnlessItReturnsFromTheSubGame) {
  for (int32_t mode : {0, 3, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    // Ends the save of the previous pass. Left running, it would make mode 3 look as if it had
    // saved, and mode 1, which must not save, fail the idle check.
    korvend::test::FinishContentTask();
    Manager()->mode = mode;
    Manager()->save_pending = 1;
    Manager()->outcome_ready = 1;
    EXPECT_EQ(FrontEndManagerOpen(Manager()), 1u);
    EXPECT_EQ(services::IsContentTaskIdle(), mode == 1) << "a save started";
    EXPECT_EQ(Manager()->save_pending, 0);
    EXPECT_EQ(Manager()->outcome_ready, 0);
    EXPECT_EQ(GetFrontEndMode(), -1);
    EXPECT_EQ(Manager()->state, mode == 1 ? kFrontEndInSubMenu : kFrontEndStartMenu);
  }
  StopEverything();
  GameOverlayStart();
  Pump(2);
  gGameOverlay->state = kOverlayResultsComplete;
  // Each open step resets the mode to -1, so it has to be written again for this one.
  Manager()->mode = 1;
  FrontEndManagerOpen(Manager());
  EXPECT_EQ(Manager()->state, kFrontEndWaitForOverlay) << "the overlay was handing its results on";
  StopGameOverlay();
  Pump(4);
  FrontEndManagerRun(Manager());
  EXPECT_EQ(Manager()->state, kFrontEndInSubMenu);
  EXPECT_TRUE(Listed(SubMenu().address()));
}

TEST_F(FrontEndManagerTest, FinishLeavesTheOverlayOnlyForTheSubGame) {
  for (int32_t mode : {0, 1, 3}) {
    StopEverything();
    GameOverlayStart();
    OptionsCompositeStart();
    Manager()->outcome_ready = 1;
    Manager()->mode = mode;
    EXPECT_EQ(FrontEndManagerFinish(Manager()), 1u);
    // No update runs between the finish step and this check, so the stop shows as a request and
    // not yet as a missing service.
    EXPECT_EQ(gGameOverlay->base.requested_state == core::kServiceRequestStop, mode != 1) << "mode " << mode;
    EXPECT_EQ(gOptionsComposite->base.requested_state, core::kServiceRequestStop);
  }
}

TEST_F(FrontEndManagerTest, TheAccessorsReadTheRecord) {
  Manager()->outcome_ready = 1;
  EXPECT_EQ(FrontEndTakeFlag(), 1u);
  EXPECT_EQ(FrontEndTakeFlag(), 0u) << "once per outcome";
  struct Case {
    int32_t app_mode;
    int32_t mode;
    uint32_t inactive;
    uint32_t one_or_three;
  };
  // In application mode 7, mode 0 is inactive, modes 1 and 3 are the one-or-three pair, and -1 is
  // neither. In modes 5 and 4 both answers are 0, so the front end counts as active even with mode
  // 0.
  const Case cases[] = {{7, 0, 1, 0}, {7, 1, 0, 1},  {7, 3, 0, 1}, {7, -1, 0, 0},
                        {5, 0, 0, 0}, {5, 1, 0, 0}, {4, 3, 0, 0}};
  for (const Case& c : cases) {
    app_modes::gAppModeRecord->current_mode = c.app_mode;
    Manager()->mode = c.mode;
    EXPECT_EQ(FrontEndIsInactive(), c.inactive) << c.app_mode << "/" << c.mode;
    EXPECT_EQ(FrontEndIsActive(), 1u - c.inactive) << c.app_mode << "/" << c.mode;
    EXPECT_EQ(FrontEndModeIsOneOrThree(), c.one_or_three) << c.app_mode << "/" << c.mode;
  }
  for (int32_t mode : {0, 1}) {
    Manager()->mode = mode;
    Manager()->save_pending = 0;
    FrontEndArmFlag();
    EXPECT_EQ(*gFrontEndArmByte, mode == 0 ? 1 : 0);
  }
  // The words get non-zero values first, so that the zeros read back below come from the reset.
  Menu()->screen.vertical_cursor = 4;
  SubMenu()->screen.vertical_cursor = 2;
  Manager()->state = 9;
  FrontEndResetWords();
  EXPECT_EQ(Menu()->screen.vertical_cursor, 0);
  EXPECT_EQ(SubMenu()->screen.vertical_cursor, 0);
  EXPECT_EQ(Manager()->state, 0);
  EXPECT_EQ(Manager()->save_pending, 0);
  EXPECT_EQ(GetFrontEndMode(), -1);
}

// The menu screens, opened as the manager starts them.
class FrontEndMenuScreenTest : public FrontEndManagerTest {
 protected:
  // An ASSERT that fails in here returns from this helper only, and the calling test carries on.
  void Open(FrontEndMenuScreenPtr screen, uint32_t name) {
    ASSERT_TRUE(core::StartService(screen.address(), name));
    Pump(12);  // panels through their intro
    ASSERT_EQ(UiPanelIsOpen(MenuList(screen)), 1u);
  }
};

TEST_F(FrontEndMenuScreenTest, TheMainMenuStepsOverRowSeven) {
  Open(Menu(), kFrontEndMenuName.address());
  Menu()->screen.vertical_cursor = 6;
  Press(0, 0, core::PadDown);
  // The run step is called directly, once per press, so each press can move the cursor by one step
  // only: 6 to 8 going down, and 8 to 6 going up.
  FrontEndMenuRun(Menu());
  EXPECT_EQ(Menu()->screen.vertical_cursor, 8);
  EXPECT_EQ(Menu()->screen.text_id_a, 88);
  EXPECT_EQ(Menu()->screen.text_id_b, 3);
  Press(0, 0, core::PadUp);
  FrontEndMenuRun(Menu());
  EXPECT_EQ(Menu()->screen.vertical_cursor, 6);
  Press(0, 0, core::PadDown);
  Menu()->screen.vertical_cursor = 8;
  FrontEndMenuRun(Menu());
  EXPECT_EQ(Menu()->screen.vertical_cursor, 8) << "no wrap";
}

TEST_F(FrontEndMenuScreenTest, ConfirmWhileAPanelOpensResetsItAndTheScreenStillEnds) {
  ASSERT_TRUE(core::StartService(SubMenu().address(), kFrontEndSubMenuName.address()));
  // Two updates leave the panel in its intro, where Open pumps twelve to get past it. The confirm
  // below has to arrive in that window.
  Pump(2);
  ASSERT_NE(UiPanelIsOpen(MenuList(SubMenu())), 1u) << "still opening";
  FrontEndScreenConfirm(SubMenu(), 0);
  EXPECT_EQ(SubMenu()->screen.confirmed, 1);
  EXPECT_EQ(SubMenu()->closing, 1);
  EXPECT_EQ(UiPanelIsIdle(MenuList(SubMenu())), 1u) << "the refused close reset it";
  // The screen must end although its panel never played a close: the reset panel is idle, and that
  // is enough for the screen to leave the list.
  for (int i = 0; i < 8 && Listed(SubMenu().address()); ++i) core::UpdateServices();
  EXPECT_FALSE(Listed(SubMenu().address()));
  EXPECT_EQ(SubMenu()->screen.text_id_a, kNoText);
}

// The draws once the panels are open: the labels top to bottom (the last
// drawn is the last row's), the highlight on the cursor row, and the marker
// placed only while there is something new.
TEST_F(FrontEndMenuScreenTest, TheDrawsShowTheRowsTheHighlightAndTheMarker) {
  Open(Menu(), kFrontEndMenuName.address());
  auto highlight_y = [](FrontEndMenuScreenPtr screen) {
    return float(PanelHighlight(MenuList(screen))->get()->position[1]);
  };
  auto marker_x = [](FrontEndMenuScreenPtr screen) { return float(MenuMarker(screen)->get()->position[0]); };
  std::vector<float> rows;
  for (int32_t cursor : {0, 1, 6, 8}) {
    Menu()->screen.vertical_cursor = cursor;
    ForgetDrawnText();
    FrontEndMenuDraw(Menu());
    FrontEndMenuDraw(Menu());
    EXPECT_EQ(LastDrawnText(), "Quit");
    EXPECT_EQ(HiddenNodes(PanelHighlight(MenuList(Menu()))), 0) << "cursor " << cursor;
    rows.push_back(highlight_y(Menu()));
  }
  // Cursors 0 and 1 give the height of one line. Cursor 6 then lies six lines down, but cursor 8
  // only seven, because the skipped row has no line of its own.
  const float step = rows[1] - rows[0];
  EXPECT_GT(step, 0.0f);
  EXPECT_FLOAT_EQ(rows[2] - rows[0], 6 * step);
  EXPECT_FLOAT_EQ(rows[3] - rows[0], 7 * step) << "row 7 takes no line";

  // A position no draw would choose. The draw writes the marker's position only when it shows the
  // marker, so finding this value afterwards means that the marker was not placed. It is put back
  // before each draw.
  const float nowhere = -1000.0f;
  for (bool unseen : {false, true}) {
    settings::GetGameOptions()->unlocked_low = 1u;
    // Bit 0 is unlocked in both passes; clearing its seen bit is what makes the unlock new.
    settings::GetGameOptions()->seen_bits[0] = unseen ? 0u : 1u;
    MenuMarker(Menu())->get()->position[0] = nowhere;
    FrontEndMenuDraw(Menu());
    EXPECT_EQ(marker_x(Menu()) != nowhere, unseen) << "an unseen unlock: " << unseen;
  }

  Open(SubMenu(), kFrontEndSubMenuName.address());
  for (bool differ : {false, true}) {
    settings::ResultRecord& record = *settings::GetSettingsRecordB();
    record.item_mask = 0x5u;
    // 0x5 against 0x1 differs in bit 2, an item in the first mask that the second lacks, and that
    // places the marker.
    record.second_mask = differ ? 0x1u : 0x5u;
    MenuMarker(SubMenu())->get()->position[0] = nowhere;
    ForgetDrawnText();
    FrontEndSubMenuDraw(SubMenu());
    EXPECT_EQ(LastDrawnText(), "Collection");
    EXPECT_EQ(marker_x(SubMenu()) != nowhere, differ) << "record B's masks differ: " << differ;
  }
}

}  // namespace
}  // namespace korvend::ui::test
