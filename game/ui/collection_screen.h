#pragma once
// The collection screen: the 30 collectable items of the saved best record
// as a grid of 3 rows and 10 columns, with a cursor, a highlight on items
// collected since the last look and the cursor cell's description. When
// the last item has come since the last look, a second panel announces it.
// Closing marks every collected item as seen and saves.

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

inline constexpr int32_t kCollectionLastRow = 2;
inline constexpr int32_t kCollectionLastColumn = 9;
inline constexpr int32_t kCollectionAnnouncementFrames = 300;

struct CollectionScreen {
  UiScreen screen;
  scene::SceneObjectHandle highlight;
  scene::SceneObjectHandle cursor;
  UiPanel panel;
  UiPanel complete_panel;
  uint8_t closing;
  uint8_t pad_425[3];
  be_i32 timer;  // announcement frames left; -1: none
};
KORVEND_RECORD_SIZE(CollectionScreen, 432);
KORVEND_FIELD_AT(CollectionScreen, highlight, 344);
KORVEND_FIELD_AT(CollectionScreen, cursor, 348);
KORVEND_FIELD_AT(CollectionScreen, panel, 352);
KORVEND_FIELD_AT(CollectionScreen, complete_panel, 388);
KORVEND_FIELD_AT(CollectionScreen, closing, 424);
KORVEND_FIELD_AT(CollectionScreen, timer, 428);

using CollectionScreenPtr = GuestPtr<CollectionScreen>;

extern GuestGlobal<CollectionScreen> gCollectionScreen;  // 0x825B57F4

inline UiScreenPtr CollectionBase(CollectionScreenPtr screen) { return UiScreenPtr(screen.address()); }
inline UiPanelPtr CollectionPanel(CollectionScreenPtr screen) {
  return UiPanelPtr(screen.address() + offsetof(CollectionScreen, panel));
}
inline UiPanelPtr CollectionCompletePanel(CollectionScreenPtr screen) {
  return UiPanelPtr(screen.address() + offsetof(CollectionScreen, complete_panel));
}
inline scene::SceneHandlePtr CollectionHighlight(CollectionScreenPtr screen) {
  return scene::SceneHandlePtr(screen.address() + offsetof(CollectionScreen, highlight));
}
inline scene::SceneHandlePtr CollectionCursor(CollectionScreenPtr screen) {
  return scene::SceneHandlePtr(screen.address() + offsetof(CollectionScreen, cursor));
}

void CollectionScreenConstruct(CollectionScreenPtr screen);  // 0x8214BD50
void CollectionScreenDestruct(CollectionScreenPtr screen);   // 0x8214BDC0
// Class steps.
void CollectionScreenDelete(CollectionScreenPtr screen, uint32_t flags);
uint32_t CollectionScreenInit(CollectionScreenPtr screen);
uint32_t CollectionScreenRun(CollectionScreenPtr screen);
uint32_t CollectionScreenFinish(CollectionScreenPtr screen);
void CollectionScreenDraw(CollectionScreenPtr screen);
// After a wrapping column move: the row steps with it, so left and right
// walk all 30 cells row by row. Always 1.
uint32_t CollectionScreenMoveHorizontal(CollectionScreenPtr screen, int32_t direction);
void CollectionScreenCancel(CollectionScreenPtr screen, int32_t controller);
void CollectionScreenClose(CollectionScreenPtr screen);

void CollectionScreenStart();
void CollectionScreenStop();
uint32_t CollectionScreenIsBusy();

// Its row of the initialiser table and the exit stub.
void InitCollectionScreenRow();  // 0x824FA360
void ExitCollectionScreen();     // 0x82500FE8

}  // namespace korvend::ui
