/*
 * Clears both records before any font is selected, since a later clear would wipe the selection,
 * and moves the current pointer because DrawSelectFont takes no record.
 */
#include "game/text/draw_init.h"

#include "game/text/draw_state.h"
#include "game/text/text_font.h"

#include <cstring>

namespace korvend::text {

void DrawInit() {
  // The two records are one block.
  std::memset(static_cast<void*>(gFirstDrawState.get()), 0, 2 * sizeof(DrawState));
  *gCurrentDrawState = GuestPtrTo(gFirstDrawState.get());
  DrawSelectFont(0);
  *gCurrentDrawState = GuestPtrTo(gSecondDrawState.get());
  DrawSelectFont(0);
  *gCurrentDrawState = GuestPtrTo(gFirstDrawState.get());
}

}  // namespace korvend::text
