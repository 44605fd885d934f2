#pragma once
// The unlock list: the 35 unlock items on a grid of five rows of seven,
// each with its icon (or the lock), a marker on the new ones, the selected
// item's name and unlock condition, and a line with the unlocked text or
// the progress towards the unlock. The first visit with every item
// unlocked and some still unseen shows a notice and awards the user bit.

#include "game/scene/scene_object.h"
#include "game/ui/short_string.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kUnlockGridRows = 5;
inline constexpr int32_t kUnlockGridColumns = 7;
inline constexpr int32_t kListItemCount = 35;
inline constexpr int32_t kUnlockNoticeFrames = 300;
inline constexpr uint32_t kUnlockNoticeSound = 0x10042;
inline constexpr uint32_t kAllUnlockedUserBit = 13;
inline constexpr int32_t kUnlockedText = 400;
inline constexpr int32_t kNoCounterText = 401;
inline constexpr int32_t kUnlockHelpText = 95;
inline constexpr int32_t kUnlockLegendText = 8;
inline constexpr int32_t kItemNameTexts = 131;
inline constexpr int32_t kHiddenItemName = 399;
inline constexpr int32_t kConditionPrefixText = 94;
inline constexpr int32_t kItemConditionTexts = 96;
inline constexpr int32_t kUnlockNoticeText = 779;
inline constexpr uint32_t kLockedItemSprite = 0x2027F;

struct UnlockListScreen {
  UiScreen screen;
  UiPanel frame;
  UiPanel grid;
  UiPanel notice;
  uint8_t closing;
  uint8_t celebrated;  // the notice came this visit
  uint8_t pad_454[2];
  be_i32 countdown;  // -1 while no notice is shown
  scene::SceneObjectHandle marker;
  scene::SceneObjectHandle cursor_object;
  ShortString line;
};
KORVEND_RECORD_SIZE(UnlockListScreen, 496);
KORVEND_FIELD_AT(UnlockListScreen, frame, 344);
KORVEND_FIELD_AT(UnlockListScreen, grid, 380);
KORVEND_FIELD_AT(UnlockListScreen, notice, 416);
KORVEND_FIELD_AT(UnlockListScreen, closing, 452);
KORVEND_FIELD_AT(UnlockListScreen, celebrated, 453);
KORVEND_FIELD_AT(UnlockListScreen, countdown, 456);
KORVEND_FIELD_AT(UnlockListScreen, marker, 460);
KORVEND_FIELD_AT(UnlockListScreen, cursor_object, 464);
KORVEND_FIELD_AT(UnlockListScreen, line, 468);

using UnlockListPtr = GuestPtr<UnlockListScreen>;

inline UiScreenPtr UnlockListBase(UnlockListPtr s) { return UiScreenPtr(s.address()); }
inline UiPanelPtr UnlockListFrame(UnlockListPtr s) { return UiPanelPtr(s.address() + offsetof(UnlockListScreen, frame)); }
inline UiPanelPtr UnlockListGrid(UnlockListPtr s) { return UiPanelPtr(s.address() + offsetof(UnlockListScreen, grid)); }
inline UiPanelPtr UnlockListNotice(UnlockListPtr s) {
  return UiPanelPtr(s.address() + offsetof(UnlockListScreen, notice));
}
inline scene::SceneHandlePtr UnlockListMarker(UnlockListPtr s) {
  return scene::SceneHandlePtr(s.address() + offsetof(UnlockListScreen, marker));
}
inline scene::SceneHandlePtr UnlockListCursorObject(UnlockListPtr s) {
  return scene::SceneHandlePtr(s.address() + offsetof(UnlockListScreen, cursor_object));
}
inline ShortStringPtr UnlockListLine(UnlockListPtr s) {
  return ShortStringPtr(s.address() + offsetof(UnlockListScreen, line));
}

// The name text of `item` as the list shows it: 399 for the hidden items
// while locked.
int32_t UnlockItemNameText(int32_t item);

void UnlockListScreenConstruct(UnlockListPtr list);  // 0x8213AAC0
void UnlockListScreenDestruct(UnlockListPtr list);   // 0x8213AB60
void UnlockListScreenDelete(UnlockListPtr list, uint32_t flags);

// Class steps.
uint32_t UnlockListScreenOpen(UnlockListPtr list);
uint32_t UnlockListScreenRun(UnlockListPtr list);
uint32_t UnlockListScreenFinish(UnlockListPtr list);
void UnlockListScreenDraw(UnlockListPtr list);
void UnlockListScreenCancel(UnlockListPtr list, int32_t controller);
void UnlockListScreenConfirm(UnlockListPtr list, int32_t controller);
void UnlockListScreenClose(UnlockListPtr list);

}  // namespace korvend::ui
