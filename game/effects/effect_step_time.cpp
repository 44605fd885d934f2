/*
 * Holds the one step value that EffectStepTime() reads.
 */
#include "game/effects/effect_step_time.h"

namespace korvend::effects {

GuestGlobal<be_f32> gEffectStepTime{"EffectStepTime"};

}  // namespace korvend::effects
