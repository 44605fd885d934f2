#pragma once
// The model level: bright effect models, handed over by their registry keys,
// compete by the share of the screen their bounding sphere covers; the
// strongest starts the level envelope, clocked from the model's entry time.
// A key leaves its slot when it is the model already running the envelope,
// when its model is not bright (or not registered), out of view, too small
// or weaker than an earlier one.

#include "game/flow/brightness_state.h"
#include "game/object_pool/param_sets/brightness_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::flow {

float ComputeModelLevel(GuestPtr<ModelLevelState> state, GuestPtr<object_pool::LevelParams> params);
// The strongest key into `chosen` (0 for none), its weight into `weight`.
void SelectBrightModel(GuestPtr<ModelLevelState> state, GuestPtr<object_pool::LevelParams> params,
                       GuestPtr<be_u32> chosen, GuestPtr<be_f32> weight);

}  // namespace korvend::flow
