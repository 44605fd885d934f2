#pragma once
// The view path of the flag-0x8 feature: up to three effect objects of effect
// 16, one per point of the parts record's point list, shown while the
// model's -Z axis points along the owner's facing vector (cosine at or above
// the threshold) and let go as soon as it turns away. Handle k of the
// instance (+148, +152, +156) belongs to point k.

#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr int32_t kModelPointEffectCount = 3;
inline constexpr uint32_t kModelPointEffectId = 16;

void UpdateModelPointEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelInstanceParts> parts,
                             GuestPtr<ModelUpdateParams> owner);

}  // namespace korvend::scene
