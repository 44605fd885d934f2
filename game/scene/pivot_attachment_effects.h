#pragma once
// The flag-0x100/0x200 feature: up to two effect objects per entry of the
// instance's pivot attachment list. A view-space object (+160 + 4k) sits at the
// attachment point in the default view's eye space while flag 0x200 is set
// and the stage's parameter-set class is 1; a model-space object
// (+200 + 4k) is always kept, its effect chosen by the class and its factor
// following how squarely the attachment faces the camera. Points may hang on
// a pivot that turns with the instance's pivot angle and nodes 3 and 4. The
// routine also moves the instance's pulse, which bounces between zero and one.

#include "game/scene/model_instance.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_update_params.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr int32_t kPivotAttachmentCount = 10;
// First words of an entry.
inline constexpr int32_t kPivotListEnd = -1;
inline constexpr int32_t kPivotEntrySkipped = 10;  // keeps its place k
// The parameter-set class that shows the view-space objects.
inline constexpr uint32_t kPivotViewClass = 1;
inline constexpr int32_t kPivotClassCount = 4;
// View-space effects by variant: 0, 2, any other.
inline constexpr uint32_t kPivotViewEffectVariant0 = 18;
inline constexpr uint32_t kPivotViewEffectVariant2 = 20;
inline constexpr uint32_t kPivotViewEffectOther = 19;
// The pulse flag value that scales the factor by the pulse.
inline constexpr int32_t kPivotPulsed = 1;

struct PivotAttachmentEntry {
  be_i32 side;  // 0 turns the pivot the positive way; also kPivotListEnd, kPivotEntrySkipped
  be_u32 facing;  // non-zero: the model-space factor follows the camera direction
  be_f32 position[3];
  be_f32 direction[3];
  be_i32 variant;  // 0, 2 or other
  be_i32 pulsed;   // kPivotPulsed scales the factor by the pulse
};
KORVEND_RECORD_SIZE(PivotAttachmentEntry, 40);
KORVEND_FIELD_AT(PivotAttachmentEntry, facing, 4);
KORVEND_FIELD_AT(PivotAttachmentEntry, position, 8);
KORVEND_FIELD_AT(PivotAttachmentEntry, direction, 20);
KORVEND_FIELD_AT(PivotAttachmentEntry, variant, 32);
KORVEND_FIELD_AT(PivotAttachmentEntry, pulsed, 36);

void UpdatePivotAttachmentEffects(GuestPtr<ModelInstance> instance, GuestPtr<ModelInstanceParts> parts,
                                  GuestPtr<ModelUpdateParams> owner);

}  // namespace korvend::scene
