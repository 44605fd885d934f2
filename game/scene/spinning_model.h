#pragma once
// Model type 33: four sprite elements of package 21, two on a body that spins
// about the model's Y axis, one drawn twice turned about Z toward the view,
// one turned toward the view about Y and X. The update stores the three
// matrices and the visibility in the instance; the draw only loads them.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

namespace korvend::scene {

struct ModelInstance;
struct ModelUpdateParams;

// The body offset every type-33 instance shares, set on the first update
// (bit 0 of the guard word's last byte).
struct SpinningModelOffset {
  be_f32 offset[3];
  be_u32 guard;
};
KORVEND_RECORD_SIZE(SpinningModelOffset, 16);
KORVEND_FIELD_AT(SpinningModelOffset, guard, 12);
inline constexpr uint32_t kSpinningModelOffsetAddress = 0x83C50FB8;
extern GuestGlobal<SpinningModelOffset> gSpinningModelOffset;

// The visibility follows the parameters' kParamsVisible bit.
void UpdateSpinningModel(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);
// Nothing while the visibility is zero.
void DrawSpinningModel(GuestPtr<ModelInstance> instance);

}  // namespace korvend::scene
