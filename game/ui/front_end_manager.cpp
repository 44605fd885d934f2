/*
 * Runs the top menu as a state machine inside one global service. Open picks the first state, Run
 * takes one step per call and returns 0 to carry on or 1 to end, and Finish stops the menus and
 * the screens they lead to. The main menu and sub-menu are services of their own: once one is no
 * longer busy, its cursor row is taken as the choice. Most choices start another service and move
 * to a state that polls it, then lead back to a menu. Choosing a game ends the run with mode and
 * outcome_ready set.
 */
#include "game/ui/front_end_manager.h"

#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/render/frame_record_access.h"
#include "game/services/platform_requests.h"
#include "game/services/user_presence.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/collection_screen.h"
#include "game/ui/game_options_composite.h"
#include "game/ui/options_composite.h"
#include "game/ui/game_overlay.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/ranking_service.h"
#include "game/ui/results_screen.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::ui {

GuestGlobal<FrontEndManager> gFrontEndManager{"FrontEndManager", PinnedAt{0x825B3264}};

namespace {

constexpr uint8_t kSaveFlag = 1;
constexpr int32_t kAnyUser = -1;
constexpr int32_t kQuitBoxFirstChoice = 1;
constexpr int32_t kQuitAnswerYes = 0;

void StartMenu(FrontEndManagerPtr manager) {
  core::StartService(ManagerMenu(manager).address(), kFrontEndMenuName.address());
}
void StartSubMenu(FrontEndManagerPtr manager) {
  core::StartService(ManagerSubMenu(manager).address(), kFrontEndSubMenuName.address());
}

bool Busy(uint32_t service) { return core::IsServiceBusy(service); }

// A screen that ended without its confirmed byte was cancelled.
bool Cancelled(FrontEndMenuScreenPtr screen) {
  // A negative cursor counts as a cancel too, so the switches on the row see values from 0 up.
  return screen->screen.confirmed == 0 || screen->screen.vertical_cursor < 0;
}

void OpenQuitBox(FrontEndManagerPtr manager) {
  const UiLabelSetPtr box = ManagerBox(manager);
  UiLabelSetReset(box);
  core::StartService(box.address(), kFrontEndBoxName.address());
  box->message = core::GetLocalizedText(kFrontEndQuitText);
  // The value handed over is 1, not the 0 that RunQuitBox takes as yes.
  UiLabelSetSetValue(box, kQuitBoxFirstChoice);
}

// Ends the run step with an outcome.
uint32_t EndWith(FrontEndManagerPtr manager, int32_t mode) {
  manager->mode = mode;
  // FrontEndTakeFlag reads and clears this byte, while the mode stays until the next open or
  // reset.
  manager->outcome_ready = 1;
  return 1;
}

// Waits until the menu service has ended, then turns its row into the next step. Rows 0 and 3 end
// the manager with a mode; the other handled rows start something and store the state that waits
// for it.
uint32_t RunMenuChoice(FrontEndManagerPtr manager) {
  const FrontEndMenuScreenPtr menu = ManagerMenu(manager);
  if (Busy(menu.address())) return 0;
  if (Cancelled(menu)) {
    // Run has no case for this state. It stays in the state word for FrontEndIsSettled to find,
    // and outcome_ready stays 0 because no game was chosen.
    manager->state = kFrontEndMenuCancelled;
    return 1;
  }
  switch (menu->screen.vertical_cursor) {
    case 0:
      return EndWith(manager, kFrontEndMainGame);
    case 1:
      GameOptionsCompositeStart();
      manager->state = kFrontEndInGameOptions;
      return 0;
    case 2:
      // Coming from the main menu, the sub-menu starts at its top row. WaitThen does not clear the
      // cursor when it reopens the sub-menu after another screen.
      ManagerSubMenu(manager)->screen.vertical_cursor = 0;
      StartSubMenu(manager);
      manager->state = kFrontEndInSubMenu;
      return 0;
    case 3:
      return EndWith(manager, kFrontEndThirdGame);
    case 4:
      RankingServiceStart();
      manager->state = kFrontEndInRanking;
      return 0;
    case 5:
      services::CreatePlatformRequestForActiveUser();
      manager->state = kFrontEndInPlatformRequest;
      return 0;
    case 6:
      OptionsCompositeStart();
      manager->state = kFrontEndInOptions;
      return 0;
    case 8:
      OpenQuitBox(manager);
      manager->state = kFrontEndInQuitBox;
      return 0;
    default:
      return 0;
  }
}

uint32_t RunSubMenuChoice(FrontEndManagerPtr manager) {
  const FrontEndMenuScreenPtr sub_menu = ManagerSubMenu(manager);
  if (Busy(sub_menu.address())) return 0;
  if (Cancelled(sub_menu)) {
    // Going back through kFrontEndStartMenu, not straight to kFrontEndInMenu, repeats the settings
    // check and starts the main menu service again.
    manager->state = kFrontEndStartMenu;
    return 0;
  }
  switch (sub_menu->screen.vertical_cursor) {
    case 0:
      // The overlay is started before the manager ends; FrontEndManagerFinish recognises this
      // outcome and leaves it running.
      GameOverlayStart();
      return EndWith(manager, kFrontEndSubGame);
    case 1:
      ResultsScreenStartFromMenu();
      manager->state = kFrontEndInResults;
      return 0;
    case 2:
      CollectionScreenStart();
      manager->state = kFrontEndInCollection;
      return 0;
    default:
      return 0;
  }
}

// Waits for `done`, then moves to `next`, opening the sub-menu again when
// that is where the machine goes.
uint32_t WaitThen(FrontEndManagerPtr manager, bool done, int32_t next) {
  if (!done) return 0;
  // RunSubMenuChoice takes a sub-menu that is not busy as already answered, so it must be started
  // before its state is entered. kFrontEndStartMenu needs no such help, as that state starts the
  // main menu itself.
  if (next == kFrontEndInSubMenu) StartSubMenu(manager);
  manager->state = next;
  return 0;
}

uint32_t RunQuitBox(FrontEndManagerPtr manager) {
  const int32_t answer = UiLabelSetGetResult(ManagerBox(manager));
  if (answer < 0) return 0;
  if (answer == kQuitAnswerYes) {
    // The wish to quit leaves through the frame record flag. The manager ends with outcome_ready
    // still 0, so this does not look like a chosen game.
    render::SetFrameRecordFlag();
    return 1;
  }
  manager->state = kFrontEndStartMenu;
  return 0;
}

// Takes the members down in the reverse of the order ConstructFrontEndManager builds them, the
// base last. It frees no memory, since the global object comes here through ExitFrontEndManager;
// only FrontEndManagerDelete frees, on bit 0 of its flags.
void DestructFrontEndManager(FrontEndManagerPtr manager) {
  UiLabelSetDestruct(ManagerBox(manager));
  FrontEndScreenDestruct(ManagerSubMenu(manager));
  FrontEndScreenDestruct(ManagerMenu(manager));
  core::DestructBaseObject(manager.address());
}

}  // namespace

