#pragma once
// Data of the title image that the model-bound effect objects read: the
// scatter models' keys and pose bounds, the sized model's constants, the
// composite's and the view-facing model's factors and the type-4 start
// scale. Zero, one and the identity are the maths helpers'.

#include "game/math/image_constants_math.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::effects {

inline ImageConstant<be_f32>& ClearFloat = math::kZero;
inline ImageConstant<be_f32>& UnitFloat = math::kOne;

// The one-frame (scatter) models: an index 0..2 picks the key; the size is
// drawn in [A, B] and the model turned about Y by C.
extern ImageConstant<std::array<be_u32, 3>> ScatterModelKeys;
extern ImageConstant<be_f32> kScatterSizeLow;   // A
extern ImageConstant<be_f32> kScatterSizeHigh;  // B
extern ImageConstant<be_f32> kScatterTurn;      // C

// The sized model: s = v x A + B; the axis-aligned form lowers z by D, the
// oriented one sits at height H and lowers z by D2 and scales by three doubles.
extern ImageConstant<be_f32> kSizedModelSlope;      // A
extern ImageConstant<be_f32> kSizedModelBase;       // B
extern ImageConstant<be_f32> kSizedModelDrop;       // D
extern ImageConstant<be_f32> kSizedModelHeight;     // H
extern ImageConstant<be_f32> kSizedModelOrientedDrop;  // D2
extern ImageConstant<std::array<be_f64, 3>> kSizedModelScales;

// The composite (four-model) effect's factors C1..C9 and its model 2 lift D1.
extern ImageConstant<std::array<be_f32, 9>> kCompositeFactors;
extern ImageConstant<be_f32> kCompositeLift;

// The view-facing model: scalar (one + strength) x B1, rate strength x B2 + one.
extern ImageConstant<be_f32> kFacingModelScalar;  // B1
extern ImageConstant<be_f32> kFacingModelRate;    // B2

// The scale a type-4 model starts with on every axis.
extern ImageConstant<be_f32> kTransformModelStartScale;

}  // namespace korvend::effects
