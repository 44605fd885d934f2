#include "game/text/guest_lists.h"

#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"

namespace korvend::text {

std::span<const GuestFunctionDef> TextGuestFunctions() {
  // Nothing of the text code is called through guest data yet.
  return {};
}

std::span<GuestGlobalBase* const> TextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gFirstDrawState,
      &gSecondDrawState,
      &gCurrentDrawState,
      &gTextMapRecord,
      &FontTable,
      &kPagedFontPages,
      &kPagedFontPageSet,
      &TextLayerTable,
      &kAnchorThreshold,
      &kAnchorBias,
      &kTabAdvanceScale,
      &kCode4AdvanceScale,
  };
  return globals;
}

}  // namespace korvend::text
