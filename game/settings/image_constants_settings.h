#pragma once
// Constants of the title image that the settings and the option predicates
// read.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::settings {

// Turns a stored sound level word into the float level.
extern ImageConstant<be_f32> kSoundLevelScale;
// The option predicate's answer for option byte 8 = 2.
extern ImageConstant<be_f32> kOptionFloatC;

}  // namespace korvend::settings
