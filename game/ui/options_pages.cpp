/*
 * Shows the information pages one after another on a single panel. A confirm moves the page number
 * on and closes the panel; the run step then finds the panel idle with the confirmed byte still
 * set, and opens it again with the next page's kind. A cancel, or a confirm on the last page,
 * stops the labels as well, and the screen ends once labels and panel are at rest.
 */
#include "game/ui/options_pages.h"

#include "game/memory/memory_api.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_main_menu.h"

#include <algorithm>

namespace korvend::ui {
namespace {

// The page's panel kind; a page past the table reads its last entry.
int32_t PageKind(int32_t page) {
  // A negative page reads the first entry.
  const int32_t index = std::clamp(page, 0, kOptionsPageCount - 1);
  return (*PageKindTable)[static_cast<size_t>(index)];
}

void ClosePages(OptionsPagesPtr pages) {
  UiScreenStopLabels(PagesBase(pages));
  CloseOrResetPanel(PagesPanel(pages));
  pages->closing = 1;
}

}  // namespace

void OptionsPagesScreenConstruct(OptionsPagesPtr pages) {
  UiScreenConstruct(PagesBase(pages));
  pages->screen.base.class_table = kOptionsPagesClass.address();
  ClearPanelHandles(PagesPanel(pages));
}

void OptionsPagesScreenRelease(OptionsPagesPtr pages) {
  DestroyPanelObjects(PagesPanel(pages));
  UiScreenDelete(PagesBase(pages), 0);
}

void OptionsPagesScreenDelete(OptionsPagesPtr pages, uint32_t flags) {
  OptionsPagesScreenRelease(pages);
  if (flags & 1) core::OperatorDelete(pages.address());
}

uint32_t OptionsPagesOpen(OptionsPagesPtr pages) {
  const UiScreenPtr screen = PagesBase(pages);
  UiScreenShowLabelA(screen, 0);
  UiScreenShowLabelB(screen, 1);
  UiScreenStartLabels(screen);
  pages->last_page = kOptionsLastPage;
  pages->page = 0;
  OpenOptionsPanel(PagesPanel(pages), PageKind(0));
  pages->closing = 0;
  return 1;
}

uint32_t OptionsPagesRun(OptionsPagesPtr pages) {
  const UiScreenPtr screen = PagesBase(pages);
  const UiPanelPtr panel = PagesPanel(pages);
  UiPanelUpdate(panel);
  UiScreenSetTextA(screen, kNoText);
  UiScreenSetTextB(screen, kNoText);
  // Between two pages the panel is idle too, but the labels have not been stopped, and this keeps
  // the screen from ending there.
  if (UiScreenLabelsBusy(screen) == 0u && UiPanelIsIdle(panel) != 0u) return 1;
  if (screen->confirmed != 0 && UiPanelIsIdle(panel) != 0u) {
    // Cleared so that one confirm opens one page.
    screen->confirmed = 0;
    UiPanelOpen(panel, PageKind(pages->page), 0);
  }
  if (pages->closing == 0) {
    UiScreenHandleInput(screen);
    UiScreenSetTextB(screen, pages->page >= pages->last_page ? kPagesLastText : kPagesMoreText);
  }
  return 0;
}

uint32_t OptionsPagesFinish(OptionsPagesPtr pages) {
  UiScreenStopLabelsAndReset(PagesBase(pages));
  UiPanelReset(PagesPanel(pages));
  return 1;
}

void OptionsPagesCancel(OptionsPagesPtr pages, int32_t controller) {
  // Input is ignored while the panel is not open, and so also during a page change.
  if (UiPanelIsOpen(PagesPanel(pages)) == 0u) return;
  UiScreenCancelSound(PagesBase(pages), controller);
  ClosePages(pages);
}

void OptionsPagesConfirm(OptionsPagesPtr pages, int32_t controller) {
  // Without this test a second confirm during the change would skip a page.
  if (UiPanelIsOpen(PagesPanel(pages)) == 0u) return;
  UiScreenConfirm(PagesBase(pages), controller);
  pages->page = pages->page + 1;
  // With a last page of 2, a confirm on page 1 moves to 2 and only closes the panel; a confirm on
  // page 2 gives 3 and ends the screen.
  if (pages->page > pages->last_page) {
    // Left set, the byte would make the run step open the panel again once it is idle.
    pages->screen.confirmed = 0;
    ClosePages(pages);
    return;
  }
  UiPanelClose(PagesPanel(pages));
}

}  // namespace korvend::ui
