#pragma once
// The effect step of the effect object being run: the record update routines
// and the particle updates advance by it.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

namespace korvend::effects {

extern GuestGlobal<be_f32> gEffectStepTime;

inline float EffectStepTime() { return *gEffectStepTime; }

}  // namespace korvend::effects
