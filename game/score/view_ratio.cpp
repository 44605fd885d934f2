/*
 * Returns the stored quotient, so nothing is divided on a call.
 */
#include "game/score/view_ratio.h"

#include "game/score/view_settings.h"

namespace korvend::score {

float GetViewAspect() { return gViewSettings->aspect; }

}  // namespace korvend::score
