#pragma once
// The controller preset screen of the options: four presets, each a map of
// ten table rows to one of four buttons, shown by a layout object and a
// button table panel with two arrow pairs. The screen edits a copy of all
// four maps; its finish step writes the chosen preset and its ten buttons
// to both users and saves when they changed.

#include "game/scene/scene_object_records.h"
#include "game/ui/ui_arrow_pair.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kControllerPresetCount = 4;
inline constexpr int32_t kControllerPresetRows = 10;
inline constexpr int32_t kControllerButtonLast = 3;
inline constexpr int32_t kControllerPresetPanelKind = 17;

struct ControllerPresetScreen {
  UiScreen screen;
  be_i32 preset;
  be_i32 maps[kControllerPresetCount][kControllerPresetRows];
  uint8_t unused_508[12];
  scene::SceneObjectHandle layout;
  UiPanel panel;
  uint8_t closing;
  uint8_t pad_561[3];
  UiArrowPair row_arrows;
  UiArrowPair preset_arrows;
};
KORVEND_RECORD_SIZE(ControllerPresetScreen, 644);
KORVEND_FIELD_AT(ControllerPresetScreen, preset, 344);
KORVEND_FIELD_AT(ControllerPresetScreen, maps, 348);
KORVEND_FIELD_AT(ControllerPresetScreen, layout, 520);
KORVEND_FIELD_AT(ControllerPresetScreen, panel, 524);
KORVEND_FIELD_AT(ControllerPresetScreen, closing, 560);
KORVEND_FIELD_AT(ControllerPresetScreen, row_arrows, 564);
KORVEND_FIELD_AT(ControllerPresetScreen, preset_arrows, 604);

using ControllerPresetPtr = GuestPtr<ControllerPresetScreen>;

inline UiScreenPtr PresetBase(ControllerPresetPtr screen) { return UiScreenPtr(screen.address()); }
inline scene::SceneHandlePtr PresetLayout(ControllerPresetPtr screen) {
  return scene::SceneHandlePtr(screen.address() + offsetof(ControllerPresetScreen, layout));
}
inline UiPanelPtr PresetPanel(ControllerPresetPtr screen) {
  return UiPanelPtr(screen.address() + offsetof(ControllerPresetScreen, panel));
}
inline UiArrowPairPtr PresetRowArrows(ControllerPresetPtr screen) {
  return UiArrowPairPtr(screen.address() + offsetof(ControllerPresetScreen, row_arrows));
}
inline UiArrowPairPtr PresetArrows(ControllerPresetPtr screen) {
  return UiArrowPairPtr(screen.address() + offsetof(ControllerPresetScreen, preset_arrows));
}

void ControllerPresetScreenConstruct(ControllerPresetPtr screen);
void ControllerPresetScreenDestruct(ControllerPresetPtr screen);
void ControllerPresetScreenDelete(ControllerPresetPtr screen, uint32_t flags);

// Each of ten codes as its index in ButtonCodeTable (0 for a code the table
// does not hold), and back.
void ButtonCodesToIndices(ControllerPresetPtr screen, GuestPtr<be_i32> indices, GuestPtr<be_u32> codes);
void ButtonIndicesToCodes(ControllerPresetPtr screen, int32_t preset, GuestPtr<be_u32> codes,
                          GuestPtr<be_i32> indices);

// Class steps.
uint32_t ControllerPresetOpen(ControllerPresetPtr screen);
uint32_t ControllerPresetRun(ControllerPresetPtr screen);
uint32_t ControllerPresetFinish(ControllerPresetPtr screen);
void ControllerPresetDraw(ControllerPresetPtr screen);
uint32_t ControllerPresetMoveH(ControllerPresetPtr screen, int32_t direction);
void ControllerPresetConfirm(ControllerPresetPtr screen, int32_t controller);

// The vertical move: rows 4 and 5 refused in presets 0 and 3; rows 0-9
// load the button cursor from the map (four buttons, wrapping) and enable
// both row arrows; rows above 9 have no button.
uint32_t ControllerPresetMoveV(ControllerPresetPtr screen, int32_t direction);
// The members stopped, the panel closed or reset, both arrow pairs hidden,
// the layout object on its closing animation without loop.
void ControllerPresetClose(ControllerPresetPtr screen);

}  // namespace korvend::ui
