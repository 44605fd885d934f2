#pragma once
// The options' save/load screen: save the settings, load them back after a
// question, or save the game data. It stays open after each action and ends
// with cancel, or by itself once the signed-in user has gone.

#include "game/ui/ui_label_set.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kSaveLoadLastItem = 2;
inline constexpr int32_t kSaveLoadPanelKind = 3;
inline constexpr int32_t kSaveLoadFirstHelpText = 247;
inline constexpr int32_t kSaveLoadFirstLabel = 663;
inline constexpr int32_t kSaveLoadQuestionText = 732;

enum SaveLoadItem : int32_t {
  kSaveLoadSaveSettings = 0,
  kSaveLoadLoadSettings = 1,
  kSaveLoadSaveGameData = 2,
};

struct SaveLoadScreen {
  UiScreen screen;
  UiPanel panel;
  UiLabelSet question;
  uint8_t closing;
  uint8_t pad_613[3];
};
KORVEND_RECORD_SIZE(SaveLoadScreen, 616);
KORVEND_FIELD_AT(SaveLoadScreen, panel, 344);
KORVEND_FIELD_AT(SaveLoadScreen, question, 380);
KORVEND_FIELD_AT(SaveLoadScreen, closing, 612);

using SaveLoadPtr = GuestPtr<SaveLoadScreen>;

inline UiScreenPtr SaveLoadBase(SaveLoadPtr screen) { return UiScreenPtr(screen.address()); }
inline UiPanelPtr SaveLoadPanel(SaveLoadPtr screen) {
  return UiPanelPtr(screen.address() + offsetof(SaveLoadScreen, panel));
}
inline UiLabelSetPtr SaveLoadQuestion(SaveLoadPtr screen) {
  return UiLabelSetPtr(screen.address() + offsetof(SaveLoadScreen, question));
}

void SaveLoadScreenConstruct(SaveLoadPtr screen);
void SaveLoadScreenDestruct(SaveLoadPtr screen);
void SaveLoadScreenDelete(SaveLoadPtr screen, uint32_t flags);

// Class steps.
uint32_t SaveLoadOpen(SaveLoadPtr screen);
uint32_t SaveLoadRun(SaveLoadPtr screen);
uint32_t SaveLoadFinish(SaveLoadPtr screen);
void SaveLoadDraw(SaveLoadPtr screen);
uint32_t SaveLoadMoveV(SaveLoadPtr screen, int32_t direction);
void SaveLoadCancel(SaveLoadPtr screen, int32_t controller);
void SaveLoadConfirm(SaveLoadPtr screen, int32_t controller);
void SaveLoadClose(SaveLoadPtr screen);

}  // namespace korvend::ui