void FrontEndManagerDelete(FrontEndManagerPtr manager, uint32_t flags) {
  DestructFrontEndManager(manager);
  if (flags & 1) core::OperatorDelete(manager.address());
}

// The mode still holds the outcome of the previous run, so it is examined before being cleared
// below. After the sub-game the player returns to the sub-menu: at once if the overlay's stop
// request gives 0, otherwise by way of kFrontEndWaitForOverlay. After any other outcome a pending
// settings save is made first.
uint32_t FrontEndManagerOpen(FrontEndManagerPtr manager) {
  int32_t state = kFrontEndStartMenu;
  if (manager->mode == kFrontEndSubGame) {
    if (GameOverlayRequestStop() == 0u) {
      ManagerSubMenu(manager)->screen.vertical_cursor = 0;
      StartSubMenu(manager);
      state = kFrontEndInSubMenu;
    } else {
      state = kFrontEndWaitForOverlay;
    }
  } else if (manager->save_pending) {
    settings::SaveUserSettings(kSaveFlag, kAnyUser);
  }
  manager->state = state;
  manager->outcome_ready = 0;
  manager->save_pending = 0;
  manager->mode = kFrontEndNoOutcome;
  UiLabelSetReset(ManagerBox(manager));
  return 1;
}

uint32_t FrontEndManagerRun(FrontEndManagerPtr manager) {
  switch (manager->state) {
    case kFrontEndStartMenu:
      // The state is left unchanged while settings content is busy, so the next call tries again
      // and no menu opens before then.
      if (!settings::IsSettingsContentIdle()) return 0;
      services::UpdateUserPresence(services::kAllSignedInUsers);
      StartMenu(manager);
      manager->state = kFrontEndInMenu;
      return 0;
    case kFrontEndInMenu:
      return RunMenuChoice(manager);
    case kFrontEndInGameOptions:
      return WaitThen(manager, GameOptionsCompositeIsBusy() == 0u, kFrontEndStartMenu);
    case kFrontEndInSubMenu:
      return RunSubMenuChoice(manager);
    case kFrontEndInResults:
      return WaitThen(manager, ResultsScreenIsBusy() == 0u, kFrontEndInSubMenu);
    case kFrontEndInCollection:
      // Two conditions hold here: the collection screen has ended and the settings content is idle
      // again.
      return WaitThen(manager, CollectionScreenIsBusy() == 0u && settings::IsSettingsContentIdle(),
                      kFrontEndInSubMenu);
    case kFrontEndWaitForOverlay:
      return WaitThen(manager, GameOverlayIsBusy() == 0u, kFrontEndInSubMenu);
    case kFrontEndInRanking:
      return WaitThen(manager, IsGlobalServiceBusy() == 0u, kFrontEndStartMenu);
    case kFrontEndInPlatformRequest:
      // This query reports idle where the neighbouring ones report busy, hence the opposite
      // comparison.
      return WaitThen(manager, services::IsPlatformRequestIdle() != 0u, kFrontEndStartMenu);
    case kFrontEndInOptions:
      return WaitThen(manager, OptionsCompositeIsBusy() == 0u, kFrontEndStartMenu);
    case kFrontEndInQuitBox:
      return RunQuitBox(manager);
    default:
      return 0;
  }
}

