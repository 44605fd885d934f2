#pragma once
// The pose steps: one of them runs on every update of a model instance,
// before its features, and turns the owner's motion values into the pose
// floats +20..+64 that the type's pose routines and draw read, or copies the
// owner's own node overrides into the instance. The flags word picks the
// step: 0x2000 the owner-driven step, else 0x40000 the reset, else, unless
// 0x1000 is set, the default step.

#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

// Default step: the motion response, then the type's own step.
void UpdateModelInstanceTypeState(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);
// Damps the owner's inputs by its speed and smooths them into +24, +28, +32.
void UpdateModelMotionResponse(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);
void UpdateModelType3State(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);
// Zeroes the motion floats and puts the type's own ones at their rest values.
void ResetModelMotionState(GuestPtr<ModelInstance> instance);
// Owner-driven step: the owner's override records into the instance's table,
// the scaled speed into +64 and node 3's angle about the mount axis into +56.
void ApplyOwnerNodeOverrides(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);

}  // namespace korvend::scene
