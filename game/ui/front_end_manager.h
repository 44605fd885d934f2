#pragma once
// The front-end manager: the global service that runs the top menu. Its
// main menu, sub-menu and quit box are members; from the menu it starts the
// other front-end services and waits for them, and when the player picks a
// way to play it ends with an outcome in its mode word (front_end_mode.h).

#include "game/core/service_object.h"
#include "game/ui/front_end_menu_screen.h"
#include "game/ui/ui_label_set.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

// The states of the menu machine.
enum FrontEndState : int32_t {
  kFrontEndStartMenu = 0,
  kFrontEndInMenu = 1,
  kFrontEndInGameOptions = 2,
  kFrontEndInSubMenu = 3,
  kFrontEndInResults = 4,
  kFrontEndInCollection = 5,
  kFrontEndWaitForOverlay = 6,
  kFrontEndInRanking = 7,
  kFrontEndInPlatformRequest = 8,
  kFrontEndInOptions = 9,
  kFrontEndMenuCancelled = 11,  // the main menu was left with cancel
  kFrontEndInQuitBox = 12,
};

// The outcomes in the mode word.
inline constexpr int32_t kFrontEndNoOutcome = -1;
inline constexpr int32_t kFrontEndMainGame = 0;
inline constexpr int32_t kFrontEndSubGame = 1;
inline constexpr int32_t kFrontEndThirdGame = 3;
inline constexpr int32_t kFrontEndQuitText = 813;

struct FrontEndManager {
  core::ServiceObject base;
  be_i32 state;
  uint8_t outcome_ready;
  uint8_t save_pending;
  uint8_t pad_82[2];
  be_i32 mode;
  FrontEndMenuScreen menu;
  FrontEndMenuScreen sub_menu;
  UiLabelSet box;
};
KORVEND_RECORD_SIZE(FrontEndManager, 1168);
KORVEND_FIELD_AT(FrontEndManager, state, 76);
KORVEND_FIELD_AT(FrontEndManager, outcome_ready, 80);
KORVEND_FIELD_AT(FrontEndManager, save_pending, 81);
KORVEND_FIELD_AT(FrontEndManager, mode, 84);
KORVEND_FIELD_AT(FrontEndManager, menu, 88);
KORVEND_FIELD_AT(FrontEndManager, sub_menu, 512);
KORVEND_FIELD_AT(FrontEndManager, box, 936);

using FrontEndManagerPtr = GuestPtr<FrontEndManager>;

extern GuestGlobal<FrontEndManager> gFrontEndManager;  // 0x825B3264

inline FrontEndMenuScreenPtr ManagerMenu(FrontEndManagerPtr manager) {
  return FrontEndMenuScreenPtr(manager.address() + offsetof(FrontEndManager, menu));
}
inline FrontEndMenuScreenPtr ManagerSubMenu(FrontEndManagerPtr manager) {
  return FrontEndMenuScreenPtr(manager.address() + offsetof(FrontEndManager, sub_menu));
}
inline UiLabelSetPtr ManagerBox(FrontEndManagerPtr manager) {
  return UiLabelSetPtr(manager.address() + offsetof(FrontEndManager, box));
}

// Class steps.
void FrontEndManagerDelete(FrontEndManagerPtr manager, uint32_t flags);
uint32_t FrontEndManagerOpen(FrontEndManagerPtr manager);
uint32_t FrontEndManagerRun(FrontEndManagerPtr manager);
uint32_t FrontEndManagerFinish(FrontEndManagerPtr manager);

// Its row of the initialiser table and the exit stub.
void ConstructFrontEndManager();  // 0x824F9F98
void ExitFrontEndManager();       // 0x82500E08

}  // namespace korvend::ui
