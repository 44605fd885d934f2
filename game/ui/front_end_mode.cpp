/*
 * Lets other code start, stop and question the global manager without handling its record. The
 * functions work on the same state, mode and flag fields as the menu machine, so their answers
 * change as it runs.
 */
#include "game/ui/front_end_mode.h"

#include "game/app_modes/app_mode_record.h"
#include "game/core/service_manager.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/image_constants_front_end.h"

namespace korvend::ui {

// 0x825B3264 + 84 is 0x825B32B8, and + 81 is 0x825B32B5, the address the arm byte is pinned to.
// Moving either field stops the build.
static_assert(0x825B3264 + offsetof(FrontEndManager, mode) == 0x825B32B8);
static_assert(0x825B3264 + offsetof(FrontEndManager, save_pending) == 0x825B32B5);

namespace {

constexpr int32_t kPlayMode = 7;

bool InPlay() { return app_modes::GetAppMode() == kPlayMode; }

}  // namespace

void FrontEndManagerStart() { core::StartService(gFrontEndManager.address(), kFrontEndManagerName.address()); }

void FrontEndManagerStop() { core::StopService(gFrontEndManager.address()); }

uint32_t FrontEndManagerIsListed() { return core::IsServiceListed(gFrontEndManager.address()) ? 1u : 0u; }

int32_t GetFrontEndMode() { return gFrontEndManager->mode; }

// Hands out each outcome once: a second call gives 0 until another game is chosen.
uint32_t FrontEndTakeFlag() {
  if (gFrontEndManager->outcome_ready == 0) return 0;
  gFrontEndManager->outcome_ready = 0;
  return 1;
}

void FrontEndResetWords() {
  FrontEndManager& manager = *gFrontEndManager;
  manager.menu.screen.vertical_cursor = 0;
  manager.sub_menu.screen.vertical_cursor = 0;
  manager.state = kFrontEndStartMenu;
  manager.outcome_ready = 0;
  manager.save_pending = 0;
  manager.mode = kFrontEndNoOutcome;
}

void FrontEndArmFlag() {
  // The save itself happens in a later FrontEndManagerOpen.
  if (GetFrontEndMode() == kFrontEndMainGame) gFrontEndManager->save_pending = 1;
}

uint32_t FrontEndIsInactive() { return InPlay() && GetFrontEndMode() == kFrontEndMainGame ? 1u : 0u; }

// Also 1 outside application mode 7, whatever the front-end mode.
uint32_t FrontEndIsActive() { return FrontEndIsInactive() ? 0u : 1u; }

uint32_t FrontEndModeIsOneOrThree() {
  const int32_t mode = GetFrontEndMode();
  return InPlay() && (mode == kFrontEndSubGame || mode == kFrontEndThirdGame) ? 1u : 0u;
}

// Gives -1 unless the main menu was cancelled, then 0 while the manager service is still busy and
// 1 once it is not.
int32_t FrontEndIsSettled() {
  if (gFrontEndManager->state != kFrontEndMenuCancelled) return -1;
  return core::IsServiceBusy(gFrontEndManager.address()) ? 0 : 1;
}

}  // namespace korvend::ui
