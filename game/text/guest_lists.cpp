/*
 * Gathers the text code's guest functions, each tied to a fixed address, and its guest globals
 * into two lists for registration in the title image.
 */
#include "game/text/guest_lists.h"

#include "game/text/draw_state.h"
#include "game/text/image_constants_text.h"
#include "game/text/image_constants_text_map.h"
#include "game/text/text_map.h"

namespace korvend::text {

std::span<const GuestFunctionDef> TextGuestFunctions() {
  // Static because the returned span only views the array and must stay valid after the call; the
  // same holds for the globals' list.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x824FBBF8, InitTextMapRecord),
      GUEST_FUNCTION_AT(0x825014D0, ReleaseTextMapRecord),
  };
  return functions;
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
      &kTextMapFileName,
  };
  return globals;
}

}  // namespace korvend::text
