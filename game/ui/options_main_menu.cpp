/*
 * Runs the options main menu over a frame panel and a list panel. Open chooses the long or the
 * short list, and each run updates the panels, then handles input until a cancel or confirm sets
 * the closing flag. From then on the runs only wait for the labels and both panels to come to
 * rest, and finish resets them. The cursor and the confirmed byte stay in the screen record as the
 * result for the composite.
 */
#include "game/ui/options_main_menu.h"

#include "game/memory/memory_api.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_object.h"
#include "game/services/profile_service.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/image_constants_options.h"

namespace korvend::ui {

void OpenOptionsPanel(UiPanelPtr panel, int32_t kind) {
  UiPanelInit(panel);
  UiPanelSetValue(panel, kOptionsPanelDepth);
  UiPanelOpen(panel, kind, 0);
}

void OptionsMainMenuScreenConstruct(OptionsMainMenuPtr menu) {
  UiScreenConstruct(OptionsMenuBase(menu));
  menu->screen.base.class_table = kOptionsMainMenuClass.address();
  // Emptied at construction because the destructor destroys the panel objects even when the menu
  // was never opened.
  ClearPanelHandles(OptionsMenuFrame(menu));
  ClearPanelHandles(OptionsMenuList(menu));
}

void OptionsMainMenuScreenDestruct(OptionsMainMenuPtr menu) {
  DestroyPanelObjects(OptionsMenuList(menu));
  DestroyPanelObjects(OptionsMenuFrame(menu));
  // Flag 0 leaves the memory alone; the delete function frees it afterwards when its own bit 0 is
  // set.
  UiScreenDelete(OptionsMenuBase(menu), 0);
}

void OptionsMainMenuScreenDelete(OptionsMainMenuPtr menu, uint32_t flags) {
  OptionsMainMenuScreenDestruct(menu);
  if (flags & 1) core::OperatorDelete(menu.address());
}

uint32_t OptionsMainMenuOpen(OptionsMainMenuPtr menu) {
  const bool full = FrontEndManagerIsListed() != 0u;
  const UiScreenPtr screen = OptionsMenuBase(menu);
  UiScreenShowLabelA(screen, 1);
  UiScreenShowLabelB(screen, 1);
  UiScreenStartLabels(screen);
  screen->vertical_wrap = 0;
  // This is the index of the last item, not a count: 4 allows five items and 2 allows three.
  screen->vertical_max = full ? kOptionsMenuLastItem : kOptionsMenuShortLastItem;
  OpenOptionsPanel(OptionsMenuFrame(menu), kOptionsMenuFrameKind);
  OpenOptionsPanel(OptionsMenuList(menu), full ? kOptionsMenuListKind : kOptionsMenuShortListKind);
  menu->closing = 0;
  return 1;
}

uint32_t OptionsMainMenuRun(OptionsMainMenuPtr menu) {
  const UiScreenPtr screen = OptionsMenuBase(menu);
  UiPanelUpdate(OptionsMenuFrame(menu));
  UiPanelUpdate(OptionsMenuList(menu));
  // Both texts are emptied on each run and set again only while the menu is not closing, so they
  // vanish as soon as the closing starts.
  UiScreenSetTextA(screen, kNoText);
  UiScreenSetTextB(screen, kNoText);
  // Sampled before the input is handled, so a close started by this run's input is not yet seen in
  // the result.
  const bool done = UiScreenLabelsBusy(screen) == 0u && UiPanelIsIdle(OptionsMenuFrame(menu)) != 0u &&
                    UiPanelIsIdle(OptionsMenuList(menu)) != 0u;
  if (menu->closing == 0) {
    // Asked on each run, so a user who signs out with the cursor on item 4 is moved to item 2.
    // Nothing in this step raises the limit again; that takes a new open.
    if (services::IsActiveUserSignedIn() == 0u) {
      screen->vertical_max = kOptionsMenuShortLastItem;
      screen->vertical_wrap = 0;
      if (screen->vertical_cursor > kOptionsMenuShortLastItem) screen->vertical_cursor = kOptionsMenuShortLastItem;
    }
    UiScreenHandleInput(screen);
    // The help texts follow the order of the items: cursor 2 shows text 233.
    UiScreenSetTextA(screen, kOptionsMenuFirstHelpText + screen->vertical_cursor);
    UiScreenSetTextB(screen, kOptionsLegendText);
  }
  return done ? 1u : 0u;
}

uint32_t OptionsMainMenuFinish(OptionsMainMenuPtr menu) {
  UiScreenStopLabelsAndReset(OptionsMenuBase(menu));
  UiPanelReset(OptionsMenuFrame(menu));
  UiPanelReset(OptionsMenuList(menu));
  return 1;
}

void OptionsMainMenuCancel(OptionsMainMenuPtr menu, int32_t controller) {
  UiScreenCancelSound(OptionsMenuBase(menu), controller);
  OptionsMainMenuClose(menu);
  menu->closing = 1;
}

void OptionsMainMenuConfirm(OptionsMainMenuPtr menu, int32_t controller) {
  UiScreenConfirm(OptionsMenuBase(menu), controller);
  OptionsMainMenuClose(menu);
  menu->closing = 1;
}

void OptionsMainMenuClose(OptionsMainMenuPtr menu) {
  UiScreenStopLabels(OptionsMenuBase(menu));
  CloseOrResetPanel(OptionsMenuFrame(menu));
  CloseOrResetPanel(OptionsMenuList(menu));
}

}  // namespace korvend::ui
