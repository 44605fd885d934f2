#include "game/score/image_constants_scene_tasks.h"

namespace korvend::score {

ImageConstant<be_f32> kSkwvMaxRadius{"kSkwvMaxRadius", be_f32{60.0f}};
ImageConstant<be_f32> kSkwvGrowth{"kSkwvGrowth", be_f32{2.0f}};
ImageConstant<be_f32> kSkwvEffectScale{"kSkwvEffectScale", be_f32{0.05f}};
ImageConstant<be_f32> kSkwvStageScale{"kSkwvStageScale", be_f32{0.5f}};
ImageConstant<be_f32> kSkwvTiltAngle{"kSkwvTiltAngle", be_f32{1.5707964f}};
ImageConstant<be_f32> kMselChoiceTime{"kMselChoiceTime", be_f32{20.0f}};
ImageConstant<be_f32> kMselUnit{"kMselUnit", be_f32{1.0f}};

// Selection 1, the start, stores player type 0; the model types are the
// three craft. Each type enters from the right, rests before the camera,
// leaves to the left and rises towards it on confirm.
ImageConstant<std::array<MselTypeEntry, 3>> MselTypeTable{
    "MselTypeTable",
    {MselTypeEntry{be_u32{1}, be_u32{2}, {be_f32{30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{-2}, be_f32{-40}},
                   {be_f32{-30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{8}, be_f32{-20}},
                   {be_f32{0}, be_f32{30}, be_f32{0}}},
     MselTypeEntry{be_u32{0}, be_u32{1}, {be_f32{30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{-2}, be_f32{-40}},
                   {be_f32{-30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{8}, be_f32{-20}},
                   {be_f32{0}, be_f32{30}, be_f32{0}}},
     MselTypeEntry{be_u32{2}, be_u32{3}, {be_f32{30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{-2}, be_f32{-40}},
                   {be_f32{-30}, be_f32{0}, be_f32{-80}}, {be_f32{0}, be_f32{8}, be_f32{-20}},
                   {be_f32{0}, be_f32{30}, be_f32{0}}}}};
ImageConstant<std::array<be_u32, 4>> MselVariantWords{"MselVariantWords",
                                                      {be_u32{0}, be_u32{1}, be_u32{2}, be_u32{3}}};
// Bobbing in x and y, rocking about X and Z; periods in updates.
ImageConstant<std::array<MselIdleChannel, 4>> MselIdleChannels{
    "MselIdleChannels",
    {MselIdleChannel{be_f32{0.5f}, be_f32{240}}, MselIdleChannel{be_f32{0.8f}, be_f32{180}},
     MselIdleChannel{be_f32{0.05f}, be_f32{300}}, MselIdleChannel{be_f32{0.08f}, be_f32{200}}}};
ImageConstant<be_f32> kMselBase{"kMselBase", be_f32{0.0f}};
ImageConstant<be_f32> kMselStep{"kMselStep", be_f32{0.125f}};
ImageConstant<be_f32> kMselFullTurn{"kMselFullTurn", be_f32{6.2831855f}};
ImageConstant<be_f32> kMselRate{"kMselRate", be_f32{1.0f}};
ImageConstant<be_f32> kMselAngleUnit{"kMselAngleUnit", be_f32{0.017453292f}};

}  // namespace korvend::score
