#pragma once
// The flag-0x10000 feature: the emit points of an instance's type. The owner
// selects one point each update and fires it with its trigger flag: the point
// either places an effect object at its frame or spawns an effect group along
// the frame's local Z, as the owner's actor kind says. While instance flag
// 0x1 is set the feature also keeps a countdown effect object in +316 that
// lives for a fixed number of updates after the last firing.

#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

// Actor kind flags that choose what a fired point makes (0x1 wins).
inline constexpr uint32_t kActorKindMatrixEffect = 0x1;
inline constexpr uint32_t kActorKindEffectGroup = 0x20;
inline constexpr int32_t kEmitEffectGroupKind = 11;
inline constexpr uint32_t kCountdownEffectId = 28;

// Whether the type fires from the mount frame of node 49 rather than the
// plain owner matrix.
bool TypeEmitsFromMount(int32_t type);

// A null slot or a slot without a list does nothing, not even the countdown.
void UpdateTypeEmitPoints(GuestPtr<ModelInstance> instance, GuestPtr<TypeEmitSlot> slot,
                          GuestPtr<ModelUpdateParams> owner);

}  // namespace korvend::scene
