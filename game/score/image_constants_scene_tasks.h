#pragma once
// Constants of the scene tasks, named by role: the expanding spheres and
// the selection scene.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>

namespace korvend::score {

// A sphere's maximum radius and growth per unit of clock rate, both times
// the spawn's scale; the effect's scale per unit of radius (E); the factor
// of flagged stages; the tilt of a camera-facing effect.
extern ImageConstant<be_f32> kSkwvMaxRadius;
extern ImageConstant<be_f32> kSkwvGrowth;
extern ImageConstant<be_f32> kSkwvEffectScale;
extern ImageConstant<be_f32> kSkwvStageScale;
extern ImageConstant<be_f32> kSkwvTiltAngle;

// The selection scene: the choice's time and the countdown's unit (also the
// idle model's lerp end), in seconds before the frame factor.
extern ImageConstant<be_f32> kMselChoiceTime;
extern ImageConstant<be_f32> kMselUnit;

// A type of the selection: the player type word it stores, the model type
// it shows, the model's four positions and its base angles (in angle
// units).
struct MselTypeEntry {
  be_u32 player_type;
  be_u32 model_type;
  be_f32 start[3];
  be_f32 rest[3];
  be_f32 away[3];
  be_f32 confirm[3];
  be_f32 angles[3];
};
KORVEND_RECORD_SIZE(MselTypeEntry, 68);
struct MselIdleChannel {
  be_f32 amplitude;
  be_f32 period;
};
KORVEND_RECORD_SIZE(MselIdleChannel, 8);

extern ImageConstant<std::array<MselTypeEntry, 3>> MselTypeTable;
extern ImageConstant<std::array<be_u32, 4>> MselVariantWords;
extern ImageConstant<std::array<MselIdleChannel, 4>> MselIdleChannels;
// The model's zero level, its lerp step per update, the full turn, the idle
// rate and the angle unit.
extern ImageConstant<be_f32> kMselBase;
extern ImageConstant<be_f32> kMselStep;
extern ImageConstant<be_f32> kMselFullTurn;
extern ImageConstant<be_f32> kMselRate;
extern ImageConstant<be_f32> kMselAngleUnit;

}  // namespace korvend::score
