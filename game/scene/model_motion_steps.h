#pragma once
// The motion steps of the speed-blend types (1, 40) and the fade types (2, 41):
// a fade level (+52) that rises to one while the owner stands still and falls
// to zero otherwise, and for the speed-blend types a speed (+56) that follows
// a target drawn from the type's motion record, with the values derived from
// it (+36, +40, +48). Rates are per frame, scaled by the frame timer.

#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

void StepModelSpeedBlend(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);
void StepModelFade(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);

// One over the frame count of one unit of time; 0 when the frame timer
// rounds that count to 0 (the levels then hold still).
float FrameStepRate();
// Moves +52 towards one (owner still) or zero by `rate` times the rise or
// fall step, never past the target.
void StepFadeLevel(ModelInstance& instance, const ModelUpdateParams& params, float rate);

}  // namespace korvend::scene
