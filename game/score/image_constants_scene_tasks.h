#pragma once
// Constants of the scene tasks, named by role: the expanding spheres and
// the selection scene.

#include "game/score/image_constants_score.h"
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

// The scene's figures: per type the main figure's five animation pairs
// (turn by side, idle by side, confirm) and the side figure's four (turn by
// side, idle, confirm), start and end names in turn; the main figure's four
// variant parts; the node names of the four items (main figure, backdrop,
// side figure, backdrop).
inline constexpr size_t kMselMainPairs = 5;
inline constexpr size_t kMselSidePairs = 4;
extern ImageConstant<std::array<ScoreName, 3 * kMselMainPairs * 2>> MselMainFigureAnimations;
extern ImageConstant<std::array<ScoreName, 3 * kMselSidePairs * 2>> MselSideFigureAnimations;
extern ImageConstant<std::array<ScoreName, 4>> MselVariantParts;
extern ImageConstant<std::array<ScoreName, 4>> MselItemNodes;
// The intro (pair 1), the one-shot (pair 2) and the loop (pair 3) that the
// selection's figures and task 9's markers share, start and end in turn.
extern ImageConstant<std::array<ScoreName, 6>> SceneSharedPairs;
// The light set's main entry the model of each type is drawn under.
extern ImageConstant<std::array<be_u32, 3>> MselContextCodes;
// The view angle, the backdrop objects' scale, the caption's vertical
// scale, its alpha per unit of the part's alpha, its part and format.
extern ImageConstant<be_f32> kMselViewAngle;
extern ImageConstant<be_f32> kMselBackdropScale;
extern ImageConstant<be_f32> kMselCaptionScale;
extern ImageConstant<be_f32> kMselCaptionAlpha;
extern ImageConstant<ScoreName> kMselCaptionPart;
extern ImageConstant<ScoreName> kMselCaptionFormat;

// Task 9's markers: the node of each level, level 0's own pair and the
// screen z (also the six floats' start value).
extern ImageConstant<std::array<ScoreName, 4>> HolderLevelNodes;
extern ImageConstant<std::array<ScoreName, 2>> HolderLevelZeroPair;
extern ImageConstant<be_f32> kHolderBase;

}  // namespace korvend::score
