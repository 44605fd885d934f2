#pragma once
// The menu-result record and the menu screen service that the loading screen
// opens in front-end mode 3. The menu screen itself does not exist yet: its
// service is a stand-in screen that finishes by itself, and nothing but tests
// moves the record's state word.

#include "game/ui/front_end_services.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::ui {

// States of the record's state word that the callers test.
inline constexpr int32_t kMenuResultChosen = 2;
inline constexpr int32_t kMenuResultShowing = 4;
// The game step that follows a chosen menu result.
inline constexpr int32_t kMenuResultGameStep = 5;
inline constexpr uint32_t kMenuResultTask47Key = 4;

struct MenuResultRecord {
  be_i32 state;
  be_i32 primary;    // the chosen course row
  be_i32 secondary;  // the chosen row's variant
  uint8_t pad_0c[4];
  uint8_t settings[8];
};
KORVEND_RECORD_SIZE(MenuResultRecord, 24);
KORVEND_FIELD_AT(MenuResultRecord, state, 0);
KORVEND_FIELD_AT(MenuResultRecord, primary, 4);
KORVEND_FIELD_AT(MenuResultRecord, secondary, 8);
KORVEND_FIELD_AT(MenuResultRecord, settings, 16);

extern GuestGlobal<MenuResultRecord> gMenuResult;          // 0x825B9494
extern GuestGlobal<TimedScreenService> gMenuScreenService;  // 0x825B95D8

// 1 unless the record shows the menu (state 4) and its service has finished.
uint32_t MenuResultScreenBusy();
// Result 2 with the service done ends the calling task and moves to step 5.
void HandleMenuResultTwo();
void ResetMenuResult();
void OpenMenuScreenService();
void StopMenuScreenService();
// The chosen course row (+4) and its variant (+8).
int32_t GetMenuResultPrimary();
int32_t GetMenuResultSecondary();

}  // namespace korvend::ui
