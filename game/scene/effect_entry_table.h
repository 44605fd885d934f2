#pragma once
// The flag-0x400 feature of an instance whose flags have 0x2: kind-0 entries
// keep model-bound objects fed with the owner matrix (and, in the
// camera-local mode, the local point and the camera direction in the
// owner's frame); kind-1 and kind-2 entries keep objects of effects 51 and
// 50 whose number a gate value limits.

#include "game/scene/effect_entries.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

// Owner flags (+8) the second form reads (0x20000000 is kOwnerActive's bit:
// here it selects the camera-local mode).
inline constexpr uint32_t kOwnerCameraLocal = 0x20000000;
inline constexpr uint32_t kOwnerReleaseGated = 0x02000000;
inline constexpr uint32_t kOwnerScaleKind1 = 0x00200000;

inline constexpr uint32_t kEntryStoredPointWord = 7;
inline constexpr uint32_t kEntryCameraWord = 5;
inline constexpr uint32_t kEntryCreateWord = 7;

void UpdateEffectEntryTable(GuestPtr<ModelInstance> instance, GuestPtr<InstanceEffectEntry> entries,
                            GuestPtr<ModelUpdateParams> owner, GuestPtr<ModelKeyEntry> keys);

}  // namespace korvend::scene
