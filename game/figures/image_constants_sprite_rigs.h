#pragma once
// Title-image data of the posed sprite figures: the six figure kinds with
// their names and screen test points, and the screen test's margin.

#include "game/figures/sprite_rigs/sprite_rig_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::figures {

// A point counts as on screen within this factor of the view's half size.
extern ImageConstant<be_f32> ScreenMarginFactor;

inline constexpr uint32_t kSpriteRigKindNameSize = 16;
inline constexpr uint32_t kSpriteRigTestPoints = 5;
// The demo figure's package slot (kind 0's word).
inline constexpr uint32_t kDemoRigPackageSlot = 33;

struct SpriteRigKindData {
  SpriteRigKind kinds[kSpriteRigKindCount];
  char names[kSpriteRigKindCount][kSpriteRigKindNameSize];
  ScreenTestPoint test_points[kSpriteRigTestPoints + 1];
  be_u32 test_list;  // the word every kind's test list reference names
};

class SpriteRigKindTableImage final : public GuestGlobal<SpriteRigKindData> {
 public:
  using GuestGlobal::GuestGlobal;
  void WriteInitialValue(uint8_t* host) const override;
};
extern SpriteRigKindTableImage SpriteRigKindTable;

}  // namespace korvend::figures
