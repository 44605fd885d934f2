#pragma once
// The type-27 capture of the frame's world matrix, and the two accessors of
// the objective-slot task: writing node overrides, reading kind-2 points.

#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

// Copies the parameters' capture bits into the type-27 area and, while
// capture is on, the world matrix and offset.
void CaptureModelMatrix(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);
// Copies each record to the override entry its node id names; a node id
// outside 0..64 is skipped and logged.
void SetModelSlotRecords(GuestPtr<ModelInstance> instance, GuestPtr<NodeOverride> records, int32_t count);
// Copies up to capacity kind-2 points; answers how many.
int32_t GetModelPoints(GuestPtr<ModelInstance> instance, GuestPtr<ModelPoint> out, int32_t capacity);

}  // namespace korvend::scene
