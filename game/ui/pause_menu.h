#pragma once
// The pause menu: one service that runs while a stage is played and
// watches for a reason to pause (START on an enabled source, that source's
// controller unplugged, the system interface over the active user's
// controller). Paused, the player gets its pause signal, the sound player
// its paused state, and the pausing source alone a window of six items:
// resume, quit (or mark the stage event), the options, the rankings, the
// platform request for the active user and restart. Quitting and
// restarting ask first.

#include "game/core/service_object.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kPauseItemCount = 6;
inline constexpr int32_t kPausePanelKind = 12;

enum PauseMenuState : int32_t {
  kPauseIdle = 0,
  kPauseOpening = 1,
  kPauseInMenu = 2,
  kPauseStartOptions = 3,
  kPauseInOptions = 4,
  kPauseStartRankings = 5,
  kPauseInRankings = 6,
  kPauseStartRequest = 7,
  kPauseInRequest = 8,
  kPauseResume = 11,
  kPauseCountdown = 12,
  kPauseMarkStageEvent = 13,
  kPauseAskQuit = 14,
  kPauseQuitAnswer = 15,
  kPauseQuit = 16,
  kPauseAskRestart = 17,
  kPauseRestartAnswer = 18,
  kPauseRestart = 21,
};

struct PauseWindow {
  core::ServiceObject base;
  be_i32 source;
  be_i32 cursor;
  be_u32 confirmed;
  UiPanel panel;
  uint8_t disabled[kPauseItemCount];
  uint8_t pad_130[2];
};
KORVEND_RECORD_SIZE(PauseWindow, 132);
KORVEND_FIELD_AT(PauseWindow, source, 76);
KORVEND_FIELD_AT(PauseWindow, cursor, 80);
KORVEND_FIELD_AT(PauseWindow, confirmed, 84);
KORVEND_FIELD_AT(PauseWindow, panel, 88);
KORVEND_FIELD_AT(PauseWindow, disabled, 124);

struct PauseMenu {
  core::ServiceObject base;
  be_i32 state;
  be_i32 source;
  be_i32 restore_mode;
  uint8_t saved_sound;
  uint8_t pad_89[3];
  be_i32 countdown;
  PauseWindow window;
  UiTextStrip display;
  UiLabelSet dialog;
};
KORVEND_RECORD_SIZE(PauseMenu, 556);
KORVEND_FIELD_AT(PauseMenu, state, 76);
KORVEND_FIELD_AT(PauseMenu, source, 80);
KORVEND_FIELD_AT(PauseMenu, restore_mode, 84);
KORVEND_FIELD_AT(PauseMenu, saved_sound, 88);
KORVEND_FIELD_AT(PauseMenu, countdown, 92);
KORVEND_FIELD_AT(PauseMenu, window, 96);
KORVEND_FIELD_AT(PauseMenu, display, 228);
KORVEND_FIELD_AT(PauseMenu, dialog, 324);

using PauseMenuPtr = GuestPtr<PauseMenu>;
using PauseWindowPtr = GuestPtr<PauseWindow>;

extern GuestGlobal<PauseMenu> gPauseMenu;  // 0x825B4184

inline PauseWindowPtr PauseMenuWindow(PauseMenuPtr menu) {
  return PauseWindowPtr(menu.address() + offsetof(PauseMenu, window));
}
inline UiPanelPtr PauseWindowPanel(PauseWindowPtr window) {
  return UiPanelPtr(window.address() + offsetof(PauseWindow, panel));
}
inline UiTextStripPtr PauseMenuDisplay(PauseMenuPtr menu) {
  return UiTextStripPtr(menu.address() + offsetof(PauseMenu, display));
}
inline UiLabelSetPtr PauseMenuDialog(PauseMenuPtr menu) {
  return UiLabelSetPtr(menu.address() + offsetof(PauseMenu, dialog));
}

// Start (tier 0) and stop, from the play step.
void StartControllerService();  // 0x821434E0
void StopControllerService();   // 0x821434F8

// Class steps.
uint32_t PauseMenuInit(PauseMenuPtr menu);
uint32_t PauseMenuRun(PauseMenuPtr menu);  // 0x82143A08
uint32_t PauseMenuFinish(PauseMenuPtr menu);
void PauseMenuDelete(PauseMenuPtr menu, uint32_t flags);
uint32_t PauseWindowInit(PauseWindowPtr window);
uint32_t PauseWindowRun(PauseWindowPtr window);
uint32_t PauseWindowFinish(PauseWindowPtr window);
void PauseWindowDraw(PauseWindowPtr window);
void PauseWindowDelete(PauseWindowPtr window, uint32_t flags);

// The window started when it is not busy (its start's result), else 0; and
// closed when it is busy (the panel's close result), else 0.
uint32_t OpenPauseWindow();
uint32_t ClosePauseWindow();
// The state the confirmed item leads to, or the menu state.
int32_t ChoosePauseItem();
// One frame of the window's cursor and confirm, disabled items skipped.
void PauseWindowInput();

// Its row of the initialiser table and the exit stub.
void ConstructPauseMenu();  // 0x821440D8
void InitPauseMenu();       // 0x824FA110
void ExitPauseMenu();       // 0x82500E88

}  // namespace korvend::ui
