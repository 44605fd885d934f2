#pragma once
// The game options screen: the fourteen choice bytes of the game options,
// one row each, a value from 0 to the row's highest value chosen with left
// and right. A row's higher values wait for their unlock items; a button
// asks whether to restore the defaults. The finish step writes the values
// back and records whether anything changed, for the owner to save.

#include "game/ui/ui_arrow_pair.h"
#include "game/ui/ui_label_set.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kGameOptionRowCount = 14;
inline constexpr int32_t kGameOptionsLastRow = kGameOptionRowCount - 1;
inline constexpr int32_t kGameOptionsRestoreText = 778;
inline constexpr int32_t kGameOptionsSecondText = 9;
inline constexpr uint32_t kGameOptionsRestoreMask = 1;
inline constexpr uint32_t kHighlightedDescriptionColour = 0xFFFF7607;
// The picture both game options screens show on their frame panel.
inline constexpr uint32_t kGameOptionsFrameSprite = 0x20328;

struct GameOptionsScreen {
  UiScreen screen;
  be_i32 values[kGameOptionRowCount];
  be_i32 highest[kGameOptionRowCount];
  UiPanel frame;
  UiPanel list;
  uint8_t closing;
  uint8_t pad_529[3];
  UiArrowPair arrows;
  UiLabelSet question;
  uint8_t changed;
  uint8_t pad_805[3];
};
KORVEND_RECORD_SIZE(GameOptionsScreen, 808);
KORVEND_FIELD_AT(GameOptionsScreen, values, 344);
KORVEND_FIELD_AT(GameOptionsScreen, highest, 400);
KORVEND_FIELD_AT(GameOptionsScreen, frame, 456);
KORVEND_FIELD_AT(GameOptionsScreen, list, 492);
KORVEND_FIELD_AT(GameOptionsScreen, closing, 528);
KORVEND_FIELD_AT(GameOptionsScreen, arrows, 532);
KORVEND_FIELD_AT(GameOptionsScreen, question, 572);
KORVEND_FIELD_AT(GameOptionsScreen, changed, 804);

using GameOptionsScreenPtr = GuestPtr<GameOptionsScreen>;

inline UiScreenPtr GameOptionsBase(GameOptionsScreenPtr s) { return UiScreenPtr(s.address()); }
inline UiPanelPtr GameOptionsFrame(GameOptionsScreenPtr s) {
  return UiPanelPtr(s.address() + offsetof(GameOptionsScreen, frame));
}
inline UiPanelPtr GameOptionsList(GameOptionsScreenPtr s) {
  return UiPanelPtr(s.address() + offsetof(GameOptionsScreen, list));
}
inline UiArrowPairPtr GameOptionsArrows(GameOptionsScreenPtr s) {
  return UiArrowPairPtr(s.address() + offsetof(GameOptionsScreen, arrows));
}
inline UiLabelSetPtr GameOptionsQuestion(GameOptionsScreenPtr s) {
  return UiLabelSetPtr(s.address() + offsetof(GameOptionsScreen, question));
}

// The row's highest value once its unlock chain is counted: one lower for
// each locked item from the row's gate item down to the first unlocked one
// (an item outside 0..34 counts as locked).
int32_t GatedHighestValue(int32_t row);
// The texts of a row's label, of value `value` and of its description.
int32_t GameOptionLabelText(int32_t row);
int32_t GameOptionValueText(int32_t row, int32_t value);
int32_t GameOptionDescriptionText(int32_t row, int32_t value);

// One sprite at (x, y) drawn at once, as the frame picture and the icons are.
void DrawGameOptionsSprite(uint32_t image, float x, float y);

void GameOptionsScreenConstruct(GameOptionsScreenPtr screen);  // 0x8213AF60
void GameOptionsScreenDestruct(GameOptionsScreenPtr screen);   // 0x8213AFE0
void GameOptionsScreenDelete(GameOptionsScreenPtr screen, uint32_t flags);

// Class steps.
uint32_t GameOptionsScreenOpen(GameOptionsScreenPtr screen);
uint32_t GameOptionsScreenRun(GameOptionsScreenPtr screen);
uint32_t GameOptionsScreenFinish(GameOptionsScreenPtr screen);
void GameOptionsScreenDraw(GameOptionsScreenPtr screen);
uint32_t GameOptionsScreenMoveV(GameOptionsScreenPtr screen, int32_t direction);
uint32_t GameOptionsScreenMoveH(GameOptionsScreenPtr screen, int32_t direction);
void GameOptionsScreenConfirm(GameOptionsScreenPtr screen, int32_t controller);
void GameOptionsScreenClose(GameOptionsScreenPtr screen);

}  // namespace korvend::ui
