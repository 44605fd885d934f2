#pragma once
// The per-frame update of a model instance from its owner's record: the
// owner's position and angles into the instance, one pose step chosen by the
// flags, the feature step, the transform slot placed at the owner's matrix,
// and the state word remembered for the next update's change test.

#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

// A null instance does nothing; a null owner record is refused and logged.
void UpdateModelInstanceByType(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner);

}  // namespace korvend::scene
