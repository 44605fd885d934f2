/*
 * Builds, starts and stops the common part of a front-end screen, a service with two text members
 * embedded in its own memory. The screen keeps the show flags, message ids and cursor limits. The
 * show flags reach the members only when the labels are started, while the text setters write to
 * the members at once. The input step reads the limits and ids kept here, so a screen has to set
 * them after its labels have started.
 */
#include "game/ui/ui_screen.h"

#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/tasks/menu_input.h"
#include "game/ui/image_constants_ui.h"

namespace korvend::ui {

void UiScreenConstruct(UiScreenPtr screen) {
  core::ConstructService(screen.address());
  screen->base.class_table = kUiScreenClass.address();
  ConstructUiTextPanel(ScreenTextPanel(screen));
  ConstructUiTextStrip(ScreenTextStrip(screen));
  screen->vertical_cursor = 0;
  screen->horizontal_cursor = 0;
  screen->confirmed = 0;
  screen->text_id_a = kNoText;
  screen->text_id_b = kNoText;
  screen->vertical_max = 0;
  screen->horizontal_max = 0;
  screen->show_text_panel = 1;
  screen->show_text_strip = 1;
}

// Bit 0 of flags frees the screen's memory. The members are deleted with 0 because they lie inside
// the screen and have no allocation of their own.
void UiScreenDelete(UiScreenPtr screen, uint32_t flags) {
  UiTextStripDelete(ScreenTextStrip(screen), 0);
  UiTextPanelDelete(ScreenTextPanel(screen), 0);
  core::DestructBaseObject(screen.address());
  if (flags & 1) core::OperatorDelete(screen.address());
}

// The parameters are written before StartService so that the members' open steps find them. The
// cursors, the wrap bytes and the text ids keep their old values.
uint32_t UiScreenStartLabels(UiScreenPtr screen) {
  const UiTextPanelPtr panel = ScreenTextPanel(screen);
  panel->text = 0;
  panel->depth = kPanelDefaultDepth;
  panel->colour = kOpaqueWhite;
  panel->text_show = 1;
  panel->panel_show = screen->show_text_panel;
  panel->spare_127 = 0;
  const UiTextStripPtr strip = ScreenTextStrip(screen);
  strip->text = 0;
  strip->depth = kPanelDefaultDepth;
  strip->text_show = 1;
  strip->object_show = screen->show_text_strip;
  core::StartService(panel.address(), kTextPanelName.address());
  core::StartService(strip.address(), kTextStripName.address());
  screen->vertical_max = 0;
  screen->horizontal_max = 0;
  screen->confirmed = 0;
  return 1;
}

void UiScreenOpenWrappingGrid(UiScreenPtr screen, int32_t last_row, int32_t last_column) {
  // The order matters: starting the labels copies the show flags and sets both maxima to 0, so the
  // flags go before it and the limits after it. With last_row 4 the cursor covers five rows, 0 to
  // 4.
  UiScreenShowLabelA(screen, 1);
  UiScreenShowLabelB(screen, 1);
  UiScreenStartLabels(screen);
  screen->vertical_max = last_row;
  screen->vertical_wrap = 1;
  screen->horizontal_max = last_column;
  screen->horizontal_wrap = 1;
}

uint32_t UiScreenStopLabelsAndReset(UiScreenPtr screen) {
  UiScreenStopLabels(screen);
  screen->text_id_a = kNoText;
  screen->text_id_b = kNoText;
  screen->vertical_max = 0;
  screen->horizontal_max = 0;
  return 1;
}

void UiScreenStopLabels(UiScreenPtr screen) {
  core::StopService(ScreenTextPanel(screen).address());
  core::StopService(ScreenTextStrip(screen).address());
}

uint32_t UiScreenLabelsBusy(UiScreenPtr screen) {
  return core::IsServiceListed(ScreenTextPanel(screen).address()) ||
                 core::IsServiceListed(ScreenTextStrip(screen).address())
             ? 1u
             : 0u;
}

void UiScreenSetTextA(UiScreenPtr screen, int32_t id) { UiScreenSetTextAColored(screen, id, kOpaqueWhite); }

void UiScreenSetTextAColored(UiScreenPtr screen, int32_t id, uint32_t colour) {
  screen->text_id_a = id;
  ScreenTextPanel(screen)->text = core::GetLocalizedText(id);
  ScreenTextPanel(screen)->colour = colour;
}

void UiScreenSetTextB(UiScreenPtr screen, int32_t id) {
  screen->text_id_b = id;
  ScreenTextStrip(screen)->text = core::GetLocalizedText(id);
}

void UiScreenShowLabelA(UiScreenPtr screen, uint32_t show) { screen->show_text_panel = static_cast<uint8_t>(show); }

void UiScreenShowLabelB(UiScreenPtr screen, uint32_t show) { screen->show_text_strip = static_cast<uint8_t>(show); }

uint32_t UiScreenMoveAccepted(UiScreenPtr /*screen*/, int32_t /*direction*/) {
  tasks::PlayCursorSound();
  return 1;
}

void UiScreenConfirm(UiScreenPtr screen, int32_t /*controller*/) {
  tasks::PlayConfirmSound();
  screen->confirmed = 1;
}

void UiScreenCancelSound(UiScreenPtr /*screen*/, int32_t /*controller*/) { tasks::PlayCancelSound(); }

}  // namespace korvend::ui
