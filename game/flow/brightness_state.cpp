/*
 * Defines the one shared brightness record at its pinned guest address.
 */
#include "game/flow/brightness_state.h"

namespace korvend::flow {

GuestGlobal<BrightnessState> gBrightnessState{"BrightnessState", PinnedAt{kBrightnessStateAddress}};

}  // namespace korvend::flow
