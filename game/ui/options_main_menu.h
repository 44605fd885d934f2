#pragma once
// The options main menu: five items (three outside the front end) over a
// frame panel and a list panel; items 3 and 4 need a signed-in user. The
// options composite reads the cursor and the confirmed byte once the
// screen has ended.

#include "game/ui/panel_steps.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kOptionsMenuLastItem = 4;
inline constexpr int32_t kOptionsMenuShortLastItem = 2;
inline constexpr int32_t kOptionsMenuFrameKind = 10;
inline constexpr int32_t kOptionsMenuListKind = 5;
inline constexpr int32_t kOptionsMenuShortListKind = 3;
inline constexpr int32_t kOptionsMenuFirstHelpText = 231;
inline constexpr int32_t kOptionsMenuFirstLabel = 522;
inline constexpr int32_t kOptionsLegendText = 3;
// Depth of the screens' panels and of the highlight on their lines.
inline constexpr int32_t kOptionsPanelDepth = 12;
inline constexpr int32_t kOptionsHighlightDepth = 13;
inline constexpr int32_t kOptionsMenuFont = 5;

struct OptionsMainMenuScreen {
  UiScreen screen;
  UiPanel frame;
  UiPanel list;
  uint8_t closing;
  uint8_t pad_417[3];
};
KORVEND_RECORD_SIZE(OptionsMainMenuScreen, 420);
KORVEND_FIELD_AT(OptionsMainMenuScreen, frame, 344);
KORVEND_FIELD_AT(OptionsMainMenuScreen, list, 380);
KORVEND_FIELD_AT(OptionsMainMenuScreen, closing, 416);

using OptionsMainMenuPtr = GuestPtr<OptionsMainMenuScreen>;

inline UiScreenPtr OptionsMenuBase(OptionsMainMenuPtr menu) { return UiScreenPtr(menu.address()); }
inline UiPanelPtr OptionsMenuFrame(OptionsMainMenuPtr menu) {
  return UiPanelPtr(menu.address() + offsetof(OptionsMainMenuScreen, frame));
}
inline UiPanelPtr OptionsMenuList(OptionsMainMenuPtr menu) {
  return UiPanelPtr(menu.address() + offsetof(OptionsMainMenuScreen, list));
}

// The base screen, the class and the four panel handles empty.
void OptionsMainMenuScreenConstruct(OptionsMainMenuPtr menu);
void OptionsMainMenuScreenDestruct(OptionsMainMenuPtr menu);
void OptionsMainMenuScreenDelete(OptionsMainMenuPtr menu, uint32_t flags);

// Class steps.
uint32_t OptionsMainMenuOpen(OptionsMainMenuPtr menu);
uint32_t OptionsMainMenuRun(OptionsMainMenuPtr menu);
uint32_t OptionsMainMenuFinish(OptionsMainMenuPtr menu);
void OptionsMainMenuDraw(OptionsMainMenuPtr menu);
// Both end the screen; only confirm sets the confirmed byte.
void OptionsMainMenuCancel(OptionsMainMenuPtr menu, int32_t controller);
void OptionsMainMenuConfirm(OptionsMainMenuPtr menu, int32_t controller);
// The members stopped; each panel closed, or reset when it is not open.
void OptionsMainMenuClose(OptionsMainMenuPtr menu);

// A panel readied and opened with `kind` at the screens' depth.
void OpenOptionsPanel(UiPanelPtr panel, int32_t kind);

}  // namespace korvend::ui
