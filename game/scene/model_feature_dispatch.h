#pragma once
// The feature step of a model instance's update: each feature bit of the
// flags word runs its update routine while set and its release routine while
// clear, so a feature's objects are made when its bit comes on and let go at
// the first update after it goes off. Small or distant instances drop some
// features for the one call through their view level; the flags word is
// restored when the step ends.

#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

// Features a view level drops for one call.
inline constexpr uint32_t kReducedLevelDrops = kModelFeaturePairs;
inline constexpr uint32_t kSmallLevelDrops = kModelFeaturePairs | kModelFeaturePartPoints | kModelFeatureLinks;
// Owner word (+324) bit that stops the flag-0x400 feature without releasing it.
inline constexpr uint32_t kOwnerHoldsEntryTable = 0x80000000;

// Types with a routine of their own after the features.
inline constexpr int32_t kFacingPoseType = 24;
inline constexpr int32_t kCaptureType = 27;
inline constexpr int32_t kSpinningType = 33;

void DispatchModelInstanceFeatures(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner);

}  // namespace korvend::scene
