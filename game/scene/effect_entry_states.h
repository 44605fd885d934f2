#pragma once
// The flag-0x400 feature of an instance whose flags have 0x1 without 0x2:
// eight entry kinds. Kind 0 and the mounted kinds 3..5 keep model-bound
// objects whose mode word follows the owner's flags with a hold-over of five
// updates; kinds 6 and 7 keep objects of effects 50 and 51 on two shared
// timers; kinds 1 and 2 fade out, stay at stage reference point 4 and are
// let go once their level has run out.

#include "game/scene/effect_entries.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "game/scene/part_point_effects.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

// The hold-over an active update re-arms (state words +332..).
inline constexpr int32_t kEntryHoldOver = 5;
// Mode words of the model-bound objects.
inline constexpr uint32_t kEntryModeHeld = 1;
inline constexpr uint32_t kEntryModeFresh = 3;
inline constexpr uint32_t kKind6EffectId = 50;
inline constexpr uint32_t kKind7EffectId = 51;
// Effect group spawned at the owner's target point while kind 0 is active.
inline constexpr int32_t kEntrySpawnGroup = 3;
// Model key of the mounted kinds' objects.
inline constexpr int32_t kMountedEntryModelKey = 5;
// Stage reference point the fading kinds stay at.
inline constexpr int32_t kFadingEntryPoint = 4;

// Owner flags (+8) the first form reads.
inline constexpr uint32_t kOwnerActive = 0x20000000;
inline constexpr uint32_t kOwnerMounted = 0x08000000;
inline constexpr uint32_t kOwnerTimedKinds = 0x01000000;

// mounts may be null (no pivot transform for the mounted kinds).
void UpdateEffectEntryStates(GuestPtr<ModelInstance> instance, GuestPtr<InstanceEffectEntry> entries,
                             GuestPtr<ModelUpdateParams> owner, GuestPtr<PartMount> mounts,
                             GuestPtr<ModelKeyEntry> keys);

}  // namespace korvend::scene
