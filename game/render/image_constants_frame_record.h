#pragma once
// Data of the title image that the frame record's accessors read.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::render {

// The elapsed time (microseconds) times this is the run time GetScaledRunTime
// gives: milliseconds.
extern ImageConstant<be_f32> kRunTimeScale;

}  // namespace korvend::render
