#include "game/effects/image_constants_effects_models.h"

namespace korvend::effects {

ImageConstant<std::array<be_u32, 3>> ScatterModelKeys{
    "ScatterModelKeys", {{be_u32{0x02100000}, be_u32{0x02110000}, be_u32{0x02120000}}}};
ImageConstant<be_f32> kScatterSizeLow{"kScatterSizeLow", be_f32{0.75f}};
ImageConstant<be_f32> kScatterSizeHigh{"kScatterSizeHigh", be_f32{1.25f}};
ImageConstant<be_f32> kScatterTurn{"kScatterTurn", be_f32{0.5f}};

ImageConstant<be_f32> kSizedModelSlope{"kSizedModelSlope", be_f32{0.5f}};
ImageConstant<be_f32> kSizedModelBase{"kSizedModelBase", be_f32{0.25f}};
ImageConstant<be_f32> kSizedModelDrop{"kSizedModelDrop", be_f32{0.1f}};
ImageConstant<be_f32> kSizedModelHeight{"kSizedModelHeight", be_f32{0.05f}};
ImageConstant<be_f32> kSizedModelOrientedDrop{"kSizedModelOrientedDrop", be_f32{0.2f}};
ImageConstant<std::array<be_f64, 3>> kSizedModelScales{
    "kSizedModelScales", {{be_f64{1.5}, be_f64{1.5}, be_f64{0.7}}}};

// C1 spread gain, C2 base width, C3/C4 level slopes (C4 also the offset),
// C5 the level cap and the spread slope, C6 the spread base, C7 the cap of
// both stretches, C8 the y stretch floor, C9 the level floor.
ImageConstant<std::array<be_f32, 9>> kCompositeFactors{
    "kCompositeFactors",
    {{be_f32{0.5f}, be_f32{1.0f}, be_f32{0.5f}, be_f32{0.25f}, be_f32{1.5f}, be_f32{1.0f}, be_f32{2.0f},
      be_f32{0.75f}, be_f32{0.1f}}}};
ImageConstant<be_f32> kCompositeLift{"kCompositeLift", be_f32{0.5f}};

ImageConstant<be_f32> kFacingModelScalar{"kFacingModelScalar", be_f32{0.5f}};
ImageConstant<be_f32> kFacingModelRate{"kFacingModelRate", be_f32{0.25f}};

ImageConstant<be_f32> kTransformModelStartScale{"kTransformModelStartScale", be_f32{1.0f}};

}  // namespace korvend::effects
