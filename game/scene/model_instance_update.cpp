/*
 * Advances an instance by one frame from its owner's record. The owner's position and angles are
 * copied in first, then one pose step runs, then the features, and last the transform slot and the
 * remembered state word are brought up to date.
 */
#include "game/scene/model_instance_update.h"

#include "game/collision/transform_slots.h"
#include "game/scene/model_feature_dispatch.h"
#include "game/scene/model_pose_steps.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::scene {
namespace {

// 0x2000 wins over 0x40000, which wins over the 0x1000 test.
void RunPoseStep(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner) {
  // With kModelNoMotionStep set and neither of the two stronger flags, no pose step runs and the
  // pose values keep what they had.
  const uint32_t flags = instance->flags;
  if ((flags & kModelOwnerOverrides) != 0u) {
    ApplyOwnerNodeOverrides(instance, owner);
  } else if ((flags & kModelResetMotion) != 0u) {
    ResetModelMotionState(instance);
  } else if ((flags & kModelNoMotionStep) == 0u) {
    UpdateModelInstanceTypeState(instance, owner);
  }
}

}  // namespace

void UpdateModelInstanceByType(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner) {
  if (!instance) return;
  if (!owner) {
    VELA_LOG("scene", spdlog::level::warn, "UpdateModelInstanceByType: instance 0x{:08X} without an owner record",
             instance.address());
    return;
  }
  ModelInstance& m = *instance;
  // Position and angles lie back to back (+100..+120): six words as they are.
  std::memcpy(static_cast<void*>(m.params), static_cast<const void*>(owner->position), sizeof(m.params));
  RunPoseStep(instance, owner);
  DispatchModelInstanceFeatures(instance, owner);
  // Slot id 0 means the instance has no transform slot.
  if (m.transform_slot != 0u) collision::SetTransformSlotMatrix(m.transform_slot, GuestPtrTo(&owner->matrix[0]));
  // Has to stay last: stored any earlier, the steps above would find both words equal and miss a
  // change of state.
  m.previous_state_word = m.state_word.get();
}

}  // namespace korvend::scene
