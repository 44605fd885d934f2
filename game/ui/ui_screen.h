#pragma once
// The base of every front-end screen: a service with a vertical and a
// horizontal cursor and their inclusive maxima and wrap bytes, a confirmed
// byte, the text panel and text strip members and their message ids, and
// the standard input step. Screens put their own fields from +344 on.

#include "game/core/service_object.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

// A message id that names no text.
inline constexpr int32_t kNoText = 818;

struct UiScreen {
  core::ServiceObject base;
  be_i32 vertical_cursor;
  be_i32 horizontal_cursor;
  uint8_t confirmed;
  uint8_t pad_85[3];
  UiTextPanel text_panel;
  UiTextStrip text_strip;
  uint8_t show_text_panel;
  uint8_t show_text_strip;
  uint8_t pad_318[2];
  be_i32 text_id_a;
  be_i32 text_id_b;
  be_i32 vertical_max;  // 0 or less: no vertical movement
  uint8_t vertical_wrap;
  uint8_t pad_333[3];
  be_i32 horizontal_max;
  uint8_t horizontal_wrap;
  uint8_t pad_341[3];
};
KORVEND_RECORD_SIZE(UiScreen, 344);
KORVEND_FIELD_AT(UiScreen, vertical_cursor, 76);
KORVEND_FIELD_AT(UiScreen, horizontal_cursor, 80);
KORVEND_FIELD_AT(UiScreen, confirmed, 84);
KORVEND_FIELD_AT(UiScreen, text_panel, 88);
KORVEND_FIELD_AT(UiScreen, text_strip, 220);
KORVEND_FIELD_AT(UiScreen, show_text_panel, 316);
KORVEND_FIELD_AT(UiScreen, show_text_strip, 317);
KORVEND_FIELD_AT(UiScreen, text_id_a, 320);
KORVEND_FIELD_AT(UiScreen, text_id_b, 324);
KORVEND_FIELD_AT(UiScreen, vertical_max, 328);
KORVEND_FIELD_AT(UiScreen, vertical_wrap, 332);
KORVEND_FIELD_AT(UiScreen, horizontal_max, 336);
KORVEND_FIELD_AT(UiScreen, horizontal_wrap, 340);

using UiScreenPtr = GuestPtr<UiScreen>;

inline UiTextPanelPtr ScreenTextPanel(UiScreenPtr screen) {
  return UiTextPanelPtr(screen.address() + offsetof(UiScreen, text_panel));
}
inline UiTextStripPtr ScreenTextStrip(UiScreenPtr screen) {
  return UiTextStripPtr(screen.address() + offsetof(UiScreen, text_strip));
}

// The base class and both members; the wrap bytes are left as they are.
void UiScreenConstruct(UiScreenPtr screen);
void UiScreenDelete(UiScreenPtr screen, uint32_t flags);
// The base of every open step: both members reset and started. Always 1.
uint32_t UiScreenStartLabels(UiScreenPtr screen);
// The open step of a grid screen: both labels shown and started, and the
// cursors wrapping over rows 0 to last_row and columns 0 to last_column.
void UiScreenOpenWrappingGrid(UiScreenPtr screen, int32_t last_row, int32_t last_column);
// The base of every finish step: both members stopped, no texts, no
// movement. Always 1.
uint32_t UiScreenStopLabelsAndReset(UiScreenPtr screen);
void UiScreenStopLabels(UiScreenPtr screen);
// 1 while either member is listed.
uint32_t UiScreenLabelsBusy(UiScreenPtr screen);
void UiScreenSetTextA(UiScreenPtr screen, int32_t id);
void UiScreenSetTextAColored(UiScreenPtr screen, int32_t id, uint32_t colour);
void UiScreenSetTextB(UiScreenPtr screen, int32_t id);
void UiScreenShowLabelA(UiScreenPtr screen, uint32_t show);
void UiScreenShowLabelB(UiScreenPtr screen, uint32_t show);
// The standard move operation: the cursor sound; accepts (1).
uint32_t UiScreenMoveAccepted(UiScreenPtr screen, int32_t direction);
// The standard confirm operation: the confirm sound; confirmed.
void UiScreenConfirm(UiScreenPtr screen, int32_t controller);
// The standard cancel operation: the cancel sound.
void UiScreenCancelSound(UiScreenPtr screen, int32_t controller);
// The standard input step, once per frame while the screen takes input.
// Always 0.
uint32_t UiScreenHandleInput(UiScreenPtr screen);

}  // namespace korvend::ui
