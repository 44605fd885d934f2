/*
 * Holds a single copy of the title flags: a later non-zero call overwrites all of it.
 */
#include "game/ui/earned_titles.h"

#include "generated/default/guest_pointer.h"

namespace korvend::ui {

GuestGlobal<EarnedTitleFlags> gEarnedTitleFlags{"EarnedTitleFlags"};

void RecordEarnedTitles(uint32_t flags) {
  if (flags != 0) *gEarnedTitleFlags = *GuestRecord<EarnedTitleFlags>(flags);
}

}  // namespace korvend::ui
