#pragma once
// The results screen: a result record shown entry by entry, fifteen pages
// turned with left and right, two-row pages with up and down. The game
// overlay opens it at a stage's end on its record (left with confirm, a
// badge for a new best); the menu opens it on the saved best record (left
// with cancel).

#include "game/scene/scene_object_records.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kResultsLastPage = 14;

struct ResultsScreen {
  UiScreen screen;
  scene::SceneObjectHandle badge;
  scene::SceneObjectHandle background;
  scene::SceneObjectHandle row_cursor;
  be_u32 record;  // guest address of the record shown; 0: none
  UiPanel panel;
  uint8_t closing;
  uint8_t pad_397[3];
};
KORVEND_RECORD_SIZE(ResultsScreen, 400);
KORVEND_FIELD_AT(ResultsScreen, badge, 344);
KORVEND_FIELD_AT(ResultsScreen, background, 348);
KORVEND_FIELD_AT(ResultsScreen, row_cursor, 352);
KORVEND_FIELD_AT(ResultsScreen, record, 356);
KORVEND_FIELD_AT(ResultsScreen, panel, 360);
KORVEND_FIELD_AT(ResultsScreen, closing, 396);

using ResultsScreenPtr = GuestPtr<ResultsScreen>;

extern GuestGlobal<ResultsScreen> gResultsScreen;  // 0x825B5664

inline UiScreenPtr ResultsBase(ResultsScreenPtr screen) { return UiScreenPtr(screen.address()); }
inline UiPanelPtr ResultsPanel(ResultsScreenPtr screen) {
  return UiPanelPtr(screen.address() + offsetof(ResultsScreen, panel));
}
inline scene::SceneHandlePtr ResultsBadge(ResultsScreenPtr screen) {
  return scene::SceneHandlePtr(screen.address() + offsetof(ResultsScreen, badge));
}
inline scene::SceneHandlePtr ResultsBackground(ResultsScreenPtr screen) {
  return scene::SceneHandlePtr(screen.address() + offsetof(ResultsScreen, background));
}
inline scene::SceneHandlePtr ResultsRowCursor(ResultsScreenPtr screen) {
  return scene::SceneHandlePtr(screen.address() + offsetof(ResultsScreen, row_cursor));
}

void ResultsScreenConstruct(ResultsScreenPtr screen);  // 0x8214BEA8
void ResultsScreenDestruct(ResultsScreenPtr screen);   // 0x8214BCC8
// Class steps.
void ResultsScreenDelete(ResultsScreenPtr screen, uint32_t flags);
uint32_t ResultsScreenInit(ResultsScreenPtr screen);
uint32_t ResultsScreenRun(ResultsScreenPtr screen);
uint32_t ResultsScreenFinish(ResultsScreenPtr screen);
void ResultsScreenDraw(ResultsScreenPtr screen);
// Type-2 pages refuse up on row 0 and down on row 1; the cursor sound and 1
// otherwise.
uint32_t ResultsScreenMoveVertical(ResultsScreenPtr screen, int32_t direction);
// The page's rows: its entry's key as the row, one or two rows, the wrap of
// type-2 pages. Always 1.
uint32_t ResultsScreenMoveHorizontal(ResultsScreenPtr screen, int32_t direction);
// Only from the menu (no results): closes the screen.
void ResultsScreenCancel(ResultsScreenPtr screen, int32_t controller);
// Only at a stage's end (results shown): closes the screen.
void ResultsScreenConfirm(ResultsScreenPtr screen, int32_t controller);
void ResultsScreenClose(ResultsScreenPtr screen);

// From the menu: no record, so the saved best record is shown.
void ResultsScreenStartFromMenu();
// From the game overlay, on its record.
void ResultsScreenStartWithRecord(uint32_t record);
void ResultsScreenStop();
uint32_t ResultsScreenIsBusy();
uint32_t ResultsScreenGetRecord();

// Its row of the initialiser table and the exit stub.
void InitResultsScreenRow();  // 0x824FA328
void ExitResultsScreen();     // 0x82500FD8

}  // namespace korvend::ui
