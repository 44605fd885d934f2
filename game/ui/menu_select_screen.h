#pragma once
// The entry selection screen of the loading screen (front-end mode 3): it
// shows the menu-result record's choice and runs its two input levels. A
// base object, the level-1 panel with the entry's item and label, the
// level-2 panel once an entry with a number range is confirmed, the number
// display (whose parts are also the entries' markers), the cursor marker
// on the chosen entry's marker, the arrows around the number and a text
// panel under level 2.

#include "game/core/service_object.h"
#include "game/scene/scene_object_records.h"
#include "game/ui/ui_arrow_pair.h"
#include "game/ui/ui_text_members.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

struct MenuSelectScreen {
  core::ServiceObject base;
  scene::SceneObjectHandle base_object;
  scene::SceneObjectHandle level_one;
  scene::SceneObjectHandle level_two;  // given its model on the first level-1 confirm
  scene::SceneObjectHandle number;     // the number and the entries' markers
  scene::SceneObjectHandle cursor;
  UiArrowPair arrows;
  UiTextPanel text;
  uint8_t pad_268[4];
};
KORVEND_RECORD_SIZE(MenuSelectScreen, 272);
KORVEND_FIELD_AT(MenuSelectScreen, base_object, 76);
KORVEND_FIELD_AT(MenuSelectScreen, level_one, 80);
KORVEND_FIELD_AT(MenuSelectScreen, level_two, 84);
KORVEND_FIELD_AT(MenuSelectScreen, number, 88);
KORVEND_FIELD_AT(MenuSelectScreen, cursor, 92);
KORVEND_FIELD_AT(MenuSelectScreen, arrows, 96);
KORVEND_FIELD_AT(MenuSelectScreen, text, 136);

using MenuSelectScreenPtr = GuestPtr<MenuSelectScreen>;

extern GuestGlobal<MenuSelectScreen> gMenuSelectScreen;  // 0x825B95D8

inline scene::SceneHandlePtr MenuSelectHandle(MenuSelectScreenPtr screen, size_t offset) {
  return scene::SceneHandlePtr(screen.address() + static_cast<uint32_t>(offset));
}
inline UiArrowPairPtr MenuSelectArrows(MenuSelectScreenPtr screen) {
  return UiArrowPairPtr(screen.address() + offsetof(MenuSelectScreen, arrows));
}
inline UiTextPanelPtr MenuSelectText(MenuSelectScreenPtr screen) {
  return UiTextPanelPtr(screen.address() + offsetof(MenuSelectScreen, text));
}

void MenuSelectScreenConstruct(MenuSelectScreenPtr screen);  // 0x82159580
void MenuSelectScreenDestruct(MenuSelectScreenPtr screen);   // 0x82159600
// Class steps.
void MenuSelectScreenDelete(MenuSelectScreenPtr screen, uint32_t flags);
uint32_t MenuSelectScreenInit(MenuSelectScreenPtr screen);
// 1 once the record is cancelled or confirmed and the panels' leaving
// animations have finished.
uint32_t MenuSelectScreenRun(MenuSelectScreenPtr screen);
uint32_t MenuSelectScreenFinish(MenuSelectScreenPtr screen);
// Only while the loading screen's task lives.
void MenuSelectScreenDraw(MenuSelectScreenPtr screen);

void OpenMenuScreenService();  // 0x82158710
void StopMenuScreenService();  // 0x82158728

// Its row of the initialiser table and the exit stub.
void InitMenuSelectScreenRow();  // 0x824FA7E8
void ExitMenuSelectScreen();     // 0x82501198

}  // namespace korvend::ui
