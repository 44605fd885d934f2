#include "game/ui/guest_lists.h"

#include "game/ui/front_end_mode.h"

namespace korvend::ui {

std::span<GuestGlobalBase* const> UiGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gFrontEndMode,
  };
  return globals;
}

}  // namespace korvend::ui
