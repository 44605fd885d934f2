#pragma once
// The two menu screens of the front-end manager: the main menu (nine rows,
// row 7 never shown or selected) and the three-row sub-menu. Both are
// screens with a marker object, a header panel, a list panel whose
// highlight marks the cursor row, and a closing byte set once confirm or
// cancel has closed them. The manager reads the cursor and the confirmed
// byte when a screen has finished.

#include "game/scene/scene_object_records.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kMenuLastRow = 8;
inline constexpr int32_t kMenuHiddenRow = 7;
inline constexpr int32_t kSubMenuLastRow = 2;
inline constexpr int32_t kMenuPanelDepth = 12;
inline constexpr int32_t kMenuHighlightDepth = 13;
inline constexpr int32_t kMenuHeaderKind = 10;
inline constexpr int32_t kMenuListKind = 11;
inline constexpr int32_t kSubMenuListKind = 3;
inline constexpr int32_t kMenuLegendText = 3;
inline constexpr int32_t kMenuFont = 5;

struct FrontEndMenuScreen {
  UiScreen screen;
  scene::SceneObjectHandle marker;
  UiPanel header;
  UiPanel list;
  uint8_t closing;
  uint8_t pad_421[3];
};
KORVEND_RECORD_SIZE(FrontEndMenuScreen, 424);
KORVEND_FIELD_AT(FrontEndMenuScreen, marker, 344);
KORVEND_FIELD_AT(FrontEndMenuScreen, header, 348);
KORVEND_FIELD_AT(FrontEndMenuScreen, list, 384);
KORVEND_FIELD_AT(FrontEndMenuScreen, closing, 420);

using FrontEndMenuScreenPtr = GuestPtr<FrontEndMenuScreen>;

inline UiScreenPtr MenuBase(FrontEndMenuScreenPtr menu) { return UiScreenPtr(menu.address()); }
inline scene::SceneHandlePtr MenuMarker(FrontEndMenuScreenPtr menu) {
  return scene::SceneHandlePtr(menu.address() + offsetof(FrontEndMenuScreen, marker));
}
inline UiPanelPtr MenuHeader(FrontEndMenuScreenPtr menu) {
  return UiPanelPtr(menu.address() + offsetof(FrontEndMenuScreen, header));
}
inline UiPanelPtr MenuList(FrontEndMenuScreenPtr menu) {
  return UiPanelPtr(menu.address() + offsetof(FrontEndMenuScreen, list));
}

// The base screen, the class, the marker and the four panel objects empty.
void FrontEndMenuScreenConstruct(FrontEndMenuScreenPtr menu);     // 0x8213DF10
void FrontEndSubMenuScreenConstruct(FrontEndMenuScreenPtr menu);  // 0x8213DF88
// Every scene object of the screen and its members destroyed; root class.
void FrontEndScreenDestruct(FrontEndMenuScreenPtr menu);  // 0x8213E000
void FrontEndScreenDelete(FrontEndMenuScreenPtr menu, uint32_t flags);

// Class steps.
uint32_t FrontEndMenuOpen(FrontEndMenuScreenPtr menu);
uint32_t FrontEndSubMenuOpen(FrontEndMenuScreenPtr menu);
uint32_t FrontEndMenuRun(FrontEndMenuScreenPtr menu);
uint32_t FrontEndSubMenuRun(FrontEndMenuScreenPtr menu);
uint32_t FrontEndScreenFinish(FrontEndMenuScreenPtr menu);
void FrontEndMenuDraw(FrontEndMenuScreenPtr menu);
void FrontEndSubMenuDraw(FrontEndMenuScreenPtr menu);
// Refuses row 7 (0); the cursor sound and 1 for every other row.
uint32_t FrontEndMenuMoveV(FrontEndMenuScreenPtr menu, int32_t direction);
// The confirm (or cancel) sound, both members stopped and both panels
// closed (reset when a close is refused), closing set.
void FrontEndScreenConfirm(FrontEndMenuScreenPtr menu, int32_t controller);
void FrontEndScreenCancel(FrontEndMenuScreenPtr menu, int32_t controller);

}  // namespace korvend::ui
