/*
 * Places the text records at fixed addresses; the two DrawStates start 3,192 bytes apart, one
 * record's size, so DrawInit can clear them together.
 */
#include "game/text/draw_state.h"

namespace korvend::text {

GuestGlobal<DrawState> gFirstDrawState{"FirstDrawState", PinnedAt{0x84ADF3B8}};
GuestGlobal<DrawState> gSecondDrawState{"SecondDrawState", PinnedAt{0x84AE0030}};
GuestGlobal<GuestPtr<DrawState>> gCurrentDrawState{"CurrentDrawState", PinnedAt{0x84ABF350}};
GuestGlobal<TextMapRecord> gTextMapRecord{"TextMapRecord", PinnedAt{0x84ABF358}};

}  // namespace korvend::text
