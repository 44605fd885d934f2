#pragma once
// The options' three information pages in one panel: confirm closes the
// panel and the run step reopens it on the next page; confirm on the last
// page or cancel ends the screen.

#include "game/ui/ui_panel.h"
#include "game/ui/ui_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

inline constexpr int32_t kOptionsLastPage = 2;
inline constexpr int32_t kPagesMoreText = 34;
inline constexpr int32_t kPagesLastText = 35;

struct OptionsPagesScreen {
  UiScreen screen;
  be_i32 page;
  be_i32 last_page;
  UiPanel panel;
  uint8_t closing;
  uint8_t pad_389[3];
};
KORVEND_RECORD_SIZE(OptionsPagesScreen, 392);
KORVEND_FIELD_AT(OptionsPagesScreen, page, 344);
KORVEND_FIELD_AT(OptionsPagesScreen, last_page, 348);
KORVEND_FIELD_AT(OptionsPagesScreen, panel, 352);
KORVEND_FIELD_AT(OptionsPagesScreen, closing, 388);

using OptionsPagesPtr = GuestPtr<OptionsPagesScreen>;

inline UiScreenPtr PagesBase(OptionsPagesPtr pages) { return UiScreenPtr(pages.address()); }
inline UiPanelPtr PagesPanel(OptionsPagesPtr pages) {
  return UiPanelPtr(pages.address() + offsetof(OptionsPagesScreen, panel));
}

void OptionsPagesScreenConstruct(OptionsPagesPtr pages);
// The pages screen has no destructor of its own: its panel's objects, then
// the base screen's members.
void OptionsPagesScreenRelease(OptionsPagesPtr pages);
void OptionsPagesScreenDelete(OptionsPagesPtr pages, uint32_t flags);

// Class steps.
uint32_t OptionsPagesOpen(OptionsPagesPtr pages);
uint32_t OptionsPagesRun(OptionsPagesPtr pages);
uint32_t OptionsPagesFinish(OptionsPagesPtr pages);
void OptionsPagesDraw(OptionsPagesPtr pages);
// Taken only while the panel is open.
void OptionsPagesCancel(OptionsPagesPtr pages, int32_t controller);
void OptionsPagesConfirm(OptionsPagesPtr pages, int32_t controller);

}  // namespace korvend::ui
