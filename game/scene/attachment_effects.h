#pragma once
// The attachment points of a model instance: effect objects that sit at
// fixed points of its model and move with the owner's matrix. The flag-0x80
// feature keeps objects of effects 10 and 52 in the handle pairs, the flag-0x4
// feature model effects in the link slots (type-eight objects for creation
// kind 2, else type-five objects fed with the owner's speeds and the
// attachment level).

#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_update_params.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr int32_t kAttachmentCount = 6;
inline constexpr int32_t kAttachmentListEnd = -1;
// Entry flags.
inline constexpr uint32_t kAttachmentModelEffect = 0x1;
inline constexpr uint32_t kAttachmentEffectA = 0x2;  // effect 10, first of the pair
inline constexpr uint32_t kAttachmentEffectB = 0x4;  // effect 52, second of the pair
inline constexpr uint32_t kAttachmentEffectIdA = 10;
inline constexpr uint32_t kAttachmentEffectIdB = 52;
// Instance flag: the type-five objects take the owner's second speed.
inline constexpr uint32_t kModelSpeedPair = 0x4000;
// Owner flag: the attachment level rises while set.
inline constexpr uint32_t kParamsAttachmentRise = 0x04000000;

struct AttachmentEntry {
  be_i32 flags;  // kAttachmentListEnd ends the list
  be_f32 position[3];
  be_u32 params[3];  // handed to the model-effect creators
};
KORVEND_RECORD_SIZE(AttachmentEntry, 28);
KORVEND_FIELD_AT(AttachmentEntry, position, 4);
KORVEND_FIELD_AT(AttachmentEntry, params, 16);

void UpdateAttachmentEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelInstanceParts> parts,
                             GuestPtr<ModelUpdateParams> owner);
void UpdateAttachmentModelEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> owner);

}  // namespace korvend::scene
