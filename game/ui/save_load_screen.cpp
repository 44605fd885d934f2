/*
 * Drives a three-row options menu held in a guest record made of a base screen, a panel and a
 * question. SaveLoadOpen sets the three up, SaveLoadRun is polled until it returns 1, and
 * SaveLoadFinish then resets labels and panel. The closing byte links the steps: SaveLoadCancel or
 * a lost sign-in starts the close and sets it, after which SaveLoadRun takes no more input and
 * only waits for labels and panel to settle. Loading is split in two: SaveLoadConfirm starts the
 * question, and a later SaveLoadRun acts on its answer.
 */
#include "game/ui/save_load_screen.h"

#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/memory/memory_api.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/profile_service.h"
#include "game/settings/user_settings_io.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_draw.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/ui_text_members.h"

namespace korvend::ui {
namespace {

constexpr int32_t kActiveUser = -1;
constexpr uint8_t kNoSaveFlag = 0;
// Differs from kFirstAnswer, the result on which SaveLoadRun loads the settings.
constexpr int32_t kQuestionStartsOn = 1;
constexpr int32_t kFirstAnswer = 0;

}  // namespace

void SaveLoadScreenConstruct(SaveLoadPtr screen) {
  UiScreenConstruct(SaveLoadBase(screen));
  // Written after the base constructor, so that this class's table is the one left in the record.
  screen->screen.base.class_table = kSaveLoadClass.address();
  ClearPanelHandles(SaveLoadPanel(screen));
  UiLabelSetConstruct(SaveLoadQuestion(screen));
}

// Members go in the reverse of their construction order, the base last. Whether the record's
// memory is freed is decided in SaveLoadScreenDelete.
void SaveLoadScreenDestruct(SaveLoadPtr screen) {
  UiLabelSetDestruct(SaveLoadQuestion(screen));
  DestroyPanelObjects(SaveLoadPanel(screen));
  UiScreenDelete(SaveLoadBase(screen), 0);
}

void SaveLoadScreenDelete(SaveLoadPtr screen, uint32_t flags) {
  SaveLoadScreenDestruct(screen);
  // Only bit 0 is looked at; without it the record is destructed in place and its memory stays
  // with the caller.
  if (flags & 1) core::OperatorDelete(screen.address());
}

uint32_t SaveLoadOpen(SaveLoadPtr screen) {
  const UiScreenPtr base = SaveLoadBase(screen);
  UiScreenShowLabelA(base, 1);
  UiScreenShowLabelB(base, 1);
  UiScreenStartLabels(base);
  base->vertical_wrap = 0;
  // An index, not a count: the cursor runs over rows 0 to 2.
  base->vertical_max = kSaveLoadLastItem;
  base->vertical_cursor = 0;
  OpenOptionsPanel(SaveLoadPanel(screen), kSaveLoadPanelKind);
  // Left at 1 by the previous visit's close; without this a reopened screen would take no input.
  screen->closing = 0;
  UiLabelSetReset(SaveLoadQuestion(screen));
  return 1;
}

uint32_t SaveLoadRun(SaveLoadPtr screen) {
  const UiScreenPtr base = SaveLoadBase(screen);
  const UiLabelSetPtr question = SaveLoadQuestion(screen);
  UiPanelUpdate(SaveLoadPanel(screen));
  // While a content task runs only the panel is updated: no answer is read, no input handled and
  // no end reported.
  if (!services::IsContentTaskIdle()) return 0;
  if (core::IsServiceListed(question.address())) {
    // A question cannot outlive the sign-in. The screen itself closes in a later call, once the
    // question is no longer listed.
    if (services::IsActiveUserSignedIn() == 0u) core::StopService(question.address());
    return 0;
  }
  if (UiLabelSetGetResult(question) == kFirstAnswer) {
    settings::LoadUserSettings(0, 0, kActiveUser);
    // The result is read on every call that gets this far, so the reset keeps one answer from
    // loading the settings again.
    UiLabelSetReset(question);
    return 0;
  }
  // Both texts are emptied first and set again only while input is taken, so a closing screen
  // shows no help.
  UiScreenSetTextA(base, kNoText);
  UiScreenSetTextB(base, kNoText);
  // Taken before input is handled, so the return value does not yet reflect a close that begins
  // further down.
  const bool done = UiScreenLabelsBusy(base) == 0u && UiPanelIsIdle(SaveLoadPanel(screen)) != 0u;
  if (screen->closing == 0) {
    if (services::IsActiveUserSignedIn() != 0u) {
      base->confirmed = 0;
      UiScreenHandleInput(base);
      // Read after the input, so the help follows a cursor move at once: row 2 gives text 247 + 2
      // = 249.
      UiScreenSetTextA(base, kSaveLoadFirstHelpText + base->vertical_cursor);
      UiScreenSetTextB(base, kOptionsLegendText);
    } else {
      SaveLoadClose(screen);
      // SaveLoadClose does not set this itself; without it the close would be repeated on each
      // call.
      screen->closing = 1;
    }
  }
  return done ? 1u : 0u;
}

uint32_t SaveLoadFinish(SaveLoadPtr screen) {
  UiScreenStopLabelsAndReset(SaveLoadBase(screen));
  UiPanelReset(SaveLoadPanel(screen));
  return 1;
}

void SaveLoadDraw(SaveLoadPtr screen) {
  const UiPanelPtr panel = SaveLoadPanel(screen);
  UiPanelRefresh(panel);
  if (UiPanelIsOpen(panel) == 0u) return;
  const OptionsPoint rows = OptionsPanelPoint(panel, kMenuListRowPart.address());
  const OptionsPoint column = OptionsPanelPoint(panel, kMenuListColumnPart.address());
  SelectOptionsFont(kOptionsMenuFont);
  const float height = text::DrawGetCellHeight();
  // One row is a text cell plus the gap, so row 2 lies two steps below the panel's row point and
  // uses label 663 + 2 = 665.
  const float step = height + float(*kOptionsLineGap);
  for (int32_t item = 0; item <= kSaveLoadLastItem; ++item) {
    const float y = rows.y + static_cast<float>(item) * step;
    if (item == screen->screen.vertical_cursor) UiPanelDrawAtPoint(panel, y, height, kOptionsHighlightDepth, 0);
    text::DrawSwapColor(kOpaqueWhite);
    text::DrawSetPen(column.x, y);
    DrawOptionsText(kOptionsLabelFormat.address(), kSaveLoadFirstLabel + item);
  }
}

uint32_t SaveLoadMoveV(SaveLoadPtr screen, int32_t direction) {
  return UiScreenMoveAccepted(SaveLoadBase(screen), direction);
}

void SaveLoadCancel(SaveLoadPtr screen, int32_t controller) {
  UiScreenCancelSound(SaveLoadBase(screen), controller);
  SaveLoadClose(screen);
  screen->closing = 1;
}

void SaveLoadConfirm(SaveLoadPtr screen, int32_t controller) {
  UiScreenConfirm(SaveLoadBase(screen), controller);
  const UiLabelSetPtr question = SaveLoadQuestion(screen);
  switch (screen->screen.vertical_cursor) {
    case kSaveLoadSaveSettings:
      settings::SaveUserSettings(kNoSaveFlag, kActiveUser);
      break;
    case kSaveLoadLoadSettings:
      // Only the question starts here; nothing is loaded until SaveLoadRun finds it answered. The
      // reset comes first so that no earlier result is left standing.
      UiLabelSetReset(question);
      core::StartService(question.address(), kSaveLoadQuestionName.address());
      UiLabelSetSetValue(question, kQuestionStartsOn);
      question->message = core::GetLocalizedText(kSaveLoadQuestionText);
      break;
    case kSaveLoadSaveGameData:
      settings::RequestGameDataSave();
      break;
    default:
      break;
  }
}

void SaveLoadClose(SaveLoadPtr screen) {
  UiScreenStopLabels(SaveLoadBase(screen));
  CloseOrResetPanel(SaveLoadPanel(screen));
}

}  // namespace korvend::ui