uint32_t FrontEndManagerFinish(FrontEndManagerPtr manager) {
  RankingServiceStop();
  OptionsCompositeStop();
  GameOptionsCompositeStop();
  ResultsScreenStop();
  CollectionScreenStop();
  core::StopService(ManagerSubMenu(manager).address());
  core::StopService(ManagerMenu(manager).address());
  core::StopService(ManagerBox(manager).address());
  // Both tests are needed. The overlay survives only if the sub-game was chosen and its outcome
  // has not yet been taken; after a cancel, a quit or another game it is stopped.
  if (!(manager->outcome_ready && manager->mode == kFrontEndSubGame)) StopGameOverlay();
  return 1;
}

void ConstructFrontEndManager() {
  const FrontEndManagerPtr manager(gFrontEndManager.address());
  core::ConstructService(manager.address());
  manager->base.class_table = kFrontEndManagerClass.address();
  FrontEndMenuScreenConstruct(ManagerMenu(manager));
  FrontEndSubMenuScreenConstruct(ManagerSubMenu(manager));
  UiLabelSetConstruct(ManagerBox(manager));
  manager->state = kFrontEndStartMenu;
  ManagerMenu(manager)->screen.vertical_cursor = 0;
  manager->outcome_ready = 0;
  manager->save_pending = 0;
  ManagerSubMenu(manager)->screen.vertical_cursor = 0;
  // Zero would read as kFrontEndMainGame, so having no outcome must be written as -1.
  manager->mode = kFrontEndNoOutcome;
  crt::atexit(GuestAddressOf<&ExitFrontEndManager>());
}

void ExitFrontEndManager() { DestructFrontEndManager(FrontEndManagerPtr(gFrontEndManager.address())); }

}  // namespace korvend::ui
