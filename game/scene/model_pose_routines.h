#pragma once
// The pose routines of the jointed model types: angle overrides of the
// instance's node table computed each frame from its twelve pose inputs and
// the type's TypeParams. A and B (types 1/40 and 2/41) also draw the model;
// C (types 3/42) only fills the table. With the owner's overrides (flag
// 0x2000) A and B leave the table alone.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

struct ModelInstance;
struct ModelInstanceTypeEntry;

void DrawPosedModelA(ModelInstance& instance, int32_t mode);
void DrawPosedModelB(ModelInstance& instance, int32_t mode);
void BuildPoseOverridesC(ModelInstance& instance, GuestPtr<ModelInstanceTypeEntry> entry);

// Sets node `node`'s angle about X, Y or Z (override flag and value).
void SetNodeAngleX(ModelInstance& instance, int32_t node, float angle);
void SetNodeAngleY(ModelInstance& instance, int32_t node, float angle);
void SetNodeAngleZ(ModelInstance& instance, int32_t node, float angle);

// The node list of draw mode `mode` of the instance's sprite model (0 when
// the instance has no model).
uint32_t ModelNodeList(const ModelInstance& instance, int32_t mode);

}  // namespace korvend::scene
