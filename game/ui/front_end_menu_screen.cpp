/*
 * Implements both menu screens with shared helpers that take the class table, last row, list kind
 * and help texts as arguments. Open sets up the labels, panels and marker, Run updates them on
 * each call, and Finish resets the panels and destroys the marker. Confirm and cancel start the
 * closing and set the closing byte. From then on Run takes no input and only reports whether the
 * labels and panels have come to rest.
 */
#include "game/ui/front_end_menu_screen.h"

#include "game/memory/memory_api.h"
#include "game/render/clear_word.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/screen_operations.h"
#include "game/ui/ui_scene_desc.h"

#include <span>

namespace korvend::ui {
namespace {

// Text A of each row; row 7 is never reached.
constexpr int32_t kMenuHelpTexts[] = {78, 79, 80, 82, 84, 85, 86, kNoText, 88};
// One text for each row from 0 to kSubMenuLastRow; a row added without a text here would show
// kNoText.
constexpr int32_t kSubMenuHelpTexts[] = {215, 216, 217};

void Construct(FrontEndMenuScreenPtr menu, uint32_t class_table) {
  UiScreenConstruct(MenuBase(menu));
  menu->screen.base.class_table = class_table;
  // The marker and the four panel handles are emptied now because FrontEndScreenDestruct passes
  // the same five to DestroySceneObject, even if the screen was never opened.
  render::ClearWord(GuestPtr<be_u32>(MenuMarker(menu).address()));
  render::ClearWord(GuestPtr<be_u32>(PanelFrame(MenuHeader(menu)).address()));
  render::ClearWord(GuestPtr<be_u32>(PanelHighlight(MenuHeader(menu)).address()));
  render::ClearWord(GuestPtr<be_u32>(PanelFrame(MenuList(menu)).address()));
  render::ClearWord(GuestPtr<be_u32>(PanelHighlight(MenuList(menu)).address()));
}

void OpenPanel(UiPanelPtr panel, int32_t kind) {
  UiPanelInit(panel);
  UiPanelSetValue(panel, kMenuPanelDepth);
  UiPanelOpen(panel, kind, 0);
}

// last_row is the highest row index, not a count: 8 gives the main menu nine rows. The cursor is
// not set here; the manager writes it when it wants a fixed starting row.
uint32_t Open(FrontEndMenuScreenPtr menu, int32_t last_row, int32_t list_kind) {
  const UiScreenPtr screen = MenuBase(menu);
  UiScreenShowLabelA(screen, 1);
  UiScreenShowLabelB(screen, 1);
  UiScreenStartLabels(screen);
  screen->vertical_max = last_row;
  screen->vertical_wrap = 0;
  OpenPanel(MenuHeader(menu), kMenuHeaderKind);
  OpenPanel(MenuList(menu), list_kind);
  // A screen opened again still holds the 1 from its last confirm or cancel, and with that left in
  // place Run would skip input.
  menu->closing = 0;
  DefaultSceneDesc desc;
  desc->model_id = kFrontEndMarkerModel;
  desc->layer = *kMenuMarkerDepth;
  // The marker is made anew on each open, since FrontEndScreenFinish destroys it.
  const scene::SceneHandlePtr marker = MenuMarker(menu);
  scene::CreateSceneObject(marker);
  scene::SetupSceneObject(marker, desc.ptr());
  scene::SelectSceneObjectNode(marker, kMenuMarkerNode.address());
  scene::SetSceneObjectLoop(marker, 1);
  return 1;
}

// The run step of both screens: texts cleared while closing, input and the
// row's help text otherwise; finished once the members and panels are idle.
uint32_t Run(FrontEndMenuScreenPtr menu, std::span<const int32_t> help_texts) {
  const UiScreenPtr screen = MenuBase(menu);
  UiPanelUpdate(MenuHeader(menu));
  UiPanelUpdate(MenuList(menu));
  scene::AdvanceSceneObjectAnimation(MenuMarker(menu));
  UiScreenSetTextA(screen, kNoText);
  UiScreenSetTextB(screen, kNoText);
  // Worked out before the input step, so a confirm or cancel handled below cannot alter this
  // call's result; the end is reported by a later call.
  const bool finished =
      UiScreenLabelsBusy(screen) == 0u && UiPanelIsIdle(MenuHeader(menu)) != 0u && UiPanelIsIdle(MenuList(menu)) != 0u;
  if (menu->closing == 0) {
    UiScreenHandleInput(screen);
    const int32_t row = screen->vertical_cursor;
    // Keeps the lookup inside the table. With the three sub-menu texts, rows 0 to 2 pass, while -1
    // or 3 gives kNoText.
    const bool known = row >= 0 && static_cast<size_t>(row) < help_texts.size();
    UiScreenSetTextA(screen, known ? help_texts[static_cast<size_t>(row)] : kNoText);
    UiScreenSetTextB(screen, kMenuLegendText);
  }
  return finished ? 1u : 0u;
}

}  // namespace

void FrontEndMenuScreenConstruct(FrontEndMenuScreenPtr menu) { Construct(menu, kFrontEndMenuScreenClass.address()); }

void FrontEndSubMenuScreenConstruct(FrontEndMenuScreenPtr menu) {
  Construct(menu, kFrontEndSubMenuScreenClass.address());
}

void FrontEndScreenDestruct(FrontEndMenuScreenPtr menu) {
  scene::DestroySceneObject(PanelHighlight(MenuList(menu)));
  scene::DestroySceneObject(PanelFrame(MenuList(menu)));
  scene::DestroySceneObject(PanelHighlight(MenuHeader(menu)));
  scene::DestroySceneObject(PanelFrame(MenuHeader(menu)));
  scene::DestroySceneObject(MenuMarker(menu));
  // Flags of 0 keep bit 0 clear, so the base step is not asked to free the memory. The screens are
  // embedded in the manager record, and FrontEndScreenDelete does its own freeing.
  UiScreenDelete(MenuBase(menu), 0);
}

void FrontEndScreenDelete(FrontEndMenuScreenPtr menu, uint32_t flags) {
  FrontEndScreenDestruct(menu);
  if (flags & 1) core::OperatorDelete(menu.address());
}

uint32_t FrontEndMenuOpen(FrontEndMenuScreenPtr menu) { return Open(menu, kMenuLastRow, kMenuListKind); }
uint32_t FrontEndSubMenuOpen(FrontEndMenuScreenPtr menu) { return Open(menu, kSubMenuLastRow, kSubMenuListKind); }

uint32_t FrontEndMenuRun(FrontEndMenuScreenPtr menu) { return Run(menu, kMenuHelpTexts); }
uint32_t FrontEndSubMenuRun(FrontEndMenuScreenPtr menu) { return Run(menu, kSubMenuHelpTexts); }

uint32_t FrontEndScreenFinish(FrontEndMenuScreenPtr menu) {
  UiScreenStopLabelsAndReset(MenuBase(menu));
  UiPanelReset(MenuHeader(menu));
  UiPanelReset(MenuList(menu));
  scene::DestroySceneObject(MenuMarker(menu));
  return 1;
}

uint32_t FrontEndMenuMoveV(FrontEndMenuScreenPtr menu, int32_t direction) {
  // The test looks at the row the cursor stands on and not at the direction, so the move has to be
  // applied before this step is called.
  if (menu->screen.vertical_cursor == kMenuHiddenRow) return 0;
  return UiScreenMoveAccepted(MenuBase(menu), direction);
}

void FrontEndScreenConfirm(FrontEndMenuScreenPtr menu, int32_t controller) {
  UiScreenConfirm(MenuBase(menu), controller);
  FrontEndScreenClose(menu.address());
  menu->closing = 1;
}

// Differs from confirm in the base step alone. The manager later tells the two apart by the
// confirmed byte and the cursor.
void FrontEndScreenCancel(FrontEndMenuScreenPtr menu, int32_t controller) {
  UiScreenCancelSound(MenuBase(menu), controller);
  FrontEndScreenClose(menu.address());
  menu->closing = 1;
}

}  // namespace korvend::ui
