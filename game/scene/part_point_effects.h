#pragma once
// The flag-0x8 feature: up to two effect objects of effect 63, one per part
// point of the instance's parts record, kept in +148 and +152. Each sits at
// its point carried by the owner's rotation, the point's mount and the
// rotation of a tagged node; each points along the owner's rotated Z axis.
// They are made only while the owner moves and let go once it is idle.

#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_update_params.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr int32_t kPartPointCount = 2;
inline constexpr uint32_t kPartPointEffectId = 63;
// Words the objects get: 5 normally, 4 for a primary owner.
inline constexpr uint32_t kPartPointWord = 5;
inline constexpr uint32_t kPartPointPrimaryWord = 4;
// Node ids of the sprite-model nodes whose rotation points 0 and 1 follow.
inline constexpr uint32_t kPartPointTaggedNodes[kPartPointCount] = {3, 4};

// Mount axis flags.
inline constexpr uint32_t kPartMountRotateX = 0x2;
inline constexpr uint32_t kPartMountRotateY = 0x4;
inline constexpr uint32_t kPartMountRotateZ = 0x8;

struct PartPoint {
  be_i32 marker;  // -1 ends the list
  be_f32 point[3];
};
KORVEND_RECORD_SIZE(PartPoint, 16);
KORVEND_FIELD_AT(PartPoint, point, 4);

struct PartMount {
  be_u32 axes;
  be_f32 offset[3];
};
KORVEND_RECORD_SIZE(PartMount, 16);
KORVEND_FIELD_AT(PartMount, offset, 4);

// Elements of the sign table (parts word +12): a non-zero first word turns
// the point's axis rotations the other way.
inline constexpr uint32_t kPartPointSignStride = 40;

void UpdatePartPointEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelInstanceParts> parts,
                            GuestPtr<ModelUpdateParams> owner);

}  // namespace korvend::scene
