#pragma once
// The model registry's title-image data: the stage model file's name, the
// banks each stage loads, stage 0's placement table, the two class tables,
// and the float constants of the loading, the pose and the animation.

#include "game/core/image_text.h"
#include "game/math/image_constants_math.h"
#include "game/models/image_address_words.h"
#include "game/models/model_records.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::models {

inline constexpr int32_t kModelStageCount = 38;
inline constexpr int32_t kStageBankListWords = 4;  // zero-terminated bank numbers
inline constexpr int32_t kStagePlacementCount = 5;  // the last one ends the table
inline constexpr int32_t kModelClassCount = 256;    // one per model index of a key

using StageBankLists = std::array<std::array<be_u32, kStageBankListWords>, kModelStageCount>;
using ModelClassTable = std::array<ModelClassRecord, kModelClassCount>;

extern ImageConstant<core::ImageText<32>> kModelPackageFileName;
// The word the package request takes its file name from.
extern ImageAddressWords<1> kModelPackageFileNameWord;
extern ImageConstant<StageBankLists> kStageModelBanks;
extern ImageConstant<std::array<ModelPlacement, kStagePlacementCount>> kStageModelPlacements;
// The word ResetModelRegistryGlobals answers.
extern ImageAddressWords<1> kStageModelPlacementsWord;
extern ImageConstant<ModelClassTable> kModelClassTableBank1;
extern ImageConstant<ModelClassTable> kModelClassTableBank2;
// ModelClassTables: the class table of bank 1 and of bank 2.
extern ImageAddressWords<2> kModelClassTables;

// Shared floats: 0 and 1.
inline ImageConstant<be_f32>& ClearFloat = math::kZero;
inline ImageConstant<be_f32>& UnitFloat = math::kOne;
// S1: a start time that means "the group's start (forward) or end".
inline ImageConstant<be_f32>& FlipFloat = scene::kMirrorFactor;
// S2: a start time that means "the group's end".
extern ImageConstant<be_f32> kModelStartAtEnd;
// E: the tolerance of those two, also the visibility track's threshold.
extern ImageConstant<be_f32> kModelStartTolerance;
// D: CreateModel's position and rotation when none is given.
extern ImageConstant<be_f32> kModelPlacementDefault;
// Cmax, Cmin: the bounds' first corners, undercut and exceeded by any node.
extern ImageConstant<be_f32> kModelBoundsStartMax;
extern ImageConstant<be_f32> kModelBoundsStartMin;
// H: the bounds factor (centre = mean of the corners, radius = half the extent).
extern ImageConstant<be_f32> kModelBoundsFactor;
// Kt, Ke, Kf: time per unit of clock rate x speed, the group-end epsilon and
// the frames per time unit of a frame sequence.
extern ImageConstant<be_f32> kModelTimeStep;
extern ImageConstant<be_f32> kModelEndEpsilon;
extern ImageConstant<be_f32> kModelFrameFactor;
// K1..K3: the pulse's phase step, angle factor and amplitude.
extern ImageConstant<be_f32> kModelPulseStep;
extern ImageConstant<be_f32> kModelPulseAngle;
extern ImageConstant<be_f32> kModelPulseAmplitude;
// The colour tracks' scale and its inverse.
extern ImageConstant<be_f32> kModelColourScale;
extern ImageConstant<be_f32> kModelColourScaleInverse;

}  // namespace korvend::models

namespace korvend::models {

// The owner tags of the two pools and of the bank copies.
extern ImageConstant<core::ImageText<16>> kModelEntryPoolTag;
extern ImageConstant<core::ImageText<16>> kModelPartPoolTag;
extern ImageConstant<core::ImageText<16>> kModelBankTag;

}  // namespace korvend::models
