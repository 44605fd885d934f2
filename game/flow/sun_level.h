#pragma once
// The sun level: how directly the default view looks into light entry 0,
// turned into a level between the unit level and the parameter set's
// immediate and adapted levels. The adapted level takes over the longer the
// view stays on the light; a sudden rise of the light's visibility changes
// how fast.

#include "game/flow/brightness_state.h"
#include "game/object_pool/param_sets/brightness_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::flow {

float ComputeSunLevel(GuestPtr<SunLevelState> state, GuestPtr<object_pool::SunLevelParams> params);
// The angle between the vectors of three floats at a and b, 0 to pi.
float AngleBetweenVectorsAtan2(GuestPtr<const be_f32> a, GuestPtr<const be_f32> b);

}  // namespace korvend::flow
